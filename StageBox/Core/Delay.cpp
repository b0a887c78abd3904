#include "StageBox/Core/Delay.h"

#include "AES-Standards/Convert.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/BlockMessage.h"
#include "StageBox/Core/DelayDriver.h"

cDelay::cDelay(const char* name, cDelayDriver* driver, cNonVolatileStorageManager& storage, bool forceDefaults)
    : cAudioObject(name, kNumberOfParameters, true), mDriver(driver)
{
    if (!mStored.Take(storage, SENTINEL_BEGINNING, SENTINEL_END, GetName()) || forceDefaults)
    {
        LoadDefaults();
        mStored.WriteGuards();
    }
    // Whatever is stored is written on the second tick.
    mDelayChanged = true;
    mApplyState = APPLY_PENDING;
    mMuteCountdown = kMuteTicks;
}

cDelay::~cDelay()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

// ---------------------------------------------------------------- changes

void cDelay::Pend()
{
    mApplyState = APPLY_PENDING;
    mMuteCountdown = kMuteTicks;
}

void cDelay::RecordLength(UWORD samples)
{
    mStoreTracking.MarkChanged();
    if (samples == GetLength())
    {
        return;
    }
    mStored.Get<STORED_LENGTH>().Write(samples);
    Pend();
    mDelayChanged = true;
}

void cDelay::RecordBypass(bool bypassed)
{
    mStoreTracking.MarkChanged();
    if (bypassed == IsBypassed())
    {
        return;
    }
    mStored.Get<STORED_BYPASS>() = BoolToUBYTE(bypassed);
    Pend();
    mBypassChanged = true;
}

void cDelay::InformLength()
{
    cJVNetMessage inform = nBlockMessage::Inform(GetHandle(), kLengthParameter);
    inform.AppendDataBufferUWORD(GetLength());
    InformOtherObjects(inform);
}

void cDelay::InformBypass()
{
    cJVNetMessage inform = nBlockMessage::Inform(GetHandle(), kBypassParameter);
    inform.AppendDataBufferUBYTE(BoolToUBYTE(IsBypassed()));
    InformOtherObjects(inform);
}

void cDelay::SetDelay(UWORD samples)
{
    RecordLength(samples);
}

void cDelay::SetBypass(bool bypassed)
{
    RecordBypass(bypassed);
}

void cDelay::SetDelayAndInformOthers(UWORD samples)
{
    RecordLength(samples);
    InformLength();
}

void cDelay::SetBypassAndInformOthers(bool bypassed)
{
    RecordBypass(bypassed);
    InformBypass();
}

void cDelay::LoadDefaults()
{
    mStoreTracking.MarkChanged();
    RecordBypass(false);
    InformBypass();
    RecordLength(0);
    InformLength();
}

void cDelay::ActionTick()
{
    if (!mDelayChanged && !mBypassChanged)
    {
        return;
    }
    if (mApplyState == APPLY_NOW)
    {
        mDelayChanged = false;
        mBypassChanged = false;
        mApplyState = APPLY_IDLE;
        if (mDriver != nullptr)
        {
            mDriver->SetDelay(IsBypassed() ? 0 : GetLength());
            mDriver->UnMuteDelay();
        }
        return;
    }
    if (mApplyState != APPLY_PENDING)
    {
        return;
    }
    if (mMuteOnChange)
    {
        if (mMuteCountdown == kMuteTicks && mDriver != nullptr)
        {
            mDriver->MuteDelay(kChangeMuteGain);
        }
        if (mMuteCountdown > 0)
        {
            --mMuteCountdown;
        }
        if (mMuteCountdown != 0)
        {
            return;
        }
    }
    mApplyState = APPLY_NOW;
}

// ---------------------------------------------------------------- messages

void cDelay::EntrypointMessage(cJVNetMessage& message)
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
    case kLengthParameter:
    case kBypassParameter:
    case kMuteOnChangeParameter:
        SetValue(message);
        break;
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}

void cDelay::SetValue(const cJVNetMessage& message)
{
    const bool word = message.mMethod == kLengthParameter;
    if (!cAudioDriver::HasPayload(message, word ? 2 : 1, GetName()))
    {
        return;
    }
    if (word)
    {
        RecordLength(message.GetDataBufferUWORD(0));
    }
    else if (message.mMethod == kBypassParameter)
    {
        RecordBypass(UBYTEToBool(message.GetDataBufferUBYTE(0)));
    }
    else
    {
        mMuteOnChange = UBYTEToBool(message.GetDataBufferUBYTE(0));
    }
    // Told on even when nothing changed: every subscriber ends up with the sender's value.
    InformOtherObjects(message);
}

void cDelay::AppendStatus(cJVNetMessage& reply) const
{
    reply.AppendDataBufferUBYTE(DELAY_VERSION_1);
    reply.AppendDataBufferUWORD(GetLength());
    reply.AppendDataBufferUBYTE(BoolToUBYTE(IsBypassed()));
}

void cDelay::SetStatus(const cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return;
    }
    if (message.GetDataBufferUBYTE(0) > DELAY_VERSION_1)
    {
        DEBUG_ERR_TRACE("Invalid version number");
        return;
    }
    if (!cAudioDriver::HasPayload(message, kStatusLength, GetName()))
    {
        return;
    }
    RecordLength(message.GetDataBufferUWORD(1));
    InformLength();
    RecordBypass(UBYTEToBool(message.GetDataBufferUBYTE(3)));
    InformBypass();
    mStoreTracking.MarkChanged();
}

void cDelay::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    cJVNetMessage answer = nBlockMessage::Addressed(connectionId, handle, GetHandle(), destinationMethod);
    switch (sourceMethod)
    {
    case kLengthParameter:
        answer.AppendDataBufferUWORD(GetLength());
        break;
    case kBypassParameter:
        answer.AppendDataBufferUBYTE(BoolToUBYTE(IsBypassed()));
        break;
    case kMuteOnChangeParameter:
        answer.AppendDataBufferUBYTE(BoolToUBYTE(mMuteOnChange));
        break;
    default:
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    SyscallSendMessage(answer);
}
