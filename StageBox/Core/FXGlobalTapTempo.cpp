/*
 * Keeps a global time and a switch in guarded storage, answers messages that read, set or recall
 * them, and passes changes on to subscribers and the time to the monitor processor.
 * EntrypointMessage picks the handler. A new value must be stored before anything else is told,
 * because the meter word, the replies and the built broadcasts all read it back from storage. Two
 * flags record whether changes are being tracked and whether a set has arrived since tracking was
 * last switched.
 */
#include "StageBox/Core/FXGlobalTapTempo.h"

#include "JVFXSystem/CPPHostCode/Common/FXProgramDefine.h"
#include "JVFXSystem/CPPHostCode/Manager/FXTapUtility.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/FPGAMonitorProc.h"
#include "StageBox/Core/USBDriverFDSP.h"

namespace
{
constexpr UWORD kEveryone = 0xFFFF;
}

cFXGlobalTapTempo::cFXGlobalTapTempo(cFPGAMonitorProc* monitorProcessor, const char* name,
                                     cNonVolatileStorageManager& storage)
    : cNetObject(name, kNumberOfParameters, false, false), mMonitorProcessor(monitorProcessor)
{
    // When Take fails, the block gets 500 ms and the switch off, with the guards written after
    // both values.
    if (!mStored.Take(storage, SENTINEL_BEGINNING, SENTINEL_END, GetName()))
    {
        mStored.Get<STORED_MS>().Write(kDefaultGlobalMs);
        mStored.Get<STORED_SWITCH>() = 0;
        mStored.WriteGuards();
    }
    // Runs for a kept time as well as for the default, so the meter starts from what storage
    // holds.
    SetMeterCoeff();
}

cFXGlobalTapTempo::~cFXGlobalTapTempo()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cFXGlobalTapTempo::SetMeterCoeff()
{
    // Without a processor or its driver the time is still stored and announced; only the meter
    // word is skipped.
    if (mMonitorProcessor == nullptr || mMonitorProcessor->GetDriver() == nullptr)
    {
        return;
    }
    // 500 ms becomes 500 * 0x3000 = 0x5DC000. Even 65535, the largest UWORD, gives 805,294,080,
    // which fits in 32 bits.
    const ULONG word = ULONG(GetGlobalMs()) * kMsToMeterWord;
    mMonitorProcessor->GetDriver()->SetDSPCommand(mMonitorProcessor->GetProcessorIdentity(), kDSPCommandAddress,
                                                  &word, 1);
}

void cFXGlobalTapTempo::EntrypointMessage(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case M_ALL_GET_CURRENT_STORE:
        ReplyStatus(message, true, true);
        return;
    // Only this form heeds the recall filter, and a filtered recall is dropped without a reply.
    // M_ALL_SET_CURRENT_STORE applies the status whatever the filter says.
    case M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED:
        if (!mRecallFilter)
        {
            SetStatus(message);
        }
        return;
    case M_ALL_SET_CURRENT_STORE:
        SetStatus(message);
        return;
    case M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE:
    {
        // A failure reply with no data means that nothing was set since tracking was last
        // switched. With tracking off the full status is always sent.
        const bool unchanged = mTrackingChanges && !mChangedSinceTracking;
        ReplyStatus(message, !unchanged, !unchanged);
        return;
    }
    case M_CURRENT_STORE_TRACKING_CHANGES:
        if (cAudioDriver::HasPayload(message, 1, GetName()))
        {
            mTrackingChanges = message.GetDataBufferUBYTE(0) != 0;
            // Cleared whether tracking is being turned on or off, so each such message begins a
            // fresh period.
            mChangedSinceTracking = false;
        }
        return;
    case P_GLOBAL_MS:
        SetGlobalMs(message);
        return;
    case P_SWITCH:
        SetSwitch(message);
        return;
    default:
        cNetObject::EntrypointMessage(message);
        return;
    }
}

void cFXGlobalTapTempo::ReplyStatus(const cJVNetMessage& request, bool ok, bool withStatus)
{
    cJVNetMessage reply;
    reply.mConnectionId = request.mConnectionId;
    reply.mDestination = request.mSource;
    reply.mSource = GetHandle();
    reply.mMethod = ok ? M_REPLY_OK : M_REPLY_FAIL;
    if (withStatus)
    {
        // Two bytes of time, then one of switch, making kStatusLength. SetStatus reads them at
        // offsets 0 and 2, so the two must change together.
        reply.AppendDataBufferUWORD(GetGlobalMs());
        reply.AppendDataBufferUBYTE(BoolToUBYTE(GetSwitch()));
    }
    SyscallSendMessage(reply);
}

