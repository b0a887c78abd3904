/*
 * Mirrors one receiver slot of the engine for the pages and sends their requests back to it. A
 * report enters EntrypointMessage, is matched by method number, checked for length and decoded
 * into a Private signal; a queued connection then runs the matching Set slot, which stores the
 * value and announces it. Requests start in the Post methods, which address a message to this same
 * object, and EntrypointMessage passes it on over the links. Since the fields are written in the
 * slots and not in the message handlers, they need no lock as long as readers stay on the object's
 * own thread.
 */
#include "Common/TouchScreen/UIManagers/UIExternalDevice.h"

#include "Common/TouchScreen/UIManagers/FieldStore.h"

#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "Common/TouchScreen/UIManagers/ExternalDeviceMessages.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <algorithm>
#include <cstdio>

using namespace nExternalDeviceMessages;

namespace
{
typedef cUIExternalDevice tDevice;

// The per-channel reports, in the order their links are queued, with their payload widths.
struct sChannelReport
{
    // This side's parameter for channel 0; channels 1 to 3 follow directly after it.
    UWORD mFirstParameter;
    // Payload bytes the report must have; 0 marks a text, which is read by ReadText instead.
    UBYTE mWidth;
};
// Drives both QueueLinks and HandleChannelReport. A new entry also needs its own case in the
// handler's switch, because the default there decodes a frequency.
constexpr sChannelReport kChannelReports[] = {
    {tDevice::kChannelValid, 1}, {tDevice::kAudioSource, 3},    {tDevice::kChannelName, 0},
    {tDevice::kBatteryBars, 1},  {tDevice::kBatteryType, 1},    {tDevice::kBatteryMins, 2},
    {tDevice::kPowerSource, 1},  {tDevice::kRFLevel, 2},        {tDevice::kRMSAudioLevel, 4},
    {tDevice::kPeakAudioLevel, 4}, {tDevice::kGain, 1},         {tDevice::kMute, 1},
    {tDevice::kClip, 1},         {tDevice::kFreq, 4},
};
constexpr UWORD kDeviceReports[] = {tDevice::kNodeName,  tDevice::kDeviceCategory, tDevice::kQuadversityMode,
                                    tDevice::kConnected, tDevice::kModelName,      tDevice::kDeviceName};
// Stands in for a channel index out of range, so the getters return the initial values, such as
// -120 for the RF level and -18 for the gain.
const cUIExternalDevice::sChannel kNoChannel{};

using nFieldStore::Store;
} // namespace

QString cUIExternalDevice::FamilyName(DevCategory_t category)
{
    switch (category)
    {
    case DEV_CATEGORY_AXT:
        return QStringLiteral("AXT");
    case DEV_CATEGORY_PSM1000:
        return QStringLiteral("PSM1000");
    case DEV_CATEGORY_ULXD:
        return QStringLiteral("ULXD");
    case DEV_CATEGORY_QLXD:
        return QStringLiteral("QLXD");
    case DEV_CATEGORY_AD:
        return QStringLiteral("AD");
    // Includes DEV_CATEGORY_NONE, so before a category is reported the fallback name is empty.
    default:
        return QString();
    }
}

cUIExternalDevice::cUIExternalDevice(UBYTE deviceIndex, const char* name)
    : QObject(nullptr), cNetObject(name, kNumberOfParameters), mDeviceIndex(deviceIndex)
{
    // Comes before the connections, because a queued signal can only carry argument types that are
    // known to the meta-type system.
    RegisterMetaTypes();
    setObjectName(QString::fromLatin1(name));
    ConnectPrivateSignals();
    // Comes after the connections, so the first report delivered over a link already has a slot to
    // go to.
    QueueLinks();
}

cUIExternalDevice::~cUIExternalDevice()
{
    // The members still exist at this point. After an earlier explicit call this one finds the
    // object unregistered and does nothing.
    DestroyDrivers();
}

