// Which inputs sit in which AMM slot, and the active, solo, chair and bypass states that hang on it.
// Each handler changes a working copy of the shared settings and commits it whole. Syscall thread.
#include "StageBox/Core/AutoMicMixer.h"

#include "Common/StageBox/InputStereoConfiguration.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"

#include <QMutexLocker>

namespace
{
bool BoolAt(const cJVNetMessage& message)
{
    return UBYTEToBool(message.GetDataBufferUBYTE(0));
}

// A table entry as the table handler reads it: no input beyond 96 (96 itself is refused later).
UWORD TableEntryAt(const cJVNetMessage& message, UBYTE slot)
{
    const UWORD input = message.GetDataBufferUWORD(2 * slot);
    return input > nAMM::kNumberOfInputs ? nAMM::kEmptySlot : input;
}
} // namespace

cAutoMicMixer::sCrossThreadMembers cAutoMicMixer::WorkingCopy() const
{
    QMutexLocker locker(&mMemberLock);
    return sCrossThreadMembers(mShared);
}

void cAutoMicMixer::Commit(sCrossThreadMembers& working)
{
    {
        QMutexLocker locker(&mMemberLock);
        mShared.GetDirtyMembers(working);
    }
    FlushDataToUSBFromSyscall();
}

bool cAutoMicMixer::IsStereoInput(UWORD input) const
{
    return input < nAMM::kNumberOfInputs && mInputConfiguration.mIsStereo[input / 2];
}

void cAutoMicMixer::SendAMMChannelsMessageOnSyscall()
{
    cJVNetMessage table;
    for (UBYTE slot = 0; slot < nAMM::kNumberOfSlots; ++slot)
    {
        table.AppendDataBufferUWORD(mShared.mAMMChannels[slot]);
    }
    Inform(AMM_CHANNELS, &table);
}

// ---------------------------------------------------------------- active inputs

void cAutoMicMixer::SetActiveIPsOnSyscall(const cJVNetMessage& message, UWORD input)
{
    const bool active = BoolAt(message);
    if (active && (IsStereoInput(input) || mShared.mAMMChannelSlot[input] == nAMM::kNoSlot))
    {
        InformBool(UWORD(ACTIVE_INPUT + input), false);
        return;
    }
    sCrossThreadMembers working = WorkingCopy();
    UpdateActiveInputStateOnSyscall(active, UBYTE(input), working);
    Commit(working);
    InformReceived(message);
}

void cAutoMicMixer::UpdateActiveInputStateOnSyscall(bool active, UBYTE input, sCrossThreadMembers& settings)
{
    if ((settings.mActiveInputs[input] != 0) == active)
    {
        return;
    }
    mTracking.MarkChanged();
    const eAMMNumber amm = settings.mAMMNumber[input];
    if (amm == NO_AMM && active)
    {
        DEBUG_ERR_TRACE("Cannot set unassigned input to active.");
        return;
    }
    settings.mActiveInputs[input] = active ? 1 : 0;
    settings.mActiveInputsDirty = 1;
    settings.CheckAreAnyAMMActive();
    settings.mNumberOfActiveInputsDirty = 1;
    if (active)
    {
        ++settings.mNumberOfActiveInputs[amm];
        // Send and previous gain differ, so the next write treats the input as changed.
        const bool bypassed = settings.mBypass[amm] != 0;
        settings.SetSendGain(input, bypassed ? SWORD(0) : nAMM::kGainOff);
        settings.SetPrevSendGain(input, bypassed ? nAMM::kGainOff : SWORD(0));
        WriteAMMInputGainFromLocal(CalculateAMMInputGainFromLocal(input, settings), input);
        return;
    }
    if (amm != NO_AMM && settings.mNumberOfActiveInputs[amm] > 0)
    {
        --settings.mNumberOfActiveInputs[amm];
    }
    settings.SetSendGain(input, 0);
    settings.SetPrevSendGain(input, nAMM::kGainOff);
    if (settings.mChairChannel[input] != 0)
    {
        settings.mChairChannel[input] = 0;
        settings.mChairChannelDirty = 1;
        InformBool(UWORD(CHAIR + input), false);
    }
    if (amm != NO_AMM && settings.mSoloChannel[amm] == input)
    {
        settings.mSoloChannel[amm] = nAMM::kNoInput;
        settings.mSoloChannelDirty = 1;
        InformBool(UWORD(SOLO + input), false);
    }
}

