/*
 * Keeps the stored and live values of one media-control slot and serves them to subscribers. An
 * incoming message is checked for payload size, stored or handed to the manager as a command, and
 * then forwarded to the subscribers. FillValue does the reverse, building a message from the
 * current value for a new link or for the announcements after a reset. An empty init id marks a
 * free slot, and receiving one clears everything. Nothing here locks, so messages and link
 * requests must arrive on one thread.
 */
#include "StageBox/Core/SennheiserMediaControlDevice.h"

#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/DeviceRegistryMessages.h"
#include "StageBox/Core/SennheiserMediaControlManager.h"

#include <cstring>

using namespace nDeviceRegistryMessages;

namespace
{
// The order in which an emptied slot tells its subscribers every value.
constexpr UWORD kResetOrder[] = {
    cSennheiserMediaControlDevice::InitId,          cSennheiserMediaControlDevice::DeviceType,
    cSennheiserMediaControlDevice::DeviceTypeValid, cSennheiserMediaControlDevice::Connected,
    cSennheiserMediaControlDevice::DeviceName,      cSennheiserMediaControlDevice::Frequency,
    cSennheiserMediaControlDevice::Mute,            cSennheiserMediaControlDevice::Gain,
    cSennheiserMediaControlDevice::Battery,         cSennheiserMediaControlDevice::RFLevel,
    cSennheiserMediaControlDevice::StereoMode,      cSennheiserMediaControlDevice::SourceMeter,
    cSennheiserMediaControlDevice::TargetLeftMeter, cSennheiserMediaControlDevice::TargetRightMeter,
    cSennheiserMediaControlDevice::AudioSource,     cSennheiserMediaControlDevice::AudioTargetLeft,
    cSennheiserMediaControlDevice::AudioTargetRight,
};

void FillByte(cJVNetMessage& message, UBYTE value)
{
    message.SetLength(1);
    message.SetDataBufferUBYTE(value, 0);
}

// The word starts at offset 1, directly after the byte, which is where HandleAssignment reads it
// back.
void FillTriple(cJVNetMessage& message, UBYTE first, UWORD word)
{
    message.SetLength(3);
    message.SetDataBufferUBYTE(first, 0);
    message.SetDataBufferUWORD(word, 1);
}

// Gives the payload size EntrypointMessage demands before any handler reads the buffer. 0 stands
// for a terminated text and 0xFFFF for no check at all, as RequestState reads no payload. The
// default of one byte also covers the mute and gain commands, so a new wider parameter needs its
// own case here.
UWORD PayloadWidth(UWORD method)
{
    switch (method)
    {
    case cSennheiserMediaControlDevice::InitId:
    case cSennheiserMediaControlDevice::DeviceName:
        return 0;
    case cSennheiserMediaControlDevice::DeviceType:
        return 2;
    case cSennheiserMediaControlDevice::Frequency:
        return 4;
    case cSennheiserMediaControlDevice::RequestState:
        return 0xFFFF;
    case cSennheiserMediaControlDevice::SourceMeter:
    case cSennheiserMediaControlDevice::TargetLeftMeter:
    case cSennheiserMediaControlDevice::TargetRightMeter:
    case cSennheiserMediaControlDevice::AudioSource:
    case cSennheiserMediaControlDevice::AudioTargetLeft:
    case cSennheiserMediaControlDevice::AudioTargetRight:
        return 3;
    default:
        return 1;
    }
}
} // namespace

