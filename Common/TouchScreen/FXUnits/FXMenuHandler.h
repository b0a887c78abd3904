#pragma once

// The menu handler of one screen's FX rack page: it makes the screen's FX rack form, holds it in a
// form holder of the page's fixed size and registers the holder with the legacy widget manager under
// FXForm, the id the page's QML place-holder asks for. The user-interface dialog makes it on first
// use through its lazy holder and deletes it when it drops its menu handlers; the holder is
// unregistered before it and the form are deleted, so the place-holder never shows a deleted
// widget. GUI thread only.
#include "QtGUIComponents/Widgets/MenuHandlerBase.h"

#include <QSize>

class cFXForm;

class cFXMenuHandler : public cMenuHandlerBase
{
    Q_OBJECT
public:
    // The page's size at every scale.
    static constexpr int kFormWidth = 1160;
    static constexpr int kFormHeight = 892;

    cFXMenuHandler(const cControlData& controlData, QObject* parent);
    ~cFXMenuHandler() override;

    // The holder, made with the form when there is none yet (null while the program has no FX
    // rack or no widget fonts to draw it with).
    cFormHolder* GetCurrentForm() override;
    cFXForm* GetFXForm();
    void ResetStateToDefault() override {}
    static QSize CalculateFormSize() { return QSize(kFormWidth, kFormHeight); }

public slots:
    void Resize();

private:
    // Makes the form and its holder together and registers the holder; traced and nothing made
    // when the program cannot draw the rack yet.
    void CreateFXForm();

    cFXForm* mFXForm = nullptr;
};
