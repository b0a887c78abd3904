/*
 * Computes two channels of transient shaping from parameter steps and writes them as coefficient
 * words to core 0. TransientControllerConstIni loads fixed words and a starting shape for both
 * channels. A change to any handled parameter then runs the whole path again: read the steps from
 * the manager, clear their flags, compute a channel as floats, convert them with Word and write
 * them through that channel's address map. When the channels are linked, channel 2 receives
 * channel 1's result.
 */
#include "JVFXSystem/CPPHostCode/Manager/FXDriverTransientController.h"

#include "JVFXSystem/CPPHostCode/Common/FXProgramDefine.h"
#include "JVFXSystem/CPPHostCode/Manager/FXManager.h"
#include "JVFXSystem/CPPHostCode/Manager/FXManagerDriverBase.h"
#include "JVNet/Core/Trace.h"

namespace
{
constexpr eJVFXParameterType kFirstType = eJVFXParameterType(110);
constexpr eJVFXParameterType kLink = eJVFXParameterType(116);
constexpr eJVFXParameterSubType kChannel1 = eJVFXParameterSubType(52);
constexpr eJVFXParameterSubType kChannel2 = eJVFXParameterSubType(53);
constexpr UBYTE kCore0 = 0;
constexpr ULONG kUnity = 0x10000000;

// The order is tied to the parameter types: type 110 + value is read for each entry, so PRE_GAIN
// is 110 and TRAN_CONT 115. The count, 6, leads to 116, the link, which has no channel.
enum eValue
{
    PRE_GAIN = 0,
    ATTACK,
    SUSTAIN,
    OUTPUT_GAIN,
    IN,
    TRAN_CONT,
    VALUES_PER_CHANNEL,
};

constexpr sFXCoefWord kLoadWords[] = {
    {1, 0},           {64, 0x001FFFDF}, {3, 0x0034FCD4},  {2, 0x000221FD},  {6, 0x01953246},  {7, 0x000221FD},
    {8, 0x0014B040},  {12, 0xFFA9FBE8}, {13, 0x00088616}, {20, 0xFFA9FBE8}, {21, 0x00088616}, {51, 0x002A71F9},
    {49, 0x0000B607}, {60, 0x00071ADD}, {61, 0x00001234}, {65, 0xFFBF9725}, {71, kUnity},     {5, 0x0034FCD4},
    {4, 0x000221FD},  {9, 0x01953246},  {10, 0x000221FD}, {11, 0x0014B040}, {16, 0xFFA9FBE8}, {17, 0x00088616},
    {24, 0xFFA9FBE8}, {25, 0x00088616}, {58, 0x002A71F9}, {56, 0x0000B607}, {62, 0x00071ADD}, {63, 0x00001234},
    {66, 0xFFBF9725}, {72, kUnity},
};
// Used for both the attack and the sustain block at load, and replaced in full by the first
// parameter change. The scale is 2^28, so the last word, 0x02000000, is 0.125.
constexpr ULONG kLoadShape[9] = {0x022D0E58, 0x0078183F, 0x0FE353F0, 0x005475A3, 0x00CCCCCD,
                                 0x00154722, 0x00016C06, 0x0D604190, 0x02000000};

// One channel's addresses.
struct sChannelMap
{
    // Entry i is the address for coefficient i of the computed shape. The addresses are scattered,
    // so a block write cannot replace the loop. The two maps share no address.
    UWORD mAttack[9];
    UWORD mSustain[9];
    UWORD mPreGain;
    UWORD mOutputGain;
    UWORD mSustainCoefficient;
    UWORD mSustainBase;
    UWORD mT1;
    UWORD mT2;
    UWORD mSwitch;
};
constexpr sChannelMap kChannel1Map = {{14, 15, 22, 23, 28, 29, 30, 33, 36}, {31, 32, 34, 35, 46, 47, 48, 50, 52},
                                      67, 75, 69, 73, 51, 61, 71};
constexpr sChannelMap kChannel2Map = {{18, 19, 26, 27, 37, 38, 39, 42, 45}, {40, 41, 43, 44, 53, 54, 55, 57, 59},
                                      68, 76, 70, 74, 58, 63, 72};

struct sChannel
{
    float mPreGain;
    float mOutputGain;
    sFXDriverTransientController::sAttack mAttack;
    sFXDriverTransientController::sSustainSignal mSustain;
    float mSustainCoefficient;
    float mSustainBase;
    float mT1;
    float mT2;
    bool mTranCont;
};

// The sustain step is used twice: its sign selects a set of signal coefficients, its size sets the
// coefficient and base.
sChannel Compute(const int (&steps)[VALUES_PER_CHANNEL])
{
    sChannel channel{};
    sFXDriverTransientController::TransientControllerPrePostGain(steps[PRE_GAIN], channel.mPreGain);
    sFXDriverTransientController::TransientControllerPrePostGain(steps[OUTPUT_GAIN], channel.mOutputGain);
    sFXDriverTransientController::TransientControllerAttackGain(steps[ATTACK], channel.mAttack);
    sFXDriverTransientController::TransientControllerHandleSustainAttackSignal(steps[SUSTAIN], channel.mSustain);
    sFXDriverTransientController::TransientControllerSustainGain(steps[SUSTAIN], channel.mSustainCoefficient,
                                                                 channel.mSustainBase);
    sFXDriverTransientController::TransientControllerTranConst(steps[IN] != 0, channel.mT1, channel.mT2);
    channel.mTranCont = steps[TRAN_CONT] != 0;
    return channel;
}

void Write(const cFXManagerDriverBase& base, UWORD address, ULONG value, bool first)
{
    base.WriteCoef(kCore0, address, value, first, false);
}

// Writes only the first seven sustain words; the caller must write entries 7 and 8 itself.
void WriteShape(const cFXManagerDriverBase& base, const sChannel& channel, const sChannelMap& map)
{
    using sDriver = sFXDriverTransientController;
    for (int i = 0; i < 9; ++i)
    {
        Write(base, map.mAttack[i], sDriver::Word(channel.mAttack.mA[i]), false);
    }
    for (int i = 0; i < 7; ++i)
    {
        Write(base, map.mSustain[i], sDriver::Word(channel.mSustain.mS[i]), false);
    }
}

void WriteChannel1(const cFXManagerDriverBase& base, const sChannel& channel, bool linked)
{
    using sDriver = sFXDriverTransientController;
    const sChannelMap& map = kChannel1Map;
    WriteShape(base, channel, map);
    Write(base, map.mPreGain, sDriver::Word(channel.mPreGain), false);
    Write(base, map.mOutputGain, sDriver::Word(channel.mOutputGain), false);
    Write(base, map.mSustain[7], sDriver::Word(channel.mSustain.mS[7]), false);
    Write(base, map.mSustain[8], sDriver::Word(channel.mSustain.mS[8]), false);
    Write(base, map.mSustainCoefficient, sDriver::Word(channel.mSustainCoefficient), false);
    Write(base, map.mSustainBase, sDriver::Word(channel.mSustainBase), false);
    Write(base, map.mT1, sDriver::Word(channel.mT1), true);
    Write(base, map.mT2, sDriver::Word(channel.mT2), true);
    // One link word serves both channels, so only channel 1 writes it.
    Write(base, 1, linked ? kUnity : 0, true);
    Write(base, map.mSwitch, channel.mTranCont ? kUnity : 0, true);
}

void WriteChannel2(const cFXManagerDriverBase& base, const sChannel& channel)
{
    using sDriver = sFXDriverTransientController;
    const sChannelMap& map = kChannel2Map;
    WriteShape(base, channel, map);
    Write(base, map.mSustain[7], sDriver::Word(channel.mSustain.mS[7]), false);
    Write(base, map.mSustain[8], sDriver::Word(channel.mSustain.mS[8]), false);
    Write(base, map.mSustainCoefficient, sDriver::Word(channel.mSustainCoefficient), false);
    Write(base, map.mSustainBase, sDriver::Word(channel.mSustainBase), false);
    Write(base, map.mPreGain, sDriver::Word(channel.mPreGain), false);
    Write(base, map.mOutputGain, sDriver::Word(channel.mOutputGain), false);
    Write(base, map.mT1, sDriver::Word(channel.mT1), false);
    Write(base, map.mT2, sDriver::Word(channel.mT2), false);
    Write(base, map.mSwitch, channel.mTranCont ? kUnity : 0, true);
}

void WriteLoadShape(const cFXManagerDriverBase& base, const sChannelMap& map)
{
    for (int i = 0; i < 9; ++i)
    {
        Write(base, map.mAttack[i], kLoadShape[i], false);
    }
    for (int i = 0; i < 9; ++i)
    {
        Write(base, map.mSustain[i], kLoadShape[i], false);
    }
    Write(base, map.mSustainCoefficient, 0x03916874, false);
    Write(base, map.mSustainBase, 0x010270AC, false);
    Write(base, map.mPreGain, 0x02000000, false);
    Write(base, map.mOutputGain, 0x02000000, false);
}
} // namespace

