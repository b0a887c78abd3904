#pragma once

// The permission a controller page asks of the current user (IP_CONTROLLER_SETUP for the advanced
// page, IP_CONTROLLER_SIMULATOR for the simulator): whether it is granted (granted while no
// permission source is registered, as in a bare test), the refusal's trace, and a way to hear when
// it may have changed. GUI thread.
#include "JVNet/Core/UserPermissions.h"

#include <QObject>

#include <functional>

namespace nIPCtlrPermission
{
bool Allowed(nPermissions::eUserPermissions permission);
// False, with a trace naming the page and what was refused, when the permission is not granted.
bool AllowedOrTraced(nPermissions::eUserPermissions permission, const char* page, const char* what);
// Calls changed, on owner's thread, whenever the answer may have changed, while owner lives.
void Follow(QObject* owner, nPermissions::eUserPermissions permission, std::function<void()> changed);
} // namespace nIPCtlrPermission