void cUIExternalDevice::ConnectPrivateSignals()
{
    // Queued delivery copies the arguments and runs the slot from the event loop of this object's
    // thread, in the order of emission. A direct connection would write the fields on the thread
    // that delivers messages.
    const Qt::ConnectionType queued = Qt::QueuedConnection;
    connect(this, &tDevice::PrivateNodeNameUpdated, this, &tDevice::SetNodeName, queued);
    connect(this, &tDevice::PrivateDeviceCategoryUpdated, this, &tDevice::SetDeviceCategory, queued);
    connect(this, &tDevice::PrivateModelNameUpdated, this, &tDevice::SetModelName, queued);
    connect(this, &tDevice::PrivateDeviceNameUpdated, this, &tDevice::SetDeviceName, queued);
    connect(this, &tDevice::PrivateConnectedUpdated, this, &tDevice::SetConnected, queued);
    connect(this, &tDevice::PrivateQuadversityModeUpdated, this, &tDevice::SetQuadversityMode, queued);
    connect(this, &tDevice::PrivateLocateUpdated, this, &tDevice::SetLocateOn, queued);
    connect(this, &tDevice::PrivateAudioSourceUpdated, this, &tDevice::SetAudioSource, queued);
    connect(this, &tDevice::PrivateChannelNameUpdated, this, &tDevice::SetChannelName, queued);
    connect(this, &tDevice::PrivateChannelValidityUpdated, this, &tDevice::SetChannelValidity, queued);
    connect(this, &tDevice::PrivateBatteryBarsUpdated, this, &tDevice::SetBatteryBars, queued);
    connect(this, &tDevice::PrivateBatteryTypeUpdated, this, &tDevice::SetBatteryType, queued);
    connect(this, &tDevice::PrivateBatteryMinsUpdated, this, &tDevice::SetBatteryMins, queued);
    connect(this, &tDevice::PrivatePowerSourceUpdated, this, &tDevice::SetPowerSource, queued);
    connect(this, &tDevice::PrivateRFLevelUpdated, this, &tDevice::SetRFLevel, queued);
    connect(this, &tDevice::PrivateRMSAudioLevelUpdated, this, &tDevice::SetRMSAudioLevel, queued);
    connect(this, &tDevice::PrivatePeakAudioLevelUpdated, this, &tDevice::SetPeakAudioLevel, queued);
    connect(this, &tDevice::PrivateGainUpdated, this, &tDevice::SetGain, queued);
    connect(this, &tDevice::PrivateMuteUpdated, this, &tDevice::SetMute, queued);
    connect(this, &tDevice::PrivateClipUpdated, this, &tDevice::SetClip, queued);
    connect(this, &tDevice::PrivateFreqUpdated, this, &tDevice::SetFreq, queued);
}

void cUIExternalDevice::QueueLinks()
{
    char slot[48];
    // Engine names count from 1: index 0 gives "External Device 001". The longest result, for
    // index 255, has 19 characters and fits the buffer.
    std::snprintf(slot, sizeof(slot), kEngineNameFormat, int(mDeviceIndex) + 1);
    const std::string engine = nDiscoveryPrefixes::StageBox() + slot;
    const std::string self = GetName();
    for (UWORD parameter : kDeviceReports)
    {
        // The engine is the source here. EngineParameter bridges the differing numbers:
        // kDeviceName is 0x1005 on both sides, while kQuadversityMode is 0x1006 here and 0x1007
        // there.
        QueueLink(engine, EngineParameter(parameter), self, parameter, true);
    }
    // Both ways: a locate switched here reaches the slot, the slot's time-out comes back.
    QueueLink(engine, kLocate, self, kLocate, true, true);
    for (UWORD channel = 0; channel < kChannels; ++channel)
    {
        for (const sChannelReport& report : kChannelReports)
        {
            // The gain of channel 2, for example, is 0x1025 here and 0x1026 at the engine.
            const UWORD parameter = UWORD(report.mFirstParameter + channel);
            QueueLink(engine, EngineParameter(parameter), self, parameter, true);
        }
    }
    for (UWORD channel = 0; channel < kChannels; ++channel)
    {
        // Requests run the other way, with this object as the source: a mute request for channel 1
        // leaves as 0x1038 and arrives as 0x1039.
        for (UWORD request : {kSetGainRequest, kSetMuteRequest})
        {
            const UWORD parameter = UWORD(request + channel);
            QueueLink(self, parameter, engine, EngineParameter(parameter), false);
        }
    }
}

