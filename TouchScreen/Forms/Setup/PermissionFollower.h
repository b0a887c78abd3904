#pragma once

// Hears when the current user's answer for one permission may have changed: the registered
// permission source reports that permission, another user logs in, or another source registers.
// The pages' permission helpers follow their permission through it. GUI thread.
#include "JVNet/Core/UserPermissions.h"

#include <QObject>

#include <functional>

namespace nPermissionFollower
{
// Calls changed, on owner's thread, whenever the answer for permission may have changed, while
// owner lives.
void Follow(QObject* owner, nPermissions::eUserPermissions permission, std::function<void()> changed);
} // namespace nPermissionFollower
