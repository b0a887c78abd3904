#pragma once

// The engine side of one FX rack slot: its active program and a latched copy
// of its 72 values, which values still have to reach the program's driver,
// the timed sequence that loads a new program into the FX DSP while the slot
// is muted, the range rules of the stored values, and the slot's wet and dry
// gains. Abstract: the slot's net object owns the persistent status, points
// the manager at it (SetStatusFields) and supplies the three callbacks.
// Driven by the 20 ms action tick and the net object's messages, all on the
// syscall thread; no lock. Times come from a monotonic clock, so a clock
// step never stalls a load.
#include "JVFXSystem/CPPHostCode/Common/JVFXTypes.h"
#include "JVFXSystem/CPPHostCode/Manager/FXBiquadFunctions.h"
#include "JVNet/Core/Types.h"

class cFXManagerDriverBase;
class cTrelonFDSPFx;

class cFXManager
{
public:
    enum eJVFXProgramState : UBYTE
    {
        PROGRAM_IDLE = 0,
        PROGRAM_LOADING = 1,
        PROGRAM_WAITING = 2,
    };
    // Code-load states: 1..5 the load steps, 6 and 7 the unmute ticks, 8 waiting for the command queue.
    enum eCodeLoadState : UBYTE
    {
        CODE_LOAD_IDLE = 0,
        CODE_LOAD_START = 1,
        CODE_LOAD_MEMORY_SCRUB = 2,
        CODE_LOAD_ERASE = 3,
        CODE_LOAD_PROGRAM = 4,
        CODE_LOAD_INITIALISE = 5,
        CODE_LOAD_UNMUTE_INPUTS = 6,
        CODE_LOAD_UNMUTE_OUTPUTS = 7,
        CODE_LOAD_WAIT_QUEUE = 8,
    };
    enum eFXBiquadType : UBYTE
    {
        BIQUAD_BELL = 0,
        BIQUAD_LOW_SHELF = 1,
        BIQUAD_HIGH_SHELF = 2,
        BIQUAD_LPF_BUTTERWORTH = 3,
        BIQUAD_HPF_BUTTERWORTH = 4,
        BIQUAD_LPF_FIRST_ORDER = 5,
        BIQUAD_LPF_Q = 6,
        BIQUAD_HPF_FIRST_ORDER = 16,
    };

    static constexpr UBYTE kNameLength = 19;
    // The load steps' minimum times, in milliseconds.
    static constexpr ULONGLONG kIntermediateScrubMs = 40;
    static constexpr ULONGLONG kMemoryScrubMs = 702;
    static constexpr ULONGLONG kEraseMs = 40;

    using tMonotonicMs = ULONGLONG (*)();

    cFXManager(cFXManagerDriverBase* driver, UBYTE fxNumber, cTrelonFDSPFx* fxDsp, UBYTE absoluteFxNumber);
    virtual ~cFXManager();

    cFXManager(const cFXManager&) = delete;
    cFXManager& operator=(const cFXManager&) = delete;

    virtual void UpdateFXGlobalTapTempo(eJVFXProgramType program) = 0;
    virtual void ClearFXMonitorListen() = 0;
    virtual void InformOtherObjectsOfNewFXParameterSetting(UBYTE slot) = 0;

    void FXActionTick();
    void LoadFXDSPProgram();
    void ProcessFXParameter(UBYTE slot);

    // For a mode-1 slot the program's fixed value, else the latched value; a (type, sub-type) the
    // active program lacks is traced and answered for slot 0.
    UWORD GetParameterValue(eJVFXParameterType type, eJVFXParameterSubType subType) const;
    void ClearParameterChanged(eJVFXParameterType type, eJVFXParameterSubType subType);
    // The pending flag of a slot by number, for the driver base's programs without drivers.
    void ClearParameterPending(UBYTE slot);
    eJVFXParameterSubType GetParameterSubType(eJVFXParameterType type) const;
    // Keeps slot's status value legal; true when it moved.
    bool ForceParameterIntoRange(UBYTE slot);

    // type is an eFXBiquadType; an unknown one leaves out unchanged, with a trace.
    static void CalculateFXPEQCoeffs(UBYTE type, double gaindB, double f, double q, sFXBiquad& out);

