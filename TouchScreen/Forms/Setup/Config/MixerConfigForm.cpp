/*
 * Edits the mixer configuration in one working copy, mEdited, and drives the sequence that applies
 * it. InitialiseComponents loads the stage box's configuration into the controls, and a change to
 * a control leads back to ValidateConfiguration, which rebuilds mEdited and derives the flags and
 * remaining counts shown on the page. Applying is a state machine: DoMixerConfigTask starts a step
 * and returns, and the matching report (CurrentSettingsStored, MixerConfigurationChanged,
 * SceneCurrentSettingsRecalled) moves mApplyState on and calls it again. A single timer covers
 * whichever wait is running.
 */
#include "TouchScreen/Forms/Setup/Config/MixerConfigForm.h"

#include "Common/Discovery.h"
#include "Common/StageBoxDiscoveryObjectBase.h"
#include "Common/TouchScreen/UIManagers/SceneManagerIntermediateClient.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UINameColourManager.h"
#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "JVNet/Core/UserPermissions.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "TouchScreen/Core/SystemBusyStatusClient.h"

#include <cstdio>

namespace
{
// The nine counts: control name, range, and whether the driver counts pairs (mono counts).
struct sCountRow
{
    // Becomes part of the driver's control name, so "Group Mono" gives "Mixer Config Form Group
    // Mono Field" before the position prefix is applied.
    const char* mControlName;
    UWORD mMinimum;
    UWORD mMaximum;
    bool mPairs;
};
// The rows follow the order of eCount and of kFields, because one index is used for all three; a
// row moved here must be moved there too. Where mPairs is set the range is in pairs, so the 21 of
// "Group Mono" allows 42 mono groups.
constexpr sCountRow kCounts[cMixerConfigForm::NUMBER_OF_COUNTS] = {
    {"Group Mono", 0, 21, true},   {"Group Stereo", 0, 21, false}, {"Fx Mono", 0, 6, true},
    {"Fx Stereo", 0, 12, false},   {"Aux Mono", 0, 21, true},      {"Aux Stereo", 0, 21, false},
    {"Matrix Mono", 0, 21, true},  {"Matrix Stereo", 0, 21, false}, {"PAFL", 1, 2, false},
};

// The field of the configuration each count fills.
UBYTE sMixerConfigurationSettings::*const kFields[cMixerConfigForm::NUMBER_OF_COUNTS] = {
    &sMixerConfigurationSettings::mNumberOfMonoGroups,   &sMixerConfigurationSettings::mNumberOfStereoGroups,
    &sMixerConfigurationSettings::mNumberOfMonoFXSends,  &sMixerConfigurationSettings::mNumberOfStereoFXSends,
    &sMixerConfigurationSettings::mNumberOfMonoAuxes,    &sMixerConfigurationSettings::mNumberOfStereoAuxes,
    &sMixerConfigurationSettings::mNumberOfMonoMatrices, &sMixerConfigurationSettings::mNumberOfStereoMatrices,
    &sMixerConfigurationSettings::mNumberOfPAFLs,
};

// Keeps a mode and its text in one row. MainMixModeStrings and MainMixModes both walk the same
// table, so entry n of one list belongs to entry n of the other, as the list box needs.
struct sDescribedMode
{
    nMixerConfig::eMainMixMode mMode;
    const char* mText;
};
// 5.1 surround is not offered.
constexpr sDescribedMode DESCRIBED_MAIN_MIX_MODES[cMixerConfigForm::NUMBER_OF_MAIN_MIX_MODES] = {
    {nMixerConfig::NONE, "None"}, {nMixerConfig::LR, "LR"},   {nMixerConfig::LRM_SUM, "LR+MSum"},
    {nMixerConfig::LRM, "LR+M"},  {nMixerConfig::LCR, "L C R"}, {nMixerConfig::LCR_PLUS, "L C R +"},
};

// Looked up afresh on each call rather than kept, and null when there is no discovery instance, no
// stage box object or one of another type. Callers have to test the result.
const cStageBoxDiscoveryObjectBase* StageBox()
{
    cDiscovery* const discovery = cDiscovery::Instance();
    return dynamic_cast<const cStageBoxDiscoveryObjectBase*>(discovery != nullptr ? discovery->GetStageBoxDiscoveryObject()
                                                                                  : nullptr);
}

// A main strip's new name.
void NameMain(UBYTE number, const char* name)
{
    // Without a holder or a name manager the rename is dropped silently. The strip number counts
    // from 0, so 0 is the left or combined LR strip and 2 the centre or mono one.
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cUINameColourManager* const names = holder != nullptr ? holder->GetUINameColourManager() : nullptr;
    if (names == nullptr)
    {
        return;
    }
    sChannelStripKey key;
    key.mChannelStripType = MAIN_CHANNEL;
    key.mChannelStripTypeNumber = number;
    names->SetName(key, QString::fromLatin1(name));
}
} // namespace