void cUIExternalDevice::DestroyDrivers()
{
    // Held over both the check and the unregistration, so message polling cannot run between the
    // two.
    cSyscallMessagesPollLocker pollLock;
    if (IsRegistered())
    {
        Unregister();
    }
}

// ---------------------------------------------------------------- reports (syscall thread)

void cUIExternalDevice::EntrypointMessage(cJVNetMessage& message)
{
    const UWORD method = message.mMethod;
    // Requests from PostGainDelta and PostMute, 0x1033 to 0x103A. They are passed on without
    // touching the stored gain or mute, which change when the engine reports back.
    if ((method >= kSetGainRequest && method < kSetGainRequest + kChannels) ||
        (method >= kSetMuteRequest && method < kSetMuteRequest + kChannels))
    {
        InformOtherObjects(message);
        return;
    }
    // A handler returns true for a method it knows even if the payload was unusable, so a
    // malformed report ends here and does not reach the base class.
    if (!HandleDeviceReport(message) && !HandleChannelReport(message))
    {
        cNetObject::EntrypointMessage(message);
    }
}

bool cUIExternalDevice::HandleDeviceReport(cJVNetMessage& message)
{
    QString text;
    switch (message.mMethod)
    {
    case kNodeName:
    case kModelName:
    case kDeviceName:
        // If no text can be read, nothing is emitted and the stored name stays as it was.
        if (ReadText(*this, message, text))
        {
            if (message.mMethod == kNodeName)
            {
                emit PrivateNodeNameUpdated(text);
            }
            else if (message.mMethod == kModelName)
            {
                emit PrivateModelNameUpdated(text);
            }
            else
            {
                emit PrivateDeviceNameUpdated(text);
            }
        }
        return true;
    case kDeviceCategory:
    case kConnected:
    case kLocate:
    case kQuadversityMode:
    {
        // These four reports share a one-byte payload, so one check covers the read below.
        if (!Fits(*this, message, 1))
        {
            return true;
        }
        const UBYTE value = message.GetDataBufferUBYTE(0);
        if (message.mMethod == kDeviceCategory)
        {
            emit PrivateDeviceCategoryUpdated(DevCategory_t(value));
        }
        else if (message.mMethod == kConnected)
        {
            emit PrivateConnectedUpdated(UBYTEToBool(value));
        }
        else if (message.mMethod == kQuadversityMode)
        {
            emit PrivateQuadversityModeUpdated(value);
        }
        else
        {
            // PostLocateOn uses the same method as the slot's report, so a locate switched here is
            // also stored here without waiting for the engine's answer.
            emit PrivateLocateUpdated(UBYTEToBool(value));
            // A request posted here goes on to the slot; the slot's own report is not sent back.
            InformOtherObjects(message);
        }
        return true;
    }
    default:
        return false;
    }
}

