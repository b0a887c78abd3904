/*
 * Supplies the USB audio page with its texts, button flags, play mode list and two record meters.
 * Side 0 is left and side 1 is right in the per-side arrays. When a socket, a receive point or a
 * channel name changes, the side concerned is looked up again through the manager holder, and the
 * result goes to SetText, ShowMeters or a new meter link. Texts and meters take separate paths:
 * texts follow the USB sockets, while meter links follow the send point behind each receive point.
 * The drivers must exist before the set-up methods run, because those link the meters at once.
 */
#include "TouchScreen/Forms/Setup/Audio/USBAudio/USBAudioManagerFormBackend.h"

#include "Common/TouchScreen/UIManagers/AudioSendReceivePoint.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePointManager.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/ChromaticMeterManagerBackend.h"
#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "Common/TouchScreen/UIManagers/PAFLObject.h"
#include "Common/TouchScreen/UIManagers/Socket.h"
#include "Common/TouchScreen/UIManagers/SocketManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "JVNet/QT/USBHotPlugFileManager.h"
#include "QtGUIComponents/Drivers/QtSignalSlotListBoxDriver.h"
#include "QtGUIComponents/qml/SteppedMeterThresholds.h"
#include "TouchScreen/Core/AudioPlaybackBackend.h"
#include "TouchScreen/Core/Screen.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"

namespace
{
// If this does not match the name the manager is registered under, the lookup finds nothing and
// the page runs without hot-plug signals.
constexpr const char* kUSBManagerName = "USB Hotplug File Manager";

// The application's USB hot-plug manager, found by its registered name; null without one.
cUSBHotPlugFileManager* FindUSBManager()
{
    if (gRegistryRouter == nullptr)
    {
        return nullptr;
    }
    // Held until the function returns, so it covers the table lookup and the cast. An entry of
    // another type gives null, like a missing one.
    cSyscallMessagesPollLocker pollLock;
    return dynamic_cast<cUSBHotPlugFileManager*>(gRegistryRouter->GetNameTable().Find(kUSBManagerName));
}

// Copied from the threshold table at the first call; both record meters are then built from this
// one list.
const QList<GAIN>& ChromaticSteps()
{
    static const QList<GAIN> steps(nSteppedMeterThresholds::kFullHeight.cbegin(),
                                   nSteppedMeterThresholds::kFullHeight.cend());
    return steps;
}

// Null when there are fewer sockets than sides. Only the upper end is checked, so row must not be
// negative; the callers pass 0 and 1.
cSocket* SocketOf(const QList<cSocket*>& sockets, int row)
{
    return row < sockets.size() ? sockets[row] : nullptr;
}
} // namespace

// The order here is the order of the rows on the page. PlaybackModeStrings and PlaybackModes both
// walk this table, so a text and its mode always share a row number.
const cUSBAudioManagerFormBackend::sDescribedMode
    cUSBAudioManagerFormBackend::DESCRIBED_USB_AUDIO_PLAYBACK_MODES[NUMBER_OF_USB_AUDIO_PLAYBACK_MODES] = {
        {PLAYBACK_MODE_PLAY_SINGLE, "Play Single"},
        {PLAYBACK_MODE_PLAY_ALL, "Play All"},
        {PLAYBACK_MODE_REPEAT_SINGLE, "Repeat Single"},
        {PLAYBACK_MODE_REPEAT_ALL, "Repeat All"},
};
const int cUSBAudioManagerFormBackend::USB_AUDIO_PLAYBACK_MODE_LOOKUP[NUMBER_OF_USB_AUDIO_PLAYBACK_MODES] = {0, 1, 2,
                                                                                                           3};

QStringList cUSBAudioManagerFormBackend::PlaybackModeStrings()
{
    QStringList texts;
    for (const sDescribedMode& mode : DESCRIBED_USB_AUDIO_PLAYBACK_MODES)
    {
        texts.append(QString::fromLatin1(mode.mText));
    }
    return texts;
}

