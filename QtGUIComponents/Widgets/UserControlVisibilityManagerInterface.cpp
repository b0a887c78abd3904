/*
 * Shows a control, or hides it and then asks the external controller manager to let go of it if it
 * is still connected.
 */
#include "QtGUIComponents/Widgets/UserControlVisibilityManagerInterface.h"

#include "QtGUIComponents/ExternalControllerManagerBase.h"
#include "QtGUIComponents/Widgets/UserControl.h"

cUserControlVisibilityManagerInterface::cUserControlVisibilityManagerInterface(
    cExternalControllerManagerBase* manager, QObject* parent)
    : QObject(parent), mExternalControllerManager(manager)
{
}

void cUserControlVisibilityManagerInterface::SetControlVisibilty(cUserControl* control, bool visible)
{
    if (control == nullptr)
    {
        return;
    }
    if (visible)
    {
        control->ThreadSafeShow();
        return;
    }
    control->ThreadSafeHide();
    // Without a manager, as cUserControlVisibilityManager is built, hiding ends here.
    if (mExternalControllerManager == nullptr || !control->IsControlConnected())
    {
        return;
    }
    // The manager is a QObject with a DisconnectWidget slot; queued, so it runs on the manager's thread.
    QObject* const manager = dynamic_cast<QObject*>(mExternalControllerManager);
    if (manager != nullptr)
    {
        // The slot is looked up by name at run time, so renaming it or changing its QObject*
        // argument would still compile but break the call.
        QMetaObject::invokeMethod(manager, "DisconnectWidget", Qt::QueuedConnection,
                                  Q_ARG(QObject*, static_cast<QObject*>(control)));
    }
}
