#pragma once

// The steps the modulation drivers (chorus, doubler, symphonic, dimension,
// flanger, phaser) share: LFO increments of a rate, the interpolation
// constants, table rows by step with their trace, the parameter dispatch by
// type, the pan and multi-voice writes of the chorus family, and the LFO
// speed, phase split, regeneration and depth steps, each placed at the
// driver's own addresses. Static functions over the slot's driver data;
// syscall thread; all writes to core 0.
#include "JVFXSystem/CPPHostCode/Common/JVFXTypes.h"
#include "JVNet/Core/Types.h"

#include <cstddef>

class cFXManager;
class cFXManagerDriverBase;
struct sFXDriverData;

namespace nFXModulation
{
constexpr ULONG kUnity = 0x10000000;
// 0.707 as a gain word.
constexpr ULONG kHalfPower = 0x0B4FDF3B;

// A word and its first flag (the second is always false here).
struct sWord
{
    UWORD mAddress;
    ULONG mValue;
    bool mFirst;
};
void WriteWords(const cFXManagerDriverBase& base, const sWord* words, size_t count);
template <size_t tCount>
void WriteWords(const cFXManagerDriverBase& base, const sWord (&words)[tCount])
{
    WriteWords(base, words, tCount);
}
void Write(const cFXManagerDriverBase& base, UWORD address, ULONG value, bool first);

// trunc(sin(f * 2 pi / 96000) * 2^28) of a single-precision rate.
ULONG SineIncrement(float hz);
// trunc((2 f in single precision) / 96000 * 2^28).
ULONG RampIncrement(float hz);
// The five interpolation constants at base..base + 4, first flag true.
void WriteInterpolation(const cFXManagerDriverBase& base, UWORD first);

int Steps(const cFXManager& manager, eJVFXParameterType type, eJVFXParameterSubType subType);
// Row step - 1 of a table of count rows; -1 with a trace when the step lies outside 1..count.
int Row(const char* table, int step, int count);
// The trace of a parameter a driver does not take, or of a sub-type it did not expect.
void TraceParameter(const char* driver, int type, int subType);

// The LFO rates in Hz, by step 1..20, that the chorus and the doubler share.
inline constexpr float kChorusRates[20] = {0.05f, 0.1f, 0.13f, 0.15f, 0.17f, 0.2f, 0.25f, 0.3f, 0.4f, 0.5f,
                                           0.6f,  0.7f, 0.8f,  0.9f,  1.0f,  1.2f, 1.4f,  1.6f, 1.8f, 2.0f};

// One parameter type a driver takes, and its step.
struct sHandler
{
    int mType;
    void (*mHandle)(sFXDriverData& data);
};
// Runs the step of the parameter's type; false when the driver takes no such type.
bool Dispatch(sFXDriverData& data, const sJVFXCCParameter& parameter, const sHandler* handlers, size_t count);
template <size_t tCount>
bool Dispatch(sFXDriverData& data, const sJVFXCCParameter& parameter, const sHandler (&handlers)[tCount])
{
    return Dispatch(data, parameter, handlers, tCount);
}
// Dispatch, with the driver's trace of a type it does not take (the parameter stays pending).
template <size_t tCount>
void DispatchOrTrace(sFXDriverData& data, const sJVFXCCParameter& parameter, const sHandler (&handlers)[tCount],
                     const char* driver)
{
    if (!Dispatch(data, parameter, handlers, tCount))
    {
        TraceParameter(driver, int(parameter.mType), int(parameter.mSubType));
    }
}

// The chorus family's pan, with the rate table all three share: rate step of 25 to 4, depth 26 to 5 as
// 1 - 10^(-d/20).
void Pan(sFXDriverData& data);
// 27: both voices at 1.0 and 0, or all four at 0.707, in the order given.
void MultiVoice(sFXDriverData& data, const UWORD (&addresses)[4]);

// No sub-type check: the driver takes whatever sub-type the program gives.
constexpr int kAnySubType = -1;
// The driver's trace when a sub-type is not the one expected (kAnySubType: no check).
void CheckSubType(const char* driver, eJVFXParameterType type, eJVFXParameterSubType subType, int expected);
// 22: the sine LFO's increment of the rate row to 2.
void SineLFOSpeed(sFXDriverData& data, const float (&rates)[20], const char* driver, int expectedSubType);
// 22: the ramp increment to 3, then the sine increment to 2, both first.
void RampSineLFOSpeed(sFXDriverData& data, const float (&rates)[20]);
// 24 (or the driver's own type): 0 to both splits, then 1.0 to first (mode 0) or first + 1 (mode 1).
void PhaseSplit(sFXDriverData& data, eJVFXParameterType type, UWORD first);
// 31: the regeneration gain row to address.
void Regen(sFXDriverData& data, UWORD address);
// The sub-types of depth 28, pre-delay 29 and width 30, read in that order (a missing one traces).
struct sDelaySubTypes
{
    eJVFXParameterSubType mDepth;
    eJVFXParameterSubType mPredelay;
    eJVFXParameterSubType mWidth;
};
sDelaySubTypes DelaySubTypes(const cFXManager& manager);
// 28: the depth row in samples to address, with the sub-type check.
void Depth(sFXDriverData& data, eJVFXParameterSubType subType, const ULONG (&depths)[20], UWORD address,
           const char* driver, int expectedSubType);
// 29 and 30 where the program fixes the pre-delay: both acknowledged, the width step returned.
int FixedPredelayWidth(sFXDriverData& data, const sDelaySubTypes& subTypes, const char* driver, int expectedWidth,
                       int expectedPredelay);
} // namespace nFXModulation
