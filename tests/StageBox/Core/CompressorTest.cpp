/*
 * Runs one compressor for an input channel and checks what its settings turn into at the DSP. A
 * test sends messages to the compressor, and the words they cause are read back from the recorder
 * mDSP, addressed by role through the channel's parameter list. Other tests read the stored items,
 * or the messages that a watching control receives. The recorder keeps earlier writes until it is
 * cleared, so tests that expect silence or a write order call mDSP.Clear() just before the step
 * they measure. The model is chosen first, because it decides which later parameters are accepted
 * and how an index is read.
 */
#include "StageBox/Core/Compressor.h"

#include "AES-Standards/GainConvert.h"
#include "Common/Misc/CoeffLookup.h"
#include "JVNet/Core/Convert.h"
#include "StageBox/Core/CompressorDriver.h"
#include "StageBox/Core/CompressorModel.h"
#include "tests/StageBox/Core/ProcessingBlockFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
using namespace nCompressor;

constexpr UWORD kInput = 9;
// 2 to the power 28, so a factor of 1.0 becomes 0x10000000, the unity word found in many
// expectations below.
constexpr double kS28 = 268435456.0;

// Truncates toward zero, then masks off the low four bits. On a negative value the mask moves the
// result further down: (1/10 - 1) * 2^28 is -241591910.4, truncated to -241591910 and masked to
// -241591920. The step through SLONG matters, because converting a negative double directly to an
// unsigned type is undefined.
ULONG Cleared(double x)
{
    return ULONG(SLONG(std::trunc(x))) & ~0xFu;
}
// For expectations given as ready integers; the mask works on the two's complement pattern, so
// -13980 becomes -13984.
ULONG Cleared(SLONG x)
{
    return ULONG(x) & ~0xFu;
}
// Gains count 256 steps per dB, so -1536 means -6 dB. The expected word comes from the shared
// lookup table and is then masked like the computed ones.
ULONG GainWord(SWORD gain)
{
    return Cleared(COEFF_LOOKUP.GetCoeffS3d24(gain, 0, 0));
}

// One message of a test case. mWord selects the payload width: two bytes when set, otherwise one.
// A parameter sent with the wrong width would not be the message the test intends, so build these
// with Byte or WordOf.
struct sSend
{
    UWORD mMethod;
    int mValue;
    bool mWord;
};
sSend Byte(UWORD method, int value)
{
    return {method, value, false};
}
sSend WordOf(UWORD method, int value)
{
    return {method, value, true};
}

class cCompressorTest : public cProcessingBlockFixture
{
protected:
    // The channel index counts from zero, so kInput 9 goes with the name of channel 10. The
    // parameter list and the side-chain address must belong to that same channel, since W() looks
    // the words up through kInput again.
    cCompressor& MakeCompressor(const char* name = "Compressor, Input Channel 10")
    {
        auto& driver = Make<cCompressorDriver>(name, *mStorage, mInputProcessor.get(),
                                               mInputProcessor->GetCompParameterList(kInput),
                                               mInputProcessor->GetCompSideChainPEQAddress(kInput), kInput, false);
        return *driver.GetCompressor();
    }
    // Falls back to 0xDEADBEEF when the address has not been written since the last clear. That
    // marker has its low four bits set, so a word masked by Cleared can never be mistaken for it.
    ULONG W(eCompressorWord role) const
    {
        return mDSP.GetLastValueOr(FPGA_INPUT_PROCESSOR, mInputProcessor->GetCompParameterList(kInput)->mAddress[role],
                                   0xDEADBEEF);
    }
    void Apply(const cCompressor& compressor, const sSend& send)
    {
        Send(compressor, send.mMethod, send.mWord ? Word(UWORD(send.mValue)) : Bytes({send.mValue}));
    }
    void SetModel(const cCompressor& compressor, ULONG type)
    {
        Send(compressor, COMP_TYPE, Bytes({int(type)}));
    }
};

// ---------------------------------------------------------------- driver words

