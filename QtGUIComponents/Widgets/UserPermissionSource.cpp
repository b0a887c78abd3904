/*
 * Holds the one current permission source and tells widgets, through a shared notifier, when it is
 * replaced or goes away. The pointer is changed before SourceChanged is emitted, so a directly
 * connected slot that calls Current already gets the new state.
 */
#include "QtGUIComponents/Widgets/UserPermissionSource.h"

#include <QPointer>

namespace
{
QPointer<cUserPermissionSource>& CurrentSource()
{
    static QPointer<cUserPermissionSource> source;
    return source;
}

// Tells only of source changes; grants nothing itself.
class cNotifier : public cUserPermissionSource
{
public:
    bool GetCurrentUserPermission(nPermissions::eUserPermissions) const override { return true; }
};
} // namespace

cUserPermissionSource::cUserPermissionSource(QObject* parent) : QObject(parent)
{
    // Queued connections can carry the enum in PermissionChanged only once its type is registered.
    qRegisterMetaType<nPermissions::eUserPermissions>("nPermissions::eUserPermissions");
}

cUserPermissionSource::~cUserPermissionSource()
{
    // A source that was already replaced leaves its successor registered and emits nothing. The
    // QPointer still holds this object here, because it is cleared only in QObject's own
    // destructor.
    if (CurrentSource().data() == this)
    {
        CurrentSource() = nullptr;
        emit Notifier()->SourceChanged();
    }
}

cUserPermissionSource* cUserPermissionSource::Current()
{
    return CurrentSource().data();
}

cUserPermissionSource* cUserPermissionSource::Notifier()
{
    // Made on first use and kept to the end: the widgets' connections to it never dangle.
    static cNotifier* const notifier = new cNotifier();
    return notifier;
}

bool cUserPermissionSource::CurrentUserHasPermission(nPermissions::eUserPermissions permission)
{
    const cUserPermissionSource* const source = Current();
    return source == nullptr || source->GetCurrentUserPermission(permission);
}

void cUserPermissionSource::RegisterAsCurrent()
{
    CurrentSource() = this;
    emit Notifier()->SourceChanged();
}
