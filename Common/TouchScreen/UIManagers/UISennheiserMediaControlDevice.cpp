/*
 * Decodes the engine slot's reports into Qt signals, keeps the last value of each and turns user
 * requests into messages. A report enters through EntrypointMessage, goes through one of two
 * decoders and leaves as a Private signal; the connected Set slot compares it with the stored
 * field and emits a public signal only on a difference. Requests run the other way: a Post method
 * sends a message to this same object, and the entry point passes it on to the linked objects. The
 * fields are written in the Set slots alone, so the decoders must go on emitting signals instead
 * of storing. Channel names are derived from the device name, layout and stereo mode.
 */
#include "Common/TouchScreen/UIManagers/UISennheiserMediaControlDevice.h"

#include "Common/TouchScreen/UIManagers/FieldStore.h"

#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "Common/TouchScreen/UIManagers/ExternalDeviceMessages.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"

#include <QStringList>

#include <cmath>
#include <cstdio>

using namespace nExternalDeviceMessages;

namespace
{
// Together with the outbound table this covers the 20 ids of eParameter, 17 in and 3 out, matching
// kNumberOfParameters. A new parameter needs an entry in one table, a case in the matching decoder
// or in the entry point, and a higher count; without the entry CreateLinks queues no link for it.
constexpr UWORD kInboundParameters[] = {
    cUISennheiserMediaControlDevice::kInitId,          cUISennheiserMediaControlDevice::kDeviceType,
    cUISennheiserMediaControlDevice::kDeviceTypeValid, cUISennheiserMediaControlDevice::kConnected,
    cUISennheiserMediaControlDevice::kDeviceName,      cUISennheiserMediaControlDevice::kFrequency,
    cUISennheiserMediaControlDevice::kMute,            cUISennheiserMediaControlDevice::kGain,
    cUISennheiserMediaControlDevice::kBattery,         cUISennheiserMediaControlDevice::kRFLevel,
    cUISennheiserMediaControlDevice::kStereoMode,      cUISennheiserMediaControlDevice::kSourceMeter,
    cUISennheiserMediaControlDevice::kTargetLeftMeter, cUISennheiserMediaControlDevice::kTargetRightMeter,
    cUISennheiserMediaControlDevice::kAudioSource,     cUISennheiserMediaControlDevice::kAudioTargetLeft,
    cUISennheiserMediaControlDevice::kAudioTargetRight,
};
constexpr UWORD kOutboundParameters[] = {cUISennheiserMediaControlDevice::kRequestState,
                                         cUISennheiserMediaControlDevice::kSetMuteRequest,
                                         cUISennheiserMediaControlDevice::kGainStepRequest};

// Stores value in field; true when it changed.
using nFieldStore::Store;

// Does for the two target setters what Store does for the other fields: both members must match
// for a report to count as unchanged.
bool SameTarget(const sAudioTarget& first, const sAudioTarget& second)
{
    return first.mTargetType == second.mTargetType && first.mTargetNumber == second.mTargetNumber;
}
} // namespace

cUISennheiserMediaControlDevice::cUISennheiserMediaControlDevice(UBYTE deviceIndex, const char* name)
    : QObject(nullptr), cNetObject(name, kNumberOfParameters), mDeviceIndex(deviceIndex)
{
    // Queued connections can carry only argument types known to Qt's meta-type system, so
    // registration comes before the connects.
    RegisterMetaTypes();
    setObjectName(QString::fromLatin1(name));
    ConnectPrivateSignals();
    // Comes after the signals are connected, because a Private signal emitted with no slot
    // attached would simply be lost.
    CreateLinks();
}

cUISennheiserMediaControlDevice::~cUISennheiserMediaControlDevice()
{
    // Runs in the destructor body, while the object is still whole, so that no message can reach
    // EntrypointMessage once members are being destroyed.
    DestroyDrivers();
}

