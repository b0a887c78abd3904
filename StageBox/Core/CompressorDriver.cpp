/*
 * Converts levels, times and gains into fixed-point words and writes them to the addresses the
 * channel's list gives for them. The Change, Use and Set operations pick a conversion (LogWord,
 * ScaledWord or GainWord), or take a finished word, and end in WriteWord. Two paths go round
 * WriteWord: the feedback flag, which lives in flag memory, and the side-chain biquads, which are
 * placed relative to a base address. The constructor also creates the compressor that calls back
 * into these operations.
 */
#include "StageBox/Core/CompressorDriver.h"

#include "Common/Misc/CoeffLookup.h"
#include "StageBox/Core/Compressor.h"
#include "StageBox/Core/FPGAAudioProc.h"

#include <cmath>

namespace
{
double WidenedSampleInterval()
{
    // The division is rounded to single precision before widening; computing it in double would
    // shift the time-based coefficients and hold counts slightly.
    const float interval = 1.0f / 96000.0f;
    return double(interval);
}
} // namespace

const double cCompressorDriver::DSP_SIDECHAIN_SAMPLE_INTERVAL = WidenedSampleInterval();

cCompressorDriver::cCompressorDriver(const char* name, cNonVolatileStorageManager& storage,
                                     cFPGAAudioProc* processor, const sCompressorParamAddressList* addresses,
                                     ULONG sideChainBase, UWORD channelIndex, bool forceDefaults)
    : mProcessor(processor), mSideChainBase(sideChainBase), mAddresses(addresses), mChannelIndex(channelIndex)
{
    // The compressor receives a driver whose own members are already set, but mAudioObject is
    // assigned only when its constructor has returned, so GetCompressor is not usable from inside
    // that constructor.
    mAudioObject = new cCompressor(name, this, storage, forceDefaults);
}

cCompressorDriver::~cCompressorDriver()
{
    DestroyAudioObject();
}

void cCompressorDriver::Reset()
{
    GetCompressor()->Reset(true);
}

void cCompressorDriver::SetRecallFilter(bool filtered)
{
    GetCompressor()->mRecallFilter = filtered;
}

cCompressor* cCompressorDriver::GetCompressor() const
{
    return static_cast<cCompressor*>(mAudioObject);
}

// ---------------------------------------------------------------- conventions

SLONG cCompressorDriver::Truncated(double x)
{
    const double word = std::trunc(x);
    // NaN fails both range tests below and converting it to an integer is undefined, so it becomes
    // 0. Infinities pass on and saturate.
    if (std::isnan(word))
    {
        return 0;
    }
    // The limits are tested before the cast because an out-of-range double to integer conversion
    // is undefined.
    if (word >= 2147483647.0)
    {
        return 2147483647;
    }
    if (word <= -2147483648.0)
    {
        return SLONG(-2147483647 - 1);
    }
    return SLONG(word);
}

SLONG cCompressorDriver::LogWord(double level)
{
    // 5120 is 20 dB times 256, so the power is the linear amplitude; its natural log is divided by
    // 16 and scaled by 2^28. Level 0 gives 0, and -5120 (-20 dB) gives ln(0.1) / 16 = -0.14391, a
    // word of about -38.63 million.
    return Truncated(std::log(std::pow(10.0, level / 5120.0)) * 0.0625 * kScale);
}

double cCompressorDriver::ExponentialCoefficient(double seconds)
{
    // One-pole smoothing step per sample: 1 ms gives 1 - exp(-1/96), about 0.01036. A time of 0
    // gives 1, which reaches the target in one sample.
    return 1.0 - std::exp(-DSP_SIDECHAIN_SAMPLE_INTERVAL / seconds);
}

SLONG cCompressorDriver::GainWord(SWORD gain)
{
    return COEFF_LOOKUP.GetCoeffS3d24(gain, 0, 0);
}

void cCompressorDriver::WriteWord(eCompressorWord word, ULONG value)
{
    if (mProcessor != nullptr && mAddresses != nullptr)
    {
        mProcessor->WriteCoefficientMemory(mAddresses->mAddress[word], value);
    }
}

// ---------------------------------------------------------------- operations

void cCompressorDriver::ChangeThreshold(SWORD threshold)
{
    // The threshold is in 1/256 dB and is lowered by 7690, about 30.04 dB, before conversion, so 0
    // is written as the word for -7690.
    WriteWord(COMP_WORD_THRESHOLD, ULONG(LogWord(double(threshold) - 7690.0)));
}

void cCompressorDriver::ChangeKnee(ULONG a, ULONG b, ULONG c)
{
    WriteWord(COMP_WORD_KNEE_A, a);
    WriteWord(COMP_WORD_KNEE_B, b);
    WriteWord(COMP_WORD_KNEE_C, c);
}

void cCompressorDriver::ChangeDuckHold(double seconds)
{
    // Whole samples, fraction dropped, then moved up four bits: 0.5 s is about 48000 samples and a
    // word near 768000. The count must stay below 2^28, about 2796 s, to survive the shift.
    const auto samples = static_cast<long long>(seconds / DSP_SIDECHAIN_SAMPLE_INTERVAL);
    WriteWord(COMP_WORD_HOLD, ULONG(static_cast<unsigned long long>(samples) << 4));
}