TEST_F(cCompressorTest, DriverWordsFollowTheirConventions)
{
    cCompressorDriver& driver = *MakeCompressor().GetDriver();
    // 7690 is the zero point of the threshold scale: the word is ln(10^((x - 7690) / 5120)) / 16
    // in units of 2^28, and the logarithm of 1 is 0. For -1536, checked further down, the exponent
    // is about -1.802, which gives about -0.2593 before scaling.
    driver.ChangeThreshold(7690);
    EXPECT_EQ(0u, W(COMP_WORD_THRESHOLD));
    driver.ChangeDuckDepth(0);
    EXPECT_EQ(0u, W(COMP_WORD_DEPTH));
    // The driver takes the slope 1/ratio - 1, not the ratio. A ratio of 1 is slope 0, and 60:1 is
    // about -0.983.
    driver.ChangeRatioAndGRLimit(1.0 / 1 - 1, cCompressorDriver::kDefaultGRLimit);
    EXPECT_EQ(0u, W(COMP_WORD_RATIO));
    EXPECT_EQ(0xF5A36C00u, W(COMP_WORD_GR_LIMIT));
    driver.ChangeRatioAndGRLimit(1.0 / 60 - 1, 0);
    EXPECT_EQ(Cleared((1.0 / 60 - 1) * kS28), W(COMP_WORD_RATIO));
    // One second is 96000 samples, and the count sits four bits up in the word: 96000 * 16 =
    // 1536000.
    driver.ChangeDuckHold(1.0);
    EXPECT_EQ(1536000u, W(COMP_WORD_HOLD));
    // The dry gain comes first, then the wet one. -32767 has to give a true zero word, not merely
    // a very small gain.
    driver.ChangeWetDry(-32767, 0);
    EXPECT_EQ(0u, W(COMP_WORD_DRY));
    EXPECT_EQ(0x10000000u, W(COMP_WORD_WET));
    driver.ChangeThreshold(-1536);
    EXPECT_EQ(Cleared(std::log(std::pow(10.0, (-1536.0 - 7690) / 5120)) * 0.0625 * kS28), W(COMP_WORD_THRESHOLD));

    const UBYTE flagWord = UBYTE(kInput);
    // For this role the list holds a bit number inside the channel's flag word, not a coefficient
    // address, so it is shifted into a mask here.
    const ULONG bit = 1u << mInputProcessor->GetCompParameterList(kInput)->mAddress[COMP_WORD_FEEDBACK_BIT];
    driver.ChangeCompUsesFeedback(true);
    EXPECT_EQ(bit, mInputProcessor->GetFlagShadow(flagWord) & bit);
    // Without this clear, W() could return a feedback factor from an earlier write, and the check
    // that switching feedback on leaves that word alone would prove nothing.
    mDSP.Clear();
    driver.ChangeCompUsesFeedback(true);
    EXPECT_EQ(0xDEADBEEFu, W(COMP_WORD_FEEDBACK_FACTOR)); // only the bit
    // Switching feedback off does more than drop the bit: it also writes a zero factor and a
    // threshold word.
    driver.ChangeCompUsesFeedback(false);
    EXPECT_EQ(0u, mInputProcessor->GetFlagShadow(flagWord) & bit);
    EXPECT_EQ(0u, W(COMP_WORD_FEEDBACK_FACTOR));
    EXPECT_EQ(0xF5A36C00u, W(COMP_WORD_FEEDBACK_THRESHOLD));

    const UWORD base = mInputProcessor->GetCompSideChainPEQAddress(kInput);
    // Each band takes five words, so band 1 starts at base + 5. The third of the five values goes
    // to the band's first address with its lowest bit set, and the fourth value goes to the fifth
    // address.
    driver.UpdateCoefficients(1, 0x100, 0x200, 0x300, 0x400, 0x500);
    EXPECT_EQ(0x300u | 1u, mDSP.GetLastValueOr(FPGA_INPUT_PROCESSOR, UWORD(base + 5), 0));
    EXPECT_EQ(0x400u, mDSP.GetLastValueOr(FPGA_INPUT_PROCESSOR, UWORD(base + 5 + 4), 0));
}

// A driver may be built with a null processor and a null parameter list. Direct driver calls and a
// full model change must then both run through without a single DSP write; LEVEL_AMP is used
// because it programs the side chain as well.
TEST_F(cCompressorTest, WithoutAProcessorNothingIsWritten)
{
    auto& driver = Make<cCompressorDriver>("Compressor, Mix Channel 01", *mStorage, nullptr, nullptr, 0, 0, true);
    mDSP.Clear();
    driver.ChangeThreshold(0);
    driver.ChangeCompUsesFeedback(false);
    driver.UpdateCoefficients(0, 1, 2, 3, 4, 5);
    SetModel(*driver.GetCompressor(), LEVEL_AMP);
    EXPECT_EQ(0u, mDSP.GetWriteCount());
}

// ---------------------------------------------------------------- models

struct sModelCase
{
    // Becomes part of the test's name, so it must be unique in the list and, as GoogleTest
    // requires, hold only letters and digits.
    const char* mName;
    ULONG mModel;
    std::vector<sSend> mSends;
    // Only the roles listed here are checked; a case says nothing about the model's other words.
    std::vector<std::pair<eCompressorWord, ULONG>> mWords;
};

class cCompressorModelTest : public cCompressorTest, public ::testing::WithParamInterface<sModelCase>
{
};

TEST_P(cCompressorModelTest, WritesTheModelsWords)
{
    const cCompressor& compressor = MakeCompressor();
    SetModel(compressor, GetParam().mModel);
    for (const sSend& send : GetParam().mSends)
    {
        Apply(compressor, send);
    }
    for (const auto& word : GetParam().mWords)
    {
        EXPECT_EQ(word.second, W(word.first)) << "word " << int(word.first);
    }
}

// The division is done in float and widened afterwards. Dividing in double would give a slightly
// different sample period, which can change the low digits of the expected words.
const double kT = double(1.0f / 96000.0f);
// Coefficient of a one-pole smoother with the given time constant. For 0.03 ms, kT / seconds is
// about 0.347 and the result about 0.293; longer times give smaller coefficients.
double K(double seconds)
{
    return 1.0 - std::exp(-kT / seconds);
}