void cUISennheiserMediaControlDevice::ConnectPrivateSignals()
{
    typedef cUISennheiserMediaControlDevice tSelf;
    // What decides whether the device is shown at all crosses queued whatever thread emits it.
    connect(this, &tSelf::PrivateInitIdUpdated, this, &tSelf::SetInitId, Qt::QueuedConnection);
    connect(this, &tSelf::PrivateConnectedUpdated, this, &tSelf::SetConnected, Qt::QueuedConnection);
    connect(this, &tSelf::PrivateDeviceTypeUpdated, this, &tSelf::SetDeviceType, Qt::QueuedConnection);
    connect(this, &tSelf::PrivateDeviceTypeValidUpdated, this, &tSelf::SetDeviceTypeValid, Qt::QueuedConnection);
    connect(this, &tSelf::PrivateAudioSourceUpdated, this, &tSelf::SetAudioSource, Qt::QueuedConnection);
    connect(this, &tSelf::PrivateAudioTargetLeftUpdated, this, &tSelf::SetAudioTargetLeft, Qt::QueuedConnection);
    connect(this, &tSelf::PrivateAudioTargetRightUpdated, this, &tSelf::SetAudioTargetRight, Qt::QueuedConnection);
    // From here on the default connection type applies, decided at each emit: a signal from
    // another thread is queued to the thread this object lives in, one from that same thread calls
    // the slot directly. Moving one of these to a direct connection would let the syscall thread
    // write fields that the GUI thread reads without a lock.
    connect(this, &tSelf::PrivateDeviceNameUpdated, this, &tSelf::SetDeviceName);
    connect(this, &tSelf::PrivateGainUpdated, this, &tSelf::SetGain);
    connect(this, &tSelf::PrivateMuteUpdated, this, &tSelf::SetMute);
    connect(this, &tSelf::PrivateFrequencyUpdated, this, &tSelf::SetFreq);
    connect(this, &tSelf::PrivateStereoModeUpdate, this, &tSelf::SetStereoMode);
    connect(this, &tSelf::PrivateBatteryPercentageUpdated, this, &tSelf::SetBatteryPercentage);
    connect(this, &tSelf::PrivateRFLevelUpdated, this, &tSelf::SetRFLevel);
    connect(this, &tSelf::PrivateSourceAudioPeakLevelUpdated, this, &tSelf::SetAudioSourcePeakLevel);
    connect(this, &tSelf::PrivateSourceAudioPeakholdLevelUpdated, this, &tSelf::SetAudioSourcePeakholdLevel);
    connect(this, &tSelf::PrivateSourceAudioClip, this, &tSelf::SetAudioSourceClip);
    connect(this, &tSelf::PrivateTargetLeftAudioPeakLevelUpdated, this, &tSelf::SetAudioTargetLeftPeakLevel);
    connect(this, &tSelf::PrivateTargetLeftAudioPeakholdLevelUpdated, this, &tSelf::SetAudioTargetLeftPeakholdLevel);
    connect(this, &tSelf::PrivateTargetLeftAudioClip, this, &tSelf::SetAudioTargetLeftClip);
    connect(this, &tSelf::PrivateTargetRightAudioPeakLevelUpdated, this, &tSelf::SetAudioTargetRightPeakLevel);
    connect(this, &tSelf::PrivateTargetRightAudioPeakholdLevelUpdated, this,
            &tSelf::SetAudioTargetRightPeakholdLevel);
    connect(this, &tSelf::PrivateTargetRightAudioClip, this, &tSelf::SetAudioTargetRightClip);
}

void cUISennheiserMediaControlDevice::CreateLinks()
{
    char engine[96];
    // Engine slots are numbered from 1: index 0 gives "Sennheiser Media Control Device 001". The
    // sum is done in int, so index 255 gives 256 and does not wrap to 0. The longest name is 35
    // characters, well within the buffer.
    std::snprintf(engine, sizeof(engine), kEngineNameFormat, int(mDeviceIndex) + 1);
    const std::string engineName = nDiscoveryPrefixes::StageBox() + engine;
    for (UWORD parameter : kInboundParameters)
    {
        // The same id is used at both ends of a link, so the values in eParameter must agree with
        // those of the engine slot.
        QueueLink(engineName, parameter, GetName(), parameter, true);
    }
    for (UWORD parameter : kOutboundParameters)
    {
        QueueLink(GetName(), parameter, engineName, parameter, false);
    }
}