bool cUIExternalDevice::HandleChannelReport(const cJVNetMessage& message)
{
    const UWORD method = message.mMethod;
    for (const sChannelReport& report : kChannelReports)
    {
        // The ranges of four in the table do not overlap, so at most one entry matches and the
        // table order does not affect decoding. Method 0x1029 falls in the range of kMute, 0x1027
        // to 0x102A, and gives channel 2.
        if (method < report.mFirstParameter || method >= report.mFirstParameter + kChannels)
        {
            continue;
        }
        const UBYTE channel = UBYTE(method - report.mFirstParameter);
        if (report.mWidth == 0)
        {
            QString name;
            if (ReadText(*this, message, name))
            {
                emit PrivateChannelNameUpdated(channel, name);
            }
            return true;
        }
        // The table width covers the reads in the switch; an audio source, for instance, takes one
        // byte at offset 0 and a word at offset 1, hence 3.
        if (!Fits(*this, message, report.mWidth))
        {
            return true;
        }
        // Selects on the table entry's first parameter and not on the method, so one case serves
        // four channels.
        switch (report.mFirstParameter)
        {
        case kChannelValid:
            emit PrivateChannelValidityUpdated(channel, UBYTEToBool(message.GetDataBufferUBYTE(0)));
            break;
        case kAudioSource:
            emit PrivateAudioSourceUpdated(channel,
                                           MakeAudioSource(message.GetDataBufferUBYTE(0), message.GetDataBufferUWORD(1)));
            break;
        case kBatteryBars:
            emit PrivateBatteryBarsUpdated(channel, message.GetDataBufferUBYTE(0));
            break;
        case kBatteryType:
            emit PrivateBatteryTypeUpdated(channel, message.GetDataBufferUBYTE(0));
            break;
        case kBatteryMins:
            emit PrivateBatteryMinsUpdated(channel, message.GetDataBufferUWORD(0));
            break;
        case kPowerSource:
            emit PrivatePowerSourceUpdated(channel, message.GetDataBufferUBYTE(0));
            break;
        case kRFLevel:
            emit PrivateRFLevelUpdated(channel, message.GetDataBufferSWORD(0));
            break;
        case kRMSAudioLevel:
            emit PrivateRMSAudioLevelUpdated(channel, message.GetDataBufferSLONG(0));
            break;
        case kPeakAudioLevel:
            emit PrivatePeakAudioLevelUpdated(channel, message.GetDataBufferSLONG(0));
            break;
        case kGain:
            emit PrivateGainUpdated(channel, message.GetDataBufferSBYTE(0));
            break;
        case kMute:
            emit PrivateMuteUpdated(channel, message.GetDataBufferUBYTE(0));
            break;
        case kClip:
            emit PrivateClipUpdated(channel, message.GetDataBufferUBYTE(0));
            break;
        // kFreq is the one table entry without a case of its own.
        default:
            emit PrivateFreqUpdated(channel, message.GetDataBufferULONG(0));
            break;
        }
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- reads (GUI thread)

const cUIExternalDevice::sChannel& cUIExternalDevice::Channel(UBYTE channel) const
{
    // Returns a reference, either into mChannels or to the shared constant. It leaves no trace for
    // a bad index, unlike AudioSource and Mute, which check for themselves.
    return channel < kChannels ? mChannels[channel] : kNoChannel;
}

cUIExternalDevice::sChannel* cUIExternalDevice::WritableChannel(UBYTE channel)
{
    // The null result lets the channel setters ignore a bad index.
    return channel < kChannels ? &mChannels[channel] : nullptr;
}

sAudioSource cUIExternalDevice::AudioSource(UBYTE channel) const
{
    if (channel >= kChannels)
    {
        DEBUG_ERR_TRACE("Invalid channel index");
        return sAudioSource();
    }
    return mChannels[channel].mAudioSource;
}

QString cUIExternalDevice::ChannelName(UBYTE channel) const
{
    return channel < kChannels ? mChannels[channel].mName : QString();
}

UBYTE cUIExternalDevice::Mute(UBYTE channel) const
{
    if (channel >= kChannels)
    {
        DEBUG_ERR_TRACE("Invalid External Device Channel index: %d", int(channel));
        return 0;
    }
    return mChannels[channel].mMute;
}

bool cUIExternalDevice::MuteSupported() const
{
    // False until a category has been reported, since mCategory starts as DEV_CATEGORY_NONE.
    return mCategory != DEV_CATEGORY_NONE && mCategory != DEV_CATEGORY_QLXD;
}

// ---------------------------------------------------------------- requests (GUI thread)

void cUIExternalDevice::PostGainDelta(UBYTE channel, eGainDelta delta)
{
    // Past this point STEP_UP raises the gain and any other delta lowers it.
    if (channel >= kChannels || delta == NO_CHANGE)
    {
        return;
    }
    // Steps count from the last reported gain, not from the last requested one: two quick STEP_UPs
    // at 10 both ask for 11 if no report arrives between them.
    const SBYTE current = mChannels[channel].mGain;
    int target = delta == STEP_UP ? current + 1 : current - 1;
    target = SBYTE(target);
    // AXT receivers are held to -30 to 0, others to -18 to 42. A reported gain outside the range
    // moves to the nearer limit, so 5 on an AXT becomes 0 with either step.
    const int lowest = mCategory == DEV_CATEGORY_AXT ? -30 : -18;
    const int highest = mCategory == DEV_CATEGORY_AXT ? 0 : 42;
    target = std::clamp(target, lowest, highest);
    // At a limit there is nothing to ask for: STEP_UP at 42 on a ULXD gives 43, is clamped back to
    // 42 and posts nothing.
    if (target == current)
    {
        return;
    }
    // The signed gain travels as one byte and is read back as SBYTE in the report, so negative
    // gains keep their sign.
    PostToSelf(*this, UWORD(kSetGainRequest + channel), QByteArray(1, char(SBYTE(target))));
}

void cUIExternalDevice::PostMute(UBYTE channel, UBYTE mute)
{
    if (channel >= kChannels)
    {
        DEBUG_ERR_TRACE("Invalid External Device Channel index: %d", int(channel));
        return;
    }
    // Not compared with the stored mute, so asking for the current state still sends a request.
    PostToSelf(*this, UWORD(kSetMuteRequest + channel), QByteArray(1, char(mute)));
}

void cUIExternalDevice::PostLocateOn(bool on)
{
    PostToSelf(*this, kLocate, QByteArray(1, char(BoolToUBYTE(on))));
}

// ---------------------------------------------------------------- setters (GUI thread)

void cUIExternalDevice::SetNodeName(QString name)
{
    // The signal depends on the result of Store, so a report that repeats the current name stays
    // silent. Most setters below follow this pattern.
    if (Store(mNodeName, name))
    {
        emit NodeNameChanged(name);
    }
}

void cUIExternalDevice::SetDeviceCategory(DevCategory_t category)
{
    if (Store(mCategory, category))
    {
        emit DeviceCategoryChanged(category);
        // The family name may be the one on show, so a new category can change the device name
        // too. DeviceCategoryChanged goes out first, and a directly connected listener still reads
        // the old DeviceName.
        UpdateDeviceName();
    }
}

void cUIExternalDevice::SetModelName(QString name)
{
    if (Store(mModelName, name))
    {
        emit ModelNameChanged(name);
    }
}

void cUIExternalDevice::SetDeviceName(QString name)
{
    // The reported name is kept apart from the shown one, and DeviceNameChanged is left to
    // UpdateDeviceName, which also weighs the category.
    if (Store(mReportedName, name))
    {
        UpdateDeviceName();
    }
}

void cUIExternalDevice::UpdateDeviceName()
{
    // With category ULXD and no reported name "ULXD" is shown; a reported "Vocal" replaces it, and
    // a later empty report brings "ULXD" back.
    const QString shown = mReportedName.isEmpty() ? FamilyName(mCategory) : mReportedName;
    if (Store(mShownName, shown))
    {
        emit DeviceNameChanged(shown);
    }
}

void cUIExternalDevice::SetConnected(bool connected)
{
    // Losing the connection changes this flag alone; names and channel readings keep their last
    // values.
    if (Store(mConnected, connected))
    {
        emit ConnectedChanged(mDeviceIndex, connected);
    }
}

void cUIExternalDevice::SetQuadversityMode(UBYTE mode)
{
    if (Store(mQuadversityMode, mode))
    {
        emit QuadversityModeChanged(mDeviceIndex, mode);
    }
}

void cUIExternalDevice::SetLocateOn(bool on)
{
    // After a locate posted from here has been stored, the slot's report of the same state changes
    // nothing and raises no second signal.
    if (Store(mLocateOn, on))
    {
        emit LocateChanged(on);
    }
}

void cUIExternalDevice::SetAudioSource(UBYTE channel, sAudioSource source)
{
    // The null test stands before Store, so a bad channel index is dropped before the pointer is
    // used. The other channel setters written this way rely on the same order.
    if (sChannel* const c = WritableChannel(channel); c != nullptr && Store(c->mAudioSource, source))
    {
        emit AudioSourceChanged(mDeviceIndex, channel, source);
    }
}

void cUIExternalDevice::SetChannelName(UBYTE channel, QString name)
{
    if (sChannel* const c = WritableChannel(channel); c != nullptr && Store(c->mName, name))
    {
        emit ChannelNameChanged(channel, name);
    }
}

void cUIExternalDevice::SetChannelValidity(UBYTE channel, bool valid)
{
    // An invalid channel keeps its other readings, so a reader that cares has to ask
    // IsChannelValid as well.
    if (sChannel* const c = WritableChannel(channel); c != nullptr && Store(c->mValid, valid))
    {
        emit ChannelValidityChanged(channel, valid);
    }
}

void cUIExternalDevice::SetBatteryBars(UBYTE channel, UBYTE bars)
{
    // The field starts at 255, so a first report of 255 is not a change and raises no signal.
    if (sChannel* const c = WritableChannel(channel); c != nullptr && Store(c->mBatteryBars, bars))
    {
        emit BatteryBarsChanged(channel, bars);
    }
}

void cUIExternalDevice::SetBatteryType(UBYTE channel, UBYTE type)
{
    if (sChannel* const c = WritableChannel(channel); c != nullptr && Store(c->mBatteryType, type))
    {
        emit BatteryTypeChanged(channel, type);
    }
}

void cUIExternalDevice::SetBatteryMins(UBYTE channel, UWORD minutes)
{
    // Starts at 0xFFFF, and a first report of that value is likewise silent.
    if (sChannel* const c = WritableChannel(channel); c != nullptr && Store(c->mBatteryMins, minutes))
    {
        emit BatteryMinsChanged(channel, minutes);
    }
}

void cUIExternalDevice::SetPowerSource(UBYTE channel, UBYTE source)
{
    // Announced on every report: the pages redraw the power symbol on each.
    if (sChannel* const c = WritableChannel(channel))
    {
        c->mPowerSource = source;
        emit PowerSourceChanged(channel, source);
    }
}

void cUIExternalDevice::SetRFLevel(UBYTE channel, SWORD level)
{
    if (sChannel* const c = WritableChannel(channel); c != nullptr && Store(c->mRFLevel, level))
    {
        emit RFLevelChanged(channel, level);
    }
}

void cUIExternalDevice::SetRMSAudioLevel(UBYTE channel, SLONG level)
{
    if (sChannel* const c = WritableChannel(channel); c != nullptr && Store(c->mRMSAudioLevel, level))
    {
        emit RMSAudioLevelChanged(channel, level);
    }
}

void cUIExternalDevice::SetPeakAudioLevel(UBYTE channel, SLONG level)
{
    if (sChannel* const c = WritableChannel(channel); c != nullptr && Store(c->mPeakAudioLevel, level))
    {
        emit PeakAudioLevelChanged(channel, level);
    }
}

void cUIExternalDevice::SetGain(UBYTE channel, SBYTE gain)
{
    // Completes a gain request: the value stored here is the one the next PostGainDelta steps
    // from.
    if (sChannel* const c = WritableChannel(channel); c != nullptr && Store(c->mGain, gain))
    {
        emit GainChanged(channel, gain);
    }
}

void cUIExternalDevice::SetMute(UBYTE channel, UBYTE mute)
{
    sChannel* const c = WritableChannel(channel);
    // Traced here, whereas the other channel setters drop a bad index silently.
    if (c == nullptr)
    {
        DEBUG_ERR_TRACE("Invalid External Device Channel index: %d", int(channel));
        return;
    }
    if (Store(c->mMute, mute))
    {
        emit MuteChanged(channel, mute);
    }
}

void cUIExternalDevice::SetClip(UBYTE channel, UBYTE clip)
{
    // Starts at 0, so the first signal comes with the first non-zero report.
    if (sChannel* const c = WritableChannel(channel); c != nullptr && Store(c->mClip, clip))
    {
        emit ClipChanged(channel, clip);
    }
}

void cUIExternalDevice::SetFreq(UBYTE channel, ULONG frequency)
{
    // Starts at 0xFFFFFFFF, which Freq also returns for a channel index above 3.
    if (sChannel* const c = WritableChannel(channel); c != nullptr && Store(c->mFreq, frequency))
    {
        emit FreqChanged(channel, frequency);
    }
}