QList<eUSBAudioPlaybackMode> cUSBAudioManagerFormBackend::PlaybackModes()
{
    QList<eUSBAudioPlaybackMode> modes;
    for (const sDescribedMode& mode : DESCRIBED_USB_AUDIO_PLAYBACK_MODES)
    {
        modes.append(mode.mMode);
    }
    return modes;
}

// Builds the drivers first, then connects the signals, and then fills in the present state, so
// that the page is right before any signal arrives. The holder and the playback backend may both
// be missing; what depends on them is then left out.
cUSBAudioManagerFormBackend::cUSBAudioManagerFormBackend(const cControlData& controlData, QObject* parent)
    : QObject(parent), cControlData(controlData),
      mMeteringRepeater(nDiscoveryPrefixes::StageBox() + kMeteringRepeaterName)
{
    // The initialiser of a local static runs once, however many backends are made. Q_INIT_RESOURCE
    // is needed where Qt resources are linked in from a static library, which does not register
    // them by itself.
    static const bool pageRegistered = [] {
        Q_INIT_RESOURCE(usbaudio);
        return true;
    }();
    Q_UNUSED(pageRegistered);
    setObjectName(QStringLiteral("USBAudioManagerForm"));
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    mPlayback = holder != nullptr ? holder->GetAudioPlaybackBackend() : nullptr;

    const nTouchScreen::ePosition position = GetPosition();
    mPlayMode = new tUSBPlayModeListBox(ApplyPrefix(position, "USB Audio Playback Modes ListBox").Text(),
                                        PlaybackModeStrings(), PlaybackModes(), this);
    const char* const meterNames[2] = {"USB Audio Record Left Meter", "USB Audio Record Right Meter"};
    auto* const chromaticManager =
        holder != nullptr ? qobject_cast<cChromaticMeterManagerBackend*>(holder->chromaticMeterManager()) : nullptr;
    for (int side = 0; side < 2; ++side)
    {
        mMeters[side] = new cSteppedMeterDriver(ChromaticSteps(), kLevelOffset, this,
                                                ApplyPrefix(position, meterNames[side]).Text(), kAttackStep,
                                                kDecayStep, false, BALLISTICS_NONE);
        // Built on the stepped meter of the same side, so that one has to come first;
        // DestroyDrivers takes them down in the opposite order.
        mChromatic[side] = new cChromaticMeterDriver(this, mMeters[side], chromaticManager);
    }
    mDirectOut = new cQtSignalSlotListBoxDriver(this, ApplyPrefix(position, "USB Audio Dir Out Sources").Text(),
                                                {0, 1, 2, 3, 4, 5, 6, 7}, kReadDivider);
    const std::string directOut = nDiscoveryPrefixes::StageBox() + kDirectOutObjectName;
    mDirectOut->Link(directOut.c_str(), kDirectOutParameter, 0, 1, true);

    // Connected once, here: the handlers below are not connected again.
    mUSB = FindUSBManager();
    // Without a hot-plug manager the rest of the page still works, but it hears of no stick being
    // plugged in or pulled out.
    if (mUSB)
    {
        connect(mUSB.data(), &cUSBHotPlugFileManager::USBHotplugChanged, this,
                &cUSBAudioManagerFormBackend::USBHotplugChanged);
    }
    connect(mPlayMode, &cQtListBoxBackendBase::currentIndexChanged, this,
            &cUSBAudioManagerFormBackend::PlayModeValueChanged);
    if (mPlayback != nullptr)
    {
        connect(mPlayback, &cAudioPlaybackBackend::playListModeChanged, this,
                &cUSBAudioManagerFormBackend::SetPlayModeFromAudioBackend);
        connect(mPlayback, &cAudioPlaybackBackend::currentDirectoryChanged, this,
                &cUSBAudioManagerFormBackend::CurrentDirectoryChangedSlot);
        // A newly selected track and a newly playing one both end in the same slot.
        connect(mPlayback, &cAudioPlaybackBackend::currentTrackIndexChanged, this,
                &cUSBAudioManagerFormBackend::SelectedTrackChangedSlot);
        connect(mPlayback, &cAudioPlaybackBackend::playingTrackChanged, this,
                &cUSBAudioManagerFormBackend::SelectedTrackChangedSlot);
        connect(mPlayback, &cAudioPlaybackBackend::currentlyPlayingCountChanged, this,
                &cUSBAudioManagerFormBackend::CurrentlyPlayingCountChangedSlot);
    }
    connect(mDirectOut, &cQtSignalSlotListBoxDriver::ValueChanged, this,
            &cUSBAudioManagerFormBackend::DirectOutGlobalChanged);

    // Must stay below the creation of the meters and of mDirectOut: linking a record meter uses
    // both.
    SetupPlaybackDestination();
    SetupRecordSource();
    if (mPlayback != nullptr)
    {
        SetPlayModeFromAudioBackend();
    }
    setFormatting(false);
    CurrentDirectoryChangedSlot();
    if (holder != nullptr)
    {
        connect(holder, &cUIManagerHolder::mixerConfigurationChanged, this,
                &cUSBAudioManagerFormBackend::MixerConfigChanged);
    }
}