void cUISennheiserMediaControlDevice::DestroyDrivers()
{
    // Taken before the registration test, so that the test and Unregister form one step as seen by
    // the message poll.
    cSyscallMessagesPollLocker pollLock;
    if (IsRegistered())
    {
        Unregister();
    }
}

// Byte 0 gives -12750, byte 100 gives 0 and byte 255 gives 19762. Odd bytes land on a half, which
// is cut toward zero: 99 is -0.5 dB, or -127.5, stored as -127. Byte 0 equals kNoMeter, so a first
// report of 0 changes nothing and emits no signal.
SLONG cUISennheiserMediaControlDevice::MeterLevel(UBYTE value)
{
    return SLONG(std::trunc((double(value) * 0.5 - 50.0) * 255.0));
}

void cUISennheiserMediaControlDevice::EntrypointMessage(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case kRequestState:
    case kSetMuteRequest:
    case kGainStepRequest:
        // These ids are this object's own requests, posted by the Post methods; they are handed on
        // to the linked objects and never decoded here.
        InformOtherObjects(message);
        return;
    default:
        break;
    }
    // The order of the two decoders does not matter, as they share no id. What neither knows goes
    // to the base class.
    if (!HandleIdentity(message) && !HandleLiveValue(message))
    {
        cNetObject::EntrypointMessage(message);
    }
}

// The result says whether the id belongs here, not whether the payload was usable. A report that
// fails its length or text check is dropped and still returns true, which keeps it from reaching
// the base class as an unknown message.
bool cUISennheiserMediaControlDevice::HandleIdentity(const cJVNetMessage& message)
{
    QString text;
    switch (message.mMethod)
    {
    case kInitId:
        if (ReadText(*this, message, text))
        {
            emit PrivateInitIdUpdated(text);
        }
        return true;
    case kDeviceName:
        if (ReadText(*this, message, text))
        {
            emit PrivateDeviceNameUpdated(text);
        }
        return true;
    case kDeviceType:
        if (Fits(*this, message, 2))
        {
            emit PrivateDeviceTypeUpdated(message.GetDataBufferUWORD(0));
        }
        return true;
    case kDeviceTypeValid:
        if (Fits(*this, message, 1))
        {
            emit PrivateDeviceTypeValidUpdated(message.GetDataBufferUBYTE(0));
        }
        return true;
    case kConnected:
        if (Fits(*this, message, 1))
        {
            emit PrivateConnectedUpdated(UBYTEToBool(message.GetDataBufferUBYTE(0)));
        }
        return true;
    case kAudioSource:
        // One byte followed by a word at byte offset 1, hence 3 bytes; the targets below use the
        // same layout. The length is checked before any read.
        if (Fits(*this, message, 3))
        {
            emit PrivateAudioSourceUpdated(
                MakeAudioSource(message.GetDataBufferUBYTE(0), message.GetDataBufferUWORD(1)));
        }
        return true;
    case kAudioTargetLeft:
    case kAudioTargetRight:
        if (Fits(*this, message, 3))
        {
            const sAudioTarget target{message.GetDataBufferUBYTE(0), message.GetDataBufferUWORD(1)};
            if (message.mMethod == kAudioTargetLeft)
            {
                emit PrivateAudioTargetLeftUpdated(target);
            }
            else
            {
                emit PrivateAudioTargetRightUpdated(target);
            }
        }
        return true;
    default:
        return false;
    }
}