cSennheiserMediaControlDevice::cSennheiserMediaControlDevice(cSennheiserMediaControlManager* manager,
                                                             const char* name, cNonVolatileStorageManager& storage)
    : cNetObject(name, kNumberOfParameters, false, false), mManager(manager)
{
    // A false return means the record holds nothing usable, so every piece gets its default before
    // the guards are written. Guards written earlier could vouch for a half-filled record after an
    // interruption.
    if (!mStored.Take(storage, SENTINEL_BEGINNING, SENTINEL_END, GetName()))
    {
        // Cleared separately because EmptyStored leaves the init id alone.
        mStored.Get<kInitIdPiece>().fill('\0');
        EmptyStored();
        mStored.WriteGuards();
        ResetVolatiles();
        return;
    }
    // Stored texts are cut at their field's end whatever the bytes hold.
    mStored.Get<kInitIdPiece>()[kInitIdLength] = '\0';
    mStored.Get<kNamePiece>()[kNameLength] = '\0';
    // A slot without an init id is free, so a name, type or assignment left in storage beside an
    // empty id is dropped.
    if (!IsDeviceInitialisedWithAssignments())
    {
        EmptyStored();
    }
    // Live values are not part of the stored record, so they start from their defaults even when
    // the stored settings were good.
    ResetVolatiles();
}

cSennheiserMediaControlDevice::~cSennheiserMediaControlDevice()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

// Clears every stored piece except the init id, which the callers deal with: ResetAll and the
// constructor's first branch blank it themselves, and the other branch runs only when it is
// already empty.
void cSennheiserMediaControlDevice::EmptyStored()
{
    mStored.Get<kNamePiece>().fill('\0');
    mStored.Get<kTypePiece>() = 0;
    mStored.Get<kSourcePiece>() = sStoredAssignment{kNoSource, 0, 0};
    mStored.Get<kTargetLeftPiece>() = sStoredAssignment{kNoTarget, 0, 0};
    mStored.Get<kTargetRightPiece>() = sStoredAssignment{kNoTarget, 0, 0};
}

sAudioSource cSennheiserMediaControlDevice::GetAudioSource() const
{
    // The type is stored as 32 bits but travels as one byte. HandleAssignment writes only byte
    // values, so narrowing loses nothing of what it stored.
    const sStoredAssignment& stored = mStored.Get<kSourcePiece>();
    return MakeAudioSource(UBYTE(stored.mType), stored.mNumber);
}

sAudioTarget cSennheiserMediaControlDevice::Target(const sStoredAssignment& stored)
{
    sAudioTarget target;
    target.mTargetType = UBYTE(stored.mType);
    target.mTargetNumber = stored.mNumber;
    return target;
}

// Repeats the member initialisers of the class, so a changed default has to be changed in both
// places.
void cSennheiserMediaControlDevice::ResetVolatiles()
{
    mConnected = false;
    mDeviceTypeValid = true;
    mFrequency = 0xFFFFFFFF;
    mMute = 0;
    mGain = -24;
    mStereoMode = 0;
    mRFLevel = 0;
    mBattery = 255;
    mMeters.fill(sMeter());
}

// Changes the values silently. HandleInitId follows it with ResetAllInformOtherObjects, and a
// caller that skips that step leaves subscribers with the old values.
void cSennheiserMediaControlDevice::ResetAll()
{
    mStored.Get<kInitIdPiece>().fill('\0');
    EmptyStored();
    ResetVolatiles();
}

void cSennheiserMediaControlDevice::ResetAllInformOtherObjects()
{
    // The list holds 17 of the 20 parameters. The three commands are left out because they have no
    // value, and FillValue has no case for them.
    for (UWORD parameter : kResetOrder)
    {
        Announce(parameter);
    }
}

// ---------------------------------------------------------------- messages

bool cSennheiserMediaControlDevice::PayloadFits(const cJVNetMessage& message, UWORD width) const
{
    // The namespace must be spelled out, since this method hides the free function of the same
    // name and an unqualified call would not find it.
    return nDeviceRegistryMessages::PayloadFits(message, width, GetName());
}

