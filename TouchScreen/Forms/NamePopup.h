#pragma once

// The base of the touch-screen pop-ups in which the user types a name: a dark
// panel with the on-screen keyboard in it, centred on the form that owns it,
// on that form's local layer. It emits the applied name and, unless a derived
// pop-up clears close-on-apply, closes itself first. It is built when its
// owner form is given (SetFormBase), once, before it is shown. GUI thread.
#include "QtGUIComponents/Widgets/HelpLinkedObject.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>

class cFormBase;
class cKeyboardForm;
class cTrelonStyledPanel;

class cNamePopup : public QWidget, public cHelpLinkedObject
{
    Q_OBJECT
public:
    static constexpr int kWidth = 1093;
    static constexpr int kHeight = 661;
    static constexpr int kAreaWidth = 1161;
    static constexpr int kAreaHeight = 735;
    static constexpr int kMaxNameLength = 8;

    cNamePopup(QWidget* parent, bool flag);

    void SetFormBase(cFormBase* form);
    void SetText(QString text);
    virtual void Display();
    virtual void CreateUI();

    cKeyboardForm* GetKeyboard() const { return mKeyboard; }
    cTrelonStyledPanel* GetPanel() const { return mPanel; }
    cFormBase* GetFormBase() const { return mForm; }
    QRect GetPopupRect() const { return mPopupRect; }
    bool IsUICreated() const { return mUICreated; }

signals:
    void NameApplied(QString name);

public slots:
    void ApplyButtonPressed(QString name);
    void ExternalCloseRequest(QPoint point);
    virtual void Close();

protected:
    bool mCloseOnApply = true;
    const bool mFlag;

private:
    QRect mPopupRect;
    cFormBase* mForm = nullptr;
    bool mUICreated = false;
    cTrelonStyledPanel* mPanel = nullptr;
    cKeyboardForm* mKeyboard = nullptr;
};