// Fixed point with 28 fraction bits, truncated toward zero: 1.0 gives 0x10000000, and the range is
// -8 up to just under 8.
ULONG sFXDriverTransientController::Word(float x)
{
    // The negated comparison below is also true for NaN, which then fails the test for a negative
    // value and gives 0.
    const float scaled = x * 268435456.0f;
    // A value beyond the word's range saturates rather than wrapping (the conversion is undefined there).
    if (!(scaled > -2147483648.0f))
    {
        return scaled < 0.0f ? 0x80000000u : 0;
    }
    if (scaled >= 2147483648.0f)
    {
        return 0x7FFFFFFFu;
    }
    return ULONG(SLONG(scaled));
}

// The range is symmetric: with a range of 15, step 20 gives 15 and -20 gives -15.
int sFXDriverTransientController::ClampStep(int step, int range, const char* what)
{
    if (step >= -range && step <= range)
    {
        return step;
    }
    const int clamped = step < 0 ? -range : range;
    DEBUG_ERR_TRACE("Transient %s step %d clamped to %d", what, step, clamped);
    return clamped;
}

// Linear in amplitude, not in dB. Step 0 gives 0.125 * 8 = 1.0 and step 15 gives 0.7 * 8 = 5.6,
// still inside the word's range. The negative side is a separate line starting at step -1, hence n
// + 1: -1 gives about 0.898 and -15 about 0.179.
void sFXDriverTransientController::TransientControllerPrePostGain(int step, float& gain)
{
    step = ClampStep(step, kGainAndAttackSteps, "gain");
    const float n = float(step);
    gain = step >= 0 ? (0.575f / 15.0f * n + 0.125f) * 8.0f
                     : (-0.08981397f / -14.0f * (n + 1.0f) + 0.112201184f) * 8.0f;
}

