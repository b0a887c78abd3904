/*
 * Turns coded filter settings into biquads and gets them to the FX DSP. Table entries go through
 * CalculatePEQEntryBiquad, and the result is either handed back as five words or written through
 * the driver, while WriteFXBiquadWords sends ready-made words directly. The two ramp functions
 * advance a sweep by one step per call and keep its state in the driver's frequency ramp. They use
 * the manager and driver in the driver data without a null test, so both must be set before a
 * sweep runs.
 */
#include "JVFXSystem/CPPHostCode/Manager/FXPEQEntry.h"

#include "AES-Standards/GainConvert.h"
#include "JVFXSystem/CPPHostCode/Manager/FXManager.h"
#include "JVFXSystem/CPPHostCode/Manager/FXManagerDriverBase.h"
#include "StageBox/Core/TrelonFDSPFx.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Trace.h"

#include <algorithm>

namespace
{
// The input filters sit on the first core.
constexpr UBYTE kCore0 = 0;
} // namespace

sFXBiquad CalculatePEQEntryBiquad(const sFXPEQEntry& entry)
{
    // The gain counts in 1/256 dB, so 15 dB is 15 * 256 = 3840. Limiting comes before the division
    // by 256.0 below, which keeps fractions of a dB.
    const int gain = std::min(std::max(int(UWORDToGain(entry.mGain)), -3840), 3840);
    sFXBiquad biquad;
    // A type beyond a byte is unknown, never folded onto a known one.
    const UBYTE type = entry.mType > 0xFF ? UBYTE(0xFF) : UBYTE(entry.mType);
    cFXManager::CalculateFXPEQCoeffs(type, gain / 256.0, UWORDToFreq(entry.mFrequency),
                                     entry.mQ / 256.0, biquad);
    return biquad;
}

void WriteFXBiquadWords(const sFXDriverData& data, UBYTE core, ULONG address, const ULONG (&words)[5])
{
    const cFXManager* manager = data.mFXManager;
    // With no manager or no DSP the write is dropped without a trace.
    if (manager != nullptr && manager->GetFXDSP() != nullptr)
    {
        manager->GetFXDSP()->WriteMultipleFxBiquadCoefs(manager->GetFXNumber(), core, address, 1, words);
    }
}

sFXBiquad ButterworthPassBiquad(UWORD code, bool lowPass)
{
    sFXBiquad biquad;
    const double hz = UWORDToFreq(code);
    if (lowPass)
    {
        sFXBiquadFunctions::LPF(sFXBiquadFunctions::kButterworthQ, hz, 1.0, sFXBiquadFunctions::kSamplePeriod,
                                sFXBiquadFunctions::kSampleRate, biquad);
    }
    else
    {
        sFXBiquadFunctions::HPF(sFXBiquadFunctions::kButterworthQ, hz, 1.0, sFXBiquadFunctions::kSamplePeriod,
                                sFXBiquadFunctions::kSampleRate, biquad);
    }
    return biquad;
}

bool PEQEntryBiquadWords(const sFXPEQEntry* table, UWORD count, UWORD index, const char* driver, ULONG* words)
{
    // Tested before the table is read; on false the caller's words are left untouched.
    if (index >= count)
    {
        DEBUG_ERR_TRACE("%s filter entry %d outside its table", driver, int(index));
        return false;
    }
    const sFXBiquad biquad = CalculatePEQEntryBiquad(table[index]);
    const double order[5] = {biquad.mB2, biquad.mB1, biquad.mB0, biquad.mA2, biquad.mA1};
    for (int i = 0; i < 5; ++i)
    {
        words[i] = cFXManagerDriverBase::BiquadWord(order[i]);
    }
    return true;
}

UWORD StepFrequencyRamp(sFXDriverData& data, eJVFXParameterType type, UWORD target, UWORD frames)
{
    cFXManager& manager = *data.mFXManager;
    manager.EnableParameterLoadingIfIdle();
    sFrequencyRamp& ramp = data.mDriverBase->GetFrequencyRamp();
    // The step is worked out only when the target changes. Later ticks toward the same target keep
    // it, so a different frames value has no effect in the middle of a sweep.
    if (target != ramp.mTargetFrequency)
    {
        ramp.mTargetFrequency = target;
        ramp.CalculateFrameDelta(frames);
    }
    const UWORD reached = ramp.RampFc();
    // Tested after the ramp has moved, so the tick that arrives also settles the parameter.
    if (ramp.mCurrentFrequency == target)
    {
        manager.ClearParameterChanged(type, JVFX_SUB_TYPE_NONE);
        manager.ConditionalIdle();
    }
    return reached;
}

void RampPEQEntryFrequency(sFXDriverData& data, eJVFXParameterType type, UWORD frames, sFXPEQEntry& entry,
                           const ULONG* addresses, size_t count)
{
    const UWORD target = data.mFXManager->GetParameterValue(type, JVFX_SUB_TYPE_NONE);
    // Stored in the caller's entry, so anything that reads the entry during the sweep sees the
    // frequency reached so far, not the target.
    entry.mFrequency = StepFrequencyRamp(data, type, target, frames);
    const sFXBiquad biquad = CalculatePEQEntryBiquad(entry);
    data.mDriverBase->WriteBiquads(kCore0, addresses, count, biquad);
}
