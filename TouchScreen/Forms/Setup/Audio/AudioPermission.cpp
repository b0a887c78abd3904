#include "TouchScreen/Forms/Setup/Audio/AudioPermission.h"

#include "JVNet/Core/UserPermissions.h"
#include "QtGUIComponents/Widgets/UserPermissionSource.h"
#include "TouchScreen/Forms/Setup/PermissionFollower.h"

#include <utility>

namespace nAudioPermission
{
bool Allowed()
{
    return cUserPermissionSource::CurrentUserHasPermission(nPermissions::AUDIO);
}

void Follow(QObject* owner, std::function<void()> changed)
{
    nPermissionFollower::Follow(owner, nPermissions::AUDIO, std::move(changed));
}
} // namespace nAudioPermission
