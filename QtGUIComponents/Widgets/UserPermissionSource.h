#pragma once

// What the widget library asks about the current user's permissions: the
// touch screen's user-profile manager derives from it and registers itself
// while it exists. Without a source every permission counts as granted.
// Widgets made before the source learn of it through the notifier's
// SourceChanged, and follow it from then on. GUI thread.
#include "JVNet/Core/UserPermissions.h"

#include <QMetaType>
#include <QObject>

class cUserPermissionSource : public QObject
{
    Q_OBJECT
public:
    explicit cUserPermissionSource(QObject* parent = nullptr);
    // Unregisters itself if it is the current source.
    ~cUserPermissionSource() override;

    // Whether the current user has the permission.
    virtual bool GetCurrentUserPermission(nPermissions::eUserPermissions permission) const = 0;

    // The registered source, or null.
    static cUserPermissionSource* Current();
    // Emits SourceChanged() whenever the registered source changes.
    static cUserPermissionSource* Notifier();
    // Granted when there is no source.
    static bool CurrentUserHasPermission(nPermissions::eUserPermissions permission);

signals:
    void PermissionChanged(bool hasPermission, nPermissions::eUserPermissions permission);
    // Only on the notifier.
    void SourceChanged();

protected:
    // The derived source calls it once it is fully made; a second source replaces the first.
    void RegisterAsCurrent();
};

Q_DECLARE_METATYPE(nPermissions::eUserPermissions)