// ---------------------------------------------------------------- slots

bool cAutoMicMixer::AssignInputToAMMOnSyscall(UWORD input, eAMMNumber amm, UBYTE column, sCrossThreadMembers& settings)
{
    if (input >= nAMM::kNumberOfInputs || amm >= NO_AMM)
    {
        DEBUG_ERR_TRACE("Invalid Input or AMM - Input: %d AMM: %d", int(input), int(amm));
        return false;
    }
    const UBYTE perAMM = settings.mChannelsPerAMM;
    const UWORD slot = UWORD(amm * perAMM + column);
    if (settings.mAMMChannelSlot[input] != nAMM::kNoSlot || amm >= *settings.mNumberOfAMMs ||
        settings.mNumberOfInputsToProcess[amm] >= perAMM || column >= perAMM || slot >= nAMM::kNumberOfSlots ||
        settings.mAMMChannels[slot] != nAMM::kEmptySlot || IsStereoInput(input))
    {
        return false;
    }
    mTracking.MarkChanged();
    settings.SetAMMChannel(UBYTE(slot), input);
    UpdateActiveInputStateOnSyscall(true, UBYTE(input), settings);
    InformBool(UWORD(ACTIVE_INPUT + input), true);
    return true;
}

bool cAutoMicMixer::UnassignInputFromAMMOnSyscall(UBYTE input, sCrossThreadMembers& settings)
{
    const UBYTE slot = settings.mAMMChannelSlot[input];
    if (slot == nAMM::kNoSlot)
    {
        return false;
    }
    mTracking.MarkChanged();
    settings.mSendGainChanged[input] = 1;
    settings.mSendGainsUpdated = 1;
    const eAMMNumber amm = settings.mAMMNumber[input];
    if (amm != NO_AMM && settings.mSoloChannel[amm] != nAMM::kNoInput)
    {
        if (settings.mSoloChannel[amm] == input)
        {
            settings.mSoloChannel[amm] = nAMM::kNoInput;
            settings.mSoloChannelDirty = 1;
        }
        InformBool(UWORD(SOLO + input), false);
    }
    if (settings.mChairChannel[input] != 0)
    {
        settings.mChairChannel[input] = 0;
        settings.mChairChannelDirty = 1;
        InformBool(UWORD(CHAIR + input), false);
    }
    if (settings.mActiveInputs[input] != 0)
    {
        UpdateActiveInputStateOnSyscall(false, input, settings);
        InformBool(UWORD(ACTIVE_INPUT + input), false);
    }
    settings.mPriorityLevel[input] = 0;
    settings.mPriorityLevelDirty = 1;
    InformWord(UWORD(PRIORITY_LEVEL + input), GainToUWORD(0));
    settings.UnSetAMMChannel(slot, input);
    settings.CheckAreAnyAMMActive();
    return true;
}

void cAutoMicMixer::SetAMMChannelsOnSyscall(const cJVNetMessage& message, UWORD)
{
    sCrossThreadMembers working = WorkingCopy();
    bool unassigned = false;
    for (UBYTE slot = 0; slot < nAMM::kNumberOfSlots; ++slot)
    {
        const UWORD raw = message.GetDataBufferUWORD(2 * slot);
        if (raw > nAMM::kNumberOfInputs && raw != nAMM::kEmptySlot)
        {
            DEBUG_ERR_TRACE("Invalid input number: %d", int(raw));
        }
        const UWORD current = working.mAMMChannels[slot];
        if (current != TableEntryAt(message, slot) && current != nAMM::kEmptySlot)
        {
            unassigned = UnassignInputFromAMMOnSyscall(UBYTE(current), working) || unassigned;
        }
    }
    if (unassigned)
    {
        working.UpdateInputsToProcess();
    }
    bool succeeded = false;
    bool failed = false;
    const UBYTE perAMM = working.mChannelsPerAMM;
    for (UBYTE slot = 0; slot < nAMM::kNumberOfSlots; ++slot)
    {
        const UWORD input = TableEntryAt(message, slot);
        if (input == nAMM::kEmptySlot || working.mAMMChannels[slot] == input)
        {
            continue;
        }
        const bool placed =
            AssignInputToAMMOnSyscall(input, eAMMNumber(slot / perAMM), UBYTE(slot % perAMM), working);
        (placed ? succeeded : failed) = true;
    }
    if (succeeded)
    {
        working.UpdateInputsToProcess();
    }
    Commit(working);
    if (failed)
    {
        SendAMMChannelsMessageOnSyscall();
        return;
    }
    InformReceived(message);
}

