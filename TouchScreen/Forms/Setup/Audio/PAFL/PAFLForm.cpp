/*
 * Ties a fixed set of GUI drivers to network objects whose names and parameters depend on the
 * current bus number and the mixer configuration. A bus change and a configuration change run the
 * same cycle: a remove pass for what is linked, a refresh of the target mix, then a make pass with
 * names and parameters worked out afresh. The target mix decides which gains are shown, their
 * labels and the panel title, and the form listens to that mix's name so the title follows a
 * rename. A number dialled in the entry waits on a timer before it reaches the number switch,
 * whose change starts the cycle.
 */
#include "TouchScreen/Forms/Setup/Audio/PAFL/PAFLForm.h"

#include "TouchScreen/Forms/Setup/Audio/AudioPermission.h"

#include "Common/Discovery.h"
#include "Common/StageBoxDiscoveryObjectBase.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/ProjectUIUtility.h"
#include "QtGUIComponents/qml/DelayUnitsBackend.h"
#include "QtGUIComponents/qml/SelMixToPAFLBackend.h"
#include "TouchScreen/Core/UITargetPAFLMixChannelControl.h"

#include <QThread>
#include <QTimerEvent>

#include <cstdio>
#include <unordered_set>

namespace
{
// By main mix mode: the active main channels, and the main buses that lie before the PAFL buses.
constexpr int kMainsCount[] = {0, 2, 3, 3, 3, 6, 3};
// Indexed by the mode's value, like the table above. The two differ where a mode has fewer active
// channels than buses: mode 2 has 3 active channels but takes up 4 buses, so a position counted
// with the first table would come out one too low.
constexpr int kMainBuses[] = {0, 2, 4, 4, 4, 6, 4};

// MAIN_CHANNEL is in neither this list nor the stereo one, so callers handle the mains on their
// own; a type in neither list gets no legs.
bool IsMonoMix(eChannelStripType type)
{
    return type == MONO_GROUP_CHANNEL || type == MONO_AUX_CHANNEL || type == MONO_MATRIX_CHANNEL;
}
bool IsStereoMix(eChannelStripType type)
{
    return type == STEREO_GROUP_CHANNEL || type == STEREO_AUX_CHANNEL || type == STEREO_MATRIX_CHANNEL;
}

// Looked up at each call and not kept. The result is null while the holder or its manager is
// missing, so callers test it before use.
cUINameColourManager* Names()
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    return holder != nullptr ? holder->GetUINameColourManager() : nullptr;
}
} // namespace

