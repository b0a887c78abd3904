/*
 * Turns gate settings, given in 1/256 dB steps, samples and ready-made time constants, into
 * fixed-point coefficient words and writes them to the processor. The Change methods do the
 * scaling and clamping, then pass each word through Write, which looks up its address. Nothing
 * written is remembered here, so the caller must give complete values every time. The gate object
 * built in the constructor holds a pointer back to this driver.
 */
#include "StageBox/Core/GateDriver.h"

#include "StageBox/Core/FPGAAudioProc.h"
#include "StageBox/Core/FPGAInputProc.h"
#include "StageBox/Core/Gate.h"

#include <cmath>
#include <cstdint>

namespace
{
// On this scale 1.0 is 0x10000000, and a signed word spans -8 to just under 8.
constexpr double kFractionScale = 268435456.0; // 2^28
constexpr double kSlopeScale = 33554432.0;     // 2^25
// 30.04 dB in steps: the processor's threshold reference.
constexpr int kThresholdReference = 7690;
// A factor of ten in level is 20 dB, and 20 * 256 steps make 5120.
constexpr double kStepsPerDecade = 5120.0;
constexpr double kLogDivisor = 16.0;
constexpr ULONG kUnity = 0x10000000;

static_assert(cGateDriver::NUMBER_OF_WORDS == sizeof(sGateParamAddressList::mAddress) / sizeof(UWORD),
              "one address per gate word");

// The four detector words of each curve, lowest power first.
constexpr ULONG kHardCurve[4] = {0x10000000, 0xF0000000, 0x00000000, 0x00000000}; // 1 - x
constexpr ULONG kSoftCurve[4] = {0x10000000, 0x00000000, 0xD0000000, 0x20000000}; // 1 - 3x^2 + 2x^3

SLONG SaturatedWord(double word)
{
    // NaN fails both comparisons below, and converting it to an integer would be undefined, so it
    // is caught first.
    if (std::isnan(word))
    {
        return 0;
    }
    if (word >= double(INT32_MAX))
    {
        return INT32_MAX;
    }
    if (word <= double(INT32_MIN))
    {
        return INT32_MIN;
    }
    return SLONG(word);
}
} // namespace

cGateDriver::cGateDriver(UBYTE index, const char* name, cNonVolatileStorageManager& storage,
                         cFPGAAudioProc* processor, const sGateParamAddressList* addresses)
    : mProcessor(processor), mAddresses(addresses)
{
    // The processor and address list are already set when the gate receives this pointer.
    mAudioObject = new cGate(index, name, this, storage);
}

cGateDriver::~cGateDriver()
{
    DestroyAudioObject();
}

void cGateDriver::Reset()
{
    GetGate()->Reset();
}

void cGateDriver::SetRecallFilter(bool filtered)
{
    GetGate()->mRecallFilter = filtered;
}

cGate* cGateDriver::GetGate() const
{
    return static_cast<cGate*>(mAudioObject);
}

void cGateDriver::Write(eWord word, ULONG value)
{
    if (mProcessor != nullptr && mAddresses != nullptr)
    {
        mProcessor->WriteCoefficientMemory(mAddresses->mAddress[word], value);
    }
}

double cGateDriver::ThresholdLog(SWORD threshold)
{
    // A threshold of 0 gives -7690 / 5120 = -1.502 decades, a natural log of -3.458, and about
    // -0.2161 after the division.
    return std::log(std::pow(10.0, (threshold - kThresholdReference) / kStepsPerDecade)) / kLogDivisor;
}

SLONG cGateDriver::DepthWord(SWORD depth)
{
    // Attenuation is positive, hence the minus sign: 5120 steps (20 dB) give ln(0.1) / 16, about
    // -0.1439, and 0 gives a zero word.
    return FractionWord(std::log(std::pow(10.0, -depth / kStepsPerDecade)) / kLogDivisor);
}

SLONG cGateDriver::FractionWord(double x)
{
    return SaturatedWord(std::trunc(x * kFractionScale));
}

void cGateDriver::ChangeThresholds(SWORD first, SWORD second, bool slopeOn)
{
    // Clamped before the logs are taken, so that the slope matches the first threshold actually
    // written.
    if (first < kLowestFirstThreshold)
    {
        first = kLowestFirstThreshold;
    }
    const double lowerLog = ThresholdLog(first);
    const double upperLog = ThresholdLog(second);
    SLONG slope = 0;
    if (slopeOn)
    {
        // Equal or crossed thresholds have no slope between them: the steepest one stands in.
        const double span = upperLog - lowerLog;
        // A gap of 768 steps spans about 0.0216 and gives a slope near 1.55e9; below roughly 556
        // steps the quotient passes the largest word and saturates.
        slope = span > 0.0 ? SaturatedWord(std::trunc(kSlopeScale / span)) : kSteepestSlope;
    }
    Write(WORD_SECOND_THRESHOLD, ULONG(FractionWord(upperLog)));
    Write(WORD_FIRST_THRESHOLD, ULONG(FractionWord(lowerLog)));
    Write(WORD_SLOPE, ULONG(slope));
}

void cGateDriver::ChangePSECurve(nGate::ePSECurve curve)
{
    const ULONG* words = curve == nGate::PSE_CURVE_HARD ? kHardCurve : kSoftCurve;
    for (UBYTE i = 0; i < 4; ++i)
    {
        Write(eWord(WORD_CURVE + i), words[i]);
    }
}

void cGateDriver::ChangeDepth(SWORD below, SWORD above)
{
    Write(WORD_DEPTH_BELOW, ULONG(DepthWord(below)));
    Write(WORD_DEPTH_ABOVE, ULONG(DepthWord(above)));
}

void cGateDriver::ChangeHold(ULONG samples)
{
    // The limit is applied before the shift, because 0x10000000 shifted left by four would wrap to
    // 0.
    Write(WORD_HOLD, (samples > kLongestHoldSamples ? kLongestHoldSamples : samples) << 4);
}

void cGateDriver::ChangeAttack(ULONG oneMinusK, ULONG k)
{
    // Both arguments are finished words of the same type, so swapping them would compile
    // unnoticed; the order is one minus k, then k.
    Write(WORD_FIRST_K, k);
    Write(WORD_FIRST_ONE_MINUS_K, oneMinusK);
}

void cGateDriver::ChangeRelease(ULONG oneMinusK, ULONG k)
{
    Write(WORD_SECOND_K, k);
    Write(WORD_SECOND_ONE_MINUS_K, oneMinusK);
}

void cGateDriver::ChangeBypass(bool in)
{
    Write(WORD_IN, in ? kUnity : 0);
}