// The order matters: the clients are settled first, CreateUI makes the drivers before their
// signals are connected, and InitialiseComponents comes last so that the first load already runs
// through those connections.
cMixerConfigForm::cMixerConfigForm(const cControlData& controlData, QObject* parent,
                                   cSceneManagerIntermediateClient* sceneClient, cSystemBusyStatusClient* busyClient)
    : QObject(parent), cControlData(controlData), mSceneClient(sceneClient), mBusyClient(busyClient)
{
    setObjectName(QStringLiteral("MixerConfigForm"));
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    // A client passed in by the caller wins; the holder only fills a gap. Either client may still
    // be null afterwards, so later uses test for it.
    if (mSceneClient == nullptr && holder != nullptr)
    {
        mSceneClient = holder->GetSceneManagerClient();
    }
    if (mBusyClient == nullptr && holder != nullptr)
    {
        mBusyClient = holder->GetSystemBusyStatus();
    }
    if (mSceneClient != nullptr)
    {
        // The signals connected further down report changes only from then on, so the present
        // status has to be read once here.
        mSceneAutoUpdate = mSceneClient->autoSceneUpdateActiveStatus();
        mScenePreview = mSceneClient->GetPreviewMode();
    }
    mStateTimer.setSingleShot(true);
    mStateTimer.setInterval(kApplyStateTimeoutMilliseconds);
    connect(&mStateTimer, &QTimer::timeout, this, &cMixerConfigForm::ApplyStateTimedOut);
    CreateUI();
    connect(mMainMixMode, &cQtListBoxBackendBase::currentIndexChanged, this, &cMixerConfigForm::MainMixModePicked);
    for (cQtSignalSlotContinuousControllerDriver* driver : mDrivers)
    {
        // Each edit of a count revalidates the whole configuration, because the bus and FX limits
        // apply to sums and not to single counts.
        connect(driver, qOverload<int>(&cQtSignalSlotContinuousControllerDriver::ValueChanged), this,
                &cMixerConfigForm::ValueChanged);
    }
    if (holder != nullptr)
    {
        connect(holder, &cUIManagerHolder::mixerConfigurationChanged, this, &cMixerConfigForm::MixerConfigurationChanged);
    }
    if (mBusyClient != nullptr)
    {
        connect(mBusyClient, &cSystemBusyStatusClient::SystemBusyChanged, this, &cMixerConfigForm::SystemBusyNotification);
    }
    if (cUIUserProfileManager* const profiles = holder != nullptr ? holder->GetUserProfileManager() : nullptr)
    {
        connect(profiles, &cUserPermissionSource::PermissionChanged, this, &cMixerConfigForm::PermissionChanged);
    }
    // Taken before the first use of the page; from here on PermissionChanged keeps the flag
    // current.
    mHavePermission = HasConfigPermission();
    if (mSceneClient != nullptr)
    {
        connect(mSceneClient, &cSceneManagerIntermediateClient::AutoUpdateStatusChangedSignal, this,
                &cMixerConfigForm::SceneAutoUpdateStatusChangedSlot);
        connect(mSceneClient, &cSceneManagerIntermediateClient::PreviewModeStatusChangedSignal, this,
                &cMixerConfigForm::ScenePreviewModeStatusChangedSlot);
    }
    InitialiseComponents();
}

cMixerConfigForm::~cMixerConfigForm()
{
    // Does nothing if the owner has already called DestroyDrivers.
    DestroyDrivers();
}