// Follows the same rule as HandleIdentity: true for a known id, even when its payload is too short
// and nothing is emitted.
bool cUISennheiserMediaControlDevice::HandleLiveValue(const cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case kFrequency:
        if (Fits(*this, message, 4))
        {
            emit PrivateFrequencyUpdated(message.GetDataBufferULONG(0));
        }
        return true;
    case kMute:
    case kGain:
    case kBattery:
    case kRFLevel:
    case kStereoMode:
        // The five one-byte values share this check; the inner switch then picks the signal.
        if (!Fits(*this, message, 1))
        {
            return true;
        }
        switch (message.mMethod)
        {
        case kMute:
            emit PrivateMuteUpdated(message.GetDataBufferUBYTE(0));
            break;
        case kGain:
            // Gain is the one signed value among these: byte 0xFF must arrive as -1, not 255.
            emit PrivateGainUpdated(message.GetDataBufferSBYTE(0));
            break;
        case kBattery:
            emit PrivateBatteryPercentageUpdated(message.GetDataBufferUBYTE(0));
            break;
        case kRFLevel:
            emit PrivateRFLevelUpdated(message.GetDataBufferUBYTE(0));
            break;
        // Only kStereoMode is left here. An id added to the outer group without its own inner case
        // would be reported as stereo mode.
        default:
            emit PrivateStereoModeUpdate(message.GetDataBufferUBYTE(0));
            break;
        }
        return true;
    case kSourceMeter:
    case kTargetLeftMeter:
    case kTargetRightMeter:
    {
        if (!Fits(*this, message, 3))
        {
            return true;
        }
        // A meter report carries peak, peak hold and clip in this order. Each goes out as its own
        // signal, so an unchanged part causes no public signal even when another part moves.
        const UBYTE peak = message.GetDataBufferUBYTE(0);
        const UBYTE hold = message.GetDataBufferUBYTE(1);
        const UBYTE clip = message.GetDataBufferUBYTE(2);
        if (message.mMethod == kSourceMeter)
        {
            emit PrivateSourceAudioPeakLevelUpdated(peak);
            emit PrivateSourceAudioPeakholdLevelUpdated(hold);
            emit PrivateSourceAudioClip(clip);
        }
        else if (message.mMethod == kTargetLeftMeter)
        {
            emit PrivateTargetLeftAudioPeakLevelUpdated(peak);
            emit PrivateTargetLeftAudioPeakholdLevelUpdated(hold);
            emit PrivateTargetLeftAudioClip(clip);
        }
        else
        {
            emit PrivateTargetRightAudioPeakLevelUpdated(peak);
            emit PrivateTargetRightAudioPeakholdLevelUpdated(hold);
            emit PrivateTargetRightAudioClip(clip);
        }
        return true;
    }
    default:
        return false;
    }
}

// ---------------------------------------------------------------- setters (GUI thread)

void cUISennheiserMediaControlDevice::SetInitId(QString id)
{
    // Ends here on a repeated id, and also on an empty first one, since the field starts empty.
    if (!Store(mInitId, id))
    {
        return;
    }
    emit InitIdChangedSignal(mDeviceIndex, id);
    const QStringList parts = id.split(QLatin1Char(','));
    // With exactly three comma-separated parts the middle one is the node name: "a,b,c" gives "b".
    // Any other count keeps the whole id, so "a,b" stays "a,b". This runs after
    // InitIdChangedSignal, so a slot called directly by that signal still reads the previous
    // NodeName(); NodeNameChanged marks the new one.
    mNodeName = parts.size() == 3 ? parts[1] : id;
    emit NodeNameChanged(mNodeName);
}

void cUISennheiserMediaControlDevice::SetDeviceType(UWORD type)
{
    if (!Store(mDeviceType, type))
    {
        return;
    }
    // A type this side does not know keeps the layout it had; the names follow the next name.
    if (type <= 2)
    {
        // Type 1 selects the receiver layout, while a change to 0 or 2 leaves it. Going from 1 to
        // 7 stores 7 and keeps the receiver layout.
        mReceiverLayout = type == 1;
    }
    emit DeviceTypeChanged();
}

void cUISennheiserMediaControlDevice::SetDeviceTypeValid(UBYTE valid)
{
    // Converted before the comparison, so two different bytes that mean the same bool are no
    // change. The signal carries only the index; the new state is read through
    // IsDeviceTypeValid().
    if (Store(mDeviceTypeValid, UBYTEToBool(valid)))
    {
        emit DeviceTypeValidChanged(mDeviceIndex);
    }
}

void cUISennheiserMediaControlDevice::SetConnected(bool connected)
{
    if (!Store(mConnected, connected))
    {
        return;
    }
    emit ConnectedChanged(mDeviceIndex, connected);
    if (connected)
    {
        // Asked for only on the step from disconnected to connected. If the answer repeats the
        // connected report, the test above stops it, so the request cannot feed itself.
        PostRequestState();
    }
}

