/*
 * Answers for the one permission, CONTROL, and keeps no state of its own: each question goes to
 * the current user's permission source afresh.
 */
#include "TouchScreen/Forms/Setup/Control/ControlPermission.h"

#include "JVNet/Core/Trace.h"
#include "JVNet/Core/UserPermissions.h"
#include "QtGUIComponents/Widgets/UserPermissionSource.h"
#include "TouchScreen/Forms/Setup/PermissionFollower.h"

#include <utility>

namespace nControlPermission
{
bool Allowed()
{
    return cUserPermissionSource::CurrentUserHasPermission(nPermissions::CONTROL);
}

bool AllowedOrTraced(const char* page, const char* what)
{
    // The answer may change between calls, so it belongs directly before the change it guards.
    if (Allowed())
    {
        return true;
    }
    DEBUG_ERR_TRACE("%s: %s refused, the current user has no control permission", page, what);
    return false;
}

void Follow(QObject* owner, std::function<void()> changed)
{
    nPermissionFollower::Follow(owner, nPermissions::CONTROL, std::move(changed));
}
} // namespace nControlPermission