// The sign picks one of two coefficient sets, and within a set only the eighth value follows the
// step. It is 0 at both 0 and -1, rises to about 0.418 at step 15 and falls to about -0.145 at
// -15.
void sFXDriverTransientController::TransientControllerAttackGain(int step, sAttack& attack)
{
    step = ClampStep(step, kGainAndAttackSteps, "attack");
    const float n = float(step);
    if (step >= 0)
    {
        // Adding and then subtracting 0.125 is not redundant in float: it rounds the product, so
        // simplifying it may change the low bits of the word.
        attack = {{0.019254f, 0.001963f, 0.094f, 0.007158f, 0.05f, 0.034126323f, 0.00069420337f,
                   ((n * 0.038333334f + 0.125f) - 0.125f) / 0.043f * 0.03125f, 0.125f}};
    }
    else
    {
        attack = {{0.136f, 0.02932f, 0.993f, 0.02062f, 0.0184f, 0.0051947935f, 0.00020831163f,
                   (((n + 1.0f) * 0.0071295695f + 0.112201184f) - 0.112201184f) / 0.043f * 0.0625f, 0.112201184f}};
    }
}

// Only the sign of the step matters, so no clamping is needed. The eighth value runs against the
// sign: negative for a positive step, 0 at zero, positive for a negative step.
void sFXDriverTransientController::TransientControllerHandleSustainAttackSignal(int step, sSustainSignal& sustain)
{
    if (step > 0)
    {
        sustain = {{0.136f, 0.002932f, 0.993f, 0.02062f, 0.0184f, 0.0051947935f, 0.00020831163f, -0.083921f,
                    0.112201f}};
    }
    else if (step == 0)
    {
        sustain = {{0.019254f, 0.001963f, 0.094f, 0.007158f, 0.05f, 0.034126323f, 0.001734605f, 0.0f, 0.125f}};
    }
    else
    {
        sustain = {{0.019254f, 0.001963f, 0.094f, 0.007158f, 0.05f, 0.034126323f, 0.017211275f, 0.083576f, 0.125f}};
    }
}