QStringList cMixerConfigForm::MainMixModeStrings()
{
    QStringList texts;
    for (const sDescribedMode& mode : DESCRIBED_MAIN_MIX_MODES)
    {
        texts.append(QString::fromLatin1(mode.mText));
    }
    return texts;
}

QList<nMixerConfig::eMainMixMode> cMixerConfigForm::MainMixModes()
{
    QList<nMixerConfig::eMainMixMode> modes;
    for (const sDescribedMode& mode : DESCRIBED_MAIN_MIX_MODES)
    {
        modes.append(mode.mMode);
    }
    return modes;
}

QObject* cMixerConfigForm::GetMainMixModeDriverObject() const
{
    return mMainMixMode;
}

void cMixerConfigForm::CreateUI()
{
    // The drivers' net objects are made under the message-poll lock; they link nothing.
    cSyscallMessagesPollLocker pollLock;
    // The drivers are made as children of this form, so Qt deletes the objects themselves, while
    // DestroyDrivers releases only what they hold on the net side.
    for (int count = 0; count < NUMBER_OF_COUNTS; ++count)
    {
        // The longest name, with "Matrix Stereo", takes 18 + 13 + 6 = 37 characters and fits;
        // snprintf would cut a longer one short, not overrun the buffer.
        char control[64];
        std::snprintf(control, sizeof(control), "Mixer Config Form %s Field", kCounts[count].mControlName);
        mDrivers[count] = new cQtSignalSlotContinuousControllerDriver(
            cControlData::ApplyPrefix(GetPosition(), control).Text(), kCounts[count].mMinimum, kCounts[count].mMaximum,
            false, kReadInterval, this);
    }
    mMainMixMode = new cQtListBoxBackend<nMixerConfig::eMainMixMode>(
        cControlData::ApplyPrefix(GetPosition(), "Main Mix Modes ListBox").Text(), MainMixModeStrings(), MainMixModes(),
        this);
}

void cMixerConfigForm::DestroyDrivers()
{
    // Makes a second call harmless, as the destructor calls this again after an explicit release.
    if (mDriversDestroyed)
    {
        return;
    }
    mDriversDestroyed = true;
    // A time-out firing after this point would reload the controls through InitialiseComponents
    // and so write to drivers already released.
    mStateTimer.stop();
    // Each takes the message-poll lock itself.
    for (cQtSignalSlotContinuousControllerDriver* driver : mDrivers)
    {
        if (driver != nullptr)
        {
            driver->DestroyDriver();
        }
    }
    if (mMainMixMode != nullptr)
    {
        mMainMixMode->DestroyDriver();
    }
}

// Serves the first load, Cancel, a configuration change seen while idle and the end of a timed-out
// apply. It overwrites whatever the user has edited. Without a stage box the controls and flags
// stay as they are.
void cMixerConfigForm::InitialiseComponents()
{
    const cStageBoxDiscoveryObjectBase* const stageBox = StageBox();
    if (stageBox == nullptr)
    {
        return;
    }
    // A copy, so all the controls are filled from the same configuration.
    const sMixerConfigurationSettings current = stageBox->GetMixerConfiguration();
    for (int count = 0; count < NUMBER_OF_COUNTS; ++count)
    {
        const UBYTE value = current.*kFields[count];
        // Mono counts are halved for the driver and doubled again by ValidateConfiguration: 14
        // mono groups are shown as 7 pairs and go back into mEdited as 7 * 2 = 14.
        mDrivers[count]->setNetworkValue(kCounts[count].mPairs ? value >> 1 : value);
    }
    setStereoLRChannels(current.mStereoLRChannels);
    // Selecting the mode can raise currentIndexChanged, and MainMixModePicked then clears
    // mKeepLoadedMode. The flag is therefore worked out only after this call; set earlier, it
    // could be lost during the load.
    mMainMixMode->setValue(UBYTE(current.mMainMixMode));
    // A mode the list does not offer stays until the user picks another.
    mKeepLoadedMode = !MainMixModes().contains(current.mMainMixMode);
    mLoadedMode = current.mMainMixMode;
    // Run explicitly even though the setters above may have triggered it, since those runs could
    // see a half-loaded mixture, and a load that changes no control would trigger none.
    ValidateConfiguration();
}

