/*
 * Lets permissions be edited apart from the profile: each grouped permission gets a row object
 * with its own value, and the profile changes only on apply. Every write to a row signals the
 * editor, which compares rows with the profile to keep the dirty flag current. Apply copies the
 * rows into the profile and then announces it; cancel copies the profile back over the rows. The
 * profile is held by pointer and read at each comparison, so it must stay valid while the editor
 * is in use.
 */
#include "Common/TouchScreen/UIManagers/UserPermissionsBackend.h"

#include "JVNet/Core/UserProfile.h"
#include "QtGUIComponents/ProjectUIUtility.h"
#include "QtGUIComponents/QQmlObjectListModel.h"

// ---------------------------------------------------------------- a row

cUserPermissionsInfoWrapper::cUserPermissionsInfoWrapper(nPermissions::eUserPermissions permission, bool value,
                                                         QObject* parent)
    : QObject(parent)
    , mPermission(permission)
    , mValue(value)
    , mName(cProjectUIUtility::GetUserPermissionName(permission))
    , mDescription(cProjectUIUtility::GetUserPermissionDescription(permission))
{
}

void cUserPermissionsInfoWrapper::setValue(bool value)
{
    // Told also when unchanged, so the editor recomputes its dirt after every write.
    mValue = value;
    // Emitted after the store because the connected slot may reread this row through
    // ArePermissionsDirty.
    emit valueChanged(mPermission, mValue);
}

// ---------------------------------------------------------------- a tab

cUserPermissionModelWrapper::cUserPermissionModelWrapper(eUserPermissionGroups group, QObject* parent)
    : QObject(parent), mGroup(group), mRows(new QQmlObjectListModel<cUserPermissionsInfoWrapper>(this))
{
}

QObject* cUserPermissionModelWrapper::GetRowsObject() const
{
    return mRows;
}

// ---------------------------------------------------------------- the editor

cUserPermissionsBackend::cUserPermissionsBackend(cUserProfile* profile, QObject* parent)
    : QObject(parent), mProfile(profile)
{
    setObjectName(QStringLiteral("UserProfilesForm"));
    mGroups = new QQmlObjectListModel<cUserPermissionModelWrapper>(this);
    // The rows must exist before the load below, which walks them; in the other order they would
    // all keep their initial true.
    SetupPermisionsModels();
    SetPermissionsFromProfile();
}

void cUserPermissionsBackend::SetupPermisionsModels()
{
    // A second call would append every tab and row again.
    if (!mTabs.isEmpty())
    {
        return;
    }
    for (int index = 0; index < NUMBER_OF_PERMISSION_GROUPS; ++index)
    {
        const auto group = eUserPermissionGroups(index);
        mTabs.append(cUserPermissionGroups::GetPermissionGroupName(group));
        auto* const wrapper = new cUserPermissionModelWrapper(group, this);
        mGroups->append(wrapper);
        for (const nPermissions::eUserPermissions permission : cUserPermissionGroups::GetPermissionListForGroup(group))
        {
            auto* const row = new cUserPermissionsInfoWrapper(permission, true, this);
            wrapper->GetRows()->append(row);
            connect(row, &cUserPermissionsInfoWrapper::valueChanged, this,
                    &cUserPermissionsBackend::IsUserPermissionDirty);
        }
    }
}

// Linear search over all tabs; null for a permission that belongs to no group, so callers must
// check.
cUserPermissionsInfoWrapper* cUserPermissionsBackend::GetRow(nPermissions::eUserPermissions permission) const
{
    for (int group = 0; group < mGroups->count(); ++group)
    {
        const auto* const rows = mGroups->at(group)->GetRows();
        for (int row = 0; row < rows->count(); ++row)
        {
            if (rows->at(row)->GetPermission() == permission)
            {
                return rows->at(row);
            }
        }
    }
    return nullptr;
}

// Signals only a real change, so the many calls made during a load or group switch stay quiet
// unless the state flips.
void cUserPermissionsBackend::setUserPermissionsDirty(bool dirty)
{
    if (dirty == mDirty)
    {
        return;
    }
    mDirty = dirty;
    emit userPermissionsDirtyChanged();
}

// One differing row proves the editor dirty, but a matching row says nothing about the others,
// hence the full scan. With CONFIG and AUDIO both edited, setting CONFIG back still leaves the
// flag true because of AUDIO.
void cUserPermissionsBackend::IsUserPermissionDirty(nPermissions::eUserPermissions permission, bool value)
{
    if (value != mProfile->HasPermission(permission))
    {
        setUserPermissionsDirty(true);
        return;
    }
    ArePermissionsDirty();
}

bool cUserPermissionsBackend::ArePermissionsDirty()
{
    for (int group = 0; group < mGroups->count(); ++group)
    {
        const auto* const rows = mGroups->at(group)->GetRows();
        for (int row = 0; row < rows->count(); ++row)
        {
            const cUserPermissionsInfoWrapper* const entry = rows->at(row);
            if (entry->value() != mProfile->HasPermission(entry->GetPermission()))
            {
                setUserPermissionsDirty(true);
                return true;
            }
        }
    }
    setUserPermissionsDirty(false);
    return false;
}

// Each setValue runs the dirty check while later rows still hold old values. If the profile
// changed in two flags under a clean editor, the flag turns true at the first row and false again
// once the second differing row is loaded.
void cUserPermissionsBackend::SetPermissionsFromProfile()
{
    for (int group = 0; group < mGroups->count(); ++group)
    {
        const auto* const rows = mGroups->at(group)->GetRows();
        for (int row = 0; row < rows->count(); ++row)
        {
            cUserPermissionsInfoWrapper* const entry = rows->at(row);
            entry->setValue(mProfile->HasPermission(entry->GetPermission()));
        }
    }
    setUserPermissionsDirty(false);
}

void cUserPermissionsBackend::SetPermissionsFromGui()
{
    for (int group = 0; group < mGroups->count(); ++group)
    {
        const auto* const rows = mGroups->at(group)->GetRows();
        for (int row = 0; row < rows->count(); ++row)
        {
            const cUserPermissionsInfoWrapper* const entry = rows->at(row);
            mProfile->SetPermission(entry->value(), entry->GetPermission());
        }
    }
    // Every row now equals the profile, so no scan is needed; clearing before the signal lets
    // listeners find a clean editor.
    setUserPermissionsDirty(false);
    emit UserPermissionsChanged();
}

// Writes rows only, so the switch can still be cancelled. Index 0 sets nine rows; 11 or a negative
// index does nothing.
void cUserPermissionsBackend::enableDisableGroup(int GroupIndex, bool Enable)
{
    if (GroupIndex < 0 || GroupIndex >= mGroups->count())
    {
        return;
    }
    const auto* const rows = mGroups->at(GroupIndex)->GetRows();
    for (int row = 0; row < rows->count(); ++row)
    {
        rows->at(row)->setValue(Enable);
    }
}

void cUserPermissionsBackend::applyPressed()
{
    SetPermissionsFromGui();
}

void cUserPermissionsBackend::cancelPressed()
{
    SetPermissionsFromProfile();
}

QObject* cUserPermissionsBackend::GetUserPermissionsObject() const
{
    return mGroups;
}