// The same ratio index means different things by model: 40 gives 60:1 for MANUAL_PEAK, 10:1 for
// OPTO, and for SIXTEEN_T the word 0xE0000000, which is slope -2 and so a ratio of -1. Sends run
// in the order written. LEVEL_AMP at gain 0 carries -5120, or -20 dB, in both the makeup and the
// output word, together -40 dB.
INSTANTIATE_TEST_SUITE_P(
    Models, cCompressorModelTest,
    ::testing::Values(
        sModelCase{"ManualPeakInfinity", MANUAL_PEAK, {WordOf(COMP_RATIO, 40)},
                   {{COMP_WORD_RATIO, Cleared((1.0 / 60 - 1) * kS28)}, {COMP_WORD_DETECTOR_A, Cleared(SLONG(61544095))},
                    {COMP_WORD_KNEE_B, 0x10000000u}, {COMP_WORD_HOLD, 1536000u}}},
        sModelCase{"ManualPeakUnity", MANUAL_PEAK, {WordOf(COMP_RATIO, 0), Byte(COMP_KNEE, 1)},
                   {{COMP_WORD_RATIO, 0u}, {COMP_WORD_KNEE_A, 0xD783A0u}, {COMP_WORD_KNEE_C, 0x86C8200u}}},
        sModelCase{"ManualRMSExponentialRelease", MANUAL_RMS, {WordOf(COMP_RELEASE, 31374)},
                   {{COMP_WORD_LINEAR_RELEASE, 0u},
                    {COMP_WORD_RELEASE, Cleared(K(UWORDToTime(31374)) * kS28)},
                    {COMP_WORD_DETECTOR_B, 0x90000u}}},
        sModelCase{"SixteenTNegativeRatio", SIXTEEN_T, {WordOf(COMP_RATIO, 40), WordOf(COMP_ATTACK, 100)},
                   {{COMP_WORD_RATIO, 0xE0000000u}, {COMP_WORD_ATTACK, Cleared(SLONG(1857677))}}},
        sModelCase{"SixteenVUAlwaysHardKnee", SIXTEEN_VU, {Byte(COMP_KNEE, 1)},
                   {{COMP_WORD_KNEE_A, 0u}, {COMP_WORD_ATTACK, Cleared(SLONG(5534553))}}},
        sModelCase{"OptoRecovery2TransientOnBurnOff", OPTO,
                   {Byte(COMP_OPTO_RECOVERY, 2), Byte(COMP_OPTO_TRANSIENT, 1), Byte(COMP_OPTO_BURN, 0)},
                   {{COMP_WORD_TRANSIENT_RELEASE, Cleared(SLONG(13314))},
                    {COMP_WORD_LINEAR_RELEASE, 0u},
                    {COMP_WORD_RELEASE, Cleared(SLONG(310))},
                    {COMP_WORD_RELEASE_2, Cleared(SLONG(-13980))}}},
        sModelCase{"OptoLimitOfItsRow", OPTO, {WordOf(COMP_RATIO, 40)},
                   {{COMP_WORD_GR_LIMIT, Cleared(SLONG(-38630967))},
                    {COMP_WORD_RATIO, Cleared((1.0 / 10 - 1) * kS28)}}},
        sModelCase{"DuckerHasNoRatioOrMakeup", DUCKER, {WordOf(COMP_RATIO, 30), WordOf(COMP_MAKEUP, GainToUWORD(1024))},
                   {{COMP_WORD_RATIO, 0u}, {COMP_WORD_MAKEUP, 0x10000000u}, {COMP_WORD_OUTPUT, 0x10000000u}}},
        sModelCase{"Amp76HalvesItsInputGain", AMP76,
                   {WordOf(COMP_AMP76_INPUT, GainToUWORD(-1)), WordOf(COMP_AMP76_OUTPUT, GainToUWORD(512))},
                   {{COMP_WORD_INPUT, 0x10000000u},
                    {COMP_WORD_MAKEUP, GainWord(512)},
                    {COMP_WORD_OUTPUT, 0x10000000u}}},
        sModelCase{"MightyLongReleaseTakesTheLastRow", MIGHTY, {WordOf(COMP_MIGHTY_RELEASE, TimeToUWORD(2.0))},
                   {{COMP_WORD_DETECTOR_A, 0x38000u}, {COMP_WORD_DETECTOR_B, 5120u}}},
        sModelCase{"MightyDetectorOnAt100ms", MIGHTY,
                   {Byte(COMP_MIGHTY_DETECTOR, 1), WordOf(COMP_MIGHTY_RELEASE, TimeToUWORD(0.1))},
                   {{COMP_WORD_DETECTOR_A, 0x2100000u}, {COMP_WORD_DETECTOR_B, 24576u}}},
        sModelCase{"LevelAmpSplitsItsGain", LEVEL_AMP, {WordOf(COMP_LEVELAMP_GAIN, 0)},
                   {{COMP_WORD_MAKEUP, GainWord(-5120)}, {COMP_WORD_OUTPUT, GainWord(-5120)},
                    {COMP_WORD_GR_LIMIT, 0xFC50DC70u}}},
        sModelCase{"LevelAmpLimitUses40", LEVEL_AMP, {Byte(COMP_LEVELAMP_LIMIT, 1), WordOf(COMP_LEVELAMP_PEAK, 0)},
                   {{COMP_WORD_RATIO, Cleared((1.0 / 40 - 1) * kS28)},
                    {COMP_WORD_THRESHOLD, Cleared(std::log(std::pow(10.0, (3072.0 - 7690) / 5120)) * 0.0625 * kS28)}}},
        sModelCase{"BusProgramDependentRelease", BUS, {WordOf(COMP_BUS_RATIO, 3), WordOf(COMP_BUS_RELEASE, 4)},
                   {{COMP_WORD_LINEAR_RELEASE, 0u},
                    {COMP_WORD_RELEASE, Cleared(SLONG(524))},
                    {COMP_WORD_RELEASE_2, Cleared(SLONG(-2796))},
                    {COMP_WORD_TRANSIENT_RELEASE, Cleared(SLONG(59487))}}},
        sModelCase{"BusRatio3Attack", BUS, {WordOf(COMP_BUS_RATIO, 3), WordOf(COMP_BUS_ATTACK, 0)},
                   {{COMP_WORD_ATTACK, Cleared(K(0.03 / 1000) * kS28)}, {COMP_WORD_ATTACK_2, 0u},
                    {COMP_WORD_KNEE_B, Cleared(SLONG(0xF6872B0))}}}),
    [](const ::testing::TestParamInfo<sModelCase>& info) { return std::string(info.param.mName); });