cUSBAudioManagerFormBackend::~cUSBAudioManagerFormBackend()
{
    DestroyDrivers();
}

// May be called ahead of the destructor; mDestroyed turns the second call into a no-op, so no
// driver is destroyed twice. Within a side the chromatic driver goes before the meter it was built
// on.
void cUSBAudioManagerFormBackend::DestroyDrivers()
{
    if (mDestroyed)
    {
        return;
    }
    mDestroyed = true;
    mPlayMode->DestroyDriver();
    for (int side = 0; side < 2; ++side)
    {
        mChromatic[side]->DestroyDriver();
        mMeters[side]->DestroyDriver();
    }
    mDirectOut->DestroyDriver();
}

// Emits only when the text really changes, so callers can set every text again without making the
// page redraw. The value is stored before the signal goes out, so a slot that reads the text back
// gets the new one.
void cUSBAudioManagerFormBackend::SetText(eText text, const QString& value)
{
    if (mTexts[text] == value)
    {
        return;
    }
    mTexts[text] = value;
    switch (text)
    {
    case LEFT_RECORD_NUMBER:
        emit leftRecordMixNumberDescChanged(value);
        break;
    case RIGHT_RECORD_NUMBER:
        emit rightRecordMixNumberDescChanged(value);
        break;
    case LEFT_PLAY_NUMBER:
        emit leftPlayIpNumberDescChanged(value);
        break;
    case RIGHT_PLAY_NUMBER:
        emit rightPlayIpNumberDescChanged(value);
        break;
    case LEFT_RECORD_NAME:
        emit leftRecordMixNameDescChanged(value);
        break;
    case RIGHT_RECORD_NAME:
        emit rightRecordMixNameDescChanged(value);
        break;
    case LEFT_PLAY_NAME:
        emit leftPlayIpNameDescChanged(value);
        break;
    // NUMBER_OF_TEXTS is the count and not a text. It shares the last branch so that the switch
    // names it too, and must not be passed in.
    case RIGHT_PLAY_NAME:
    case NUMBER_OF_TEXTS:
        emit rightPlayIpNameDescChanged(value);
        break;
    }
}

// Works like SetText: an unchanged flag sends nothing, and the new value is stored before its
// signal is sent.
void cUSBAudioManagerFormBackend::SetFlag(eFlag flag, bool value)
{
    if (mFlags[flag] == value)
    {
        return;
    }
    mFlags[flag] = value;
    switch (flag)
    {
    case BACK:
        emit buttonBackEnabledChanged(value);
        break;
    case FORWARD:
        emit buttonForwardEnabledChanged(value);
        break;
    case STOP:
        emit buttonStopEnabledChanged(value);
        break;
    case PLAY_PAUSE:
        emit buttonPlayPauseEnabledChanged(value);
        break;
    case RECORD:
        emit buttonRecordEnabledChanged(value);
        break;
    case FORMAT:
        emit buttonFormatVisibleChanged(value);
        break;
    case COPY:
        emit buttonCopyVisibleChanged(value);
        break;
    case DELETE:
        emit buttonDeleteVisibleChanged(value);
        break;
    case FORMATTING:
        emit formattingChanged(value);
        break;
    // The two meter signals carry no value, so a receiver has to read the flag back.
    case METERS_LEFT:
        emit showMetersLeftChanged();
        break;
    case METERS_RIGHT:
    case NUMBER_OF_FLAGS:
        emit showMetersRightChanged();
        break;
    }
}

