/*
 * Lets the user edit the mono or stereo choice of the input pairs on a private copy, which reaches
 * the stage box only on apply. InitialiseComponents loads the engine's configuration into mBase
 * and mEdited, ShowEdited writes mEdited to the switches, and StateChanged writes the user's
 * toggles back into it. applyChanges either sends at once through SendEdited or, while the system
 * is busy, sets mApplyPending for SystemBusyChanged to finish. When the engine's configuration
 * changes, a page without edits reloads, while one with edits emits configChanged and can be
 * rebased with keepChanges.
 */
#include "TouchScreen/Forms/Setup/Config/StereoConfigFormBackend.h"

#include "Common/Discovery.h"
#include "Common/StageBoxDiscoveryObjectBase.h"
#include "Common/TouchScreen/UIManagers/SceneManagerIntermediateClient.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "JVNet/Core/Trace.h"
#include "TouchScreen/Core/SystemBusyStatusClient.h"

namespace
{
// Looked up afresh for each use, so no pointer is kept that could go stale. Null when there is no
// discovery, no discovery object, or one of another type, so each caller has to test it.
cStageBoxDiscoveryObjectBase* StageBox()
{
    cDiscovery* const discovery = cDiscovery::Instance();
    return dynamic_cast<cStageBoxDiscoveryObjectBase*>(discovery != nullptr ? discovery->GetStageBoxDiscoveryObject()
                                                                            : nullptr);
}

cUIUserProfileManager* Profiles()
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    return holder != nullptr ? holder->GetUserProfileManager() : nullptr;
}

// Without a profile manager the answer comes from the general permission source instead, so the
// page still has a rule to follow.
bool HasConfigPermission()
{
    cUIUserProfileManager* const profiles = Profiles();
    return profiles != nullptr ? profiles->GetCurrentUserPermission(nPermissions::CONFIG)
                               : cUserPermissionSource::CurrentUserHasPermission(nPermissions::CONFIG);
}
} // namespace

cStereoConfigFormBackend::cStereoConfigFormBackend(const cControlData& controlData, QObject* parent,
                                                   cSceneManagerIntermediateClient* sceneClient,
                                                   cSystemBusyStatusClient* busyClient)
    : QObject(parent), cControlData(controlData), mSceneClient(sceneClient), mBusyClient(busyClient)
{
    setObjectName(QStringLiteral("StereoConfigForm"));
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    // A client passed in wins over the holder's. Without a holder either may stay null, which is
    // why later uses test for it.
    if (mSceneClient == nullptr && holder != nullptr)
    {
        mSceneClient = holder->GetSceneManagerClient();
    }
    if (mBusyClient == nullptr && holder != nullptr)
    {
        mBusyClient = holder->GetSystemBusyStatus();
    }
    // All 32 switches have to exist before InitialiseComponents runs, since ShowEdited indexes
    // them without a range check.
    mSwitches = new QQmlObjectListModel<cQtBooleanSwitchDriver>(this);
    for (int pair = 0; pair < kNumberOfSwitches; ++pair)
    {
        // No name: a value holder with no net object.
        mSwitches->append(new cQtBooleanSwitchDriver(nullptr, kReadInterval, false, mSwitches));
    }
    if (mBusyClient != nullptr)
    {
        connect(mBusyClient, &cSystemBusyStatusClient::SystemBusyChanged, this,
                &cStereoConfigFormBackend::SystemBusyChanged);
    }
    if (holder != nullptr)
    {
        connect(holder, &cUIManagerHolder::inputConfigurationChanged, this,
                &cStereoConfigFormBackend::InputConfigurationChanged);
    }
    if (cUIUserProfileManager* const profiles = Profiles())
    {
        connect(profiles, &cUserPermissionSource::PermissionChanged, this, &cStereoConfigFormBackend::PermissionChanged);
    }
    // PermissionChanged reports only later changes, so the starting value is fetched here.
    mHavePermission = HasConfigPermission();
    // Filled before the switches are connected, so the first values cannot arrive as user edits.
    // Later fills rely on mShowing for that.
    InitialiseComponents();
    ConnectUISwitches();
}

