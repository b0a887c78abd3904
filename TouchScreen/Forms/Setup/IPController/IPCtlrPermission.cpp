/*
 * Wraps the current user's permission check and its change notice for the controller pages, adding
 * a trace to refusals.
 */
#include "TouchScreen/Forms/Setup/IPController/IPCtlrPermission.h"

#include "JVNet/Core/Trace.h"
#include "TouchScreen/Forms/Setup/PermissionFollower.h"
#include "QtGUIComponents/Widgets/UserPermissionSource.h"

#include <utility>

namespace nIPCtlrPermission
{
bool Allowed(nPermissions::eUserPermissions permission)
{
    return cUserPermissionSource::CurrentUserHasPermission(permission);
}

// For use as a guard right before an action: the caller gives up on false and need not trace
// again. Page and what go into the message as they are.
bool AllowedOrTraced(nPermissions::eUserPermissions permission, const char* page, const char* what)
{
    if (Allowed(permission))
    {
        return true;
    }
    DEBUG_ERR_TRACE("%s: %s refused, the current user has no permission %d", page, what, int(permission));
    return false;
}

void Follow(QObject* owner, nPermissions::eUserPermissions permission, std::function<void()> changed)
{
    nPermissionFollower::Follow(owner, permission, std::move(changed));
}
} // namespace nIPCtlrPermission