// ---------------------------------------------------------------- number of AMMs

void cAutoMicMixer::SetNumberOfAMMsOnSyscall(const cJVNetMessage& message, UWORD)
{
    const UBYTE requested = message.GetDataBufferUBYTE(0);
    if (requested != 1 && requested != 2 && requested != 4)
    {
        DEBUG_ERR_TRACE("Invalid number of AMMs: %d", int(requested));
        return;
    }
    const UBYTE current = *mShared.mNumberOfAMMs;
    if (requested == current)
    {
        return;
    }
    sCrossThreadMembers working = WorkingCopy();
    if (requested > current)
    {
        GrowNumberOfAMMs(current, requested, working);
    }
    else
    {
        ShrinkNumberOfAMMs(current, requested, working);
    }
    working.CheckAreAnyAMMActive();
    *working.mNumberOfAMMs = requested;
    working.mChannelsPerAMM = UBYTE(nAMM::kNumberOfSlots / requested);
    working.ReCalculateAMMChannelIndex();
    working.mAMMChannelsDirty = 1;
    working.UpdateInputsToProcess();
    Commit(working);
    InformReceived(message);
    SendAMMChannelsMessageOnSyscall();
}

void cAutoMicMixer::GrowNumberOfAMMs(UBYTE from, UBYTE to, sCrossThreadMembers& settings)
{
    const UBYTE oldBlock = UBYTE(nAMM::kNumberOfSlots / from);
    const UBYTE newBlock = UBYTE(nAMM::kNumberOfSlots / to);
    for (UBYTE amm = 0; amm < from; ++amm)
    {
        for (UBYTE slot = UBYTE(amm * oldBlock + newBlock); slot < (amm + 1) * oldBlock; ++slot)
        {
            const UWORD input = settings.mAMMChannels[slot];
            if (input < nAMM::kNumberOfInputs)
            {
                UnassignInputFromAMMOnSyscall(UBYTE(input), settings);
            }
        }
    }
    if (from == 2 && to == 4)
    {
        MoveSlots(32, 16, 16, settings);
    }
    SetSpareAMMs(from, to, false, settings);
}

void cAutoMicMixer::ShrinkNumberOfAMMs(UBYTE from, UBYTE to, sCrossThreadMembers& settings)
{
    const UBYTE oldBlock = UBYTE(nAMM::kNumberOfSlots / from);
    for (UBYTE slot = UBYTE(to * oldBlock); slot < nAMM::kNumberOfSlots; ++slot)
    {
        const UWORD input = settings.mAMMChannels[slot];
        if (input < nAMM::kNumberOfInputs)
        {
            UnassignInputFromAMMOnSyscall(UBYTE(input), settings);
        }
    }
    if (from == 4 && to == 2)
    {
        MoveSlots(16, 32, 16, settings);
    }
    SetSpareAMMs(to, from, true, settings);
}

void cAutoMicMixer::MoveSlots(UBYTE from, UBYTE to, UBYTE count, sCrossThreadMembers& settings)
{
    for (UBYTE i = 0; i < count; ++i)
    {
        const UWORD input = settings.mAMMChannels[from + i];
        settings.mAMMChannels[to + i] = input;
        settings.mAMMChannels[from + i] = nAMM::kEmptySlot;
        if (input < nAMM::kNumberOfInputs)
        {
            settings.mAMMChannelSlot[input] = UBYTE(to + i);
        }
    }
    settings.mAMMChannelsDirty = 1;
}