// What is stored is the index, not the ratio, so changing the model can change the sound without
// any new ratio message: 40 is 60:1 before the change and slope -2 after it.
TEST_F(cCompressorTest, AModelChangeKeepsTheRatioIndexWhichTheNewModelReadsInItsTable)
{
    const cCompressor& compressor = MakeCompressor();
    SetModel(compressor, MANUAL_PEAK);
    Send(compressor, COMP_RATIO, Word(40));
    SetModel(compressor, SIXTEEN_T);
    EXPECT_EQ(40u, compressor.Get(ITEM_RATIO));
    EXPECT_EQ(0xE0000000u, W(COMP_WORD_RATIO));
}

TEST_F(cCompressorTest, Amp76RatioStateOutOfItsTableLeavesTheFeedbackWords)
{
    cCompressor& compressor = MakeCompressor();
    SetModel(compressor, AMP76);
    const eCompressorWord kept[] = {COMP_WORD_FEEDBACK_FACTOR, COMP_WORD_FEEDBACK_THRESHOLD, COMP_WORD_RATIO,
                                    COMP_WORD_GR_LIMIT, COMP_WORD_THRESHOLD};
    std::vector<ULONG> before;
    for (eCompressorWord word : kept)
    {
        before.push_back(W(word));
    }
    // Stored directly instead of by a message, to bring a state outside the table to the model's
    // send code. That code has to report it and leave the words from the last valid state
    // standing.
    compressor.Set(ITEM_AMP76_RATIO, 5);
    const std::string errors =
        CaptureErrors([&] { nCompressorModels::Amplifier76().SendAll(compressor, *compressor.GetDriver()); });
    EXPECT_NE(std::string::npos, errors.find("Unhandled A76 Ratio: 5")) << errors;
    for (size_t i = 0; i < before.size(); ++i)
    {
        EXPECT_EQ(before[i], W(kept[i])) << "word " << int(kept[i]);
    }
}

// The threshold table runs from row 0 to row 120. Unlike the indices that are kept at their last
// row, 121 falls back to row 0, and the stored item changes with the word.
TEST_F(cCompressorTest, BusThresholdBeyondItsTableIsResetToRowZero)
{
    cCompressor& compressor = MakeCompressor();
    SetModel(compressor, BUS);
    Send(compressor, COMP_BUS_RATIO, Word(0));
    // Relies on the bus threshold still standing at 0 here, because the word is compared again
    // after the reset.
    const ULONG rowZero = W(COMP_WORD_THRESHOLD);
    Send(compressor, COMP_BUS_THRESHOLD, Word(60));
    EXPECT_NE(rowZero, W(COMP_WORD_THRESHOLD));
    const std::string errors = CaptureErrors([&] { Send(compressor, COMP_BUS_THRESHOLD, Word(121)); });
    EXPECT_NE(std::string::npos, errors.find("Resetting mBusThreshold: 121 to zero")) << errors;
    EXPECT_EQ(0u, compressor.Get(ITEM_BUS_THRESHOLD));
    EXPECT_EQ(rowZero, W(COMP_WORD_THRESHOLD));
}