void cFXGlobalTapTempo::SetGlobalMs(cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, 2, GetName()))
    {
        return;
    }
    const UWORD received = message.GetDataBufferUWORD(0);
    const UWORD ms =
        cFXProgramDefine::RangeLimitValue(received, cFXTapUtility::GetGlobalMsMin(), cFXTapUtility::GetGlobalMsMax());
    // Set before the comparison, so sending the time already stored still counts as a change for
    // tracking.
    mChangedSinceTracking = true;
    if (ms == GetGlobalMs())
    {
        return;
    }
    // An in-range time is passed on in the sender's own message. A limited one, such as 3000 cut
    // to 2700, needs a new message, since the original still carries 3000.
    if (ms != received)
    {
        // The sender is told the stored time too.
        StoreAndInform(ms);
        return;
    }
    mStored.Get<STORED_MS>().Write(ms);
    // Has to follow the write, as it takes the time from storage.
    SetMeterCoeff();
    InformOtherObjects(message);
}

void cFXGlobalTapTempo::SetGlobalMsFromBPM(UWORD bpm)
{
    // Limiting the tempo before the conversion keeps a zero away from it.
    const UWORD limited =
        cFXProgramDefine::RangeLimitValue(bpm, cFXTapUtility::GetGlobalBPMMin(), cFXTapUtility::GetGlobalBPMMax());
    // 120 beats per minute gives a quarter note of 500 ms.
    const UWORD ms = UWORD(cFXTapUtility::BPMToMs(limited, cFXTapUtility::NOTE_QUARTER));
    mChangedSinceTracking = true;
    if (ms != GetGlobalMs())
    {
        StoreAndInform(ms);
    }
}

void cFXGlobalTapTempo::SetGlobalBPMFromMIDI(UWORD)
{
}

void cFXGlobalTapTempo::SetSwitch(const cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return;
    }
    mChangedSinceTracking = true;
    // Passing through bool reduces the received byte to one of two stored values.
    mStored.Get<STORED_SWITCH>() = BoolToUBYTE(UBYTEToBool(message.GetDataBufferUBYTE(0)));
    InformOtherObjects(message);
}

void cFXGlobalTapTempo::SetStatus(const cJVNetMessage& message)
{
    // One length check covers both fields, so a short message changes neither of them.
    if (!cAudioDriver::HasPayload(message, kStatusLength, GetName()))
    {
        return;
    }
    // A recalled time is taken as it was stored.
    mStored.Get<STORED_MS>().Write(message.GetDataBufferUWORD(0));
    mStored.Get<STORED_SWITCH>() = BoolToUBYTE(UBYTEToBool(message.GetDataBufferUBYTE(2)));
    // Both values are in storage before the first announcement. They are announced even if the
    // recall changed nothing, unlike in SetGlobalMs.
    InformEveryone(P_GLOBAL_MS);
    InformEveryone(P_SWITCH);
    SetMeterCoeff();
    mChangedSinceTracking = true;
}

void cFXGlobalTapTempo::StoreAndInform(UWORD ms)
{
    mStored.Get<STORED_MS>().Write(ms);
    SetMeterCoeff();
    InformEveryone(P_GLOBAL_MS);
}

void cFXGlobalTapTempo::InformEveryone(UWORD method)
{
    cJVNetMessage message;
    message.mConnectionId = kEveryone;
    message.mDestination = kEveryone;
    message.mSource = kEveryone;
    message.mMethod = method;
    // Any method other than P_GLOBAL_MS gets the switch byte, so callers must pass one of the two
    // parameters.
    if (method == P_GLOBAL_MS)
    {
        message.AppendDataBufferUWORD(GetGlobalMs());
    }
    else
    {
        message.AppendDataBufferUBYTE(BoolToUBYTE(GetSwitch()));
    }
    InformOtherObjects(message);
}

void cFXGlobalTapTempo::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                        UWORD sourceMethod)
{
    // Rejecting other methods here lets the else branch below stand for P_SWITCH.
    if (sourceMethod != P_GLOBAL_MS && sourceMethod != P_SWITCH)
    {
        DEBUG_ERR_TRACE("Method undefined at this level");
        return;
    }
    cJVNetMessage message;
    message.mConnectionId = connectionId;
    message.mDestination = handle;
    message.mSource = GetHandle();
    // The subscriber receives the value under the method number it chose; sourceMethod only
    // selects which value is sent. This goes to one object, not to all subscribers.
    message.mMethod = destinationMethod;
    if (sourceMethod == P_GLOBAL_MS)
    {
        message.AppendDataBufferUWORD(GetGlobalMs());
    }
    else
    {
        message.AppendDataBufferUBYTE(BoolToUBYTE(GetSwitch()));
    }
    SyscallSendMessage(message);
}
