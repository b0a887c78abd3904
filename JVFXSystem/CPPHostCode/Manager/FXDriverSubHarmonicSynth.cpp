/*
 * Turns the parameters into coefficient words on core 0, mostly as biquads of five words laid end
 * to end from address 1. SubHarmonicSynthConstIni loads a complete starting state with both
 * sub-harmonic levels at zero. After that, a pending parameter is dispatched by type to one of
 * three handlers, which reads its current values from the slot's manager, clears the changed flags
 * and rewrites the words that depend on them. Words and levels are fixed point with 0x10000000 as
 * 1.0.
 */
#include "JVFXSystem/CPPHostCode/Manager/FXDriverSubHarmonicSynth.h"

#include "AES-Standards/GainConvert.h"
#include "JVFXSystem/CPPHostCode/Common/FXProgramDefine.h"
#include "JVFXSystem/CPPHostCode/Manager/FXManager.h"
#include "JVFXSystem/CPPHostCode/Manager/FXManagerDriverBase.h"
#include "JVFXSystem/CPPHostCode/Manager/FXPEQEntry.h"
#include "JVNet/Core/Trace.h"

#include <cmath>

namespace
{
constexpr eJVFXParameterType kBellGain = eJVFXParameterType(35);
constexpr eJVFXParameterType kUpperFrequency = eJVFXParameterType(36);
constexpr eJVFXParameterType kLevel = eJVFXParameterType(37);
constexpr eJVFXParameterType kPhase = eJVFXParameterType(38);
constexpr eJVFXParameterSubType kFirst = eJVFXParameterSubType(32);
constexpr eJVFXParameterSubType kSecond = eJVFXParameterSubType(33);
constexpr eJVFXParameterSubType kNone = JVFX_SUB_TYPE_NONE;
constexpr UBYTE kCore0 = 0;
constexpr ULONG kUnity = 0x10000000;

// Feedback words carry the sign with which they are added: in the first row 0xF00FE50A is close to
// -1 and 0x1FF0131D close to 2.
constexpr ULONG kFixedSections[6][5] = {
    {0x0FF80B8D, 0xE00FE8FE, 0x0FF80B8D, 0xF00FE50A, 0x1FF0131D},
    {0x0000101C, 0x00002031, 0x0000101C, 0xF02D3FA8, 0x1FD28015},
    {0x0FFC35E1, 0xE0079456, 0x0FFC35E1, 0xF0079371, 0x1FF86AD4},
    {0x000001D3, 0x0000039E, 0x000001D3, 0xF00F2343, 0x1FF0D5A1},
    {0x0FF8CD82, 0xE00E6513, 0x0FF8CD82, 0xF00E61D6, 0x1FF197C1},
    {0x00000479, 0x000008EB, 0x00000479, 0xF017D127, 0x1FE81D22},
};
constexpr ULONG kPhaseSections[2][5] = {
    {0x0FF8CDB5, 0xE00E64AE, 0x0FF8CDB5, 0xF00E6172, 0x1FF19825},
    {0x0FF2C06C, 0xE01A7F3F, 0x0FF2C06C, 0xF01A7447, 0x1FE575D8},
};
constexpr double kLevels[19] = {-50, -45, -40, -35, -30, -25, -22, -20, -18, -16,
                                -14, -12, -10, -8,  -6,  -4,  -2,  -1,  0};
// Indexed by the phase type: 0 gives -1.0, 1 gives +1.0.
constexpr ULONG kPhaseSign[2] = {0xF0000000, kUnity};
} // namespace

// At the centre the gain is p / q, and (1 + shape) / (1 - shape) equals a, so the peak has exactly
// the requested gain. At 0 dB shape is 0, p equals q and the filter passes the signal unchanged. A
// negative gain swaps p and q, giving the mirrored cut. Centre and width are baked into the
// constants; at 96 kHz the centre lies near 80 Hz.
sFXBiquad sFXDriverSubHarmonicSynth::InputBell(double gaindB)
{
    constexpr double k = 191999.56140939103;
    constexpr double k2 = 36863831581.39851;
    constexpr double w2 = 252628.07536245292;
    constexpr double width = 554.0471735061479;
    constexpr double cross = 73727157906.6463;
    const double a = std::pow(10.0, gaindB / 20.0);
    const double shape = (a - 1.0) / (a + 1.0);
    const double p = (1.0 + shape) * width * k;
    const double q = (1.0 - shape) * width * k;
    const double d = k2 + w2 + q;
    sFXBiquad bell;
    bell.mB0 = (k2 + w2 + p) / d;
    bell.mB2 = (k2 + w2 - p) / d;
    bell.mB1 = -cross / d;
    bell.mA2 = -(k2 + w2 - q) / d;
    bell.mA1 = cross / d;
    return bell;
}

// Bilinear transform at 96 kHz with the corner prewarped by the tangent, so hz must stay below
// 48000, where the tangent diverges. The gain at zero frequency is 1 for a corner above 0.
sFXBiquad sFXDriverSubHarmonicSynth::UpperCut(double hz)
{
    constexpr double d2 = 3.6864e10;
    constexpr double root2 = 1.41421356237219;
    const double c = 2.0 * std::tan(hz * 3.141592654 * 1.0416666666666666e-05) * 96000.0;
    const double d = c * root2 * 192000.0 + (d2 + c * c);
    sFXBiquad cut;
    cut.mB2 = c * c / d;
    cut.mB1 = 2.0 * c * c / d;
    cut.mB0 = c * c / d;
    cut.mA2 = -(d2 + c * c - c * 192000.0 * root2) / d;
    cut.mA1 = -2.0 * (c * c - d2) / d;
    return cut;
}