// A new choice in the list ends the hold on a loaded mode, so ValidateConfiguration reads the list
// box from now on.
void cMixerConfigForm::MainMixModePicked()
{
    mKeepLoadedMode = false;
    ValidateConfiguration();
}

// Rebuilds mEdited from the controls and sorts it into one of three cases: over a limit, valid and
// different from the stage box, or equal to it. mValid and mChanged keep the result for
// applyButtonTouched and for the handlers that re-evaluate the Apply button later.
void cMixerConfigForm::ValidateConfiguration()
{
    for (int count = 0; count < NUMBER_OF_COUNTS; ++count)
    {
        const int value = mDrivers[count]->GetNetworkValue();
        // The doubled value fits the byte field: the largest pair range is 21, which gives 42.
        mEdited.*kFields[count] = UBYTE(kCounts[count].mPairs ? value * 2 : value);
    }
    // A loaded mode missing from the list cannot be read back from the list box, so the stored one
    // is used until the user picks another. Otherwise merely opening the page would count as an
    // edit.
    mEdited.mMainMixMode = mKeepLoadedMode ? mLoadedMode : mMainMixMode->GetTypedValue();
    mEdited.mStereoLRChannels = mStereoLRChannels;
    // Has to stay after the last field is written and before the total and the comparison are
    // taken.
    mEdited.UpdateCache();
    const int total = mEdited.GetNumberOfMixes();
    // Uses the doubled mono count: 6 pairs and 12 stereo sends make 12 + 12 = 24.
    const int fx = mEdited.mNumberOfMonoFXSends + mEdited.mNumberOfStereoFXSends;
    // Goes negative when the limit is exceeded, so three mixes too many are shown as -3.
    setMixesRemaining(int(SWORD(sMixerConfigurationSettings::kMaximumNumberOfMixes - total)));
    setFxRemaining(int(SBYTE(sMixerConfigurationSettings::kMaximumNumberOfFXSends - fx)));
    const cStageBoxDiscoveryObjectBase* const stageBox = StageBox();
    // With no stage box there is nothing to compare against, and the edit counts as different.
    const bool differs = stageBox == nullptr || mEdited != stageBox->GetMixerConfiguration();
    if (total > sMixerConfigurationSettings::kMaximumNumberOfMixes || fx > sMixerConfigurationSettings::kMaximumNumberOfFXSends)
    {
        // Over a limit there is still something to cancel, hence changed but not valid.
        mValid = false;
        mChanged = true;
        setApplyEnabled(false);
        setCancelEnabled(true);
        setValidConfiguration(false);
        setSavedConfiguration(false);
    }
    else if (differs)
    {
        mValid = true;
        mChanged = true;
        setApplyEnabled(MayApply());
        setCancelEnabled(true);
        setValidConfiguration(true);
        setSavedConfiguration(false);
    }
    else
    {
        // Nothing differs, so there is nothing to apply; mValid is false here as well, although no
        // limit is broken.
        mValid = false;
        mChanged = false;
        setApplyEnabled(false);
        setCancelEnabled(false);
        setValidConfiguration(false);
        setSavedConfiguration(true);
    }
    setMainMixModeNone(mEdited.mMainMixMode == nMixerConfig::NONE);
}

bool cMixerConfigForm::IsSystemBusy() const
{
    return mBusyClient != nullptr && mBusyClient->IsSystemBusy();
}

// Conditions outside the edited values: no busy system, no apply under way, and neither scene auto
// update nor preview active.
bool cMixerConfigForm::MayApply() const
{
    return !IsSystemBusy() && mApplyState == IDLE && !mSceneAutoUpdate && !mScenePreview;
}

// Asks for the permission afresh instead of returning mHavePermission. Without a profile manager
// the general permission source answers.
bool cMixerConfigForm::HasConfigPermission() const
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cUIUserProfileManager* const profiles = holder != nullptr ? holder->GetUserProfileManager() : nullptr;
    return profiles != nullptr ? profiles->GetCurrentUserPermission(nPermissions::CONFIG)
                               : cUserPermissionSource::CurrentUserHasPermission(nPermissions::CONFIG);
}

