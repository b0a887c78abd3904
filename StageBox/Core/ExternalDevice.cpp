#include "StageBox/Core/ExternalDevice.h"

#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/DeviceRegistryMessages.h"
#include "StageBox/Core/ExternalDeviceManager.h"

#include <cstring>

const cExternalDevice::sReadingFormat cExternalDevice::kReadings[NUMBER_OF_READINGS] = {
    {BatteryBars, 1, false, 255},       {RFLevel, 2, true, -120},     {RMSAudioLevel, 4, true, -90},
    {PeakAudioLevel, 4, true, -90},     {Gain, 1, true, -18},         {Mute, 1, false, 0},
    {Clip, 1, false, 0},                {Freq, 4, false, 0xFFFFFFFFll}, {BatteryType, 1, false, 255},
    {BatteryMins, 2, false, 65535},     {PowerSource, 1, false, 255},
};

using namespace nDeviceRegistryMessages;

namespace
{
// The order of the full re-announcement: identity, then per channel.
constexpr UWORD kIdentityOrder[] = {
    cExternalDevice::NodeName,     cExternalDevice::DeviceCategory, cExternalDevice::Locate,
    cExternalDevice::Connected,    cExternalDevice::ChannelCount,   cExternalDevice::QuadversityMode,
    cExternalDevice::ModelName,    cExternalDevice::DeviceName,
};
constexpr UWORD kChannelOrder[] = {
    cExternalDevice::ChannelValidity, cExternalDevice::ChannelName,   cExternalDevice::AudioSource,
    cExternalDevice::BatteryBars,     cExternalDevice::BatteryType,   cExternalDevice::BatteryMins,
    cExternalDevice::PowerSource,     cExternalDevice::RFLevel,       cExternalDevice::RMSAudioLevel,
    cExternalDevice::PeakAudioLevel,  cExternalDevice::Gain,          cExternalDevice::Mute,
    cExternalDevice::Clip,            cExternalDevice::Freq,
};
static_assert(sizeof(kIdentityOrder) / sizeof(UWORD) + 4 * sizeof(kChannelOrder) / sizeof(UWORD) == 64,
              "64 values re-announced");

long long DecodeWidth(const cJVNetMessage& message, UBYTE width, bool isSigned)
{
    switch (width)
    {
    case 1:
        return isSigned ? (long long)message.GetDataBufferSBYTE(0) : (long long)message.GetDataBufferUBYTE(0);
    case 2:
        return isSigned ? (long long)message.GetDataBufferSWORD(0) : (long long)message.GetDataBufferUWORD(0);
    default:
        return isSigned ? (long long)message.GetDataBufferSLONG(0) : (long long)message.GetDataBufferULONG(0);
    }
}

void EncodeWidth(cJVNetMessage& message, UBYTE width, long long value)
{
    message.SetLength(width);
    switch (width)
    {
    case 1:
        message.SetDataBufferUBYTE(UBYTE(value), 0);
        break;
    case 2:
        message.SetDataBufferUWORD(UWORD(value), 0);
        break;
    default:
        message.SetDataBufferULONG(ULONG(value), 0);
        break;
    }
}
} // namespace

cExternalDevice::cExternalDevice(cExternalDeviceManager* manager, const char* name,
                                 cNonVolatileStorageManager& storage)
    : cNetObject(name, kNumberOfParameters, true, false), mManager(manager)
{
    if (!mStored.Take(storage, SENTINEL_BEGINNING, SENTINEL_END, GetName()))
    {
        ResetAll();
        mStored.WriteGuards();
        return;
    }
    // Stored texts come from a file: each is cut at its field's end whatever the bytes hold.
    mStored.Get<kNodeNamePiece>()[kNodeNameLength] = '\0';
    mStored.Get<kDeviceNamePiece>()[kLongNameLength] = '\0';
    for (int channel = 0; channel < kChannels; ++channel)
    {
        ChannelNameField(channel)[kNodeNameLength] = '\0';
    }
    ResetVolatile();
    DetermineChannelValidity();
}

cExternalDevice::~cExternalDevice()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

char* cExternalDevice::ChannelNameField(int channel)
{
    switch (channel)
    {
    case 0:
        return mStored.Get<kChannel0NamePiece>().data();
    case 1:
        return mStored.Get<kChannel0NamePiece + 2>().data();
    case 2:
        return mStored.Get<kChannel0NamePiece + 4>().data();
    default:
        return mStored.Get<kChannel0NamePiece + 6>().data();
    }
}