// The order matters: the drivers, the target control and the pop-up back end must exist before
// MixerConfigurationChanged runs, as it links and reads them without null checks.
cPAFLForm::cPAFLForm(const cControlData& controlData, QObject* parent) : QObject(parent), cControlData(controlData)
{
    setObjectName(QStringLiteral("PAFLForm"));
    // The permission is not stored here; the callback only tells QML to read HavePermission again.
    nAudioPermission::Follow(this, [this] { emit havePermissionChanged(); });
    // The initialiser of a function-local static runs once per process, so the first form made
    // registers the page's resource and later forms skip it.
    static const bool pageRegistered = [] {
        Q_INIT_RESOURCE(paflsetup);
        return true;
    }();
    Q_UNUSED(pageRegistered);
    const nTouchScreen::ePosition position = GetPosition();
    {
        // The control registers its net object and queues its links.
        cSyscallMessagesPollLocker pollLock;
        mTargetControl = new cUITargetPAFLMixChannelControl(
            this, ApplyPrefix(position, cUITargetPAFLMixChannelControl::kName).Text());
    }
    // Assigned without Store, since nothing can be connected to the form's signals yet. The real
    // title is built further down.
    mMixToPAFLPanelTitle = QStringLiteral("Mix To PAFL");
    mTargetMix = sChannelStripKey{MAIN_CHANNEL, 0};
    mUnitsBackend = new cDelayUnitsBackend(*this, this);
    mSelMixToPAFL = new cSelMixToPAFLBackend(ApplyPrefix(position, "TargetPAFLMixSelectPopup").Text(), *this, this);
    connect(mSelMixToPAFL, &cSelMixToPAFLBackend::channelChanged, this, &cPAFLForm::MixToPAFLChannelChanged);

    CreateDrivers();
    // The entry and the switch are two drivers for one number: the entry holds what the user
    // dials, the switch what the surface works with. A change of the entry only starts the wait.
    connect(mPAFLNumber, qOverload<int>(&cQtSignalSlotContinuousControllerDriver::ValueChanged), this,
            &cPAFLForm::UserChangedPAFLMixNumber);
    // Slots run in the order they were connected, so the entry shows the new number before the
    // next connection moves the links to that bus.
    connect(mPAFLNumberSwitch, &cQtIntegerSwitchDriver::ValueChanged, mPAFLNumber,
            &cQtSignalSlotContinuousControllerDriver::setNetworkValue);
    connect(mPAFLNumberSwitch, &cQtIntegerSwitchDriver::ValueChanged, this, &cPAFLForm::PAFLNumberChanged);

    // Gives the mains count, the mode and the target mix their first values, which the title and
    // the leg display need.
    MixerConfigurationChanged();
    if (cUIManagerHolder* const holder = cUIManagerHolder::Instance())
    {
        connect(holder, &cUIManagerHolder::mixerConfigurationChanged, this, &cPAFLForm::MixerConfigurationChanged);
    }

    // The surface's links live as long as the drivers.
    const std::string bankSwitcher = nDiscoveryPrefixes::Surface() + kBankSwitcherName;
    // These four parameters carry no bus offset, so they are linked once here and LinkBusDrivers
    // leaves them alone.
    mPAFLNumberSwitch->Link(bankSwitcher.c_str(), kPAFLNumberParameter, 0, 1, true);
    mMixFollowsMixPAFL->Link(bankSwitcher.c_str(), kMixFollowsMixPAFLParameter, 0, 1, true);
    mMixFollowsInputPAFL->Link(bankSwitcher.c_str(), kMixFollowsInputPAFLParameter, 0, 1, true);
    mSelFollowsPAFL->Link(bankSwitcher.c_str(), kSelFollowsPAFLParameter, 0, 1, true);

    // Queued, so the slot runs on the form's own thread and after the emitting code has returned,
    // whichever thread the signal comes from.
    connect(mTargetControl, &cUITargetPAFLMixChannelControl::TargetPAFLMixChannelChanged, this,
            &cPAFLForm::UpdateTargetPAFLMixChannel, Qt::QueuedConnection);

    Validate();
    UpdateMixToPAFLPanelTitle();
    Store(mPAFLNumberInRange, true, &cPAFLForm::paflNumberInRangeChanged);
    // As a change of the number does, with no links made yet.
    mCurrentPAFLNumber = UBYTE(mPAFLNumberSwitch->GetIntegerValue());
    FollowReceivePoint(mCurrentPAFLNumber);
    MixToPAFLChanged(mCurrentPAFLNumber);
    PAFLNumberLinks(false, false);
}

cPAFLForm::~cPAFLForm()
{
    // DestroyDrivers leaves a running timer alone and relies on the mDestroyed test in timerEvent,
    // so the timer itself is stopped here.
    if (mApplyTimer != 0)
    {
        killTimer(mApplyTimer);
        mApplyTimer = 0;
    }
    // The manager knows this object as a listener under the key in mTargetMix. It is taken off
    // under that same key before the object goes, or a later rename would call into a deleted
    // form.
    if (mListeningToTarget)
    {
        if (cUIManagerHolder* const holder = cUIManagerHolder::Instance())
        {
            if (cUINameColourManager* const names = holder->GetPublishedNameColourManager())
            {
                names->StopListeningToNameChanges(this, mTargetMix);
            }
        }
        mListeningToTarget = false;
    }
    // Does nothing if the owner has called it already. The driver objects are deleted afterwards,
    // as Qt children, by the QObject destructor.
    DestroyDrivers();
}

int cPAFLForm::MainsCountForMode(nMixerConfig::eMainMixMode mode)
{
    // The cast turns a negative value into a large one, -1 into 255, so a single comparison covers
    // both ends of the table.
    return UBYTE(mode) < std::size(kMainsCount) ? kMainsCount[mode] : 0;
}

int cPAFLForm::MainBusesForMode(nMixerConfig::eMainMixMode mode)
{
    return UBYTE(mode) < std::size(kMainBuses) ? kMainBuses[mode] : 0;
}

