#pragma once

// The control permission the Control tab's pages ask of the current user: whether it is granted
// (granted while no permission source is registered, as in a bare test), the refusal's trace, and
// a way to hear when it may have changed (the source's permission changed, or another source came).
// GUI thread.
#include <QObject>

#include <functional>

namespace nControlPermission
{
bool Allowed();
// False, with a trace naming the page and what was refused, when the permission is not granted.
bool AllowedOrTraced(const char* page, const char* what);
// Calls changed, on owner's thread, whenever the answer may have changed, while owner lives.
void Follow(QObject* owner, std::function<void()> changed);
} // namespace nControlPermission
