#pragma once

// The visibility manager of one user control; see
// cUserControlVisibilityManagerInterface. GUI thread apart from SetState.
#include "QtGUIComponents/Widgets/UserControlVisibilityManagerInterface.h"

#include <atomic>

class cUserControlVisibilityManager : public cUserControlVisibilityManagerInterface
{
    Q_OBJECT
public:
    explicit cUserControlVisibilityManager(QObject* parent);

    void SetUserControl(cUserControl* control) { mUserControl.store(control); }
    // Any thread; nothing until a control is given.
    void SetState(UBYTE state) override;

private:
    std::atomic<cUserControl*> mUserControl{nullptr};
};