// Counts the mix channels lying before the bus: the mono mixes once, the mains by their buses, the
// stereo mixes and earlier PAFL buses twice. With 4 mono groups, 8 mono auxes, main mode 1 (2
// buses), 2 stereo groups, 3 stereo auxes, no FX sends and bus 1, that is 14 + 2 * (5 + 1) = 26.
int cPAFLForm::DelayMixChannelIndex(const sMixerConfigurationSettings& configuration, UBYTE paflNumber)
{
    return configuration.mNumberOfMonoGroups + configuration.mNumberOfMonoFXSends + configuration.mNumberOfMonoAuxes +
           MainBusesForMode(configuration.mMainMixMode) +
           2 * (configuration.mNumberOfStereoGroups + configuration.mNumberOfStereoFXSends +
                configuration.mNumberOfStereoAuxes + paflNumber);
}

cQtBooleanSwitchDriver* cPAFLForm::MakeSwitch(const char* name)
{
    return new cQtBooleanSwitchDriver(ApplyPrefix(GetPosition(), name).Text(), kReadDivider, true, this);
}

cQtSignalSlotContinuousControllerDriver* cPAFLForm::MakeContinuous(const char* name, UWORD minimum, UWORD maximum,
                                                                   bool levelType)
{
    return new cQtSignalSlotContinuousControllerDriver(ApplyPrefix(GetPosition(), name).Text(), minimum, maximum,
                                                       levelType, kReadDivider, this);
}

// Makes the drivers without linking them. It must run once, before the connections and link passes
// that use the pointers.
void cPAFLForm::CreateDrivers()
{
    mPAFLNumber = MakeContinuous("PAFL Mix Number Textfield", 0, 1, false);
    mPAFLNumberSwitch =
        new cQtIntegerSwitchDriver(this, ApplyPrefix(GetPosition(), "PAFL Number Driver").Text(), kReadDivider, true);
    mMixFollowsMixPAFL = MakeSwitch("PAFL Mix Follows Mix PAFL Switch");
    mMixFollowsInputPAFL = MakeSwitch("PAFL Mix Follows Input PAFL Switch");
    mSelFollowsPAFL = MakeSwitch("PAFL Sel Follows PAFL Switch");
    mAdditiveMode = MakeSwitch("PAFL Additive Mode Switch");
    mOutputAFL = MakeSwitch("PAFL Output AFL Switch");
    mInputAFL = MakeSwitch("PAFL Input AFL Switch");
    mDelay = MakeContinuous("PAFL Delay TextField", 0, 0xFFFF, false);
    mPFLTrim = MakeContinuous("PAFL Trim TextField", 0x6800, 0x8000, false);
    // mGains takes the order of kGains; the arithmetic in SetLegsVisible and the fixed indices in
    // the getters rely on it.
    for (size_t index = 0; index < kGains.size(); ++index)
    {
        mGains[index] = MakeContinuous(kGains[index].mName, kGainMinimum, kGainMaximum, true);
    }
    CreateExternalInputDrivers();
}

// Without a discovery object or a stage box the configuration stays as default-constructed, and
// the callers work with those values. A dynamic_cast of a null pointer gives null, so one test
// covers both cases.
sMixerConfigurationSettings cPAFLForm::ReadMixerConfiguration()
{
    sMixerConfigurationSettings configuration;
    {
        // The enquiry writes the discovery object's copy on the syscall thread.
        cSyscallMessagesPollLocker pollLock;
        cDiscovery* const discovery = cDiscovery::Instance();
        const auto* const stageBox = dynamic_cast<const cStageBoxDiscoveryObjectBase*>(
            discovery != nullptr ? discovery->GetStageBoxDiscoveryObject() : nullptr);
        if (stageBox != nullptr)
        {
            configuration = stageBox->GetMixerConfiguration();
        }
    }
    // Done after the lock's block has ended, because Store emits and the connected handlers would
    // otherwise run under the lock.
    Store(mMainMixModeInt, int(configuration.mMainMixMode), &cPAFLForm::mainMixModeIntChanged);
    Store(mMainsCount, MainsCountForMode(configuration.mMainMixMode), &cPAFLForm::mainsCountChanged);
    return configuration;
}

