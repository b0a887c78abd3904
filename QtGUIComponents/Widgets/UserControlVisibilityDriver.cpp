#include "QtGUIComponents/Widgets/UserControlVisibilityDriver.h"

#include "QtGUIComponents/Widgets/UserControlVisibilityManagerInterface.h"

cUserControlVisibilityDriver::cUserControlVisibilityDriver(cUserControlVisibilityManagerInterface* manager,
                                                           const char* name)
    : cSwitchBaseDriver(name, true), mManager(manager)
{
    if (mManager != nullptr)
    {
        mManager->setObjectName(QString::fromLocal8Bit(name != nullptr ? name : ""));
    }
}

void cUserControlVisibilityDriver::WriteSwitch(UBYTE state)
{
    if (mManager != nullptr)
    {
        mManager->SetState(state);
    }
}
