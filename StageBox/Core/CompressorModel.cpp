/*
 * Holds the driver steps that several models share and the switch that picks a model by its type
 * number. The helpers keep no state and write straight to the driver they are given.
 */
#include "StageBox/Core/CompressorModel.h"

#include "StageBox/Core/Compressor.h"
#include "StageBox/Core/CompressorDriver.h"

namespace nCompressorModels
{
const sRatioRow& RatioRow(const sRatioRow (&table)[kRatioRows], ULONG index)
{
    return table[index < kRatioRows ? index : kRatioRows - 1];
}

void FeedbackOff(cCompressorDriver& driver)
{
    driver.ChangeCompUsesFeedback(false);
}

void Knee(cCompressorDriver& driver, bool soft)
{
    const ULONG(&words)[3] = soft ? kSoftKnee : kHardKnee;
    driver.ChangeKnee(words[0], words[1], words[2]);
}

void CommonHoldAndDepth(cCompressorDriver& driver, bool transient)
{
    // Opto passes false because its release step writes the transient word itself.
    if (transient)
    {
        driver.ChangeTransientRelease(0);
    }
    driver.WriteWord(COMP_WORD_HOLD, kHoldWord);
    driver.WriteWord(COMP_WORD_DEPTH, 0);
}

void Ratio(cCompressorDriver& driver, double ratio, ULONG limit)
{
    // 4 : 1 gives 1/4 - 1 = -0.75 and 1 : 1 gives 0; the ratio must not be zero.
    driver.ChangeRatioAndGRLimit(1.0 / ratio - 1.0, limit);
}
} // namespace nCompressorModels

const cCompressorModel* CompressorModelOfType(ULONG type)
{
    using namespace nCompressorModels;
    switch (type)
    {
    case nCompressor::MANUAL_PEAK:
        return &ManualPeak();
    case nCompressor::MANUAL_RMS:
        return &ManualRMS();
    case nCompressor::OPTO:
        return &Opto();
    case nCompressor::SIXTEEN_T:
        return &SixteenT();
    case nCompressor::SIXTEEN_VU:
        return &SixteenVU();
    case nCompressor::DUCKER:
        return &Ducker();
    case nCompressor::AMP76:
        return &Amplifier76();
    case nCompressor::MIGHTY:
        return &Mighty();
    case nCompressor::LEVEL_AMP:
        return &LevelAmp();
    case nCompressor::BUS:
        return &Bus();
    default:
        // A caller has to test for null before using the result.
        return nullptr;
    }
}