// A remove pass must come while mCurrentPAFLNumber still holds the linked bus, since the
// parameters to unlink are worked out from it. The make pass reads the configuration again, so it
// sees the latest counts.
void cPAFLForm::PAFLNumberLinks(bool remove, bool forMixerChange)
{
    if (mDestroyed)
    {
        return;
    }
    const sMixerConfigurationSettings configuration = ReadMixerConfiguration();
    if (remove)
    {
        if (!mLinksMade)
        {
            return;
        }
        mLinksMade = false;
        // The delay link goes too when the configuration changed: the next make pass may link
        // another intermediate, and the old one would go on driving this driver.
        Q_UNUSED(forMixerChange);
        LinkBusDrivers(1);
        return;
    }
    // Both limits must hold: the configuration must have the bus and the parameter layout must
    // have room for it. With one PAFL configured, bus 1 fails as 1 < 1 is false, and nothing is
    // linked for it.
    Store(mPAFLNumberInRange, mCurrentPAFLNumber < configuration.mNumberOfPAFLs &&
                                  mCurrentPAFLNumber < kNumberOfPAFLBuses,
          &cPAFLForm::paflNumberInRangeChanged);
    if (!mPAFLNumberInRange)
    {
        mLinksMade = false;
        return;
    }
    mLinksMade = true;
    // Set before LinkBusDrivers, which builds the delay object's name from it.
    mDelayMixChannelIndex = DelayMixChannelIndex(configuration, mCurrentPAFLNumber);
    LinkBusDrivers(0);
}

// Makes or removes the same list of links depending on the flag, so a link added here is undone by
// the remove pass too. For bus 1 the additive switch uses 0x1091, the PFL trim 0x1005 and the
// first gain 0x1003.
void cPAFLForm::LinkBusDrivers(UBYTE remove)
{
    const UBYTE n = mCurrentPAFLNumber;
    const std::string prefix = nDiscoveryPrefixes::StageBox();
    const std::string dca = prefix + kDCALevelsName;
    mAdditiveMode->Link(dca.c_str(), UWORD(kAdditiveModeParameter + n), remove, 1, true);
    mOutputAFL->Link(dca.c_str(), UWORD(kOutputAFLParameter + n), remove, 1, true);
    mInputAFL->Link(dca.c_str(), UWORD(kInputAFLParameter + n), remove, 1, true);
    mPFLTrim->Link((prefix + kMonitorMixerName).c_str(), UWORD(kPFLTrimParameter + n), remove, true);
    if (remove != 0)
    {
        // Unlinked by the remembered name, not by one built again: after a configuration change
        // the index may already stand for another mix channel.
        if (!mLinkedDelayName.empty())
        {
            mDelay->Link(mLinkedDelayName.c_str(), kDelayParameter, 1, true);
            mLinkedDelayName.clear();
        }
    }
    else
    {
        char name[sScreenObjectName::kCapacity];
        // The index counts from 0 and the object names from 1, so index 8 gives "Mix Channel 09".
        // snprintf cuts a longer name at the buffer's size and still ends it with a null.
        snprintf(name, sizeof(name), kDelayNameFormat, prefix.c_str(), mDelayMixChannelIndex + 1);
        mLinkedDelayName = name;
        mDelay->Link(name, kDelayParameter, 0, true);
    }
    LinkExternalInputDrivers(remove);
    const std::string gains = prefix + kMainPAFLGainsName;
    for (size_t index = 0; index < kGains.size(); ++index)
    {
        mGains[index]->Link(gains.c_str(), UWORD(kGains[index].mParameter + n), remove, true);
    }
}

// The old bus is unlinked before the number is overwritten, and the receive point and target mix
// are moved before the new links are made.
void cPAFLForm::PAFLNumberChanged()
{
    if (mDestroyed)
    {
        return;
    }
    PAFLNumberLinks(true, false);
    mCurrentPAFLNumber = UBYTE(mPAFLNumberSwitch->GetIntegerValue());
    FollowReceivePoint(mCurrentPAFLNumber);
    MixToPAFLChanged(mCurrentPAFLNumber);
    PAFLNumberLinks(false, false);
}

