/*
 * Drives side-chain filters through their messages and compares the words that reach the input
 * processor with words from the biquad design functions. MakeFilter sets mBase, which WrittenBand
 * needs to find a band's five words, so a test makes its filter first. Settings go in with Send
 * and come back through GetUnit, a status or the watched messages. A filter starts bypassed, so a
 * test of a real curve turns bypass off before it looks at the words. The last test puts an
 * intermediate over two filters and follows a change in both directions.
 */
#include "StageBox/Core/SideChainPEQNetObject.h"

#include "JVNet/Core/Convert.h"
#include "StageBox/Core/BiquadFunctions.h"
#include "StageBox/Core/SideChainPEQDriver.h"
#include "StageBox/Core/SideChainPEQIntermediate.h"
#include "tests/StageBox/Core/ProcessingBlockFixture.h"

#include <gtest/gtest.h>

namespace
{
using namespace nReference;

// Counted from 0, so 6 is the strip named "Input Channel 07".
constexpr UWORD kInput = 6;
constexpr UWORD kBypassed = 0x1000;
constexpr UWORD kBandPass = 0x1001;
constexpr UWORD kBandPassFrequency = 0x1002;
constexpr UWORD kFullData = 0x1003;
// Band is 0 or 1. The ranges lie close together: BandData(2) would be 0x1006, which is Gain(0).
constexpr UWORD BandData(int band) { return UWORD(0x1004 + band); }
constexpr UWORD Gain(int band) { return UWORD(0x1006 + band); }
constexpr UWORD Frequency(int band) { return UWORD(0x1008 + band); }
constexpr UWORD Type(int band) { return UWORD(0x100C + band); }
// Frequency codes run 4608 to the octave from 4 Hz: 4608 * log2(50 / 4) = 16791.
constexpr UWORD kLow = 16791;   // 50 Hz
constexpr UWORD kHigh = 56622;  // 20 kHz
constexpr UWORD k200Hz = 26007;
constexpr UWORD k12kHz = 53226;

// Uses the library's own design, so a match shows that the right design and frequency were picked,
// not that the formula is right.
sWords BandPassWords(UWORD frequency)
{
    sBiquad biquad{};
    cBiquadFunctions::BandPass1_3_Octave(2.9, Hz(frequency), T, biquad.c[0], biquad.c[1], biquad.c[2], biquad.c[3],
                                         biquad.c[4]);
    return Words(biquad);
}

class cSideChainPEQTest : public cProcessingBlockFixture
{
protected:
    cSideChainPEQNetObject& MakeFilter(const char* name = "SCF Gate, Input Channel 07")
    {
        // The address depends on kInput and not on the name. Two filters made in one test share
        // the same words in the processor, so compare such filters through GetUnit and not through
        // WrittenBand.
        mBase = mInputProcessor->GetGateSideChainPEQAddress(kInput);
        auto& driver = Make<cSideChainPEQDriver>(name, 2, *mStorage, 1.0, T, Fs, 0x10000000u, mBase,
                                                 mInputProcessor.get(), false);
        return *driver.GetSideChainPEQ();
    }
    sWords WrittenBand(int band) const { return Written(FPGA_INPUT_PROCESSOR, UWORD(mBase + 5 * band)); }
    UWORD mBase = 0;
};

TEST_F(cSideChainPEQTest, DefaultsAreBypassedFlatBellsAtEachBandsOwnFrequency)
{
    const cSideChainPEQNetObject& filter = MakeFilter();
    const cSideChainPEQUnit& unit = filter.GetUnit();
    EXPECT_TRUE(unit.IsBypassed());
    EXPECT_FALSE(unit.IsBandPass());
    EXPECT_EQ(k200Hz, unit.GetBandPassFreq());
    // Bypass replaces the words and not the settings: the types stay high-pass and low-pass while
    // flat bells are written.
    EXPECT_EQ(ULONG(nPEQ::HPASS), unit.GetBand(0).mType);
    EXPECT_EQ(ULONG(nPEQ::LPASS), unit.GetBand(1).mType);
    EXPECT_EQ(AsWritten(Words(Bell(0, Hz(kLow), 2.41))), WrittenBand(0));
    EXPECT_EQ(AsWritten(Words(Bell(0, Hz(kHigh), 2.41))), WrittenBand(1));
}

TEST_F(cSideChainPEQTest, ABandPassStartsAt12kHzAndMovesToItsFrequencyOnTheThirdTick)
{
    const cSideChainPEQNetObject& filter = MakeFilter();
    Send(filter, kBypassed, Bytes({0}));
    EXPECT_EQ(AsWritten(Words(HPF(0.707106781187, Hz(kLow)))), WrittenBand(0));
    Send(filter, kBandPass, Bytes({1}));
    for (int tick = 0; tick < 3; ++tick)
    {
        // The check comes before the tick, so the 12 kHz words are seen after 0, 1 and 2 ticks,
        // and the loop ends just after the third.
        for (int band = 0; band < 2; ++band)
        {
            EXPECT_EQ(AsWritten(BandPassWords(k12kHz)), WrittenBand(band)) << "tick " << tick << " band " << band;
        }
        Tick();
        DeliverAll();
    }
    for (int band = 0; band < 2; ++band)
    {
        EXPECT_EQ(AsWritten(BandPassWords(k200Hz)), WrittenBand(band)) << "band " << band;
    }
    EXPECT_FALSE(filter.GetUnit().IsTransitionActive());
    // Bypassed while in band-pass mode: a flat bell at the band-pass frequency in both bands.
    Send(filter, kBypassed, Bytes({1}));
    EXPECT_EQ(AsWritten(Words(Bell(0, Hz(k200Hz), 2.41))), WrittenBand(1));
}

TEST_F(cSideChainPEQTest, TypesWithoutADesignKeepTheirPreviousWords)
{
    const cSideChainPEQNetObject& filter = MakeFilter();
    Send(filter, kBypassed, Bytes({0}));
    const sWords before = WrittenBand(0);
    for (int type : {2, 5, 8, 200})
    {
        const std::string errors = CaptureErrors([&] { Send(filter, Type(0), Bytes({type})); });
        EXPECT_NE(std::string::npos, errors.find("Unknown filter type: " + std::to_string(type))) << errors;
        EXPECT_EQ(before, WrittenBand(0)) << "type " << type;
        // Goes back to a type that has a design, so each case starts from the same words and
        // cannot inherit those of the case before.
        Send(filter, Type(0), Bytes({nPEQ::HPASS}));
    }
}

TEST_F(cSideChainPEQTest, ALowPassBelow40HzIsComputedAt40Hz)
{
    const cSideChainPEQNetObject& filter = MakeFilter();
    Send(filter, kBypassed, Bytes({0}));
    // The code is 4608 * log2(20 / 4), cut to 10699. The expected words are those of 40 Hz, the
    // lower limit for this design.
    Send(filter, Frequency(1), Word(10699)); // 20 Hz
    EXPECT_EQ(AsWritten(Words(LPF(0.707106781187, 40.0))), WrittenBand(1));
}

TEST_F(cSideChainPEQTest, ABandPassFrequencyWhileOffIsStoredButNeitherSentNorTold)
{
    const cSideChainPEQNetObject& filter = MakeFilter();
    Watch(filter, kFullData);
    mDSP.Clear();
    Send(filter, kBandPassFrequency, Word(30000));
    EXPECT_EQ(0u, mDSP.GetWriteCount());
    EXPECT_TRUE(Received().empty());
    const sReceivedMessage status = Ask(filter, M_ALL_GET_CURRENT_STORE);
    // A version byte, 29 bytes a band (9 of settings, five 4-byte words), then bypass, band-pass
    // and a 2-byte frequency: 1 + 58 + 1 + 1 + 2 = 63. The frequency is therefore at offset 61.
    ASSERT_EQ(5 + 29 * 2, status.mData.size());
    EXPECT_EQ(30000, WordAt(status.mData, 3 + 29 * 2));
}

TEST_F(cSideChainPEQTest, AnUnchangedValueChangesNothingAndTellsNobody)
{
    const cSideChainPEQNetObject& filter = MakeFilter();
    Watch(filter, BandData(0));
    Watch(filter, kFullData);
    mDSP.Clear();
    Send(filter, Gain(0), Word(GainToUWORD(0)));
    // Bypass is already on by default, so this too is a repeated value.
    Send(filter, kBypassed, Bytes({1}));
    EXPECT_EQ(0u, mDSP.GetWriteCount());
    EXPECT_TRUE(Received().empty());
    Send(filter, Gain(0), Word(GainToUWORD(-512)));
    const std::vector<sReceivedMessage> told = Received();
    ASSERT_EQ(1u, told.size());
    // Both the band's data and the full data are watched, yet a gain change is told once, as the
    // band's data.
    EXPECT_EQ(BandData(0), told[0].mMethod);
}

TEST_F(cSideChainPEQTest, FullDataAndStatusesApplyTheWordsTheyCarry)
{
    const cSideChainPEQNetObject& filter = MakeFilter();
    QByteArray data = Bytes({0, 0}) + Word(k200Hz);
    for (int band = 0; band < 2; ++band)
    {
        data += Word(GainToUWORD(0)) + Word(kLow) + Word(3328) + Bytes({nPEQ::HPASS, 0, 0});
        for (int word = 0; word < 5; ++word)
        {
            // These values come from no design, so finding them later proves the words are taken
            // as sent and not computed again. Band 1, word 4 is 0x02000000 + 0x400.
            data += Long(ULONG(0x01000000 * (band + 1) + 0x100 * word));
        }
    }
    Send(filter, kFullData, data);
    EXPECT_EQ(ULONG(0x02000400), filter.GetUnit().GetBand(1).mWords[4]);
    // Word 4 of the unit lands at offset 3 of the band's five addresses.
    EXPECT_EQ(0x02000400u, mDSP.GetLastValueOr(FPGA_INPUT_PROCESSOR, UWORD(mBase + 5 + 3), 0));

    // A version 2 status turns band-pass off and sets its frequency back to 200 Hz.
    Send(filter, kBandPass, Bytes({1}));
    Send(filter, kBandPassFrequency, Word(30000));
    QByteArray status = Ask(filter, M_ALL_GET_CURRENT_STORE).mData;
    status[0] = 2;
    // Cuts off the band-pass byte and the 2-byte frequency, which leaves the 60 bytes of a version
    // 2 status.
    status.chop(3);
    Send(filter, M_ALL_SET_CURRENT_STORE, status);
    EXPECT_FALSE(filter.GetUnit().IsBandPass());
    EXPECT_EQ(k200Hz, filter.GetUnit().GetBandPassFreq());
}

TEST_F(cSideChainPEQTest, BadStatusesAreTracedAndChangeNothing)
{
    const cSideChainPEQNetObject& filter = MakeFilter();
    const QByteArray before = Ask(filter, M_ALL_GET_CURRENT_STORE).mData;
    // The copy differs from the current settings, so a status applied by mistake would show in the
    // comparison at the end.
    QByteArray changed = before;
    changed[1 + 29 * 2] = 0; // not bypassed
    QByteArray wrongVersion = changed;
    wrongVersion[0] = 4;
    EXPECT_NE(std::string::npos, CaptureErrors([&] { Send(filter, M_ALL_SET_CURRENT_STORE, wrongVersion); })
                                     .find("SideChainPEQ - Mismatch version numbers: 4"));
    Send(filter, M_ALL_SET_CURRENT_STORE, changed.left(changed.size() - 1));
    Send(filter, BandData(1), Bytes({1, 2, 3}));
    Send(filter, kFullData, Bytes({0, 1}));
    EXPECT_EQ(before, Ask(filter, M_ALL_GET_CURRENT_STORE).mData);
}

TEST_F(cSideChainPEQTest, TheIntermediateMirrorsItsFilterAndSendsOnlyValuesThatChanged)
{
    const cSideChainPEQNetObject& left = MakeFilter();
    const cSideChainPEQNetObject& right = MakeFilter("SCF Gate, Input Channel 08");
    auto& intermediate = Make<cSideChainPEQIntermediate>("SCF Gate, Input Channel 07 - Intermediate", 2,
                                                         "SCF Gate, Input Channel 07", "SCF Gate, Input Channel 08");
    // Lets the messages of the new links run before the cache is read.
    DeliverAll();
    // The links filled the cache from the filter.
    EXPECT_TRUE(intermediate.IsBypassed());
    EXPECT_EQ(kLow, intermediate.GetBand(0).mFrequency);
    Watch(intermediate, Gain(1));
    Watch(intermediate, Frequency(1));
    Send(intermediate, Gain(1), Word(GainToUWORD(-768)));
    EXPECT_EQ(-768, left.GetUnit().GetBand(1).mGain);
    // The filter's band data comes back, changes nothing and tells no single value again; the
    // partner takes the first filter's words.
    EXPECT_TRUE(Parameters(Received()).empty());
    EXPECT_EQ(-768, right.GetUnit().GetBand(1).mGain);
    // 20 bytes are the band's five 4-byte words.
    EXPECT_EQ(0, memcmp(left.GetUnit().GetBand(1).mWords, right.GetUnit().GetBand(1).mWords, 20));
    // A change on the filter is told as its own parameter.
    Send(left, Frequency(1), Word(50000));
    const std::vector<sReceivedMessage> told = Received();
    ASSERT_EQ(1u, told.size());
    EXPECT_EQ(Frequency(1), told[0].mMethod);
    EXPECT_EQ(Word(50000), told[0].mData);
}
} // namespace