// Reports arrive for every kind of permission; only a real change of CONFIG is passed on to the
// page.
void cMixerConfigForm::PermissionChanged(bool allowed, nPermissions::eUserPermissions permission)
{
    if (permission != nPermissions::CONFIG || allowed == mHavePermission)
    {
        return;
    }
    mHavePermission = allowed;
    emit havePermissionChanged(allowed);
}

// Checks in turn for a running apply, the permission and a valid change, and traces each refusal.
// A busy system is no refusal: the request is remembered instead.
void cMixerConfigForm::applyButtonTouched()
{
    if (mApplyState != IDLE)
    {
        DEBUG_ERR_TRACE("Cannot apply mix config - form is busy");
        return;
    }
    // The page's controls ask for it too; a call from elsewhere is refused here.
    if (!HasConfigPermission())
    {
        DEBUG_ERR_TRACE("Cannot apply mix config - no CONFIG permission");
        return;
    }
    if (!mValid || !mChanged)
    {
        DEBUG_ERR_TRACE("Cannot apply mix config - nothing valid to apply");
        return;
    }
    if (IsSystemBusy())
    {
        // SystemBusyNotification starts the task once the system is reported free.
        mApplyPending = true;
        return;
    }
    DoMixerConfigTask();
}

// Performs the step that belongs to the current state and returns without waiting. Only the idle
// state and the three "done" states have a step; a call during one of the three waits ends in the
// default branch and is traced.
void cMixerConfigForm::DoMixerConfigTask()
{
    switch (mApplyState)
    {
    case IDLE:
        mApplyPending = false;
        if (mBusyClient != nullptr)
        {
            mBusyClient->SetSystemBusy(true);
        }
        // Connected only for the length of the wait, so that settings stored for other reasons do
        // not reach this form.
        if (mSceneClient != nullptr && !mStoredConnection)
        {
            mStoredConnection = connect(mSceneClient, &cSceneManagerIntermediateClient::CurrentSettingsStored, this,
                                        &cMixerConfigForm::CurrentSettingsStored, Qt::UniqueConnection);
        }
        // The state changes before the request goes out, because CurrentSettingsStored ignores a
        // report in any other state, and the report may come during the call itself.
        SetMixerConfigApplyState(STORING_CURRENT_SETTINGS);
        if (mSceneClient != nullptr)
        {
            mSceneClient->StoreCurrentSettings();
        }
        return;
    case CURRENT_SETTINGS_STORED:
    {
        SetMixerConfigApplyState(CONFIGURATION_SENT);
        const cStageBoxDiscoveryObjectBase* const stageBox = StageBox();
        if (stageBox != nullptr)
        {
            // Saved before sending, as the stage box's configuration is about to be replaced;
            // ResetMainMixNamesIfNecessary compares against it. Without a stage box nothing is
            // sent and the time-out ends the wait.
            mPrevious = stageBox->GetMixerConfiguration();
            const_cast<cStageBoxDiscoveryObjectBase*>(stageBox)->SendMixerConfigurationSetMessage(&mEdited, false);
        }
        return;
    }
    case CONFIGURATION_CHANGED:
        SetMixerConfigApplyState(RECALLING_CURRENT_SETTINGS);
        if (mSceneClient != nullptr && !mRecalledConnection)
        {
            mRecalledConnection = connect(mSceneClient, &cSceneManagerIntermediateClient::SceneCurrentSettingsRecalled,
                                          this, &cMixerConfigForm::SceneCurrentSettingsRecalled, Qt::UniqueConnection);
        }
        if (mSceneClient != nullptr)
        {
            mSceneClient->RecallCurrentSettings();
        }
        return;
    case CURRENT_SETTINGS_RECALLED:
        // Idle has to come first, since MayApply refuses while an apply is under way. The names
        // follow last, after the recall, which could otherwise bring the old ones back.
        SetMixerConfigApplyState(IDLE);
        ValidateConfiguration();
        ResetMainMixNamesIfNecessary();
        return;
    default:
        DEBUG_ERR_TRACE("Unhandled mix config task state");
        return;
    }
}