// Values are stored first and the message is forwarded last, so the slot already holds the new
// value when its subscribers are told. Commands take the same way out and are forwarded too, even
// when there is no manager to carry them out.
void cSennheiserMediaControlDevice::EntrypointMessage(cJVNetMessage& message)
{
    const UWORD method = message.mMethod;
    if (method < PARAMETER_BASE || method >= PARAMETER_BASE + kNumberOfParameters)
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    const UWORD width = PayloadWidth(method);
    if (width != 0xFFFF && !PayloadFits(message, width))
    {
        // A message that does not fit is dropped whole: nothing is stored and no subscriber hears
        // of it.
        return;
    }
    switch (method)
    {
    case InitId:
        HandleInitId(message);
        // Returns instead of breaking because HandleInitId does its own forwarding; falling
        // through would send the id twice.
        return;
    case DeviceName:
        CopyText(mStored.Get<kNamePiece>().data(), kNameLength, reinterpret_cast<const char*>(message.GetDataBuffer()));
        break;
    case RequestState:
        if (mManager != nullptr)
        {
            mManager->RequestDeviceStateUpdate(GetInitId());
        }
        break;
    case SetMuteRequest:
        if (mManager != nullptr)
        {
            // Devices are addressed by init id, not by slot. The slot's own mMute stays as it is
            // until a Mute message or a reset changes it.
            mManager->RequestDeviceSetMute(GetInitId(), message.GetDataBufferUBYTE(0));
        }
        break;
    case GainStepRequest:
        if (mManager != nullptr)
        {
            // Read as a signed byte, so the payload 0xFF asks for -1 and not 255.
            mManager->RequestDeviceSetGain(GetInitId(), message.GetDataBufferSBYTE(0));
        }
        break;
    case AudioSource:
        HandleAssignment(message, mStored.Get<kSourcePiece>());
        break;
    case AudioTargetLeft:
        HandleAssignment(message, mStored.Get<kTargetLeftPiece>());
        break;
    case AudioTargetRight:
        HandleAssignment(message, mStored.Get<kTargetRightPiece>());
        break;
    default:
        HandleValue(message);
        break;
    }
    InformOtherObjects(message);
}

void cSennheiserMediaControlDevice::HandleInitId(const cJVNetMessage& message)
{
    const char* text = reinterpret_cast<const char*>(message.GetDataBuffer());
    // The first byte can be read without a length test because the width of 0 made PayloadFits
    // insist on a terminated text.
    if (text[0] == '\0')
    {
        ResetAll();
        // The received message itself is not forwarded; the announcements begin with InitId, now
        // empty, and go on through the other values.
        ResetAllInformOtherObjects();
        return;
    }
    // A non-empty id replaces only the id. Name, type, assignments and live values stay until
    // their own messages arrive.
    CopyText(mStored.Get<kInitIdPiece>().data(), kInitIdLength, text);
    InformOtherObjects(message);
}

void cSennheiserMediaControlDevice::HandleAssignment(const cJVNetMessage& message, sStoredAssignment& stored)
{
    stored.mType = message.GetDataBufferUBYTE(0);
    stored.mNumber = message.GetDataBufferUWORD(1);
    // The reserved word is not in the three-byte payload, so it is zeroed to keep the stored
    // record fully defined.
    stored.mReserved = 0;
}

void cSennheiserMediaControlDevice::HandleValue(const cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case DeviceType:
        mStored.Get<kTypePiece>() = message.GetDataBufferUWORD(0);
        break;
    case DeviceTypeValid:
        mDeviceTypeValid = UBYTEToBool(message.GetDataBufferUBYTE(0));
        break;
    case Connected:
        mConnected = UBYTEToBool(message.GetDataBufferUBYTE(0));
        break;
    case Frequency:
        mFrequency = message.GetDataBufferULONG(0);
        break;
    case Mute:
        mMute = message.GetDataBufferUBYTE(0);
        break;
    case Gain:
        mGain = message.GetDataBufferSBYTE(0);
        break;
    case Battery:
        mBattery = message.GetDataBufferUBYTE(0);
        break;
    case RFLevel:
        mRFLevel = message.GetDataBufferUBYTE(0);
        break;
    case StereoMode:
        mStereoMode = message.GetDataBufferUBYTE(0);
        break;
    default:
    {
        // Only the three meters get here, as EntrypointMessage handles the texts, commands and
        // assignments itself. Their numbers are consecutive: TargetRightMeter, 0x1010, less
        // SourceMeter, 0x100E, gives 2, the last element. A new parameter without a case of its
        // own would index outside the array.
        sMeter& meter = mMeters[size_t(message.mMethod - SourceMeter)];
        meter.mPeak = message.GetDataBufferUBYTE(0);
        meter.mPeakHold = message.GetDataBufferUBYTE(1);
        meter.mClip = UBYTEToBool(message.GetDataBufferUBYTE(2));
        break;
    }
    }
}