void cAutoMicMixer::SetSpareAMMs(UBYTE first, UBYTE end, bool bypass, sCrossThreadMembers& settings)
{
    for (UBYTE amm = first; amm < end; ++amm)
    {
        settings.mBypass[amm] = bypass ? 1 : 0;
        settings.mBMO[amm] = bypass ? 0 : 1;
        settings.mBypassDirty = 1;
        settings.mBMODirty = 1;
        settings.mSendGainDirtyAll = 1;
        InformBool(UWORD(BYPASS + amm), bypass);
        InformBool(UWORD(BMO + amm), !bypass);
    }
}

// ---------------------------------------------------------------- solo, chair and bypass

void cAutoMicMixer::SetChannelSoloFromMessage(const cJVNetMessage& message, UWORD input)
{
    sCrossThreadMembers working = WorkingCopy();
    const bool inform = SetChannelSoloOnSyscall(BoolAt(message), UBYTE(input), working);
    Commit(working);
    if (inform)
    {
        InformReceived(message);
    }
}

bool cAutoMicMixer::SetChannelSoloOnSyscall(bool solo, UBYTE input, sCrossThreadMembers& settings)
{
    if (settings.IsSoloChannel(input) == solo)
    {
        return false;
    }
    const eAMMNumber amm = settings.mAMMNumber[input];
    if (amm >= NO_AMM)
    {
        DEBUG_ERR_TRACE("Invalid AMMNumber: %d", int(amm));
        return false;
    }
    SWORD& soloChannel = settings.mSoloChannel[amm];
    if (solo)
    {
        if (settings.mActiveInputs[input] == 0)
        {
            InformBool(UWORD(SOLO + input), false);
            return false;
        }
        if (soloChannel != nAMM::kNoInput)
        {
            InformBool(UWORD(SOLO + soloChannel), false);
        }
        soloChannel = SWORD(input);
    }
    else if (soloChannel == input)
    {
        soloChannel = nAMM::kNoInput;
    }
    mTracking.MarkChanged();
    settings.mSoloChannelDirty = 1;
    return true;
}

void cAutoMicMixer::SetChairChannelFromMessage(const cJVNetMessage& message, UWORD input)
{
    sCrossThreadMembers working = WorkingCopy();
    const bool chair = BoolAt(message);
    if (chair && working.mActiveInputs[input] == 0)
    {
        InformBool(UWORD(CHAIR + input), false);
    }
    else
    {
        if ((working.mChairChannel[input] != 0) != chair)
        {
            mTracking.MarkChanged();
            working.mChairChannel[input] = chair ? 1 : 0;
            working.mChairChannelDirty = 1;
        }
        InformReceived(message);
    }
    Commit(working);
}

void cAutoMicMixer::SetBypass(const cJVNetMessage& message, UWORD amm)
{
    const UBYTE bypass = BoolAt(message) ? 1 : 0;
    if (bypass == mShared.mBypass[amm])
    {
        return;
    }
    if (amm >= *mShared.mNumberOfAMMs)
    {
        InformBool(UWORD(BYPASS + amm), mShared.mBypass[amm] != 0);
        return;
    }
    sCrossThreadMembers working = WorkingCopy();
    mTracking.MarkChanged();
    working.mBypass[amm] = bypass;
    working.mBypassDirty = 1;
    working.mSendGainDirtyAll = 1;
    for (UBYTE input = 0; bypass != 0 && input < nAMM::kNumberOfInputs; ++input)
    {
        if (working.mActiveInputs[input] != 0 && working.mAMMNumber[input] == amm)
        {
            working.SetSendGain(input, 0);
        }
    }
    Commit(working);
    InformReceived(message);
}

// ---------------------------------------------------------------- configuration

void cAutoMicMixer::NewInputStereoConfiguration()
{
    sCrossThreadMembers working = WorkingCopy();
    bool found = false;
    bool unassigned = false;
    for (UBYTE input = 0; input < nAMM::kNumberOfInputs; ++input)
    {
        if (working.mAMMChannelSlot[input] != nAMM::kNoSlot && IsStereoInput(input))
        {
            found = true;
            unassigned = UnassignInputFromAMMOnSyscall(input, working) || unassigned;
        }
    }
    if (unassigned)
    {
        working.UpdateInputsToProcess();
    }
    Commit(working);
    if (found)
    {
        SendAMMChannelsMessageOnSyscall();
    }
}