    void ResetToInitialValues();
    void RestoreWetDry();
    eJVFXProgramState GetJVFXProgramState() const { return mProgramState; }
    eJVFXProgramType GetProgType() const { return mActiveProgram; }
    void EnableParameterLoadingIfIdle();
    void ConditionalUnmuteAndIdle();
    void ConditionalIdle();
    void RequestParameterChanges();
    void CompleteLoadFXDSPProgram();

    // ---- what drivers and the net object read

    UBYTE GetFXNumber() const { return mFXNumber; }
    UBYTE GetAbsoluteFXNumber() const { return mAbsoluteFXNumber; }
    cTrelonFDSPFx* GetFXDSP() const { return mFXDSP; }
    cFXManagerDriverBase* GetDriverBase() const { return mDriver; }
    eCodeLoadState GetCodeLoadState() const { return mCodeLoadState; }
    bool IsParameterPending(UBYTE slot) const { return slot < kJVFXSlotsPerProgram && mPending[slot]; }
    bool IsParameterChanged(UBYTE slot) const { return slot < kJVFXSlotsPerProgram && mChanged[slot]; }
    bool IsProgramChanged() const { return mProgramChanged; }
    UWORD GetLatchedValue(UBYTE slot) const { return slot < kJVFXSlotsPerProgram ? mLatched[slot] : 0; }
    UBYTE GetStoppedSlot() const { return mStoppedSlot; }

    // The monotonic milliseconds the load steps and waits count in.
    ULONGLONG NowMs() const { return mClock(); }
    // For tests that drive time; null restores the steady clock.
    void SetClock(tMonotonicMs clock);
    static ULONGLONG SteadyClockMs();

protected:
    // The persistent status, owned by the derived class and valid as long as the manager.
    struct sStatusFields
    {
        ULONG* mProgram;
        UWORD* mValues;
        char* mName;
        SWORD* mWetGain;
        SWORD* mDryGain;
    };
    void SetStatusFields(const sStatusFields& fields) { mStatus = fields; }
    eJVFXProgramType StatusProgram() const;
    UWORD& StatusValue(UBYTE slot) { return mStatus.mValues[slot]; }
    UWORD StatusValue(UBYTE slot) const { return mStatus.mValues[slot]; }
    void MarkChanged(UBYTE slot) { mChanged[slot] = true; }
    void MarkProgramChanged() { mProgramChanged = true; }
    SWORD WetGain() const { return *mStatus.mWetGain; }
    SWORD DryGain() const { return *mStatus.mDryGain; }

private:
    void LatchSlot(UBYTE slot);
    void UnmuteAfterLoad();
    void RunCodeLoadStep(bool startedHere);
    void FinishLoadStep(eCodeLoadState next);
    ULONGLONG ElapsedMs() const;
    // The slot of (type, sub-type) in the active program; slot 0 and a trace when none.
    UBYTE ActiveSlotOf(eJVFXParameterType type, eJVFXParameterSubType subType) const;

    // The range rules that tie slots together, in FXManagerRanges.cpp.
    bool ClampToType(UBYTE slot);
    bool ApplyGatedVerbTotal(UBYTE slot, bool clamped);
    bool ApplyCrossovers(UBYTE slot, bool clamped);
    bool ApplyTapDelayNotes(UBYTE slot, bool clamped);
    UBYTE StatusSlotOf(eJVFXParameterType type, eJVFXParameterSubType subType) const;
    void StoreNeighbour(UBYTE slot, double oldHz, double newHz);
    void LimitNoteAndInform(UBYTE slot, int limit);

    cFXManagerDriverBase* mDriver;
    UBYTE mFXNumber;
    UBYTE mAbsoluteFXNumber;
    cTrelonFDSPFx* mFXDSP;
    sStatusFields mStatus{};
    bool mProgramChanged = true;
    bool mChanged[kJVFXSlotsPerProgram];
    eJVFXProgramType mPendingProgram = JVFX_EMPTY_RACK;
    eJVFXProgramType mActiveProgram = JVFX_MUTE;
    bool mPending[kJVFXSlotsPerProgram] = {};
    UWORD mLatched[kJVFXSlotsPerProgram] = {};
    eJVFXProgramState mProgramState = PROGRAM_IDLE;
    ULONGLONG mLoadStateStartMs = 0;
    eCodeLoadState mCodeLoadState = CODE_LOAD_IDLE;
    eCodeLoadState mNextCodeLoadState = CODE_LOAD_IDLE;
    UBYTE mStoppedSlot = 0;
    ULONG mUnmuteCounter = 0;
    tMonotonicMs mClock;
};