TEST_F(cCompressorTest, BusRowsBetweenTheTuningRowsRiseMonotonically)
{
    for (ULONG setting = 0; setting < 4; ++setting)
    {
        EXPECT_EQ(setting == 2 ? -7808 : (setting == 3 ? -6784 : -6425), BusRowThreshold(setting, 0));
        // Neighbouring rows may be equal, as the values are rounded, but a later row must never
        // lie below an earlier one.
        for (ULONG row = 1; row <= 120; ++row)
        {
            EXPECT_LE(BusRowThreshold(setting, row - 1), BusRowThreshold(setting, row)) << setting << " " << row;
        }
    }
    EXPECT_EQ(-896, BusRowThreshold(0, 60));
    // Halfway between -3.5 and 4.4 dB, to the nearest tenth of a dB: 0.5 dB.
    EXPECT_EQ(128, BusRowThreshold(0, 70));
    // Row 77 lies between tuning rows too, yet the ratio has to come out as exactly 10 and not as
    // a value near it.
    EXPECT_DOUBLE_EQ(10.0, BusRowRatio(3, 77));
}

TEST_F(cCompressorTest, LevelAmpProgramsTheSideChainAndHoldsItAgainstOutsideChanges)
{
    const cCompressor& compressor = MakeCompressor();
    SetModel(compressor, LEVEL_AMP);
    Send(compressor, COMP_LEVELAMP_R37, Word(23));
    const cSideChainPEQUnit& unit = compressor.GetSideChainUnit();
    EXPECT_TRUE(compressor.IsSideChainHeld());
    EXPECT_FALSE(unit.IsBypassed());
    EXPECT_EQ(ULONG(nPEQ::HPASS), unit.GetBand(0).mType);
    EXPECT_EQ(1536, unit.GetBand(0).mGain);
    // Frequencies are stored as 4608 steps per octave above 4 Hz, truncated. For 80 Hz that is
    // log2(20) * 4608, about 19915.4, stored as 19915.
    EXPECT_EQ(UWORD(std::log10(80 * 0.25) / 0.3010299956639812 * 4608), unit.GetBand(0).mFrequency);
    EXPECT_EQ(UWORD(std::log10(13000 * 0.25) / 0.3010299956639812 * 4608), unit.GetBand(1).mFrequency);
    const UWORD base = mInputProcessor->GetCompSideChainPEQAddress(kInput);
    // The band's word with index 2 is written to its first address, with the low four bits cleared
    // and then bit 0 set, as in the driver test above.
    EXPECT_EQ((unit.GetBand(0).mWords[2] & ~0xFu) | 1u, mDSP.GetLastValueOr(FPGA_INPUT_PROCESSOR, base, 0));
    // Outside side-chain changes are ignored while LevelAmp holds the side chain.
    Send(compressor, UWORD(cCompressor::kSideChainBandGain), Word(GainToUWORD(-3000)));
    Send(compressor, cCompressor::kSideChainBypassed, Bytes({1}));
    EXPECT_EQ(1536, unit.GetBand(0).mGain);
    EXPECT_FALSE(unit.IsBypassed());
}

// ---------------------------------------------------------------- acceptance and bounds

TEST_F(cCompressorTest, AParameterOfAnotherModelIsNotStoredNorWrittenButToldOn)
{
    const cCompressor& compressor = MakeCompressor();
    SetModel(compressor, AMP76);
    Watch(compressor, COMP_THRESHOLD);
    const ULONG threshold = compressor.Get(ITEM_THRESHOLD);
    mDSP.Clear();
    // A second control must send the value, because a sender is not told its own value and the
    // watcher would otherwise hear nothing.
    auto other = MakeRecorder("Other Control", 0x300);
    Deliver(kLocalConnection, other->GetHandle(), compressor.GetHandle(), COMP_THRESHOLD, Word(GainToUWORD(-2560)));
    EXPECT_EQ(threshold, compressor.Get(ITEM_THRESHOLD));
    EXPECT_EQ(0u, mDSP.GetWriteCount());
    const std::vector<sReceivedMessage> told = Received();
    ASSERT_EQ(1u, told.size());
    // The watcher hears the value as it was sent, although the compressor kept its old one.
    EXPECT_EQ(Word(GainToUWORD(-2560)), told[0].mData);
}

// Marks a model that takes no makeup at all. It must stay different from the gains used in the
// cases.
constexpr SWORD kNotStored = 0x7FFF;

struct sMakeupCase
{
    ULONG mModel;
    SWORD mSent;
    SWORD mStored;
};