// Every change of state goes through here so that the timer matches it. Starting the timer again
// restarts it, so each wait gets the full interval.
void cMixerConfigForm::SetMixerConfigApplyState(eMixerConfigApplyState state)
{
    mApplyState = state;
    // Each wait has its own time-out; idle has none.
    if (state == STORING_CURRENT_SETTINGS || state == CONFIGURATION_SENT || state == RECALLING_CURRENT_SETTINGS)
    {
        mStateTimer.start();
    }
    else
    {
        mStateTimer.stop();
    }
    // Sent on each step, also between two busy states; listeners read IsBusy for the actual value.
    emit busyChanged();
}

void cMixerConfigForm::ApplyStateTimedOut()
{
    // Kept because the state is reset below, while the choice to recall depends on where the
    // sequence stopped.
    const eMixerConfigApplyState state = mApplyState;
    DEBUG_ERR_TRACE("Mix config task timed out in state %d", int(state));
    // A report that arrives after the time-out must not be taken for the answer to a later apply.
    disconnect(mStoredConnection);
    disconnect(mRecalledConnection);
    mStoredConnection = QMetaObject::Connection();
    mRecalledConnection = QMetaObject::Connection();
    // Once stored, the settings are put back; their report is not awaited.
    if (state >= CONFIGURATION_SENT && mSceneClient != nullptr)
    {
        mSceneClient->RecallCurrentSettings();
    }
    // Back to idle before reloading, so that the validation inside InitialiseComponents sees no
    // apply in progress.
    SetMixerConfigApplyState(IDLE);
    InitialiseComponents();
}

// Accepted only while waiting for it. The connection is dropped and cleared, so the next apply
// makes a new one.
void cMixerConfigForm::CurrentSettingsStored()
{
    if (mApplyState != STORING_CURRENT_SETTINGS)
    {
        DEBUG_ERR_TRACE("Unexpected mix config task state (%d)", int(mApplyState));
        return;
    }
    disconnect(mStoredConnection);
    mStoredConnection = QMetaObject::Connection();
    SetMixerConfigApplyState(CURRENT_SETTINGS_STORED);
    DoMixerConfigTask();
}

// While the sent configuration is awaited, this is the sign to go on with the recall. When idle,
// the change came from elsewhere and the page reloads, dropping unsaved edits. In other states it
// is only traced.
void cMixerConfigForm::MixerConfigurationChanged()
{
    switch (mApplyState)
    {
    case CONFIGURATION_SENT:
        SetMixerConfigApplyState(CONFIGURATION_CHANGED);
        DoMixerConfigTask();
        return;
    case IDLE:
        InitialiseComponents();
        return;
    default:
        DEBUG_ERR_TRACE("Unexpected mix config task state (%d)", int(mApplyState));
        return;
    }
}

// Ends the last wait; the following call of DoMixerConfigTask returns the form to idle.
void cMixerConfigForm::SceneCurrentSettingsRecalled()
{
    if (mApplyState != RECALLING_CURRENT_SETTINGS)
    {
        DEBUG_ERR_TRACE("Unexpected mix config task state (%d)", int(mApplyState));
        return;
    }
    disconnect(mRecalledConnection);
    mRecalledConnection = QMetaObject::Connection();
    SetMixerConfigApplyState(CURRENT_SETTINGS_RECALLED);
    DoMixerConfigTask();
}

// Starts a remembered apply first and sets the button afterwards, so the state read for the button
// is already the new one and it stays disabled during the sequence.
void cMixerConfigForm::SystemBusyNotification(bool busy)
{
    if (!busy && mApplyPending && mApplyState == IDLE)
    {
        DoMixerConfigTask();
    }
    setApplyEnabled(!busy && mApplyState == IDLE && mValid && mChanged && !mSceneAutoUpdate && !mScenePreview);
}

// Uses the outcome of the last validation, so switching auto update off enables Apply only if a
// valid change is present.
void cMixerConfigForm::SceneAutoUpdateStatusChangedSlot(bool on)
{
    mSceneAutoUpdate = on;
    setApplyEnabled(!IsSystemBusy() && mApplyState == IDLE && mValid && mChanged && !mSceneAutoUpdate && !mScenePreview);
}

