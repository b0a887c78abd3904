#pragma once

// What the AMM form keeps of its input assignment: the form in its 1920 x 1080 form holder,
// registered as the screen's legacy widget 6. The form, with its 64 strips and 128 receivers, is
// made on the first release of the assign switch, so that the AMM page itself builds fast; each
// release displays it; while it is
// shown, hiding and showing the AMM page closes and displays it again, until it closes itself. When
// the AMM form goes, the holder is unregistered and deleted with the form's drivers first. GUI
// thread; a Qt child of the AMM form.
#include "QtGUIComponents/ControlData.h"

#include <QObject>
#include <QPointer>

class cAMMInputAssignForm;
class cFormBase;
class cFormHolder;
class cSwitchWidget;

class cAMMInputAssignHost : public QObject
{
    Q_OBJECT
public:
    static constexpr int kWidgetID = 6;

    // page: the AMM form, whose show and hide the assignment follows; assign: its assign switch.
    cAMMInputAssignHost(const cControlData& data, cFormBase* page, cSwitchWidget* assign);
    ~cAMMInputAssignHost() override;

    // Makes, hosts and registers the form once; later calls do nothing.
    void MakeForm();
    // Null until the form is made.
    cAMMInputAssignForm* GetForm() const;
    cFormHolder* GetHolder() const;
    bool IsShown() const { return mShown; }

public slots:
    void InputAssignPressed();
    void InputAssignClosing();
    void PageAboutToHide();
    void PageAboutToShow();

private:
    void RaiseHolder();

    cControlData mData;
    nTouchScreen::ePosition mPosition;
    QPointer<cAMMInputAssignForm> mForm;
    QPointer<cFormHolder> mHolder;
    bool mShown = false;
};