// The bounds depend on the model: 4608 is 18 dB, while BUS allows -1280 to 3840, which is -5 to 15
// dB. A value changed on the way in is told back so that the sending control can correct its
// display; a value stored as sent is not.
TEST_F(cCompressorTest, MakeupIsKeptInsideTheModelsBoundsAndTheKeptValueIsToldBack)
{
    const sMakeupCase cases[] = {
        {MANUAL_PEAK, 5120, 4608}, {BUS, 5120, 3840}, {BUS, -2560, -1280}, {OPTO, -5000, -4608},
        {MIGHTY, 1000, 1000},      {DUCKER, 1000, kNotStored}, {AMP76, 1000, kNotStored},
    };
    for (const sMakeupCase& c : cases)
    {
        const cCompressor& compressor = MakeCompressor();
        SetModel(compressor, c.mModel);
        // Settings outlive Restart(), so the makeup of the previous case may still be stored.
        // Starting from 0, and watching only afterwards, keeps that out of the result.
        Send(compressor, COMP_MAKEUP, Word(GainToUWORD(0)));
        Watch(compressor, COMP_MAKEUP);
        const SWORD before = compressor.Gain(ITEM_MAKEUP);
        Send(compressor, COMP_MAKEUP, Word(GainToUWORD(c.mSent)));
        EXPECT_EQ(c.mStored == kNotStored ? before : c.mStored, compressor.Gain(ITEM_MAKEUP))
            << "model " << c.mModel << " sent " << c.mSent;
        const std::vector<sReceivedMessage> told = Received();
        const bool keptOtherwise = c.mStored != c.mSent && c.mStored != kNotStored;
        if (keptOtherwise)
        {
            ASSERT_EQ(1u, told.size()) << "model " << c.mModel;
            EXPECT_EQ(Word(GainToUWORD(c.mStored)), told[0].mData);
        }
        else
        {
            EXPECT_TRUE(told.empty()) << "model " << c.mModel; // the sender is not told its own value
        }
        // Ends the life of this case's compressor; the reference must not be used after this call.
        Restart();
    }
}

struct sClampCase
{
    ULONG mModel;
    UWORD mMethod;
    eItem mItem;
    UWORD mSent;
    ULONG mKept;
};

// Each index is cut to the last row of its own table, and the sender is told the row that was
// kept. 0xFFFF covers the top of the 16-bit range, where a signed reading would give -1.
TEST_F(cCompressorTest, IndicesBeyondTheirTablesAreKeptAtTheLastRowAndToldBack)
{
    const sClampCase cases[] = {
        {MANUAL_PEAK, COMP_RATIO, ITEM_RATIO, 41, 40},
        {SIXTEEN_VU, COMP_RATIO, ITEM_RATIO, 0xFFFF, 40},
        {LEVEL_AMP, COMP_LEVELAMP_R37, ITEM_LEVELAMP_R37, 32, 31},
        {LEVEL_AMP, COMP_LEVELAMP_PEAK, ITEM_LEVELAMP_PEAK, 101, 100},
        {LEVEL_AMP, COMP_LEVELAMP_GAIN, ITEM_LEVELAMP_GAIN, 500, 100},
        {BUS, COMP_BUS_ATTACK, ITEM_BUS_ATTACK, 6, 5},
        {BUS, COMP_BUS_RATIO, ITEM_BUS_RATIO, 4, 3},
    };
    for (const sClampCase& c : cases)
    {
        const cCompressor& compressor = MakeCompressor();
        SetModel(compressor, c.mModel);
        Watch(compressor, c.mMethod);
        Send(compressor, c.mMethod, Word(c.mSent));
        EXPECT_EQ(c.mKept, compressor.Get(c.mItem)) << std::hex << c.mMethod;
        const std::vector<sReceivedMessage> told = Received();
        ASSERT_EQ(1u, told.size()) << std::hex << c.mMethod;
        EXPECT_EQ(Word(UWORD(c.mKept)), told[0].mData);
        Restart();
    }
}

TEST_F(cCompressorTest, ShortPayloadsAndUnknownModelsChangeNothing)
{
    const cCompressor& compressor = MakeCompressor();
    // The whole store is compared as bytes, so a change to any stored setting shows up, not just
    // to those addressed below.
    const QByteArray before = Ask(compressor, M_ALL_GET_CURRENT_STORE).mData;
    mDSP.Clear();
    Send(compressor, COMP_THRESHOLD, Bytes({1}));
    Send(compressor, COMP_TYPE, QByteArray());
    Send(compressor, cCompressor::kSideChainFullData, Bytes({0, 0, 0x65}));
    Send(compressor, cCompressor::kSideChainBandFullData, Bytes({0, 0, 0x65}));
    Send(compressor, cCompressor::kSideChainBandPassFrequency, Bytes({1}));
    const std::string errors = CaptureErrors([&] { SetModel(compressor, 10); });
    EXPECT_NE(std::string::npos, errors.find("Unhandled Comp Type! 10")) << errors;
    EXPECT_NE(std::string::npos, errors.find("Cant SetCompressType: 10")) << errors;
    EXPECT_EQ(0u, mDSP.GetWriteCount());
    EXPECT_EQ(before, Ask(compressor, M_ALL_GET_CURRENT_STORE).mData);
}