void cUISennheiserMediaControlDevice::SetAudioSource(sAudioSource source)
{
    if (Store(mAudioSource, source))
    {
        // The source has a single channel, so its index is fixed at 0.
        emit AudioSourceChanged(mDeviceIndex, 0, source);
    }
}

void cUISennheiserMediaControlDevice::SetAudioTargetLeft(sAudioTarget target)
{
    if (!SameTarget(mAudioTargetLeft, target))
    {
        mAudioTargetLeft = target;
        emit AudioTargetLeftChanged(mDeviceIndex, target);
    }
}

void cUISennheiserMediaControlDevice::SetAudioTargetRight(sAudioTarget target)
{
    if (!SameTarget(mAudioTargetRight, target))
    {
        mAudioTargetRight = target;
        emit AudioTargetRightChanged(mDeviceIndex, target);
    }
}

void cUISennheiserMediaControlDevice::SetDeviceName(QString name)
{
    // Trimmed before comparing, so a name that differs only in outer spaces is not announced.
    if (Store(mDeviceName, name.trimmed()))
    {
        emit DeviceNameChanged(mDeviceName);
    }
    // Runs even when the name is unchanged: this is the only call that rebuilds the names, so a
    // repeated name report is what picks up a new layout or stereo mode.
    RebuildChannelNames();
}

void cUISennheiserMediaControlDevice::RebuildChannelNames()
{
    const QString format = QStringLiteral("%1:%2");
    if (mReceiverLayout)
    {
        // The receiver layout puts the device name on the source and plain numbers on the targets:
        // "Vocal" gives source "1:Vocal" and targets "1" and "2". The number is filled in first
        // and the name last, so a "%1" inside a device name is not taken for a placeholder.
        SetSourceChannelName(format.arg(1).arg(mDeviceName));
        SetTargetChannelName(0, QStringLiteral("1"));
        SetTargetChannelName(1, QStringLiteral("2"));
        return;
    }
    SetSourceChannelName(QStringLiteral("1"));
    const bool stereo = mStereoMode != 0;
    // Here the name goes on the targets instead: "Vocal" gives "L:Vocal" and "R:Vocal" for any
    // nonzero stereo mode, otherwise "1:Vocal" and "2:Vocal".
    SetTargetChannelName(0, format.arg(stereo ? QStringLiteral("L") : QStringLiteral("1")).arg(mDeviceName));
    SetTargetChannelName(1, format.arg(stereo ? QStringLiteral("R") : QStringLiteral("2")).arg(mDeviceName));
}

void cUISennheiserMediaControlDevice::SetSourceChannelName(QString name)
{
    if (Store(mSourceChannelName, name))
    {
        emit SourceChannelNameChanged(0, name);
    }
}

void cUISennheiserMediaControlDevice::SetTargetChannelName(UBYTE index, QString name)
{
    // The range test must stay on the left of the && because it guards the array access; an index
    // of 2 or more is ignored without a signal.
    if (index < 2 && Store(mTargetChannelNames[index], name))
    {
        emit TargetChannelNameChanged(index, name);
    }
}

void cUISennheiserMediaControlDevice::SetGain(SBYTE gain)
{
    // As in the other setters, the first report is compared with the start value in the class. A
    // first gain of -24 therefore emits nothing, and a view has to read the getters for its
    // initial state.
    if (Store(mGain, gain))
    {
        emit GainChanged(gain);
    }
}

void cUISennheiserMediaControlDevice::SetMute(UBYTE mute)
{
    if (Store(mMute, mute))
    {
        emit MuteChangedSignal(mute);
    }
}

void cUISennheiserMediaControlDevice::SetFreq(ULONG frequency)
{
    if (Store(mFrequency, frequency))
    {
        emit FreqChanged(frequency);
    }
}

void cUISennheiserMediaControlDevice::SetStereoMode(UBYTE stereo)
{
    if (Store(mStereoMode, stereo))
    {
        emit AudioTargetStereoModeChanged(stereo);
    }
}

void cUISennheiserMediaControlDevice::SetBatteryPercentage(UBYTE percentage)
{
    if (Store(mBatteryPercentage, percentage))
    {
        emit BatteryPercentageChanged(percentage);
    }
}