ULONG sFXDriverSubHarmonicSynth::LevelWord(int step)
{
    if (step == 1)
    {
        return 0;
    }
    if (step < 2 || step > 20)
    {
        DEBUG_ERR_TRACE("SubHarmLev step %d outside its table", step);
        return 0;
    }
    // Step 2 is the first table entry, -50 dB, and step 20 the last, 0 dB or 0x10000000. Step 9
    // reads -20 dB: 0.1 * 2^28 truncates to 26843545.
    return ULONG(SLONG(std::pow(10.0, kLevels[step - 2] / 20.0) * 268435456.0));
}

void sFXDriverSubHarmonicSynth::SubHarmonicSynthConstIni(sFXDriverData& data)
{
    const cFXManagerDriverBase& base = *data.mDriverBase;
    base.WriteBiquad(kCore0, 1, InputBell(3.0));
    // The sections start at 6, 11, 16, 21, 26 and 31. The one at 26 is later replaced by the phase
    // type's section and the one at 31 by the upper cut.
    for (int i = 0; i < 6; ++i)
    {
        WriteFXBiquadWords(data, kCore0, ULONG(6 + 5 * i), kFixedSections[i]);
    }
    base.WriteCoef(kCore0, 27, 0x04000000, true, false);
    base.WriteCoef(kCore0, 28, 0x40000000, true, false);
    base.WriteCoef(kCore0, 36, 0xF0000000, true, false);
    base.WriteCoef(kCore0, 37, 0xF89FFF7A, true, false);
    base.WriteCoef(kCore0, 39, 0, false, false);
    base.WriteCoef(kCore0, 38, 0, false, false);
}

void sFXDriverSubHarmonicSynth::ProcessSubHarmonicSynthParameters(sFXDriverData& data,
                                                                  const sJVFXCCParameter& parameter)
{
    // Only the type is taken from the parameter; the handlers fetch the values from the manager.
    switch (int(parameter.mType))
    {
    case 37:
    case 38:
        SubHarmonicLevelsPhaseType(data);
        return;
    case 35:
        SubHarmonicLFInputChange(data);
        return;
    case 36:
        SubHarmonicUpperFreqCutChange(data);
        return;
    default:
        // Not this program's: left pending for the manager.
        return;
    }
}

void sFXDriverSubHarmonicSynth::SubHarmonicLFInputChange(sFXDriverData& data)
{
    cFXManager& manager = *data.mFXManager;
    // Multiplying by 16 in 16 bits pushes the 0x8000 offset out at the top and leaves a signed 8.8
    // number: 0x8030 becomes 0x0300, which is 3.0 dB, and 0x7FD0 becomes 0xFD00, -3.0 dB.
    const UWORD value = manager.GetParameterValue(kBellGain, kNone);
    // 0x8000 + 16 k is k dB.
    const double gain = SWORD(UWORD(value * 16u)) / 256.0;
    manager.ClearParameterChanged(kBellGain, kNone);
    data.mDriverBase->WriteBiquad(kCore0, 1, InputBell(gain));
}

void sFXDriverSubHarmonicSynth::SubHarmonicUpperFreqCutChange(sFXDriverData& data)
{
    cFXManager& manager = *data.mFXManager;
    const double hz = UWORDToFreq(manager.GetParameterValue(kUpperFrequency, kNone));
    manager.ClearParameterChanged(kUpperFrequency, kNone);
    data.mDriverBase->WriteBiquad(kCore0, 31, UpperCut(hz));
}

// Levels and phase type are handled as one group because the phase type decides whether the first
// level is heard. All three flags are cleared, since this pass covers whichever of them changed.
void sFXDriverSubHarmonicSynth::SubHarmonicLevelsPhaseType(sFXDriverData& data)
{
    cFXManager& manager = *data.mFXManager;
    const int first = cFXProgramDefine::GetOffsetSteps(manager.GetParameterValue(kLevel, kFirst));
    const int second = cFXProgramDefine::GetOffsetSteps(manager.GetParameterValue(kLevel, kSecond));
    const int phase = cFXProgramDefine::GetOffsetSteps(manager.GetParameterValue(kPhase, kNone));
    manager.ClearParameterChanged(kLevel, kFirst);
    manager.ClearParameterChanged(kLevel, kSecond);
    manager.ClearParameterChanged(kPhase, kNone);
    ULONG firstWord = LevelWord(first);
    const ULONG secondWord = LevelWord(second);
    const cFXManagerDriverBase& base = *data.mDriverBase;
    // Another phase value leaves the sign and the section at 26 as they were; the levels are still
    // written.
    if (phase == 0 || phase == 1)
    {
        base.WriteCoef(kCore0, 36, kPhaseSign[phase], false, false);
        WriteFXBiquadWords(data, kCore0, 26, kPhaseSections[phase]);
        // The inverted phase has no first sub-harmonic.
        firstWord = phase == 1 ? 0 : firstWord;
    }
    // The first level goes to the higher address, 39, and the second to 38.
    base.WriteCoef(kCore0, 39, firstWord, false, false);
    base.WriteCoef(kCore0, 38, secondWord, false, false);
}