TEST_F(cCompressorTest, SettingsSurviveARestartAndAreSentWhole)
{
    {
        // Kept in its own scope, so that this reference is gone before the restart destroys the
        // object behind it.
        const cCompressor& compressor = MakeCompressor();
        SetModel(compressor, MIGHTY);
        Send(compressor, COMP_MIGHTY_INPUT, Word(GainToUWORD(1280)));
    }
    Restart();
    const cCompressor& compressor = MakeCompressor();
    EXPECT_EQ(ULONG(MIGHTY), compressor.GetCompressType());
    EXPECT_EQ(1280, compressor.Gain(ITEM_MIGHTY_INPUT));
    // No message was sent after the restart, so this word comes from building the compressor. The
    // stored input gain of 1280 reaches the DSP as -640, half its size with the sign turned.
    EXPECT_EQ(GainWord(-640), W(COMP_WORD_INPUT));
}
// ---------------------------------------------------------------- wet/dry and side chain

TEST_F(cCompressorTest, WetAndDryPathsFollowEnableAndParallel)
{
    struct sCase
    {
        int mEnable;
        int mParallel;
        ULONG mDry;
        ULONG mWet;
    };
    // Disabled means dry at unity and wet silent, whatever the parallel switch says. The stored
    // dry and wet levels, -6 dB and -1 dB, count only when both switches are on; enabled alone
    // gives full wet and no dry.
    const sCase cases[] = {
        {0, 0, 0x10000000u, 0u},
        {0, 1, 0x10000000u, 0u},
        {1, 0, 0u, 0x10000000u},
        {1, 1, GainWord(-1536), GainWord(-256)},
    };
    const cCompressor& compressor = MakeCompressor();
    Send(compressor, COMP_DRY, Word(GainToUWORD(-1536)));
    Send(compressor, COMP_WET, Word(GainToUWORD(-256)));
    for (const sCase& c : cases)
    {
        // Two messages make one state, so the words are checked after the second. Going from 0,1
        // to 1,0 passes through 1,1 on the way.
        Send(compressor, COMP_ENABLE, Bytes({c.mEnable}));
        Send(compressor, COMP_PARALLEL, Bytes({c.mParallel}));
        EXPECT_EQ(c.mDry, W(COMP_WORD_DRY)) << c.mEnable << c.mParallel;
        EXPECT_EQ(c.mWet, W(COMP_WORD_WET)) << c.mEnable << c.mParallel;
    }
}

TEST_F(cCompressorTest, SideChainValuesChangeTheFilterAndTellItsBandRecord)
{
    const cCompressor& compressor = MakeCompressor();
    Watch(compressor, UWORD(cCompressor::kSideChainBandFullData + 1));
    Watch(compressor, cCompressor::kSideChainFullData);
    Send(compressor, UWORD(cCompressor::kSideChainBandGain + 1), Word(GainToUWORD(-1024)));
    EXPECT_EQ(-1024, compressor.GetSideChainUnit().GetBand(1).mGain);
    std::vector<sReceivedMessage> told = Received();
    // One changed value yields a single message with the record of that band, and none for the
    // full side-chain package that is watched as well.
    ASSERT_EQ(1u, told.size());
    EXPECT_EQ(cCompressor::kSideChainBandFullData + 1, told[0].mMethod);
    EXPECT_EQ(29, told[0].mData.size());
    // Under Amp76 the side chain stays bypassed whatever a control sends.
    Send(compressor, COMP_TYPE, Bytes({AMP76}));
    Send(compressor, cCompressor::kSideChainBypassed, Bytes({0}));
    EXPECT_TRUE(compressor.GetSideChainUnit().IsBypassed());
    EXPECT_TRUE(Received().empty());
}

TEST_F(cCompressorTest, TheCompressorsTickMovesItsSideChainBandPass)
{
    const cCompressor& compressor = MakeCompressor();
    // The bypass has to be off first: a band-pass change made while bypassed is not audible and
    // starts no transition.
    Send(compressor, cCompressor::kSideChainBypassed, Bytes({0}));
    Send(compressor, cCompressor::kSideChainBandPass, Bytes({1}));
    EXPECT_TRUE(compressor.GetSideChainUnit().IsTransitionActive());
    Ticks(3);
    DeliverAll();
    EXPECT_FALSE(compressor.GetSideChainUnit().IsTransitionActive());
}

