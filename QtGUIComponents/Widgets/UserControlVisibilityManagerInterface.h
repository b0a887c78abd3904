#pragma once

// Shows or hides a user control when a switch parameter of the network says
// so, from any thread, and lets go of the hardware controller bound to a
// control that disappears. Lives on the GUI thread as a child of its parent;
// SetState comes from the syscall thread (cUserControlVisibilityDriver).
#include "JVNet/Core/Types.h"

#include <QObject>

class cExternalControllerManagerBase;
class cUserControl;

class cUserControlVisibilityManagerInterface : public QObject
{
    Q_OBJECT
public:
    cUserControlVisibilityManagerInterface(cExternalControllerManagerBase* manager, QObject* parent);

    // Any thread.
    virtual void SetState(UBYTE state) = 0;
    void SetControlVisibilty(cUserControl* control, bool visible);

protected:
    cExternalControllerManagerBase* mExternalControllerManager;
};