// Each further change stops the running timer and starts a new one, so the wait counts from the
// last step and numbers passed on the way are not applied.
void cPAFLForm::UserChangedPAFLMixNumber()
{
    if (mApplyTimer != 0)
    {
        killTimer(mApplyTimer);
    }
    mApplyTimer = startTimer(kPAFLNumberApplyMilliseconds, Qt::CoarseTimer);
}

void cPAFLForm::timerEvent(QTimerEvent* event)
{
    // Timers of other users of this QObject go to the base class.
    if (event->timerId() != mApplyTimer)
    {
        QObject::timerEvent(event);
        return;
    }
    // Qt timers repeat until killed; clearing the id as well makes this a single shot and ends the
    // pending state before the switch is set.
    killTimer(mApplyTimer);
    mApplyTimer = 0;
    const int wanted = mPAFLNumber->GetNetworkValue();
    // The comparison avoids sending a number that is already in force, for instance when the user
    // dialled away and back within the wait.
    if (!mDestroyed && mPAFLNumberSwitch->GetIntegerValue() != wanted)
    {
        mPAFLNumberSwitch->setValue(wanted);
    }
}

void cPAFLForm::MixerConfigurationChanged()
{
    if (mDestroyed)
    {
        return;
    }
    PAFLNumberLinks(true, true);
    // Called for what it stores, not for its result: MixToPAFLChanged takes the main mix mode from
    // mMainMixModeInt, so that must be fresh first.
    ReadMixerConfiguration();
    MixToPAFLChanged(mCurrentPAFLNumber);
    PAFLNumberLinks(false, true);
}

// The gains share one signal, so it is sent only on a real change; each time QML reads all the
// flags bound to it again.
void cPAFLForm::SetGainVisible(int index, bool visible)
{
    if (mGainVisible[size_t(index)] != visible)
    {
        mGainVisible[size_t(index)] = visible;
        emit gainVisibleChanged();
    }
}

// A leg owns two neighbouring gains, to the left and right PAFL sides: leg 3 shows or hides gains
// 6 and 7.
void cPAFLForm::SetLegsVisible(int leg, bool visible)
{
    SetGainVisible(2 * leg, visible);
    SetGainVisible(2 * leg + 1, visible);
}

// Moves the name listener to the bus's target mix, then rebuilds the title, the pop-up's target
// and the leg display from it.
void cPAFLForm::MixToPAFLChanged(UBYTE paflNumber)
{
    cUINameColourManager* const names = Names();
    // Must come before mTargetMix is overwritten, as the registration can only be withdrawn under
    // the old key.
    if (mListeningToTarget && names != nullptr)
    {
        names->StopListeningToNameChanges(this, mTargetMix);
    }
    mListeningToTarget = false;
    // A number beyond the buses keeps the previous target mix, so the display below still has a
    // key to work from.
    if (paflNumber < kNumberOfPAFLBuses)
    {
        mTargetMix = mTargetControl->GetTargetPAFLMixChannel(paflNumber);
    }
    if (mTargetMix.mChannelStripType != NO_CHANNEL && names != nullptr)
    {
        names->ListenToNameChanges(this, mTargetMix);
        mListeningToTarget = true;
    }
    UpdateMixToPAFLPanelTitle();
    mSelMixToPAFL->SetTargetChannelStripKey(mTargetMix);

    const eChannelStripType type = mTargetMix.mChannelStripType;
    const auto mode = nMixerConfig::eMainMixMode(mMainMixModeInt);
    Store(mMixToPAFLRightText, QStringLiteral("Right"), &cPAFLForm::mixToPAFLRightTextChanged);
    // The thresholds follow the mains table: 2 channels show left and right, 3 add the centre, 6
    // add the LFE and both surrounds. Mode 1 thus shows four gains, mode 5 all twelve.
    if (type == MAIN_CHANNEL && mode != nMixerConfig::NONE)
    {
        const int mains = MainsCountForMode(mode);
        SetLegsVisible(LEG_LEFT, mains > 1);
        SetLegsVisible(LEG_RIGHT, mains > 1);
        SetLegsVisible(LEG_CENTRE, mains > 2);
        SetLegsVisible(LEG_LFE, mains > 4);
        SetLegsVisible(LEG_LEFT_SURROUND, mains > 4);
        SetLegsVisible(LEG_RIGHT_SURROUND, mains > 4);
        Store(mMixToPAFLLeftText, mains < 2 ? QStringLiteral("Mono") : QStringLiteral("Left"),
              &cPAFLForm::mixToPAFLLeftTextChanged);
        const QString centre = mode == nMixerConfig::LRM_SUM ? QStringLiteral("Mono Sum")
                               : mode == nMixerConfig::LRM   ? QStringLiteral("Mono")
                                                             : QStringLiteral("Centre");
        Store(mMixToPAFLCentreText, centre, &cPAFLForm::mixToPAFLCentreTextChanged);
        // All six legs are set by now; going on would treat the main as a type without legs and
        // hide them again.
        return;
    }
    // The main in mode NONE has no legs, as any type that is not a mix.
    const int legs = IsMonoMix(type) ? 1 : IsStereoMix(type) ? 2 : 0;
    // With no legs the text is also "Mono", but the left gains are hidden then. The centre text is
    // left as it was, since its leg is hidden below.
    Store(mMixToPAFLLeftText, legs < 2 ? QStringLiteral("Mono") : QStringLiteral("Left"),
          &cPAFLForm::mixToPAFLLeftTextChanged);
    SetLegsVisible(LEG_LEFT, legs >= 1);
    SetLegsVisible(LEG_RIGHT, legs >= 2);
    for (const int leg : {LEG_CENTRE, LEG_LFE, LEG_LEFT_SURROUND, LEG_RIGHT_SURROUND})
    {
        SetLegsVisible(leg, false);
    }
}

