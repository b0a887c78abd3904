#pragma once

// A switch driver that shows or hides a control through its visibility
// manager: link a switch parameter of the network to its state parameter.
// It never reports a state of its own. Made, linked and deleted under the
// message-poll lock; WriteSwitch runs on the syscall thread. The manager is
// not owned and outlives the driver.
#include "JVNet/Core/SwitchBaseDriver.h"

class cUserControlVisibilityManagerInterface;

class cUserControlVisibilityDriver : public cSwitchBaseDriver
{
public:
    cUserControlVisibilityDriver(cUserControlVisibilityManagerInterface* manager, const char* name);

    UBYTE ReadSwitch() override { return 0; }
    void WriteSwitch(UBYTE state) override;

private:
    cUserControlVisibilityManagerInterface* mManager;
};
