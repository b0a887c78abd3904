#include "StageBox/Core/MonitorMixer.h"

#include "AES-Standards/Convert.h"
#include "AES-Standards/GainConvert.h"
#include "Common/Qt/NonVolatileStorageManager.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/DCALevelsAndMutes.h"
#include "StageBox/Core/MonitorMixerDriver.h"
#include "StageBox/Core/VirtualSoundCheckIntermediate.h"

#include <cstring>

cMonitorMixer::cMonitorMixer(cMonitorMixerDriver* driver, cNonVolatileStorageManager& storage,
                             cDCALevelsAndMutes* dca)
    : cNetObject("Monitor Mixer", kNumberOfParameters), mDriver(driver), mDCA(dca)
{
    if (mDCA != nullptr)
    {
        mDCA->mMonitorMixer = this;
    }
    mStored = storage.AllocateBBSRAM(STORED_SIZE);
    if (mStored == nullptr)
    {
        DEBUG_ERR_TRACE("No storage for %s: its settings are not kept", GetName());
        mUnkeptStorage.reset(new UBYTE[STORED_SIZE]());
        mStored = mUnkeptStorage.get();
    }
    // The guard words may lie on any byte: the storage reads them bytewise.
    if (mUnkeptStorage ||
        !storage.AreSentinelsCorrect(reinterpret_cast<UWORD*>(mStored + STORED_BEGIN_GUARD), kBeginGuard,
                                     reinterpret_cast<UWORD*>(mStored + STORED_END_GUARD), kEndGuard, GetName()))
    {
        Reset();
        WriteWord(STORED_BEGIN_GUARD, kBeginGuard);
        WriteWord(STORED_END_GUARD, kEndGuard);
    }

    SetWedgeAndIEMGains();
    for (UBYTE paflBus = 0; paflBus < kNumberOfPAFLBuses; ++paflBus)
    {
        SetPFLTrim(paflBus);
    }
}

void cMonitorMixer::CreateChannelMapperAssignments()
{
    cAudioDriver::QueueLinkCommand(cVirtualSoundCheckIntermediate::kChannelMapperName,
                                   kChannelMapperTalkbackParameter, GetName(), TALKBACK_ACTIVE, false, true, false);
}

cMonitorMixer::~cMonitorMixer()
{
    if (mDCA != nullptr && mDCA->mMonitorMixer == this)
    {
        mDCA->mMonitorMixer = nullptr;
    }
    if (IsRegistered())
    {
        Unregister();
    }
}

UWORD cMonitorMixer::ReadWord(size_t item) const
{
    UWORD value = 0;
    memcpy(&value, mStored + item, sizeof(value));
    return value;
}

void cMonitorMixer::WriteWord(size_t item, UWORD value)
{
    memcpy(mStored + item, &value, sizeof(value));
}

SWORD cMonitorMixer::GetWedgeGain() const
{
    return SWORD(ReadWord(STORED_WEDGE_GAIN));
}

bool cMonitorMixer::GetWedgeMute() const
{
    return ReadFlag(STORED_WEDGE_MUTE);
}

SWORD cMonitorMixer::GetIEMGain() const
{
    return SWORD(ReadWord(STORED_IEM_GAIN));
}

bool cMonitorMixer::GetIEMMute() const
{
    return ReadFlag(STORED_IEM_MUTE);
}

SWORD cMonitorMixer::GetPFLTrim(UBYTE paflBus) const
{
    return paflBus < kNumberOfPAFLBuses ? SWORD(ReadWord(STORED_PFL_TRIM + 2 * paflBus)) : SWORD(0);
}

bool cMonitorMixer::GetDimPAFLOnTalkback() const
{
    return ReadFlag(STORED_DIM_PAFL_ON_TALKBACK);
}

void cMonitorMixer::Reset()
{
    WriteWord(STORED_WEDGE_GAIN, 0);
    WriteFlag(STORED_WEDGE_MUTE, false);
    WriteWord(STORED_IEM_GAIN, 0);
    WriteFlag(STORED_IEM_MUTE, false);
    for (UBYTE paflBus = 0; paflBus < kNumberOfPAFLBuses; ++paflBus)
    {
        WriteWord(STORED_PFL_TRIM + 2 * paflBus, 0);
    }
    WriteFlag(STORED_DIM_PAFL_ON_TALKBACK, false);
}

void cMonitorMixer::WriteOutput(UWORD method)
{
    if (method == WEDGE_GAIN || method == WEDGE_MUTE)
    {
        mDriver->SetWedgeGain(GetWedgeMute() ? kGainOff : GetWedgeGain());
    }
    else
    {
        mDriver->SetIEMGain(GetIEMMute() ? kGainOff : GetIEMGain());
    }
}

void cMonitorMixer::SetWedgeAndIEMGains()
{
    WriteOutput(WEDGE_GAIN);
    WriteOutput(IEM_GAIN);
}

void cMonitorMixer::SetPFLTrim(UBYTE paflBus)
{
    if (paflBus >= kNumberOfPAFLBuses)
    {
        return;
    }
    int trim = mDCA != nullptr && mDCA->IsPFLTrimActive(paflBus) ? GetPFLTrim(paflBus) : 0;
    if (GetDimPAFLOnTalkback() && mTalkbackActive)
    {
        trim -= kTalkbackDim;
    }
    // A dimmed trim near off must stay off, not wrap round to a loud gain.
    mDriver->SetPFLTrimAtten(paflBus, trim <= kGainOff ? kGainOff : SWORD(trim));
}