// ---------------------------------------------------------------- record sources and meters

void cUSBAudioManagerFormBackend::SetupRecordSource()
{
    // Goes over both sides twice: first the receive points, which give the meters their source,
    // then the USB output sockets, which give the texts. It can run again at any time, since the
    // connections are unique.
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cAudioSendReceivePointManager* const points =
        holder != nullptr ? holder->GetAudioSendReceivePointManager() : nullptr;
    typedef void (cUSBAudioManagerFormBackend::*tPointSlot)(cAudioReceivePoint*);
    const tPointSlot pointSlots[2] = {&cUSBAudioManagerFormBackend::LeftSendPointHasChanged,
                                      &cUSBAudioManagerFormBackend::RightSendPointHasChanged};
    for (int side = 0; side < 2; ++side)
    {
        cAudioReceivePoint* const point = points != nullptr ? points->GetReceivePoint(kRecordTargetType, UWORD(side)) : nullptr;
        // The connection is queued, so the relink runs later from the event loop and not inside
        // the code that is changing the send point.
        if (point != nullptr)
        {
            // Unique: a reconfiguration sets the sources up again over the same points.
            connect(point, &cAudioReceivePoint::SendPointHasChanged, this, pointSlots[side],
                    Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
        }
        // Stored even when null: RelinkSide then finds no send point for this side and works with
        // an empty meter point.
        mRecordPoints[side] = point;
        RelinkSide(side);
    }
    cSocketManager* const sockets = holder != nullptr ? holder->GetSocketManager() : nullptr;
    // Without a socket manager the meters have been dealt with above, but the texts stay as they
    // were.
    if (sockets == nullptr)
    {
        return;
    }
    const QList<cSocket*> outputs = sockets->SocketList(cSocket::LOC_USB, cSocket::Output);
    typedef void (cUSBAudioManagerFormBackend::*tSlot)();
    const tSlot socketSlots[2] = {&cUSBAudioManagerFormBackend::RecordLeftSocketAssignmentChanged,
                                  &cUSBAudioManagerFormBackend::RecordRightSocketAssignmentChanged};
    for (int side = 0; side < 2; ++side)
    {
        if (cSocket* const socket = SocketOf(outputs, side))
        {
            connect(socket, &cSocket::SocketAudioChanged, this, socketSlots[side], Qt::UniqueConnection);
        }
    }
    // Connecting reports only later changes, so the present assignment is read once by hand. It
    // comes after the relink, because it also decides whether the meters show.
    RecordLeftSocketAssignmentChanged();
    RecordRightSocketAssignmentChanged();
}

// Reads both record assignments again after a recall. The meter links are not touched here; they
// follow the receive points.
void cUSBAudioManagerFormBackend::RecallShowComplete()
{
    RecordLeftSocketAssignmentChanged();
    RecordRightSocketAssignmentChanged();
}

// Overwrites both values the meter holds, so that nothing of an earlier source stays on show.
void cUSBAudioManagerFormBackend::BlankMeter(int side)
{
    mMeters[side]->NewMeterValueLog(kBlank, kBlank);
}

// Links the meter to whatever now feeds this side and shows it only if there was something to
// link. Blanking comes last, so the old source's final level does not remain until the new source
// sends its first.
void cUSBAudioManagerFormBackend::RelinkSide(int side)
{
    const cAudioSendPoint* const sendPoint = mRecordPoints[side] ? mRecordPoints[side]->GetSendPoint() : nullptr;
    ShowMeters(side, RelinkMeter(mMeters[side], GetMeterPoint(sendPoint), &mMeterParameter[side]));
    BlankMeter(side);
}

// Takes the point from the signal in place of the stored one, then links this side alone; the
// other side keeps its meter running.
void cUSBAudioManagerFormBackend::SendPointHasChanged(int side, cAudioReceivePoint* point)
{
    mRecordPoints[side] = point;
    RelinkSide(side);
}

// Finds where in the signal path a side is to be metered, starting from its send point. An empty
// point comes back if the send point, the channel manager or the channel is missing.
sMeterPoint cUSBAudioManagerFormBackend::GetMeterPoint(const cAudioSendPoint* sendPoint) const
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cChannelManager* const channels = holder != nullptr ? holder->GetChannelManager() : nullptr;
    if (sendPoint == nullptr || channels == nullptr)
    {
        return sMeterPoint();
    }
    const cChannel* const channel = channels->GetChannel(sendPoint->GetChannelStripKey());
    if (channel == nullptr)
    {
        return sMeterPoint();
    }
    sMeterPoint point;
    // An input is recorded from its direct output, so its meter has to follow the global
    // direct-out choice. A value of 5 meters after the compressor and 7 after the delay; 1, 3 and
    // 6 have no case and use the main meter point.
    if (channel->GetKey().mChannelStripType == INPUT_CHANNEL)
    {
        switch (mDirectOut->GetValue())
        {
        case 0:
            point = channel->GetPostPreampModelMeterPoint();
            break;
        case 2:
            point = channel->GetPostGateSCMeterPoint();
            break;
        case 4:
            point = channel->GetPostPEQMeterPoint();
            break;
        case 5:
            point = channel->GetPostCompMeterPoint();
            break;
        case 7:
            point = channel->GetPostDelayMeterPoint();
            break;
        default:
            point = channel->GetMainMeterPoint();
            break;
        }
    }
    else
    {
        point = channel->GetMainMeterPoint();
    }
    // Both legs of a stereo source start from the same channel; the right-hand one then moves on
    // to the right-hand meter point.
    return sendPoint->IsStereoRightHandSide() ? point.GetRHSMeterPoint() : point;
}

