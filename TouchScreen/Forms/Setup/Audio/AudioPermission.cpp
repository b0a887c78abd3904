/*
 * Answers whether the current user holds the audio permission and passes on changes to it, so that
 * the Audio pages share one check.
 */
#include "TouchScreen/Forms/Setup/Audio/AudioPermission.h"

#include "JVNet/Core/Trace.h"
#include "JVNet/Core/UserPermissions.h"
#include "QtGUIComponents/Widgets/UserPermissionSource.h"
#include "TouchScreen/Forms/Setup/PermissionFollower.h"

#include <utility>

namespace nAudioPermission
{
bool Allowed()
{
    // Asked afresh on each call; nothing is cached, so a change of user needs no reset here.
    return cUserPermissionSource::CurrentUserHasPermission(nPermissions::AUDIO);
}

bool AllowedOrTraced(const char* page, const char* what)
{
    if (Allowed())
    {
        return true;
    }
    DEBUG_ERR_TRACE("%s: %s refused, the current user has no audio permission", page, what);
    return false;
}

void Follow(QObject* owner, std::function<void()> changed)
{
    nPermissionFollower::Follow(owner, nPermissions::AUDIO, std::move(changed));
}
} // namespace nAudioPermission