const char* cExternalDevice::GetChannelName(int channel) const
{
    return const_cast<cExternalDevice*>(this)->ChannelNameField(channel);
}

cExternalDevice::sStoredSource& cExternalDevice::StoredSource(int channel)
{
    switch (channel)
    {
    case 0:
        return mStored.Get<kChannel0SourcePiece>();
    case 1:
        return mStored.Get<kChannel0SourcePiece + 2>();
    case 2:
        return mStored.Get<kChannel0SourcePiece + 4>();
    default:
        return mStored.Get<kChannel0SourcePiece + 6>();
    }
}

const cExternalDevice::sStoredSource& cExternalDevice::StoredSource(int channel) const
{
    return const_cast<cExternalDevice*>(this)->StoredSource(channel);
}

sAudioSource cExternalDevice::GetAudioSource(int channel) const
{
    const sStoredSource& stored = StoredSource(channel);
    return MakeAudioSource(UBYTE(stored.mType), stored.mNumber);
}

void cExternalDevice::SetStoredSource(int channel, const sAudioSource& source)
{
    sStoredSource& stored = StoredSource(channel);
    stored.mType = source.mSourceType;
    stored.mNumber = source.mSourceNumber;
    stored.mReserved = 0;
}

bool cExternalDevice::IsNodeNameSetWithAssignments() const
{
    if (GetNodeName()[0] == '\0')
    {
        return false;
    }
    for (int channel = 0; channel < kChannels; ++channel)
    {
        if (StoredSource(channel).mType != SOURCE_MUTED_CHANNEL)
        {
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------- messages

bool cExternalDevice::PayloadFits(const cJVNetMessage& message, UWORD width) const
{
    return nDeviceRegistryMessages::PayloadFits(message, width, GetName());
}

void cExternalDevice::EntrypointMessage(cJVNetMessage& message)
{
    const UWORD method = message.mMethod;
    if (method < PARAMETER_BASE || method >= PARAMETER_BASE + kNumberOfParameters || method == ChannelValidity ||
        (method > ChannelValidity && method < ChannelName))
    {
        cNetObject::EntrypointMessage(message);
        return;
    }
    if (method >= BatteryBars)
    {
        for (int reading = 0; reading < NUMBER_OF_READINGS; ++reading)
        {
            const UWORD first = kReadings[reading].mFirstParameter;
            if (method >= first && method < first + kChannels)
            {
                HandleReading(message, eReading(reading), method - first);
                return;
            }
        }
        // The two requests.
        const bool gain = method < SetMuteRequest;
        const int channel = method - (gain ? SetGainRequest : SetMuteRequest);
        if (PayloadFits(message, 1) && mManager != nullptr)
        {
            if (gain)
            {
                mManager->RequestDeviceSetGain(GetNodeName(), UBYTE(channel), message.GetDataBufferSBYTE(0));
            }
            else
            {
                mManager->RequestDeviceSetMute(GetNodeName(), UBYTE(channel), message.GetDataBufferUBYTE(0));
            }
        }
        return;
    }
    if (method >= ChannelName)
    {
        HandleNameText(message, ChannelNameField(method - ChannelName), kNodeNameLength);
        return;
    }
    if (method >= AudioSource)
    {
        if (PayloadFits(message, sAudioSource::kWireLength))
        {
            SetStoredSource(method - AudioSource,
                            MakeAudioSource(message.GetDataBufferUBYTE(0), message.GetDataBufferUWORD(1)));
            InformOtherObjects(message);
        }
        return;
    }
    switch (method)
    {
    case NodeName:
        HandleNodeName(message);
        break;
    case DeviceCategory:
        HandleDeviceCategory(message);
        break;
    case Connected:
        if (PayloadFits(message, 1))
        {
            const bool connected = UBYTEToBool(message.GetDataBufferUBYTE(0));
            if (connected != mConnected)
            {
                mConnected = connected;
                InformOtherObjects(message);
            }
        }
        break;
    case Locate:
        if (PayloadFits(message, 1))
        {
            SetLocateOn(UBYTEToBool(message.GetDataBufferUBYTE(0)));
        }
        break;
    case ModelName:
        HandleNameText(message, mModelName.data(), kLongNameLength);
        break;
    case DeviceName:
        HandleNameText(message, mStored.Get<kDeviceNamePiece>().data(), kLongNameLength);
        break;
    default: // ChannelCount, QuadversityMode
        if (PayloadFits(message, 1))
        {
            (method == ChannelCount ? mStored.Get<kChannelCountPiece>() : mStored.Get<kQuadversityPiece>()) =
                message.GetDataBufferUBYTE(0);
            InformOtherObjects(message);
            DetermineChannelValidity();
        }
        break;
    }
}

void cExternalDevice::HandleNodeName(const cJVNetMessage& message)
{
    if (!PayloadFits(message, 0))
    {
        return;
    }
    const char* name = reinterpret_cast<const char*>(message.GetDataBuffer());
    if (name[0] == '\0')
    {
        ResetAll();
        ResetAllInformOtherObjects();
        return;
    }
    CopyText(mStored.Get<kNodeNamePiece>().data(), kNodeNameLength, name);
    InformOtherObjects(message);
}

void cExternalDevice::HandleNameText(cJVNetMessage& message, char* field, size_t length)
{
    if (PayloadFits(message, 0))
    {
        CopyText(field, length, reinterpret_cast<const char*>(message.GetDataBuffer()));
        InformOtherObjects(message);
    }
}

void cExternalDevice::HandleDeviceCategory(cJVNetMessage& message)
{
    if (!PayloadFits(message, 1))
    {
        return;
    }
    const UBYTE category = message.GetDataBufferUBYTE(0);
    if (SLONG(category) == mStored.Get<kCategoryPiece>())
    {
        return;
    }
    mStored.Get<kCategoryPiece>() = category;
    InformOtherObjects(message);
    if (category <= DEV_CATEGORY_PSM1000)
    {
        ForceChannelCount(category == DEV_CATEGORY_NONE ? 0 : 2);
    }
    DetermineChannelValidity();
}

void cExternalDevice::ForceChannelCount(UBYTE count)
{
    mStored.Get<kChannelCountPiece>() = count;
    Announce(ChannelCount);
}

void cExternalDevice::HandleReading(cJVNetMessage& message, eReading reading, int channel)
{
    const sReadingFormat& format = kReadings[reading];
    if (reading == READING_CLIP)
    {
        DEBUG_ERR_TRACE("Not allowed to set R/O property: %d", int(message.mMethod));
        return;
    }
    if (!PayloadFits(message, format.mWidth))
    {
        return;
    }
    const long long value = DecodeWidth(message, format.mWidth, format.mSigned);
    mReadings[reading][channel] = value;
    if (reading == READING_PEAK_AUDIO_LEVEL)
    {
        const long long clip = value >= 0 ? 1 : 0;
        if (clip != mReadings[READING_CLIP][channel])
        {
            mReadings[READING_CLIP][channel] = clip;
            Announce(UWORD(Clip + channel));
        }
    }
    InformOtherObjects(message);
}

// ---------------------------------------------------------------- validity, locate, reset

void cExternalDevice::DetermineChannelValidity()
{
    const SLONG category = mStored.Get<kCategoryPiece>();
    int usable = GetChannelCount();
    if (category == DEV_CATEGORY_AD && GetQuadversityMode() == 1)
    {
        usable = 2;
    }
    else if (category == DEV_CATEGORY_AXT || category == DEV_CATEGORY_PSM1000)
    {
        usable = 2;
    }
    else if (category == DEV_CATEGORY_NONE)
    {
        usable = 0;
    }
    for (int channel = 0; channel < kChannels; ++channel)
    {
        const bool valid = channel < usable;
        if (valid != mChannelValidity[channel])
        {
            mChannelValidity[channel] = valid;
            Announce(UWORD(ChannelValidity + channel));
        }
    }
}

void cExternalDevice::SetLocateOn(bool on)
{
    if (!on || mLocate)
    {
        return;
    }
    mLocate = true;
    if (mManager != nullptr)
    {
        mManager->RequestDeviceLocate(GetNodeName(), true);
    }
    mLocateCountdown = kLocateTicks;
    Announce(Locate);
}

void cExternalDevice::ActionTick()
{
    if (!mLocate)
    {
        return;
    }
    if (mLocateCountdown > 0)
    {
        --mLocateCountdown;
        return;
    }
    mLocate = false;
    Announce(Locate);
}

void cExternalDevice::ResetVolatile()
{
    mModelName.fill('\0');
    mConnected = false;
    mLocate = false;
    mLocateCountdown = 0;
    for (int reading = 0; reading < NUMBER_OF_READINGS; ++reading)
    {
        mReadings[reading].fill(kReadings[reading].mResetValue);
    }
}

void cExternalDevice::ResetAll()
{
    mStored.Get<kNodeNamePiece>().fill('\0');
    mStored.Get<kDeviceNamePiece>().fill('\0');
    mStored.Get<kCategoryPiece>() = DEV_CATEGORY_NONE;
    mStored.Get<kChannelCountPiece>() = 0;
    mStored.Get<kQuadversityPiece>() = 0;
    for (int channel = 0; channel < kChannels; ++channel)
    {
        memset(ChannelNameField(channel), 0, kNodeNameLength + 1);
        SetStoredSource(channel, MakeAudioSource(SOURCE_MUTED_CHANNEL, 0));
    }
    DetermineChannelValidity();
    ResetVolatile();
}

void cExternalDevice::ResetAllInformOtherObjects()
{
    for (UWORD parameter : kIdentityOrder)
    {
        Announce(parameter);
    }
    for (int channel = 0; channel < kChannels; ++channel)
    {
        for (UWORD parameter : kChannelOrder)
        {
            Announce(UWORD(parameter + channel));
        }
    }
}

// ---------------------------------------------------------------- values out

void cExternalDevice::FillValue(cJVNetMessage& message, UWORD parameter) const
{
    message.mMethod = parameter;
    if (parameter >= BatteryBars)
    {
        for (int reading = 0; reading < NUMBER_OF_READINGS; ++reading)
        {
            const UWORD first = kReadings[reading].mFirstParameter;
            if (parameter >= first && parameter < first + kChannels)
            {
                EncodeWidth(message, kReadings[reading].mWidth, mReadings[reading][parameter - first]);
                return;
            }
        }
    }
    else if (parameter >= ChannelName)
    {
        FillText(message, GetChannelName(parameter - ChannelName));
    }
    else if (parameter >= ChannelValidity)
    {
        EncodeWidth(message, 1, BoolToUBYTE(mChannelValidity[parameter - ChannelValidity]));
    }
    else if (parameter >= AudioSource)
    {
        const sAudioSource source = GetAudioSource(parameter - AudioSource);
        message.SetLength(sAudioSource::kWireLength);
        message.SetDataBufferUBYTE(source.mSourceType, 0);
        message.SetDataBufferUWORD(source.mSourceNumber, 1);
    }
    else
    {
        switch (parameter)
        {
        case NodeName:
            FillText(message, GetNodeName());
            break;
        case DeviceCategory:
            EncodeWidth(message, 1, UBYTE(mStored.Get<kCategoryPiece>()));
            break;
        case Connected:
            EncodeWidth(message, 1, BoolToUBYTE(mConnected));
            break;
        case Locate:
            EncodeWidth(message, 1, BoolToUBYTE(mLocate));
            break;
        case ModelName:
            FillText(message, GetModelName());
            break;
        case DeviceName:
            FillText(message, GetDeviceName());
            break;
        case ChannelCount:
            EncodeWidth(message, 1, GetChannelCount());
            break;
        default:
            EncodeWidth(message, 1, GetQuadversityMode());
            break;
        }
    }
}

void cExternalDevice::Announce(UWORD parameter)
{
    if (!HasSubscribers(parameter))
    {
        return;
    }
    FillValue(mReplyMessage, parameter);
    AddressToSubscribers(mReplyMessage, GetHandle());
    InformOtherObjects(mReplyMessage);
}

void cExternalDevice::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                      UWORD sourceMethod)
{
    const bool request = sourceMethod >= SetGainRequest && sourceMethod < BatteryType;
    if (sourceMethod < PARAMETER_BASE || sourceMethod >= PARAMETER_BASE + kNumberOfParameters || request)
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    cJVNetMessage message;
    FillValue(message, sourceMethod);
    SendTo(message, connectionId, handle, GetHandle(), destinationMethod);
}