cStereoConfigFormBackend::~cStereoConfigFormBackend()
{
    DestroyDrivers();
}

cQtBooleanSwitchDriver* cStereoConfigFormBackend::GetSwitch(int pair) const
{
    // Pairs count from 0: 31 is the last switch, while 32 or -1 gives null.
    return pair >= 0 && pair < mSwitches->count() ? mSwitches->at(pair) : nullptr;
}

QObject* cStereoConfigFormBackend::GetBusyClientObject() const
{
    return mBusyClient;
}

QObject* cStereoConfigFormBackend::GetSceneClientObject() const
{
    return mSceneClient;
}

bool cStereoConfigFormBackend::IsSystemBusy() const
{
    return mBusyClient != nullptr && mBusyClient->IsSystemBusy();
}

void cStereoConfigFormBackend::SystemBusyChanged(bool busy)
{
    // Another receiver of the same change may have made the system busy again: then it waits on.
    if (busy || !mApplyPending || IsSystemBusy())
    {
        return;
    }
    // Cleared before the checks below, so a held apply gets one chance: if it is refused here, the
    // next idle moment does not try it again.
    mApplyPending = false;
    if (!mIsDirty)
    {
        // The edits were undone while it waited: nothing to apply.
        return;
    }
    // Asked again because another user may have logged in during the wait. Both the followed flag
    // and the current answer must allow it.
    if (!mHavePermission || !HasConfigPermission())
    {
        DEBUG_ERR_TRACE("Cannot apply input stereo config - no CONFIG permission");
        return;
    }
    SendEdited();
}

void cStereoConfigFormBackend::reset()
{
    // Dropped first, because InitialiseComponents returns early without a stage box and the held
    // apply has to go in that case too.
    mApplyPending = false;
    InitialiseComponents();
}

void cStereoConfigFormBackend::InitialiseComponents()
{
    const cStageBoxDiscoveryObjectBase* const stageBox = StageBox();
    // Without a stage box there is nothing to load, so the edits, switches and dirty flag stay as
    // they are.
    if (stageBox == nullptr)
    {
        return;
    }
    // Both copies start equal, so a pair that differs between them later is one the user toggled.
    mBase = stageBox->GetInputConfiguration();
    mEdited = mBase;
    ShowEdited();
    mIsDirty = false;
    emit isDirtyChanged();
    UpdateDirty();
}

void cStereoConfigFormBackend::ConnectUISwitches()
{
    for (cQtBooleanSwitchDriver* pairSwitch : *mSwitches)
    {
        connect(pairSwitch, &cQtBooleanSwitchDriver::valueChanged, this, &cStereoConfigFormBackend::StateChanged,
                Qt::UniqueConnection);
    }
}

void cStereoConfigFormBackend::DestroyDrivers()
{
    if (mDriversDestroyed)
    {
        return;
    }
    mDriversDestroyed = true;
    for (cQtBooleanSwitchDriver* pairSwitch : *mSwitches)
    {
        pairSwitch->DestroyDriver();
    }
}

void cStereoConfigFormBackend::ShowEdited()
{
    // Each setValue that changes a switch comes back through StateChanged. Without the flag those
    // echoes would count as edits, and without permission the refusal there would call this method
    // again from inside its own loop.
    mShowing = true;
    for (int pair = 0; pair < kNumberOfSwitches; ++pair)
    {
        mSwitches->at(pair)->setValue(mEdited.mIsStereo[pair]);
    }
    mShowing = false;
}

void cStereoConfigFormBackend::UpdateDirty()
{
    const cStageBoxDiscoveryObjectBase* const stageBox = StageBox();
    // Compared with what the engine holds now, not with mBase: switching a pair on and off again
    // ends clean if the engine has not changed meanwhile. Without a stage box the page counts as
    // clean.
    mIsDirty = stageBox != nullptr && mEdited != stageBox->GetInputConfiguration();
    emit isDirtyChanged();
}