void cCompressorDriver::ChangeDuckDepth(SWORD depth)
{
    // Depth is a positive amount of cut, so 5120 becomes the word for -20 dB.
    WriteWord(COMP_WORD_DEPTH, ULONG(LogWord(-double(depth))));
}

void cCompressorDriver::ChangeRMSPk(ULONG a, ULONG b)
{
    WriteWord(COMP_WORD_DETECTOR_A, a);
    WriteWord(COMP_WORD_DETECTOR_B, b);
}

void cCompressorDriver::ChangeRatioAndGRLimit(double x, ULONG limit)
{
    WriteWord(COMP_WORD_RATIO, ULONG(ScaledWord(x)));
    WriteWord(COMP_WORD_GR_LIMIT, limit);
}

void cCompressorDriver::ChangeExponentialAttack(double seconds, double m1, double m2)
{
    const double k = ExponentialCoefficient(seconds);
    WriteWord(COMP_WORD_ATTACK, ULONG(ScaledWord(k * m1)));
    WriteWord(COMP_WORD_ATTACK_2, ULONG(ScaledWord(m2 * k)));
}

void cCompressorDriver::UseExponentialRelease(double seconds, double m1, double m2)
{
    const double k = ExponentialCoefficient(seconds);
    // Linear and exponential release exclude each other: this clears the linear step, and
    // UseLinearRelease clears both exponential words.
    WriteWord(COMP_WORD_LINEAR_RELEASE, 0);
    WriteWord(COMP_WORD_RELEASE, ULONG(ScaledWord(k * m1)));
    WriteWord(COMP_WORD_RELEASE_2, ULONG(ScaledWord(m2 * k)));
}

void cCompressorDriver::SetReleaseCoeffs(ULONG a, ULONG b, ULONG c)
{
    WriteWord(COMP_WORD_LINEAR_RELEASE, a);
    WriteWord(COMP_WORD_RELEASE, b);
    WriteWord(COMP_WORD_RELEASE_2, c);
}

void cCompressorDriver::UseLinearRelease(double seconds)
{
    // The time is what a 10 dB change takes: 0.1 s gives a step word of 2012. A time of 0 divides
    // to infinity, which Truncated saturates.
    WriteWord(COMP_WORD_LINEAR_RELEASE, ULONG(ScaledWord(TEN_dB_STEP_IN_FS / seconds)));
    WriteWord(COMP_WORD_RELEASE, 0);
    WriteWord(COMP_WORD_RELEASE_2, 0);
}

void cCompressorDriver::ChangeTransientRelease(ULONG value)
{
    WriteWord(COMP_WORD_TRANSIENT_RELEASE, value);
}

void cCompressorDriver::ChangeMakeupGain(SWORD g1, SWORD g2)
{
    WriteWord(COMP_WORD_MAKEUP, ULONG(GainWord(g1)));
    WriteWord(COMP_WORD_OUTPUT, ULONG(GainWord(g2)));
}

void cCompressorDriver::ChangeInGain(SWORD gain)
{
    WriteWord(COMP_WORD_INPUT, ULONG(GainWord(gain)));
}

void cCompressorDriver::ChangeCompUsesFeedback(bool on)
{
    if (mProcessor == nullptr || mAddresses == nullptr)
    {
        return;
    }
    // The address list entry is used here as a flag address, so this bypasses WriteWord and needs
    // the null checks above.
    mProcessor->SetFlagMemory(UBYTE(mChannelIndex), mAddresses->mAddress[COMP_WORD_FEEDBACK_BIT], on);
    if (!on)
    {
        // Switching off also neutralises the factor and puts the threshold at -90 dB. Switching on
        // leaves both words alone; the caller sets them through SetFeedbackCoeffs or
        // ChangeFeedbackFactor.
        WriteWord(COMP_WORD_FEEDBACK_FACTOR, 0);
        WriteWord(COMP_WORD_FEEDBACK_THRESHOLD, kDefaultGRLimit);
    }
}

void cCompressorDriver::SetFeedbackCoeffs(ULONG a, ULONG b)
{
    WriteWord(COMP_WORD_FEEDBACK_FACTOR, a);
    WriteWord(COMP_WORD_FEEDBACK_THRESHOLD, b);
}

void cCompressorDriver::ChangeFeedbackFactor(double factor, double threshold)
{
    WriteWord(COMP_WORD_FEEDBACK_FACTOR, ULONG(ScaledWord(factor)));
    // Unlike ChangeThreshold, no 7690 offset is applied here.
    WriteWord(COMP_WORD_FEEDBACK_THRESHOLD, ULONG(LogWord(threshold)));
}

void cCompressorDriver::ChangeWetDry(SWORD dry, SWORD wet)
{
    WriteWord(COMP_WORD_DRY, ULONG(GainWord(dry)));
    WriteWord(COMP_WORD_WET, ULONG(GainWord(wet)));
}

void cCompressorDriver::UpdateCoefficients(UBYTE band, ULONG c0, ULONG c1, ULONG c2, ULONG c3, ULONG c4)
{
    if (mProcessor != nullptr)
    {
        // A biquad takes five words, so band 1 starts at the base + 5. The processor call takes
        // the coefficients as c2, c1, c0, then c4, c3; keep this order.
        mProcessor->WriteOneBiquad(UWORD(mSideChainBase + 5 * band), c2, c1, c0, c4, c3);
    }
}
