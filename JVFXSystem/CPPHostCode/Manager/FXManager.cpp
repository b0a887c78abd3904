/*
 * Each action tick moves one FX rack slot a step forward: it continues the unmuting after a load,
 * then resumes a parameter the driver spreads over ticks, advances a running load, starts a load
 * for a changed program, or sends changed values to the driver. A value goes from the persistent
 * status, marked changed, to the latched copy, marked pending, and is done when its pending flag
 * is cleared. mProgramState picks the path a tick takes, and mCodeLoadState is the position inside
 * a load and the unmuting after it.
 */
#include "JVFXSystem/CPPHostCode/Manager/FXManager.h"

#include "JVFXSystem/CPPHostCode/Common/FXProgramDefine.h"
#include "JVFXSystem/CPPHostCode/Manager/FXManagerDriverBase.h"
#include "JVNet/Core/Trace.h"

#include <algorithm>
#include <chrono>
#include <cstring>

namespace
{
constexpr UWORD kGainMinus4dB = 0xFC00;
constexpr const char* kInitialName = "Empty Rack";
} // namespace

cFXManager::cFXManager(cFXManagerDriverBase* driver, UBYTE fxNumber, cTrelonFDSPFx* fxDsp, UBYTE absoluteFxNumber)
    : mDriver(driver), mFXNumber(fxNumber), mAbsoluteFXNumber(absoluteFxNumber), mFXDSP(fxDsp),
      mClock(&SteadyClockMs)
{
    // Every slot starts as changed, and mProgramChanged starts true, so the first tick that finds
    // the status fields set loads the stored program with all its values.
    std::fill_n(mChanged, kJVFXSlotsPerProgram, true);
    if (!cFXProgramDefine::IsInitialised())
    {
        OptomizeParameterIndexes();
    }
}

cFXManager::~cFXManager() = default;