TEST_F(cCompressorTest, DefaultsTellEveryParameterAndTheSideChainUnlessLevelAmpHoldsIt)
{
    for (ULONG model : {MANUAL_RMS, LEVEL_AMP})
    {
        const cCompressor& compressor = MakeCompressor();
        SetModel(compressor, model);
        Watch(compressor, COMP_THRESHOLD);
        Watch(compressor, cCompressor::kSideChainFullData);
        Send(compressor, M_ALL_COPY_DEFAULT_TO_CURRENT_STORE);
        // Loading the defaults resets the parameters but keeps the chosen model.
        EXPECT_EQ(model, compressor.GetCompressType());
        int packages = 0;
        int thresholds = 0;
        for (const sReceivedMessage& message : Received())
        {
            packages += message.mMethod == cCompressor::kSideChainFullData ? 1 : 0;
            thresholds += message.mMethod == COMP_THRESHOLD ? 1 : 0;
        }
        EXPECT_EQ(1, thresholds) << model;
        EXPECT_EQ(model == LEVEL_AMP ? 0 : 1, packages) << model;
        // A negative gain is stored as its 16-bit pattern, so -3584, or -14 dB, reads back as
        // 0xF200. The mask gives the expected value the same form.
        EXPECT_EQ(model == LEVEL_AMP ? ULONG(-3584 & 0xFFFF) : 0u, compressor.Get(ITEM_THRESHOLD)) << model;
        Restart();
    }
}
TEST_F(cCompressorTest, ABandLeftByLevelAmpBecomesABellOfItsWidthIndexNotOfNoWidth)
{
    const cCompressor& compressor = MakeCompressor();
    SetModel(compressor, LEVEL_AMP);
    SetModel(compressor, MANUAL_RMS);
    Send(compressor, cCompressor::kSideChainBypassed, Bytes({0}));
    Send(compressor, UWORD(cCompressor::kSideChainBandGain + 6), Bytes({nPEQ::BELL})); // band 0 type
    // A copy, not a reference, so the gain, frequency and words compared below come from one
    // moment.
    const sSideChainBand band = compressor.GetSideChainUnit().GetBand(0);
    // The expected words are worked out from the band's own gain and frequency with a width of
    // 0.92. A width of zero left behind by the previous type would give other words.
    const nReference::sWords expected =
        nReference::Words(nReference::Bell(band.mGain / 256.0, nReference::Hz(band.mFrequency), 0.92));
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(expected.w[i], SLONG(band.mWords[i])) << i;
    }
}
TEST_F(cCompressorTest, LevelAmpTurningTheBandPassOffStartsNoBandPassTransition)
{
    const cCompressor& compressor = MakeCompressor();
    Send(compressor, cCompressor::kSideChainBandPass, Bytes({1})); // while bypassed: not audible
    SetModel(compressor, LEVEL_AMP);
    const cSideChainPEQUnit& unit = compressor.GetSideChainUnit();
    EXPECT_FALSE(unit.IsTransitionActive());
    // Copied before the ticks run, because a wrongly started transition would show itself by
    // rewriting the band's words during them.
    const sSideChainBand before = unit.GetBand(0);
    Ticks(3);
    DeliverAll();
    EXPECT_EQ(0, memcmp(before.mWords, unit.GetBand(0).mWords, sizeof(before.mWords)));
}
// The roles of the coefficient words written since the recorder was cleared, in order.
std::vector<int> RolesWritten(const cDSPWriteRecorder& dsp, const sCompressorParamAddressList& list)
{
    std::vector<int> roles;
    for (const sDSPWrite& write : dsp.GetWrites(FPGA_INPUT_PROCESSOR))
    {
        for (int role = 0; role < int(sCompressorParamAddressList::kEntries); ++role)
        {
            // The feedback entry holds a bit number, which could happen to equal a coefficient
            // address and add a role that was never written; flag writes are dropped by their
            // kind.
            if (role != COMP_WORD_FEEDBACK_BIT && write.mKind == DSP_WRITE_COEFFICIENT &&
                list.mAddress[role] == write.mAddress)
            {
                roles.push_back(role);
            }
        }
    }
    return roles;
}

TEST_F(cCompressorTest, AWholeSendWritesTheModelsWordsInItsOrder)
{
    struct sCase
    {
        ULONG mModel;
        std::vector<int> mRoles;
    };
    // The rows hold the same 23 roles and differ in order. Each begins with 16, 17, 19, 21, and
    // MANUAL_PEAK and DUCKER share one order. A model that skips, repeats or moves a word fails
    // here even if the final values are right.
    const sCase cases[] = {
        {MANUAL_PEAK, {16, 17, 19, 21, 0, 1, 11, 3, 4, 12, 22, 13, 10, 23, 2, 8, 9, 14, 15, 18, 7, 5, 6}},
        {OPTO, {16, 17, 19, 21, 3, 4, 2, 8, 9, 14, 15, 18, 7, 5, 6, 0, 1, 12, 22, 11, 13, 10, 23}},
        {DUCKER, {16, 17, 19, 21, 0, 1, 11, 3, 4, 12, 22, 13, 10, 23, 2, 8, 9, 14, 15, 18, 7, 5, 6}},
        {AMP76, {16, 17, 19, 21, 8, 9, 2, 0, 1, 11, 3, 4, 12, 22, 13, 10, 23, 14, 15, 18, 7, 5, 6}},
        {BUS, {16, 17, 19, 21, 0, 1, 3, 4, 7, 5, 6, 8, 9, 2, 13, 10, 23, 11, 12, 22, 14, 15, 18}},
    };
    const cCompressor& compressor = MakeCompressor();
    for (const sCase& c : cases)
    {
        SetModel(compressor, MANUAL_RMS); // none of the cases: the next change sends the whole model
        mDSP.Clear();
        SetModel(compressor, c.mModel);
        EXPECT_EQ(c.mRoles, RolesWritten(mDSP, *mInputProcessor->GetCompParameterList(kInput))) << c.mModel;
    }
}
} // namespace

