#pragma once

// The current user's audio permission, which the Audio tab's pages need to change anything, and
// its changes. GUI thread.
#include <QObject>

#include <functional>

namespace nAudioPermission
{
bool Allowed();
// False, with a trace naming the page and what was refused, when the permission is not granted.
bool AllowedOrTraced(const char* page, const char* what);
// Calls changed, on owner's thread, whenever the answer may have changed, while owner lives.
void Follow(QObject* owner, std::function<void()> changed);
} // namespace nAudioPermission
