#include "StageBox/Core/DigitalAttenuator.h"

#include "AES-Standards/Convert.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/BlockMessage.h"
#include "StageBox/Core/DigitalAttenuatorDriver.h"

#include <algorithm>

namespace
{
// The running gain stays a gain: beyond these it would wrap round to the other end.
constexpr int kRunningGainMinimum = -32767;
constexpr int kRunningGainMaximum = 32767;
} // namespace

cDigitalAttenuator::cDigitalAttenuator(const char* name, cDigitalAttenuatorDriver* driver,
                                       cNonVolatileStorageManager& storage, bool forceDefaults)
    : cAudioObject(name, kNumberOfParameters, false), mDriver(driver)
{
    if (!mStored.Take(storage, SENTINEL_BEGINNING, SENTINEL_END, GetName()) || forceDefaults)
    {
        mStored.Get<STORED_GAIN_TRACKING>() = 0;
        LoadDefaults();
        mStored.WriteGuards();
    }
    else
    {
        WriteCoefficient();
    }
    mRunningGain = GetGain();
    mRecallFilter = false;
    mStoreTracking = cCurrentStoreTracking(false);
}

cDigitalAttenuator::~cDigitalAttenuator()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

// ---------------------------------------------------------------- coefficient

ULONG cDigitalAttenuator::CoefficientOfSettings() const
{
    if (IsMuted() || mDriver == nullptr)
    {
        return 0;
    }
    return mDriver->CoefficientOf(GetGain(), IsInverted());
}

void cDigitalAttenuator::WriteCoefficient() const
{
    if (mDriver != nullptr)
    {
        mDriver->WriteWord(CoefficientOfSettings());
    }
}

void cDigitalAttenuator::Refresh()
{
    WriteCoefficient();
}

// ---------------------------------------------------------------- informs

void cDigitalAttenuator::InformByte(UWORD method, bool value)
{
    cJVNetMessage inform = nBlockMessage::Inform(GetHandle(), method);
    inform.AppendDataBufferUBYTE(BoolToUBYTE(value));
    InformOtherObjects(inform);
}

void cDigitalAttenuator::InformGain()
{
    cJVNetMessage inform = nBlockMessage::Inform(GetHandle(), kGainParameter);
    inform.AppendDataBufferUWORD(GainToUWORD(GetGain()));
    InformOtherObjects(inform);
}

void cDigitalAttenuator::InformObjectsOfNewSettings()
{
    InformGain();
    InformByte(kPolarityParameter, IsInverted());
    InformByte(kMuteParameter, IsMuted());
    InformByte(kGainTrackingParameter, IsGainTracking());
}

void cDigitalAttenuator::LoadDefaults()
{
    StoreGain(0);
    mRunningGain = 0;
    mStored.Get<STORED_POLARITY>() = 0;
    mStored.Get<STORED_MUTE>() = 0;
    WriteCoefficient();
    InformObjectsOfNewSettings();
}

void cDigitalAttenuator::Reset()
{
    mStored.Get<STORED_GAIN_TRACKING>() = 0;
    LoadDefaults();
}

// ---------------------------------------------------------------- messages

void cDigitalAttenuator::EntrypointMessage(cJVNetMessage& message)
{
    if (mStoreTracking.AnswerSceneMethod(message, GetHandle(), GetName(),
                                  cCurrentStoreTracking::SceneCalls([this](const cJVNetMessage& m) { SetStatus(m); },
                                                                    [this](cJVNetMessage& r) { AppendStatus(r); },
                                                                    [this] { LoadDefaults(); }, mRecallFilter)))
    {
        return;
    }
    switch (message.mMethod)
    {
    case kPreAmpCompensationDeltaMethod:
        NewPreAmpCompensationDelta(message);
        break;
    case kGainParameter:
        SetAttenuation(message);
        break;
    case kPolarityParameter:
    case kMuteParameter:
    case kGainTrackingParameter:
        SetSwitch(message);
        break;
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}

void cDigitalAttenuator::SetAttenuation(const cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, 2, GetName()))
    {
        return;
    }
    StoreGain(UWORDToGain(message.GetDataBufferUWORD(0)));
    mRunningGain = GetGain();
    mStoreTracking.MarkChanged();
    if (!IsMuted())
    {
        WriteCoefficient();
    }
    InformOtherObjects(message);
}