void sFXDriverTransientController::TransientControllerSustainGain(int step, float& coefficient, float& base)
{
    step = ClampStep(step, kSustainSteps, "sustain");
    const float n = float(step);
    base = step >= 0 ? 0.0625f : 0.05570318f;
    const float u = step >= 0 ? n * 0.0390625f : (n + 1.0f) * 0.0022504216f;
    // As in the attack gain, the add and subtract round in float. Steps 0 and -1 both give 0, with
    // different bases; step 1 gives 0.0390625 / 0.131 * 0.03125, about 0.0093.
    coefficient = ((u + base) - base) / 0.131f * 0.03125f;
}

// These values are small on the word's scale: 1.736096e-05 becomes 4660, the word loaded at 61 and
// 63, and its counterpart becomes 2330.
void sFXDriverTransientController::TransientControllerTranConst(bool in, float& t1, float& t2)
{
    t1 = in ? 0.001734605f : 0.0010411243f;
    t2 = in ? 1.736096e-05f : 8.680518e-06f;
}

// Does not read the manager: the load state is unlinked with both switches at unity, whatever the
// current parameter values are.
void sFXDriverTransientController::TransientControllerConstIni(sFXDriverData& data)
{
    const cFXManagerDriverBase& base = *data.mDriverBase;
    base.WriteCoefs(kCore0, kLoadWords, true);
    WriteLoadShape(base, kChannel1Map);
    WriteLoadShape(base, kChannel2Map);
}

void sFXDriverTransientController::ProcessTransientControllerParameters(sFXDriverData& data,
                                                                        const sJVFXCCParameter& parameter)
{
    const int type = int(parameter.mType);
    // Covers types 110 to 116. Anything else is traced, and its changed flag is not cleared here.
    if (type >= int(kFirstType) && type <= int(kLink))
    {
        TransientControllerParamChanged(data);
        return;
    }
    DEBUG_ERR_TRACE("No Transient parameters handled: param type 0x%X", unsigned(type));
}

// One pass covers all 13 parameters, six per channel and the link, so every flag is cleared
// whichever one caused the call. The values are read before the flags are cleared.
void sFXDriverTransientController::TransientControllerParamChanged(sFXDriverData& data)
{
    cFXManager& manager = *data.mFXManager;
    int steps[2][VALUES_PER_CHANNEL];
    for (int value = 0; value < VALUES_PER_CHANNEL; ++value)
    {
        const eJVFXParameterType type = eJVFXParameterType(int(kFirstType) + value);
        steps[0][value] = cFXProgramDefine::GetOffsetSteps(manager.GetParameterValue(type, kChannel1));
        steps[1][value] = cFXProgramDefine::GetOffsetSteps(manager.GetParameterValue(type, kChannel2));
    }
    const bool linked = cFXProgramDefine::GetOffsetSteps(manager.GetParameterValue(kLink, JVFX_SUB_TYPE_NONE)) != 0;
    for (int value = 0; value < VALUES_PER_CHANNEL; ++value)
    {
        const eJVFXParameterType type = eJVFXParameterType(int(kFirstType) + value);
        manager.ClearParameterChanged(type, kChannel1);
        manager.ClearParameterChanged(type, kChannel2);
    }
    manager.ClearParameterChanged(kLink, JVFX_SUB_TYPE_NONE);
    const sChannel channel1 = Compute(steps[0]);
    // Channel 2's own steps are read but unused while linked. Unlinking is itself a parameter
    // change, so they are read again and take effect then.
    const sChannel channel2 = linked ? channel1 : Compute(steps[1]);
    WriteChannel1(*data.mDriverBase, channel1, linked);
    WriteChannel2(*data.mDriverBase, channel2);
}
