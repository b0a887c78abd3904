#pragma once

// The permissions editor of one user profile: one tab per permission group,
// a working value per shown permission, a dirty flag while some working value
// differs from the profile, apply and cancel. Apply writes the working values
// into the profile it edits (its item's own) and emits UserPermissionsChanged,
// on which the item tells the user profile manager, which sends the profile on
// its next tick. Permissions of no group have no row and are never changed.
// GUI thread only; every object here is a child of the back end.
#include "Common/TouchScreen/UIManagers/UserPermissionGroups.h"
#include "JVNet/Core/UserPermissions.h"

#include <QObject>
#include <QString>
#include <QStringList>

template <typename T>
class QQmlObjectListModel;
class cUserProfile;

// One row: a permission, its working value, its name and description.
class cUserPermissionsInfoWrapper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString description READ description CONSTANT)
public:
    cUserPermissionsInfoWrapper(nPermissions::eUserPermissions permission, bool value, QObject* parent);

    nPermissions::eUserPermissions GetPermission() const { return mPermission; }
    bool value() const { return mValue; }
    // Stores and emits valueChanged, also for the value it has.
    void setValue(bool value);
    QString name() const { return mName; }
    QString description() const { return mDescription; }

signals:
    void valueChanged(nPermissions::eUserPermissions Permission, bool Value);

private:
    const nPermissions::eUserPermissions mPermission;
    bool mValue;
    const QString mName;
    const QString mDescription;
};

// One tab: the group's rows in display order.
class cUserPermissionModelWrapper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject* unwrap READ GetRowsObject CONSTANT)
public:
    cUserPermissionModelWrapper(eUserPermissionGroups group, QObject* parent);

    eUserPermissionGroups GetGroup() const { return mGroup; }
    QQmlObjectListModel<cUserPermissionsInfoWrapper>* GetRows() const { return mRows; }

private:
    QObject* GetRowsObject() const;

    const eUserPermissionGroups mGroup;
    QQmlObjectListModel<cUserPermissionsInfoWrapper>* mRows = nullptr;
};

class cUserPermissionsBackend : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList permissionGroupTabs READ GetPermissionGroupTabs CONSTANT)
    Q_PROPERTY(QObject* userPermissions READ GetUserPermissionsObject CONSTANT)
    Q_PROPERTY(bool userPermissionsDirty READ IsDirty NOTIFY userPermissionsDirtyChanged)
public:
    // Edits *profile, which outlives it (its item's own).
    cUserPermissionsBackend(cUserProfile* profile, QObject* parent);

    QStringList GetPermissionGroupTabs() const { return mTabs; }
    QQmlObjectListModel<cUserPermissionModelWrapper>* GetUserPermissions() const { return mGroups; }
    bool IsDirty() const { return mDirty; }
    // The row of a permission; null for one of no group.
    cUserPermissionsInfoWrapper* GetRow(nPermissions::eUserPermissions permission) const;

    void SetupPermisionsModels();
    // Every row from the profile; clean afterwards.
    void SetPermissionsFromProfile();
    // Every row into the profile; clean afterwards; UserPermissionsChanged, also without a change.
    void SetPermissionsFromGui();
    bool ArePermissionsDirty();
    void setUserPermissionsDirty(bool dirty);

    // A group outside 0 to 10 does nothing.
    Q_INVOKABLE void enableDisableGroup(int GroupIndex, bool Enable);
    Q_INVOKABLE void applyPressed();
    Q_INVOKABLE void cancelPressed();

public slots:
    void IsUserPermissionDirty(nPermissions::eUserPermissions permission, bool value);

signals:
    void UserPermissionsChanged();
    void userPermissionsDirtyChanged();

private:
    QObject* GetUserPermissionsObject() const;

    cUserProfile* const mProfile;
    bool mDirty = false;
    QStringList mTabs;
    QQmlObjectListModel<cUserPermissionModelWrapper>* mGroups = nullptr;
};