// ---------------------------------------------------------------- values out

void cSennheiserMediaControlDevice::FillValue(cJVNetMessage& message, UWORD parameter) const
{
    message.mMethod = parameter;
    switch (parameter)
    {
    case InitId:
        FillText(message, GetInitId());
        break;
    case DeviceType:
        message.SetLength(2);
        message.SetDataBufferUWORD(GetDeviceType(), 0);
        break;
    case DeviceTypeValid:
        FillByte(message, BoolToUBYTE(mDeviceTypeValid));
        break;
    case Connected:
        FillByte(message, BoolToUBYTE(mConnected));
        break;
    case DeviceName:
        FillText(message, GetDeviceName());
        break;
    case Frequency:
        message.SetLength(4);
        message.SetDataBufferULONG(mFrequency, 0);
        break;
    case Mute:
        FillByte(message, mMute);
        break;
    case Gain:
        // The sign survives as a bit pattern: the default of -24 is sent as 232, and a receiver
        // reading a signed byte gets -24 again.
        FillByte(message, UBYTE(mGain));
        break;
    case Battery:
        FillByte(message, mBattery);
        break;
    case RFLevel:
        FillByte(message, mRFLevel);
        break;
    case StereoMode:
        FillByte(message, mStereoMode);
        break;
    case AudioSource:
        FillTriple(message, UBYTE(mStored.Get<kSourcePiece>().mType), mStored.Get<kSourcePiece>().mNumber);
        break;
    case AudioTargetLeft:
        FillTriple(message, UBYTE(mStored.Get<kTargetLeftPiece>().mType), mStored.Get<kTargetLeftPiece>().mNumber);
        break;
    case AudioTargetRight:
        FillTriple(message, UBYTE(mStored.Get<kTargetRightPiece>().mType), mStored.Get<kTargetRightPiece>().mNumber);
        break;
    default:
    {
        // Callers must keep commands away from here. RequestState lies below SourceMeter, so the
        // subtraction would turn into a huge index.
        const sMeter& meter = mMeters[size_t(parameter - SourceMeter)];
        message.SetLength(3);
        message.SetDataBufferUBYTE(meter.mPeak, 0);
        message.SetDataBufferUBYTE(meter.mPeakHold, 1);
        message.SetDataBufferUBYTE(BoolToUBYTE(meter.mClip), 2);
        break;
    }
    }
}

void cSennheiserMediaControlDevice::Announce(UWORD parameter)
{
    if (!HasSubscribers(parameter))
    {
        return;
    }
    // One inherited message is refilled for every parameter, which works only because
    // announcements do not run on two threads at once.
    FillValue(mReplyMessage, parameter);
    AddressToSubscribers(mReplyMessage, GetHandle());
    InformOtherObjects(mReplyMessage);
}

void cSennheiserMediaControlDevice::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                                    UWORD sourceMethod)
{
    // Commands carry no current value to send to a new link, so they go to the base class along
    // with the methods outside this slot's range.
    const bool command = sourceMethod == RequestState || sourceMethod == SetMuteRequest ||
                         sourceMethod == GainStepRequest;
    if (sourceMethod < PARAMETER_BASE || sourceMethod >= PARAMETER_BASE + kNumberOfParameters || command)
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    // Answers only the object that has just linked, under the method it asked for; existing
    // subscribers are not told again.
    cJVNetMessage message;
    FillValue(message, sourceMethod);
    SendTo(message, connectionId, handle, GetHandle(), destinationMethod);
}
