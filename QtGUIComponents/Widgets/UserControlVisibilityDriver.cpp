/*
 * Passes the states of a network switch on to the visibility manager, and names that manager after
 * the driver at construction. With a null manager it does nothing.
 */
#include "QtGUIComponents/Widgets/UserControlVisibilityDriver.h"

#include "QtGUIComponents/Widgets/UserControlVisibilityManagerInterface.h"

cUserControlVisibilityDriver::cUserControlVisibilityDriver(cUserControlVisibilityManagerInterface* manager,
                                                           const char* name)
    : cSwitchBaseDriver(name, true), mManager(manager)
{
    if (mManager != nullptr)
    {
        // Made under the message-poll lock: the renaming signal goes out later, on the manager's thread.
        const QString text = QString::fromLocal8Bit(name != nullptr ? name : "");
        // The lambda captures this copy and not the driver, which may be gone when the queued call
        // runs; Qt drops the call if the manager is destroyed first.
        cUserControlVisibilityManagerInterface* const manager = mManager;
        QMetaObject::invokeMethod(
            manager, [manager, text] { manager->setObjectName(text); }, Qt::QueuedConnection);
    }
}

void cUserControlVisibilityDriver::WriteSwitch(UBYTE state)
{
    if (mManager != nullptr)
    {
        mManager->SetState(state);
    }
}
