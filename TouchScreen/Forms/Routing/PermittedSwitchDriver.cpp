/*
 * Checks the current user's permission on every write made through this class, then hands it to
 * the plain switch driver. A refused write leaves the value alone but still announces it, because
 * the page's control may already show the position the user asked for.
 */
#include "TouchScreen/Forms/Routing/PermittedSwitchDriver.h"

#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Widgets/UserPermissionSource.h"

namespace
{
constexpr UBYTE kReadDivider = 50;
} // namespace

cPermittedSwitchDriver::cPermittedSwitchDriver(const char* name, nPermissions::eUserPermissions permission,
                                               QObject* parent)
    : cQtBooleanSwitchDriver(name, kReadDivider, true, parent), mPermission(permission)
{
}

void cPermittedSwitchDriver::setValue(bool value)
{
    if (!cUserPermissionSource::CurrentUserHasPermission(mPermission))
    {
        DEBUG_ERR_TRACE("Switch %s not changed: no permission %d", qPrintable(objectName()), int(mPermission));
        // The page's control goes back to the value it shows.
        emit valueChanged(GetValue());
        emit ValuePropertyChanged();
        return;
    }
    cQtBooleanSwitchDriver::setValue(value);
}