// Moves one meter to a new point; parameter remembers between calls what the meter was linked to.
// Returns false if the point has no metering parameter, and RelinkSide then hides the meter.
bool cUSBAudioManagerFormBackend::RelinkMeter(cSteppedMeterDriver* meter, const sMeterPoint& point, UWORD* parameter)
{
    // Zero means that nothing has been linked yet, so the first call has no link to remove.
    // Otherwise the old link goes first, or the meter would be fed from two points.
    if (*parameter != 0)
    {
        meter->Link(mMeteringRepeater.c_str(), *parameter, true);
    }
    const UWORD wanted = cMeteringUtility::GetParamPoint(point);
    if (wanted == 0)
    {
        return false;
    }
    *parameter = wanted;
    meter->Link(mMeteringRepeater.c_str(), wanted, false);
    return true;
}

// GetMeterPoint looks at the direct-out value for inputs alone, so a side that records a mix keeps
// its link and its meter is not blanked.
void cUSBAudioManagerFormBackend::DirectOutGlobalChanged()
{
    for (int side = 0; side < 2; ++side)
    {
        const cChannel* const channel = mRecordChannels[side];
        if (channel != nullptr && channel->GetKey().mChannelStripType == INPUT_CHANNEL)
        {
            RelinkSide(side);
        }
    }
}

// Kind "Dir Out" and channel number "12" give "Dir Out 12", cut to kNumberTextLength characters.
// The channel must not be null; both callers check it.
QString cUSBAudioManagerFormBackend::NumberText(const QString& kind, const cChannel* channel)
{
    return QStringLiteral("%1 %2").arg(kind, channel->GetChannelNumberString()).left(kNumberTextLength);
}