void cMonitorMixer::ControlOutput(UWORD muteMethod, bool mute)
{
    const size_t item = muteMethod == WEDGE_MUTE ? STORED_WEDGE_MUTE : STORED_IEM_MUTE;
    if (ReadFlag(item) == mute)
    {
        return;
    }
    WriteFlag(item, mute);
    WriteOutput(muteMethod);
    mMessage.SetLength(0);
    mMessage.AppendDataBufferUBYTE(BoolToUBYTE(mute));
    mMessage.mMethod = muteMethod;
    InformOtherObjects(mMessage);
}

void cMonitorMixer::ControlMonitorChannels(bool wedgeOn, bool iemOn)
{
    // Nobody asked: every subscriber is told.
    mMessage.mConnectionId = 0xFFFF;
    mMessage.mDestination = 0xFFFF;
    mMessage.mSource = 0xFFFF;
    if (wedgeOn)
    {
        ControlOutput(WEDGE_MUTE, false);
    }
    if (iemOn)
    {
        ControlOutput(IEM_MUTE, false);
    }
    if (wedgeOn != iemOn)
    {
        ControlOutput(wedgeOn ? IEM_MUTE : WEDGE_MUTE, true);
    }
}

bool cMonitorMixer::ReadGain(const cJVNetMessage& message, SWORD& gain) const
{
    if (!cAudioDriver::HasPayload(message, sizeof(UWORD), GetName()))
    {
        return false;
    }
    gain = UWORDToGain(message.GetDataBufferUWORD(0));
    return true;
}

bool cMonitorMixer::ReadFlagPayload(const cJVNetMessage& message, bool& value) const
{
    if (!cAudioDriver::HasPayload(message, sizeof(UBYTE), GetName()))
    {
        return false;
    }
    value = UBYTEToBool(message.GetDataBufferUBYTE(0));
    return true;
}

void cMonitorMixer::EntrypointMessage(cJVNetMessage& message)
{
    SWORD gain = 0;
    bool flag = false;
    switch (message.mMethod)
    {
    case WEDGE_GAIN:
    case IEM_GAIN:
        if (!ReadGain(message, gain))
        {
            return;
        }
        WriteWord(message.mMethod == WEDGE_GAIN ? STORED_WEDGE_GAIN : STORED_IEM_GAIN, UWORD(gain));
        // A muted output keeps its zero.
        if (!(message.mMethod == WEDGE_GAIN ? GetWedgeMute() : GetIEMMute()))
        {
            WriteOutput(message.mMethod);
        }
        break;
    case WEDGE_MUTE:
    case IEM_MUTE:
        if (!ReadFlagPayload(message, flag))
        {
            return;
        }
        WriteFlag(message.mMethod == WEDGE_MUTE ? STORED_WEDGE_MUTE : STORED_IEM_MUTE, flag);
        WriteOutput(message.mMethod);
        break;
    case PFL_TRIM:
    case PFL_TRIM + 1:
        if (!ReadGain(message, gain))
        {
            return;
        }
        WriteWord(STORED_PFL_TRIM + 2 * size_t(message.mMethod - PFL_TRIM), UWORD(gain));
        SetPFLTrim(UBYTE(message.mMethod - PFL_TRIM));
        break;
    case DIM_PAFL_ON_TALKBACK:
    case TALKBACK_ACTIVE:
        if (!ReadFlagPayload(message, flag))
        {
            return;
        }
        if (message.mMethod == DIM_PAFL_ON_TALKBACK)
        {
            WriteFlag(STORED_DIM_PAFL_ON_TALKBACK, flag);
        }
        else
        {
            mTalkbackActive = flag;
        }
        for (UBYTE paflBus = 0; paflBus < kNumberOfPAFLBuses; ++paflBus)
        {
            SetPFLTrim(paflBus);
        }
        break;
    default:
        cNetObject::EntrypointMessage(message);
        return;
    }
    InformOtherObjects(message);
}

void cMonitorMixer::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    mMessage.SetLength(0);
    switch (sourceMethod)
    {
    case WEDGE_GAIN:
        mMessage.AppendDataBufferUWORD(GainToUWORD(GetWedgeGain()));
        break;
    case WEDGE_MUTE:
        mMessage.AppendDataBufferUBYTE(BoolToUBYTE(GetWedgeMute()));
        break;
    case IEM_GAIN:
        mMessage.AppendDataBufferUWORD(GainToUWORD(GetIEMGain()));
        break;
    case IEM_MUTE:
        mMessage.AppendDataBufferUBYTE(BoolToUBYTE(GetIEMMute()));
        break;
    case PFL_TRIM:
    case PFL_TRIM + 1:
        mMessage.AppendDataBufferUWORD(GainToUWORD(GetPFLTrim(UBYTE(sourceMethod - PFL_TRIM))));
        break;
    case DIM_PAFL_ON_TALKBACK:
        mMessage.AppendDataBufferUBYTE(BoolToUBYTE(GetDimPAFLOnTalkback()));
        break;
    default:
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    mMessage.mConnectionId = connectionId;
    mMessage.mDestination = handle;
    mMessage.mSource = GetHandle();
    mMessage.mMethod = destinationMethod;
    SyscallSendMessage(mMessage);
}