void cUISennheiserMediaControlDevice::SetRFLevel(UBYTE level)
{
    // Widened because the field starts at -120, which no byte can equal, so the first report is
    // announced whatever its value, 0 included.
    if (Store(mRFLevel, SWORD(level)))
    {
        emit RFLevelChanged(mRFLevel);
    }
}

// The caller pairs the field with its signal, passed as a member pointer; a mismatched pair would
// compile and announce the level on the wrong meter. Different bytes give different levels, so no
// movement is lost in the conversion.
void cUISennheiserMediaControlDevice::StoreMeter(SLONG& field, UBYTE value, void (cUISennheiserMediaControlDevice::*changed)(SLONG))
{
    if (Store(field, MeterLevel(value)))
    {
        emit(this->*changed)(field);
    }
}

void cUISennheiserMediaControlDevice::SetAudioSourcePeakLevel(UBYTE value)
{
    StoreMeter(mSourcePeak, value, &cUISennheiserMediaControlDevice::AudioSourcePeakChanged);
}

void cUISennheiserMediaControlDevice::SetAudioSourcePeakholdLevel(UBYTE value)
{
    StoreMeter(mSourcePeakhold, value, &cUISennheiserMediaControlDevice::AudioSourcePeakholdChanged);
}

void cUISennheiserMediaControlDevice::SetAudioTargetLeftPeakLevel(UBYTE value)
{
    StoreMeter(mLeftPeak, value, &cUISennheiserMediaControlDevice::AudioTargetLeftPeakChanged);
}

void cUISennheiserMediaControlDevice::SetAudioTargetLeftPeakholdLevel(UBYTE value)
{
    StoreMeter(mLeftPeakhold, value, &cUISennheiserMediaControlDevice::AudioTargetLeftPeakholdChanged);
}

void cUISennheiserMediaControlDevice::SetAudioTargetRightPeakLevel(UBYTE value)
{
    StoreMeter(mRightPeak, value, &cUISennheiserMediaControlDevice::AudioTargetRightPeakChanged);
}

void cUISennheiserMediaControlDevice::SetAudioTargetRightPeakholdLevel(UBYTE value)
{
    StoreMeter(mRightPeakhold, value, &cUISennheiserMediaControlDevice::AudioTargetRightPeakholdChanged);
}

void cUISennheiserMediaControlDevice::SetAudioSourceClip(UBYTE clip)
{
    // The byte is kept as sent. Nothing here clears a clip after a time; it changes when a later
    // report brings another value.
    if (Store(mSourceClip, clip))
    {
        emit AudioSourceClipChanged(clip);
    }
}

void cUISennheiserMediaControlDevice::SetAudioTargetLeftClip(UBYTE clip)
{
    if (Store(mLeftClip, clip))
    {
        emit AudioTargetLeftClipChanged(clip);
    }
}

void cUISennheiserMediaControlDevice::SetAudioTargetRightClip(UBYTE clip)
{
    if (Store(mRightClip, clip))
    {
        emit AudioTargetRightClipChanged(clip);
    }
}

// ---------------------------------------------------------------- requests (GUI thread)

void cUISennheiserMediaControlDevice::PostRequestState()
{
    // Carries no payload. The answer comes back as ordinary reports through the entry point.
    PostToSelf(*this, kRequestState);
}

void cUISennheiserMediaControlDevice::PostMute(UBYTE mute)
{
    // mMute is left alone: it changes, and MuteChangedSignal fires, when a kMute report arrives.
    // Until then GetMute() returns the old value.
    PostToSelf(*this, kSetMuteRequest, QByteArray(1, char(mute)));
}

void cUISennheiserMediaControlDevice::PostGainDelta(eGainDelta delta)
{
    if (delta == NO_CHANGE)
    {
        return;
    }
    // Any value other than NO_CHANGE and STEP_UP counts as a step down. The step travels as one
    // signed byte, so down is sent as 0xFF. It is relative and mGain is not adjusted here; the
    // resulting gain arrives as a kGain report.
    const SBYTE step = delta == STEP_UP ? SBYTE(1) : SBYTE(-1);
    PostToSelf(*this, kGainStepRequest, QByteArray(1, char(step)));
}