// Reads the configuration itself, so a rename refreshes the title without touching the stored
// mains values. The lock covers just the copy.
void cPAFLForm::UpdateMixToPAFLPanelTitle()
{
    sMixerConfigurationSettings configuration;
    {
        cSyscallMessagesPollLocker pollLock;
        cDiscovery* const discovery = cDiscovery::Instance();
        const auto* const stageBox = dynamic_cast<const cStageBoxDiscoveryObjectBase*>(
            discovery != nullptr ? discovery->GetStageBoxDiscoveryObject() : nullptr);
        if (stageBox != nullptr)
        {
            configuration = stageBox->GetMixerConfiguration();
        }
    }
    const eChannelStripType type = mTargetMix.mChannelStripType;
    const QString shortName = cProjectUIUtility::GetChannelTypeShortName(type, true);
    const int number = mTargetMix.mChannelStripTypeNumber + 1;
    QString title;
    // Tested before the type, so a missing mix of whatever type gets the error image and the
    // "Unavailable" title. The number shown is the key's plus 1: key number 2 reads as 3.
    if (!configuration.DoesMixChannelExist(mTargetMix))
    {
        title = QStringLiteral("Unavailable Mix (%1 %2) To PAFL").arg(shortName).arg(number);
        Store(mShowErrorImage, true, &cPAFLForm::showErrorImageChanged);
    }
    else
    {
        Store(mShowErrorImage, false, &cPAFLForm::showErrorImageChanged);
        if (IsMonoMix(type) || IsStereoMix(type))
        {
            cUINameColourManager* const names = Names();
            const QString name = names != nullptr ? names->GetName(mTargetMix) : QString();
            title = QStringLiteral("%1 - %2 %3 To PAFL").arg(name, shortName).arg(number);
        }
        else if (type == MAIN_CHANNEL)
        {
            title = QStringLiteral("Mains To PAFL");
        }
        else
        {
            title = QStringLiteral("Unknown PAFL Mix");
        }
    }
    // An empty title keeps the one shown.
    if (!title.isEmpty())
    {
        Store(mMixToPAFLPanelTitle, title, &cPAFLForm::mixToPAFLPanelTitleChanged);
    }
}

// The name passed in is not used; the title is built from the manager's own copy, which is why the
// queued call can pass an empty string.
void cPAFLForm::UpdateName(sChannelStripKey key, const QString& name)
{
    Q_UNUSED(name);
    // A server's change is heard on the message thread: the title is rebuilt on this one.
    if (QThread::currentThread() != thread())
    {
        // The key is captured by value, as the caller's may be gone by then. With this object as
        // context, Qt drops the call if the form is deleted first.
        QMetaObject::invokeMethod(
            this, [this, key] { UpdateName(key, QString()); }, Qt::QueuedConnection);
        return;
    }
    // Compared on the GUI thread, where mTargetMix is written; a change queued for an earlier
    // target is ignored here.
    if (IsSameStripKey(key, mTargetMix))
    {
        UpdateMixToPAFLPanelTitle();
    }
}