ULONGLONG cFXManager::SteadyClockMs()
{
    using namespace std::chrono;
    return ULONGLONG(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void cFXManager::SetClock(tMonotonicMs clock)
{
    mClock = clock != nullptr ? clock : &SteadyClockMs;
}

eJVFXProgramType cFXManager::StatusProgram() const
{
    return mStatus.mProgram != nullptr ? eJVFXProgramType(*mStatus.mProgram) : JVFX_EMPTY_RACK;
}

// ---------------------------------------------------------------- the action tick

void cFXManager::LatchSlot(UBYTE slot)
{
    // The layout comes from mPendingProgram, not mActiveProgram: at a program change the values
    // are latched for the new program while the old one is still active. A slot the program leaves
    // unused is never made pending, and its old latched value stays.
    if (cFXProgramDefine::GetFXParameter(mPendingProgram, slot).mType != JVFX_PARAMETER_NULL)
    {
        mPending[slot] = true;
        mLatched[slot] = StatusValue(slot);
    }
    else
    {
        mPending[slot] = false;
    }
    mChanged[slot] = false;
}

void cFXManager::UnmuteAfterLoad()
{
    // The outputs branch is tested first, so the call that opens the inputs cannot also open the
    // outputs; they follow one tick later.
    if (mCodeLoadState == CODE_LOAD_UNMUTE_OUTPUTS)
    {
        mDriver->MuteFXOutputs(false);
        mCodeLoadState = CODE_LOAD_IDLE;
    }
    else if (mCodeLoadState == CODE_LOAD_UNMUTE_INPUTS)
    {
        // Inputs open on the third tick after the load, outputs on the fourth.
        if (mUnmuteCounter < 2)
        {
            ++mUnmuteCounter;
        }
        else
        {
            mDriver->MuteFXInputs(false);
            mUnmuteCounter = 0;
            mCodeLoadState = CODE_LOAD_UNMUTE_OUTPUTS;
        }
    }
}

void cFXManager::FXActionTick()
{
    if (mStatus.mValues == nullptr)
    {
        return;
    }
    UnmuteAfterLoad();
    // While a driver is waiting, only the slot it stopped at is processed again. Other changes, a
    // new program included, stay flagged until the driver sets the state back to idle.
    if (mProgramState == PROGRAM_WAITING)
    {
        ProcessFXParameter(mStoppedSlot);
        return;
    }
    if (mProgramState == PROGRAM_LOADING)
    {
        LoadFXDSPProgram();
        return;
    }
    if (mProgramState != PROGRAM_IDLE)
    {
        return;
    }
    if (mProgramChanged)
    {
        // Program and values are latched in the same tick, so the load works on one consistent
        // set. A program change that arrives during the load sets the flag again and is served
        // once the state is idle.
        mPendingProgram = StatusProgram();
        std::fill_n(mChanged, kJVFXSlotsPerProgram, true);
        for (UBYTE slot = 0; slot < kJVFXSlotsPerProgram; ++slot)
        {
            LatchSlot(slot);
        }
        LoadFXDSPProgram();
        mProgramChanged = false;
        return;
    }
    // This runs before the latch, so a slot the callback marks as changed still goes out on this
    // tick.
    UpdateFXGlobalTapTempo(mActiveProgram);
    RequestParameterChanges();
    for (UBYTE slot = 0; slot < kJVFXSlotsPerProgram; ++slot)
    {
        if (!mPending[slot])
        {
            continue;
        }
        ProcessFXParameter(slot);
        // Slots behind the stopped one keep their pending flags. With 3, 7 and 12 pending and 7
        // starting a wait, 3 is done, 7 is resumed on the next ticks, and 12 follows once the
        // state is idle.
        if (mProgramState == PROGRAM_WAITING)
        {
            mStoppedSlot = slot;
            return;
        }
    }
}

void cFXManager::RequestParameterChanges()
{
    for (UBYTE slot = 0; slot < kJVFXSlotsPerProgram; ++slot)
    {
        // The status is read only now, so several changes between two ticks collapse into the last
        // stored value.
        if (mChanged[slot])
        {
            LatchSlot(slot);
        }
    }
}

// ---------------------------------------------------------------- loading a program

ULONGLONG cFXManager::ElapsedMs() const
{
    const ULONGLONG now = NowMs();
    // A clock that went back counts as the step's time passed: a load never stalls muted.
    return now >= mLoadStateStartMs ? now - mLoadStateStartMs : ~ULONGLONG(0);
}

void cFXManager::FinishLoadStep(eCodeLoadState next)
{
    // The next step needs two things: an empty command queue and its minimum time, counted from
    // here and not from the moment the queue ran empty. With a 20 ms tick and a 40 ms step, the
    // first tick sees the queue empty and the second, at 40 ms, runs the step.
    mCodeLoadState = CODE_LOAD_WAIT_QUEUE;
    mNextCodeLoadState = next;
    mLoadStateStartMs = NowMs();
}

void cFXManager::LoadFXDSPProgram()
{
    bool startedHere = false;
    if (mProgramState == PROGRAM_IDLE)
    {
        mProgramState = PROGRAM_LOADING;
        mLoadStateStartMs = NowMs();
        mCodeLoadState = CODE_LOAD_START;
        startedHere = true;
    }
    // Nothing may listen to a slot while it reloads.
    ClearFXMonitorListen();
    RunCodeLoadStep(startedHere);
}

void cFXManager::RunCodeLoadStep(bool startedHere)
{
    // A call handles one state at most, so the load spreads over ticks and never blocks the thread
    // for the step times.
    switch (mCodeLoadState)
    {
    case CODE_LOAD_IDLE:
        return;
    case CODE_LOAD_START:
        if (startedHere)
        {
            mDriver->MuteFXInputs(true);
            mDriver->MuteFXOutputs(true);
        }
        mDriver->LoadIntermediateScrub();
        FinishLoadStep(CODE_LOAD_MEMORY_SCRUB);
        return;
    case CODE_LOAD_MEMORY_SCRUB:
        if (ElapsedMs() >= kIntermediateScrubMs)
        {
            mDriver->LoadAndInitialiseMemoryScrub();
            FinishLoadStep(CODE_LOAD_ERASE);
        }
        return;
    case CODE_LOAD_ERASE:
        if (ElapsedMs() >= kMemoryScrubMs)
        {
            // The erase comes last, so whatever the scrub images' setup wrote is zeroed too before
            // the new program arrives.
            mDriver->LoadIntermediateScrub();
            mDriver->EraseAllCoefsAndFlags();
            FinishLoadStep(CODE_LOAD_PROGRAM);
        }
        return;
    case CODE_LOAD_PROGRAM:
        if (ElapsedMs() >= kEraseMs)
        {
            // This must precede the code load, because LoadActiveProgramFXCode reads the program
            // back through GetProgType.
            mActiveProgram = mPendingProgram;
            mDriver->LoadActiveProgramFXCode();
            FinishLoadStep(CODE_LOAD_INITIALISE);
        }
        return;
    case CODE_LOAD_INITIALISE:
        // The state is still PROGRAM_LOADING here, so the drivers' ramp and wait helpers decline
        // to start and the values go out at once, behind the mutes. Setting idle first would let
        // one slot hold up the rest.
        CompleteLoadFXDSPProgram();
        mCodeLoadState = CODE_LOAD_UNMUTE_INPUTS;
        mProgramState = PROGRAM_IDLE;
        return;
    case CODE_LOAD_WAIT_QUEUE:
        if (mDriver->IsComandQueueEmpty())
        {
            mCodeLoadState = mNextCodeLoadState;
        }
        return;
    default:
        DEBUG_ERR_TRACE("mCodeLoadState: %d is an invalid state mAbsoluteFXNum = %d", int(mCodeLoadState),
                        int(mAbsoluteFXNumber));
        return;
    }
}

void cFXManager::CompleteLoadFXDSPProgram()
{
    // The program's constants go in before its parameters, which are then sent only for the slots
    // latched as pending.
    mDriver->InitialiseActiveProgramFXCode();
    for (UBYTE slot = 0; slot < kJVFXSlotsPerProgram; ++slot)
    {
        if (mPending[slot])
        {
            ProcessFXParameter(slot);
        }
    }
}

// ---------------------------------------------------------------- parameters

void cFXManager::ProcessFXParameter(UBYTE slot)
{
    if (slot >= kJVFXSlotsPerProgram)
    {
        return;
    }
    // This is a local copy, so setting mValue below leaves the program table untouched.
    sJVFXCCParameter parameter = cFXProgramDefine::GetFXParameter(mActiveProgram, slot);
    const UWORD value = parameter.mControlMode == kJVFXControlModeFixed ? parameter.mValue : mLatched[slot];
    switch (int(parameter.mType))
    {
    case 0:
    case 51: // "HPF Freq" and "LPF Freq" are the phaser's fixed filters
    case 52:
        mPending[slot] = false;
        return;
    case 35: // "IP Bell  G" and "Harmonic F" travel with their value
    case 36:
        parameter.mValue = value;
        mPending[slot] = false;
        break;
    default:
        break;
    }
    if (!mDriver->ProcessFXParameter(slot, parameter))
    {
        return;
    }
    // In a wait the flag must stay set, as the driver is called for this slot again; during a load
    // the check below is skipped too.
    if (mProgramState == PROGRAM_LOADING || mProgramState == PROGRAM_WAITING)
    {
        return;
    }
    if (mProgramState != PROGRAM_IDLE)
    {
        DEBUG_ERR_TRACE("Unhandled State: %d", int(mProgramState));
        return;
    }
    // A driver is expected to clear the flag itself through ClearParameterChanged. Clearing a
    // leftover one here keeps the slot from being sent again on every tick.
    if (mPending[slot])
    {
        mPending[slot] = false;
        DEBUG_ERR_TRACE("mParameterPendingChange not invalidated, PROGRAM_IDLE, Index: %d  Type: %d, SubType: %d",
                        int(slot), int(parameter.mType), int(parameter.mSubType));
    }
}

UBYTE cFXManager::ActiveSlotOf(eJVFXParameterType type, eJVFXParameterSubType subType) const
{
    return cFXProgramDefine::GetParameterIndex(mActiveProgram, type, subType);
}

UWORD cFXManager::GetParameterValue(eJVFXParameterType type, eJVFXParameterSubType subType) const
{
    const UBYTE slot = ActiveSlotOf(type, subType);
    const sJVFXCCParameter parameter = cFXProgramDefine::GetFXParameter(mActiveProgram, slot);
    // Reads the latched value, so a status change made since the last latch is not seen until the
    // next one.
    return parameter.mControlMode == kJVFXControlModeFixed ? parameter.mValue : mLatched[slot];
}

void cFXManager::ClearParameterChanged(eJVFXParameterType type, eJVFXParameterSubType subType)
{
    mPending[ActiveSlotOf(type, subType)] = false;
}

void cFXManager::ClearParameterPending(UBYTE slot)
{
    if (slot < kJVFXSlotsPerProgram)
    {
        mPending[slot] = false;
    }
}

eJVFXParameterSubType cFXManager::GetParameterSubType(eJVFXParameterType type) const
{
    const sJVFXProgramType& record = cFXProgramDefine::GetProgramRecord(mActiveProgram);
    for (const sJVFXCCParameter& parameter : record.mParameters)
    {
        if (parameter.mType == type)
        {
            return parameter.mSubType;
        }
    }
    DEBUG_ERR_TRACE("SubType not found");
    return JVFX_SUB_TYPE_NOT_FOUND;
}

// ---------------------------------------------------------------- status and states

void cFXManager::ResetToInitialValues()
{
    *mStatus.mProgram = JVFX_EMPTY_RACK;
    memset(mStatus.mName, 0, kNameLength);
    // The ten letters leave nine zero bytes in the 19. A name of 19 letters or more would be
    // stored without a terminator.
    strncpy(mStatus.mName, kInitialName, kNameLength);
    std::fill(mStatus.mValues, mStatus.mValues + kJVFXSlotsPerProgram, UWORD(0));
    *mStatus.mWetGain = SWORD(kGainMinus4dB);
    *mStatus.mDryGain = SWORD(kGainMinus4dB);
}

void cFXManager::RestoreWetDry()
{
    // The driver base calls back here to unmute or to leave bypass, since the stored gains are
    // known on this side only.
    mDriver->WetDry(DryGain(), WetGain());
}

void cFXManager::EnableParameterLoadingIfIdle()
{
    // Only idle turns into waiting, so a running load is not disturbed.
    if (mProgramState == PROGRAM_IDLE)
    {
        mProgramState = PROGRAM_WAITING;
    }
}

void cFXManager::ConditionalUnmuteAndIdle()
{
    ConditionalIdle();
}

void cFXManager::ConditionalIdle()
{
    if (mProgramState == PROGRAM_WAITING)
    {
        mProgramState = PROGRAM_IDLE;
    }
}
