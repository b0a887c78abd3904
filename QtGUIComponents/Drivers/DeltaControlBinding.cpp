/*
 * Turns a control's requests into calls on the external-controller manager; the control's own
 * connected flag is the only state consulted, so repeated requests do nothing.
 */
#include "QtGUIComponents/Drivers/DeltaControlBinding.h"

#include "QtGUIComponents/ExternalControllerManagerBase.h"
#include "QtGUIComponents/Widgets/UserControl.h"

#include "JVNet/Core/NetObject.h"

namespace nDeltaControlBinding
{
void Toggle(cExternalControllerManagerBase* manager, cUserControl* control, const cNetObject* object,
            UWORD deltaParameter)
{
    if (manager == nullptr)
    {
        return;
    }
    if (control->IsControlConnected())
    {
        manager->DisconnectWidget(control);
        return;
    }
    // The object is tested for null only in Connect, so a bound control can still be let go when
    // its object is gone.
    Connect(manager, control, object, deltaParameter);
}

void Connect(cExternalControllerManagerBase* manager, cUserControl* control, const cNetObject* object,
             UWORD deltaParameter)
{
    if (manager == nullptr || control->IsControlConnected() || object == nullptr)
    {
        return;
    }
    // The binding is made by the object's name and parameter number, not by its pointer.
    manager->ConnectWidget(control, object->GetName(), deltaParameter, 0, cExternalControllerManagerBase::DELTA_CONTROL);
}

void Disconnect(cExternalControllerManagerBase* manager, cUserControl* control)
{
    if (manager != nullptr && control->IsControlConnected())
    {
        manager->DisconnectWidget(control);
    }
}
} // namespace nDeltaControlBinding