// Describes what feeds one USB output, taking the first that applies: a channel, a PAFL object,
// another send point, or nothing. It also sets whether the meters show, as RelinkSide does; the
// later of the two calls stands.
void cUSBAudioManagerFormBackend::RecordSocketAssignmentChanged(int side)
{
    typedef void (cUSBAudioManagerFormBackend::*tSlot)();
    const tSlot descSlots[2] = {&cUSBAudioManagerFormBackend::RecordLeftDescChanged,
                                &cUSBAudioManagerFormBackend::RecordRightDescChanged};
    // The old channel is let go first: if it were renamed later, its signal would otherwise still
    // reach this side.
    if (mRecordChannels[side])
    {
        disconnect(mRecordChannels[side].data(), &cChannel::NameChanged, this, descSlots[side]);
    }
    // Cleared before the lookup, so that each early return leaves no old channel for
    // RecordDescChanged or DirectOutGlobalChanged to work with.
    mRecordChannels[side] = nullptr;
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cSocketManager* const sockets = holder != nullptr ? holder->GetSocketManager() : nullptr;
    const cSocket* const socket =
        sockets != nullptr ? sockets->GetSocket(cSocket::LOC_USB, cSocket::Output, side) : nullptr;
    const eText number = side == 0 ? LEFT_RECORD_NUMBER : RIGHT_RECORD_NUMBER;
    const eText name = side == 0 ? LEFT_RECORD_NAME : RIGHT_RECORD_NAME;
    if (socket == nullptr)
    {
        SetText(number, QString());
        SetText(name, QString());
        ShowMeters(side, false);
        return;
    }
    // Only a channel is kept and watched for a new name; the other kinds of source are described
    // once, until the next assignment change.
    if (cChannel* const channel = socket->GetChannel())
    {
        mRecordChannels[side] = channel;
        connect(channel, &cChannel::NameChanged, this, descSlots[side], Qt::UniqueConnection);
        RecordDescChanged(side);
        ShowMeters(side, true);
        return;
    }
    // Without a channel the left record side keeps no meter: only the right one shows.
    if (const cPAFLObject* const pafl = socket->GetPAFLObject())
    {
        // Even numbers are the left leg and odd ones the right: number 0 gives " L" and number 1
        // gives " R" after the name.
        SetText(number, pafl->GetName() + ((pafl->GetNumber() % 2) == 0 ? QStringLiteral(" L") : QStringLiteral(" R")));
        SetText(name, QString());
        ShowMeters(side, side == 1);
        return;
    }
    const cAudioReceivePoint* const point = socket->GetReceivePoint();
    const cAudioSendPoint* const sendPoint = point != nullptr ? point->GetSendPoint() : nullptr;
    // A send point can be present and still have no source; it then counts as unassigned and the
    // texts are blanked below.
    if (sendPoint != nullptr && sendPoint->GetSource().mSourceType != kNoSourceType)
    {
        SetText(number, sendPoint->GetShortDescription());
        SetText(name, QString());
        ShowMeters(side, side == 1);
        return;
    }
    SetText(number, QString());
    SetText(name, QString());
    ShowMeters(side, false);
}

// Runs on a new assignment and when the channel is renamed. It sets both texts each time, and
// SetText drops the one that has not changed.
void cUSBAudioManagerFormBackend::RecordDescChanged(int side)
{
    const cChannel* const channel = mRecordChannels[side];
    if (channel == nullptr)
    {
        return;
    }
    // The recorder takes an input's direct output.
    const QString kind = channel->GetKey().mChannelStripType == INPUT_CHANNEL
                             ? QStringLiteral("Dir Out")
                             : channel->GetChannelTypeShortName();
    SetText(side == 0 ? LEFT_RECORD_NUMBER : RIGHT_RECORD_NUMBER, NumberText(kind, channel));
    SetText(side == 0 ? LEFT_RECORD_NAME : RIGHT_RECORD_NAME, channel->GetName());
}

// ---------------------------------------------------------------- playback destinations

