#pragma once

// What one FX rack slot's manager asks of its FX DSP: loading a program's code
// images and the clearing programs, erasing coefficients, running the active
// program's constant initialisation, handing a pending parameter to the
// program's driver (FXDriverTable.h), and the slot's wet, dry and mute
// coefficients on the FX return channel; with the wait and offset-ramp state
// that drivers spread a change over ticks with. Owned by the slot's driver
// (cFXManagerDriver); syscall thread only (action tick and message handling);
// no lock. The FX channel processor is not owned and outlives it.
#include "JVFXSystem/CPPHostCode/Common/JVFXTypes.h"
#include "JVFXSystem/CPPHostCode/Manager/FXBiquadFunctions.h"
#include "JVNet/Core/Types.h"
#include "StageBox/Core/FrequencyRamp.h"

#include <cstddef>

class cFPGAFxChannelProc;
class cFXManager;
class cFXManagerDriverBase;

// What every per-program driver is handed: the driver base and the slot's manager.
struct sFXDriverData
{
    cFXManagerDriverBase* mDriverBase;
    cFXManager* mFXManager;
};

// One word of a driver's table of constant coefficients.
struct sFXCoefWord
{
    UWORD mAddress;
    ULONG mValue;
};

enum eRampState : UBYTE
{
    RAMP_COUNTING_IN = 0,
    RAMP_START = 1,
    RAMP_RAMPING = 2,
    RAMP_SETTLING = 3,
    RAMP_FINISHED = 4,
    RAMP_NOT_RAMPING = 5,
};

class cFXManagerDriverBase
{
public:
    static constexpr UWORD kCoefficientsPerCore = 512;
    static constexpr UBYTE kCoresPerSlot = 2;
    // The wet gain of a bypassed (send and return) slot, in 1/256 dB.
    static constexpr SWORD kBypassWetGain = 3082;
    static constexpr ULONG kUnity = 0x10000000;

    explicit cFXManagerDriverBase(cFPGAFxChannelProc* fxChannels);
    virtual ~cFXManagerDriverBase();

    cFXManagerDriverBase(const cFXManagerDriverBase&) = delete;
    cFXManagerDriverBase& operator=(const cFXManagerDriverBase&) = delete;

    // Once; a second call is traced and keeps the first.
    void SetFXDriverData(cFXManager* manager);
    sFXDriverData* GetFXDriverData() const { return mFXDriverData; }

    void LoadActiveProgramFXCode();
    void LoadIntermediateScrub();
    void LoadAndInitialiseMemoryScrub();
    void EraseAllCoefsAndFlags();
    bool IsComandQueueEmpty() const;
    void InitialiseActiveProgramFXCode();
    // True when the active program's driver was handed the parameter.
    bool ProcessFXParameter(UBYTE slot, const sJVFXCCParameter& parameter);

    void MuteFXOutputs(bool mute);
    void MuteFXInputs(bool mute);
    void WetDry(SWORD dry, SWORD wet);
    void BypassWetDry(bool bypass);
    bool IsBypassed() const { return mBypass; }

    eRampState NewOffsetRampState();
    // True tells the calling driver to return without processing yet.
    bool IfIdleThenMuteReturnAndWaitToProcessParameters(UWORD waitMs);
    void ReinstateFX();

    sFrequencyRamp& GetFrequencyRamp() { return mFrequencyRamp; }

    // ---- the drivers' coefficient writes, to the manager's slot of its FX DSP (dropped without one)

    // A biquad's coefficient word: trunc(c * 2^28) + 8, so that clearing the low four bits rounds.
    static ULONG BiquadWord(double coefficient);
    // A gain in 1/256 dB as a coefficient word, from the shared coefficient table.
    static ULONG GainWord(SWORD gain);
    void WriteCoef(UBYTE core, ULONG address, ULONG value, bool first, bool second) const;
    // Each word of a table in its order, flags first and false.
    void WriteCoefs(UBYTE core, const sFXCoefWord* words, size_t count, bool first) const;
    template <size_t tCount>
    void WriteCoefs(UBYTE core, const sFXCoefWord (&words)[tCount], bool first) const
    {
        WriteCoefs(core, words, tCount, first);
    }
    // One biquad at five consecutive addresses, in the order b2, b1, b0, a2, a1.
    void WriteBiquad(UBYTE core, ULONG address, const sFXBiquad& biquad) const;
    // The same biquad at each of count addresses, in their order.
    void WriteBiquads(UBYTE core, const ULONG* addresses, size_t count, const sFXBiquad& biquad) const;

private:
    void WriteChannelGain(UWORD address, SWORD gain) const;
    void LoadPair(const void* core0, const void* core1) const;
    // The ramp's counter: next once it has counted to count, else current.
    eRampState CountTo(UBYTE count, eRampState current, eRampState next);

    sFrequencyRamp mFrequencyRamp;
    sFXDriverData* mFXDriverData = nullptr;
    bool mBypass = true;
    eRampState mRampState = RAMP_NOT_RAMPING;
    UBYTE mRampCounter = 0;
    ULONGLONG mWaitStartMs = 0;
    cFPGAFxChannelProc* mFXChannels;
};