void cMixerConfigForm::ScenePreviewModeStatusChangedSlot(bool on)
{
    mScenePreview = on;
    setApplyEnabled(!IsSystemBusy() && mApplyState == IDLE && mValid && mChanged && !mSceneAutoUpdate && !mScenePreview);
}

// Needs mPrevious from the apply just finished. If neither the mode nor the LR flag changed, names
// given by the user are left alone.
void cMixerConfigForm::ResetMainMixNamesIfNecessary()
{
    if (mEdited.mMainMixMode == mPrevious.mMainMixMode && mEdited.mStereoLRChannels == mPrevious.mStereoLRChannels)
    {
        return;
    }
    const nMixerConfig::eMainMixMode mode = mEdited.mMainMixMode;
    if (mode == nMixerConfig::NONE || int(mode) > int(nMixerConfig::LCR_PLUS))
    {
        return;
    }
    const bool combined = mEdited.mStereoLRChannels;
    // Combined channels use strip 0 for both sides and leave strip 1 unnamed. LRM_SUM with
    // separate channels gives 0 "L", 1 "R", 2 "M" and 3 "Msum".
    if (combined)
    {
        NameMain(0, "LR");
    }
    else
    {
        NameMain(0, "L");
        NameMain(1, "R");
    }
    if (mode == nMixerConfig::SURR_5P1)
    {
        if (combined)
        {
            NameMain(4, "sLR");
        }
        else
        {
            NameMain(4, "sL");
            NameMain(5, "sR");
        }
    }
    switch (mode)
    {
    case nMixerConfig::LRM_SUM:
        NameMain(2, "M");
        NameMain(3, "Msum");
        break;
    case nMixerConfig::LRM:
        NameMain(2, "M");
        break;
    case nMixerConfig::SURR_5P1:
        NameMain(2, "C");
        NameMain(3, "LFE");
        break;
    case nMixerConfig::LCR:
    case nMixerConfig::LCR_PLUS:
        NameMain(2, "C");
        break;
    // LR ends here, having no strips beyond the left and right already named.
    default:
        break;
    }
}

// The number overloads only format; the text overloads compare and emit, so an unchanged number
// raises no signal.
void cMixerConfigForm::setMixesRemaining(int remaining)
{
    setMixesRemaining(QString::asprintf("%d", remaining));
}

void cMixerConfigForm::setFxRemaining(int remaining)
{
    setFxRemaining(QString::asprintf("%d", remaining));
}

void cMixerConfigForm::setMixesRemaining(const QString& remaining)
{
    if (remaining != mMixesRemaining)
    {
        mMixesRemaining = remaining;
        emit mixesRemainingChanged(remaining);
    }
}

void cMixerConfigForm::setFxRemaining(const QString& remaining)
{
    if (remaining != mFxRemaining)
    {
        mFxRemaining = remaining;
        emit fxRemainingChanged(remaining);
    }
}

// The flag setters: each announces only a change.
#define MIXER_CONFIG_FLAG_SETTER(function, member, signal) \
    void cMixerConfigForm::function(bool value)            \
    {                                                      \
        if (value != member)                               \
        {                                                  \
            member = value;                                \
            emit signal(value);                            \
        }                                                  \
    }
// This setter stores the flag without validating. The new value enters mEdited with the next
// ValidateConfiguration, which combinedButtonTouched and individualButtonTouched call.
MIXER_CONFIG_FLAG_SETTER(setStereoLRChannels, mStereoLRChannels, stereoLRChannelsChanged)
MIXER_CONFIG_FLAG_SETTER(setMainMixModeNone, mMainMixModeNone, mainMixModeNoneChanged)
MIXER_CONFIG_FLAG_SETTER(setValidConfiguration, mValidConfiguration, validConfigurationChanged)
MIXER_CONFIG_FLAG_SETTER(setSavedConfiguration, mSavedConfiguration, savedConfigurationChanged)
MIXER_CONFIG_FLAG_SETTER(setApplyEnabled, mApplyEnabled, applyEnabledChanged)
MIXER_CONFIG_FLAG_SETTER(setCancelEnabled, mCancelEnabled, cancelEnabledChanged)
#undef MIXER_CONFIG_FLAG_SETTER