// Other buses are passed over, since their target is read when the page moves to them. An
// unchanged key is passed over too, so a change already shown is not worked through twice.
void cPAFLForm::UpdateTargetPAFLMixChannel(UBYTE paflNumber)
{
    if (paflNumber == mCurrentPAFLNumber && !IsSameStripKey(mTargetControl->GetTargetPAFLMixChannel(paflNumber), mTargetMix))
    {
        MixToPAFLChanged(paflNumber);
    }
}

void cPAFLForm::SetTargetPAFLMix(UBYTE paflNumber)
{
    mTargetControl->PostTargetPAFLMixChannel(paflNumber, mSelMixToPAFL->GetTargetKey());
}

void cPAFLForm::MixToPAFLChannelChanged(cChannel* channel)
{
    Q_UNUSED(channel);
    if (mDestroyed || mCurrentPAFLNumber >= kNumberOfPAFLBuses)
    {
        return;
    }
    // The key comes from the pop-up, not from the channel argument. The display is then refreshed
    // from the target control; if the control takes the new key later, UpdateTargetPAFLMixChannel
    // catches up.
    mTargetControl->PostTargetPAFLMixChannel(mCurrentPAFLNumber, mSelMixToPAFL->GetTargetKey());
    MixToPAFLChanged(mCurrentPAFLNumber);
}

// The argument comes from QML as a plain QObject, so it is matched by address against the page's
// own switches before it is used.
bool cPAFLForm::toggle(QObject* driver)
{
    cQtBooleanSwitchDriver* const switches[] = {mMixFollowsMixPAFL, mMixFollowsInputPAFL, mSelFollowsPAFL,
                                                mAdditiveMode,      mOutputAFL,          mInputAFL,
                                                mExtIpTalkToPAFL,   mExtIp48V,           mExtIpPad,
                                                mExtIpSceneSafe};
    for (cQtBooleanSwitchDriver* const candidate : switches)
    {
        if (candidate == driver)
        {
            candidate->setValue(!candidate->GetValue());
            return true;
        }
    }
    DEBUG_ERR_TRACE("PAFL page: a press on a switch not of this page refused");
    return false;
}

void cPAFLForm::DestroyDrivers()
{
    if (mDestroyed)
    {
        return;
    }
    // Set before anything is released, so that a slot set off by the teardown returns early
    // instead of linking a released driver.
    mDestroyed = true;
    mUnitsBackend->DestroyDrivers();
    mSelMixToPAFL->DestroyDrivers();
    for (cQtBooleanSwitchDriver* const driver :
         {mMixFollowsMixPAFL, mMixFollowsInputPAFL, mSelFollowsPAFL, mAdditiveMode, mOutputAFL, mInputAFL,
          mExtIpTalkToPAFL, mExtIp48V, mExtIpPad, mExtIpSceneSafe})
    {
        driver->DestroyDriver();
    }
    mPAFLNumberSwitch->DestroyDriver();
    for (cQtSignalSlotContinuousControllerDriver* const driver :
         {mPAFLNumber, mDelay, mPFLTrim, mExtIpTrim, mSourceNumber, mExtIpGain})
    {
        driver->DestroyDriver();
    }
    for (cQtSignalSlotContinuousControllerDriver* const driver : mGains)
    {
        driver->DestroyDriver();
    }
    mExtIpMeterLeft->DestroyDriver();
    mExtIpMeterRight->DestroyDriver();
    mSourceList->DestroyDriver();
    cSyscallMessagesPollLocker pollLock;
    // This needs the control's name, so it comes before the control's own teardown. The lock
    // declared above is held for both, to the end of the function.
    if (gSystemBuilder != nullptr && mTargetControl->GetName() != nullptr)
    {
        gSystemBuilder->DropLinksNaming(std::unordered_set<std::string>{mTargetControl->GetName()});
    }
    mTargetControl->DestroyDrivers();
}

bool cPAFLForm::HavePermission() const
{
    return nAudioPermission::Allowed();
}
