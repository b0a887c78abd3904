/*
 * Keeps a callback connected to whichever permission source is current. Follow attaches at once,
 * and each SourceChanged drops the old connections, attaches to the new source and calls back.
 * Every connection has owner as its context, so Qt removes them when owner is destroyed.
 */
#include "TouchScreen/Forms/Setup/PermissionFollower.h"

#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "QtGUIComponents/Widgets/UserPermissionSource.h"

#include <memory>

namespace nPermissionFollower
{
void Follow(QObject* owner, nPermissions::eUserPermissions permission, std::function<void()> changed)
{
    // The connections to the current source, replaced when another source registers.
    auto current = std::make_shared<QMetaObject::Connection>();
    auto login = std::make_shared<QMetaObject::Connection>();
    // The handles are shared pointers because the lambda is copied into the SourceChanged
    // connection and outlives this call: the copy must disconnect what the first run connected.
    auto attach = [owner, permission, changed, current, login] {
        QObject::disconnect(*current);
        QObject::disconnect(*login);
        if (cUserPermissionSource* const source = cUserPermissionSource::Current())
        {
            *current = QObject::connect(source, &cUserPermissionSource::PermissionChanged, owner,
                                        [changed, permission](bool, nPermissions::eUserPermissions which) {
                                            if (which == permission)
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
    // This first attach does not call changed, so the caller has to read the initial answer
    // itself.
    attach();
    QObject::connect(cUserPermissionSource::Notifier(), &cUserPermissionSource::SourceChanged, owner,
                     [attach, changed] {
                         attach();
                         changed();
                     });
}
} // namespace nPermissionFollower