void cDigitalAttenuator::SetSwitch(const cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return;
    }
    const UBYTE on = BoolToUBYTE(message.GetDataBufferUBYTE(0) != 0);
    switch (message.mMethod)
    {
    case kPolarityParameter:
        mStored.Get<STORED_POLARITY>() = on;
        mStoreTracking.MarkChanged();
        if (!IsMuted())
        {
            WriteCoefficient();
        }
        break;
    case kMuteParameter:
        mStored.Get<STORED_MUTE>() = on;
        mStoreTracking.MarkChanged();
        WriteCoefficient();
        break;
    default:
        mStored.Get<STORED_GAIN_TRACKING>() = on;
        break;
    }
    InformOtherObjects(message);
}

void cDigitalAttenuator::NewPreAmpCompensationDelta(const cJVNetMessage& message)
{
    if (!IsGainTracking())
    {
        return;
    }
    if (!cAudioDriver::HasPayload(message, 2, GetName()))
    {
        return;
    }
    mStoreTracking.MarkChanged();
    const int delta = SWORD(message.GetDataBufferUWORD(0));
    mRunningGain = SWORD(std::clamp(int(mRunningGain) + delta, kRunningGainMinimum, kRunningGainMaximum));
    StoreGain(SWORD(std::clamp<int>(mRunningGain, -kTrackingLimit, kTrackingLimit)));
    InformGain();
    if (!IsMuted())
    {
        WriteCoefficient();
    }
}

// ---------------------------------------------------------------- status

void cDigitalAttenuator::AppendStatus(cJVNetMessage& reply) const
{
    reply.AppendDataBufferUBYTE(DATT_VERSION_1);
    reply.AppendDataBufferUWORD(UWORD(GetGain()));
    reply.AppendDataBufferUBYTE(BoolToUBYTE(IsInverted()));
    reply.AppendDataBufferUBYTE(BoolToUBYTE(IsMuted()));
    // Two reserved bytes.
    reply.AppendDataBufferUBYTE(0);
    reply.AppendDataBufferUBYTE(0);
}

void cDigitalAttenuator::SetStatus(const cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return;
    }
    if (message.GetDataBufferUBYTE(0) != DATT_VERSION_1)
    {
        DEBUG_ERR_TRACE("Mismatched version numbers");
        return;
    }
    if (!cAudioDriver::HasPayload(message, kStatusLength, GetName()))
    {
        return;
    }
    const SWORD gain = SWORD(message.GetDataBufferUWORD(1));
    const bool inverted = message.GetDataBufferUBYTE(3) != 0;
    const bool muted = message.GetDataBufferUBYTE(4) != 0;
    if (gain != GetGain() || inverted != IsInverted() || muted != IsMuted())
    {
        StoreGain(gain);
        mStored.Get<STORED_POLARITY>() = BoolToUBYTE(inverted);
        mStored.Get<STORED_MUTE>() = BoolToUBYTE(muted);
        mRunningGain = gain;
        WriteCoefficient();
        InformObjectsOfNewSettings();
    }
    mStoreTracking.MarkChanged();
}

void cDigitalAttenuator::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                         UWORD sourceMethod)
{
    cJVNetMessage answer = nBlockMessage::Addressed(connectionId, handle, GetHandle(), destinationMethod);
    switch (sourceMethod)
    {
    case kGainParameter:
        answer.AppendDataBufferUWORD(GainToUWORD(GetGain()));
        break;
    case kPolarityParameter:
        answer.AppendDataBufferUBYTE(BoolToUBYTE(IsInverted()));
        break;
    case kMuteParameter:
        answer.AppendDataBufferUBYTE(BoolToUBYTE(IsMuted()));
        break;
    case kGainTrackingParameter:
        answer.AppendDataBufferUBYTE(BoolToUBYTE(IsGainTracking()));
        break;
    default:
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    SyscallSendMessage(answer);
}