void cUSBAudioManagerFormBackend::SetupPlaybackDestination()
{
    // The counterpart of SetupRecordSource for the USB inputs. Playback has no meters here, so
    // there are no receive points to follow, only sockets.
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cSocketManager* const sockets = holder != nullptr ? holder->GetSocketManager() : nullptr;
    if (sockets != nullptr)
    {
        const QList<cSocket*> inputs = sockets->SocketList(cSocket::LOC_USB, cSocket::Input);
        typedef void (cUSBAudioManagerFormBackend::*tSlot)();
        const tSlot socketSlots[2] = {&cUSBAudioManagerFormBackend::PlaybackLeftSocketAssignmentChanged,
                                      &cUSBAudioManagerFormBackend::PlaybackRightSocketAssignmentChanged};
        for (int side = 0; side < 2; ++side)
        {
            if (cSocket* const socket = SocketOf(inputs, side))
            {
                connect(socket, &cSocket::SocketAudioChanged, this, socketSlots[side], Qt::UniqueConnection);
            }
        }
    }
    // Called even without a socket manager: no socket is found then, and the texts are blanked
    // instead of keeping old names.
    PlaybackLeftSocketAssignmentChanged();
    PlaybackRightSocketAssignmentChanged();
}

// Follows the same steps as the record side, but only a channel counts as a destination; with
// anything else on the socket both texts are empty.
void cUSBAudioManagerFormBackend::PlaybackSocketAssignmentChanged(int side)
{
    typedef void (cUSBAudioManagerFormBackend::*tSlot)();
    const tSlot descSlots[2] = {&cUSBAudioManagerFormBackend::PlaybackLeftDescChanged,
                                &cUSBAudioManagerFormBackend::PlaybackRightDescChanged};
    // Ends the watch on the previous channel, so that a later change of its name cannot overwrite
    // the text of the new one.
    if (mPlaybackChannels[side])
    {
        disconnect(mPlaybackChannels[side].data(), &cChannel::NameChanged, this, descSlots[side]);
    }
    mPlaybackChannels[side] = nullptr;
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cSocketManager* const sockets = holder != nullptr ? holder->GetSocketManager() : nullptr;
    const cSocket* const socket =
        sockets != nullptr ? sockets->GetSocket(cSocket::LOC_USB, cSocket::Input, side) : nullptr;
    cChannel* const channel = socket != nullptr ? socket->GetChannel() : nullptr;
    if (channel == nullptr)
    {
        SetText(side == 0 ? LEFT_PLAY_NUMBER : RIGHT_PLAY_NUMBER, QString());
        SetText(side == 0 ? LEFT_PLAY_NAME : RIGHT_PLAY_NAME, QString());
        return;
    }
    mPlaybackChannels[side] = channel;
    connect(channel, &cChannel::NameChanged, this, descSlots[side], Qt::UniqueConnection);
    PlaybackDescChanged(side);
}

// Uses the channel's own type name for inputs too, unlike the record side, where an input appears
// as "Dir Out".
void cUSBAudioManagerFormBackend::PlaybackDescChanged(int side)
{
    const cChannel* const channel = mPlaybackChannels[side];
    if (channel == nullptr)
    {
        return;
    }
    SetText(side == 0 ? LEFT_PLAY_NUMBER : RIGHT_PLAY_NUMBER, NumberText(channel->GetChannelTypeShortName(), channel));
    SetText(side == 0 ? LEFT_PLAY_NAME : RIGHT_PLAY_NAME, channel->GetName());
}

// ---------------------------------------------------------------- screens

void cUSBAudioManagerFormBackend::buttonRecAssignTouched()
{
    // The screen can be changed only if the owner of this backend is a user interface dialog. With
    // any other owner, or none, the touch leaves a trace and nothing else happens.
    if (auto* const dialog = qobject_cast<cUserInterfaceDialog*>(GetOwner()))
    {
        dialog->setScreenState(cScreen::eScreenState(kRecordAssignScreenState));
        return;
    }
    DEBUG_ERR_TRACE("USB audio page: no screen to show the USB outputs on");
}

void cUSBAudioManagerFormBackend::buttonPlayAssignTouched()
{
    // Same rule as for the record button, but with the screen state for assigning the USB inputs.
    if (auto* const dialog = qobject_cast<cUserInterfaceDialog*>(GetOwner()))
    {
        dialog->setScreenState(cScreen::eScreenState(kPlayAssignScreenState));
        return;
    }
    DEBUG_ERR_TRACE("USB audio page: no screen to show the USB inputs on");
}
