#include "TouchScreen/Forms/Setup/Audio/AudioPermission.h"

#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "JVNet/Core/UserPermissions.h"
#include "QtGUIComponents/Widgets/UserPermissionSource.h"

#include <memory>

namespace nAudioPermission
{
bool Allowed()
{
    return cUserPermissionSource::CurrentUserHasPermission(nPermissions::AUDIO);
}

void Follow(QObject* owner, std::function<void()> changed)
{
    // The connections to the current source, replaced when another source registers.
    auto current = std::make_shared<QMetaObject::Connection>();
    auto login = std::make_shared<QMetaObject::Connection>();
    auto attach = [owner, changed, current, login] {
        QObject::disconnect(*current);
        QObject::disconnect(*login);
        if (cUserPermissionSource* const source = cUserPermissionSource::Current())
        {
            *current = QObject::connect(source, &cUserPermissionSource::PermissionChanged, owner,
                                        [changed](bool, nPermissions::eUserPermissions permission) {
                                            if (permission == nPermissions::AUDIO)
                                            {
                                                changed();
                                            }
                                        });
            // Another user's login changes every permission at once.
            if (auto* const profiles = qobject_cast<cUIUserProfileManager*>(source))
            {
                *login = QObject::connect(profiles, &cUIUserProfileManager::CurrentUserChanged, owner,
                                          [changed] { changed(); });
            }
        }
    };
    attach();
    QObject::connect(cUserPermissionSource::Notifier(), &cUserPermissionSource::SourceChanged, owner,
                     [attach, changed] {
                         attach();
                         changed();
                     });
}
} // namespace nAudioPermission
