#include "Common/TouchScreen/FXUnits/FXSoftRotaryUtility.h"

#include "JVFXSystem/CPPHostCode/Common/FXProgramDefine.h"

#include <iterator>

namespace
{
constexpr SWORD N = -1;
constexpr UBYTE kMappedPrograms = 24;

// By program, the definition slot of each rotary; N controls nothing. Rows 2 to 5 are the reverbs,
// each reading its own program's slots; 17, 18 and 19 ask for a slot beyond the definition on
// rotary 5, which reads all zero and so connects nothing either.
constexpr SWORD kSlots[kMappedPrograms][cFXSoftRotaryUtility::kNumberOfSlots] = {
    {N, N, N, N, N, N},        // 0 empty rack
    {N, N, N, N, N, N},        // 1 bypass
    {0, 1, 2, 3, 4, 5},        // 2 reverbs
    {0, 1, 2, 3, 4, 5},        // 3
    {0, 1, 2, 3, 4, 5},        // 4
    {0, 1, 2, 3, 4, 5},        // 5
    {N, 3, 5, N, N, N},        // 6 flanger
    {2, 3, N, 8, 9, N},        // 7 chorus
    {5, 3, N, 7, 8, N},        // 8 doubler
    {2, 3, N, N, N, N},        // 9 symphonic
    {0, 1, 2, 3, N, N},        // 10 sub harmonic
    {7, 8, 0, 2, 3, 4},        // 11 gated verb
    {13, 7, 12, 2, 14, 15},    // 12 phaser
    {1, 0, 2, 4, 3, 5},        // 13 de-esser
    {1, 0, N, 4, 3, N},        // 14 vocal shifter
    {0, 12, 2, 1, 13, 3},      // 15 pitch doubler
    {0, 10, N, 5, 3, 8},       // 16 rotary speaker
    {4, 5, 6, 7, N, 81},       // 17 dynamic EQ
    {0, 1, 2, 3, N, 72},       // 18 four-band compressor
    {0, 1, 2, 20, 21, 72},     // 19 three-band compressor
    {1, 2, N, 7, 8, N},        // 20 transient
    {5, 6, 3, 8, 7, 2},        // 21 bucket brigade
    {5, 6, 7, 8, 3, 4},        // 22 stereo beat delay
    {0, 4, 5, 1, 3, 6},        // 23 echo
};
static_assert(std::size(kSlots) == kMappedPrograms, "programs 0 to 23; the later ones map nothing");

constexpr UBYTE kTwoTapSlots[cFXSoftRotaryUtility::kNumberOfSlots] = {0, 1, 2, 3, 8, 9};

constexpr eJVFXParameterType kAutopanDepth = eJVFXParameterType(26);
constexpr eJVFXParameterType kBucketBrigadeLevel = eJVFXParameterType(119);
} // namespace

sJVFXCCParameter cFXSoftRotaryUtility::NullParameter()
{
    sJVFXCCParameter none{};
    none.mControlMode = kJVFXControlModeFixed;
    return none;
}

sJVFXCCParameter cFXSoftRotaryUtility::GetSoftRotaryFXParameter(ULONG programType, UBYTE rotary)
{
    if (programType >= kMappedPrograms || rotary >= kNumberOfSlots)
    {
        return NullParameter();
    }
    const SWORD slot = kSlots[programType][rotary];
    if (slot == N)
    {
        return NullParameter();
    }
    return cFXProgramDefine::GetFXParameter(eJVFXProgramType(programType), UBYTE(slot));
}

sJVFXCCParameter cFXSoftRotaryUtility::GetTwoTapDelaySoftRotaryIFXParameter(eJVFXProgramType program, UBYTE rotary,
                                                                            const sJVFXCCParameter& defaultParameter)
{
    if (rotary >= kNumberOfSlots)
    {
        return defaultParameter;
    }
    return cFXProgramDefine::GetFXParameter(program, kTwoTapSlots[rotary]);
}

bool cFXSoftRotaryUtility::ParameterExists(const sJVFXCCParameter& parameter)
{
    return parameter.mType != JVFX_PARAMETER_NULL && parameter.mControlMode != kJVFXControlModeFixed;
}

bool cFXSoftRotaryUtility::FXSuppressUnits(const sJVFXCCParameter& parameter)
{
    return parameter.mType == kAutopanDepth || parameter.mType == kBucketBrigadeLevel;
}