void cStereoConfigFormBackend::StateChanged(bool on)
{
    if (mShowing)
    {
        return;
    }
    // The pair is found from the switch that emitted the signal, so this works only as a slot of a
    // switch's valueChanged, not as a plain call.
    const int pair = mSwitches->indexOf(qobject_cast<cQtBooleanSwitchDriver*>(sender()));
    if (pair < 0 || pair >= kNumberOfSwitches)
    {
        DEBUG_ERR_TRACE("Input stereo switch not of this page");
        return;
    }
    if (!mHavePermission)
    {
        // Refused: the switch goes back to what the edited configuration has.
        DEBUG_ERR_TRACE("Cannot change input stereo pair %d - no CONFIG permission", pair + 1);
        ShowEdited();
        return;
    }
    mEdited.mIsStereo[pair] = on;
    UpdateDirty();
}

void cStereoConfigFormBackend::InputConfigurationChanged()
{
    // The stored flag is used on purpose. A fresh comparison would be against the new
    // configuration and would take the engine's own change for a user's edit.
    if (mIsDirty)
    {
        emit configChanged();
        return;
    }
    InitialiseComponents();
}

void cStereoConfigFormBackend::keepChanges()
{
    const cStageBoxDiscoveryObjectBase* const stageBox = StageBox();
    if (stageBox == nullptr)
    {
        return;
    }
    const sInputConfigurationSettings current = stageBox->GetInputConfiguration();
    sInputConfigurationSettings rebased = current;
    for (int pair = 0; pair < kNumberOfSwitches; ++pair)
    {
        // Suppose the edits began with pairs 3 and 7 mono, the user made 3 stereo and the engine
        // has since made 7 stereo. Only 3 differs from mBase, so it is laid over the current
        // configuration and the result has both stereo.
        if (mEdited.mIsStereo[pair] != mBase.mIsStereo[pair])
        {
            rebased.mIsStereo[pair] = mEdited.mIsStereo[pair];
        }
    }
    // The next change from elsewhere has to be measured from this configuration, or toggles would
    // be judged against an outdated start.
    mBase = current;
    mEdited = rebased;
    ShowEdited();
    UpdateDirty();
}

void cStereoConfigFormBackend::applyChanges()
{
    // Checked before the busy test, so an apply that is not permitted is refused now rather than
    // held.
    if (!mHavePermission || !HasConfigPermission())
    {
        DEBUG_ERR_TRACE("Cannot apply input stereo config - no CONFIG permission");
        return;
    }
    if (IsSystemBusy())
    {
        // mEdited is not copied here: toggles made during the wait are sent as well.
        mApplyPending = true;
        DEBUG_NOTIF_TRACE("Input stereo config applies once the system is no longer busy");
        return;
    }
    SendEdited();
}

void cStereoConfigFormBackend::SendEdited()
{
    mApplyPending = false;
    cStageBoxDiscoveryObjectBase* const stageBox = StageBox();
    if (stageBox == nullptr)
    {
        DEBUG_ERR_TRACE("Cannot apply input stereo config - no stage box");
        return;
    }
    // The pairs without a switch go as the engine has them now, whatever it had when editing began.
    const sInputConfigurationSettings current = stageBox->GetInputConfiguration();
    for (int pair = kNumberOfSwitches; pair < sInputConfigurationSettings::kNumberOfInputPairs; ++pair)
    {
        mEdited.mIsStereo[pair] = current.mIsStereo[pair];
    }
    if (mBusyClient != nullptr)
    {
        mBusyClient->SetSystemBusy(true);
    }
    // Cleared before sending, so that a configuration change reported in reply reloads the page
    // instead of asking the user about edits already sent. UpdateDirty would not do here, as the
    // stage box object may still hold the old configuration.
    mIsDirty = false;
    emit isDirtyChanged();
    stageBox->SendInputConfigurationSetMessage(&mEdited, false);
}

void cStereoConfigFormBackend::PermissionChanged(bool allowed, nPermissions::eUserPermissions permission)
{
    // Other permissions and repeats of the known value are ignored. Losing the permission keeps
    // the edits and a held apply, which SystemBusyChanged then refuses.
    if (permission != nPermissions::CONFIG || allowed == mHavePermission)
    {
        return;
    }
    mHavePermission = allowed;
    emit havePermissionChanged(allowed);
}
