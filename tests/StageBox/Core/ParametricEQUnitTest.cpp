/*
 * Drives parametric EQ units through their network messages and compares three views of the
 * result: the words in the unit's status, the words written to the processor and the messages told
 * to subscribers. The fixture builds a unit through its driver, SetBand sends one band's settings,
 * and StatusWords and WrittenBand read the words back for comparison with reference filter
 * designs. Later tests cover change tracking, recalls, malformed messages, restarts from storage
 * and the frequency ranges. WrittenBand depends on the base address that the latest MakeUnit call
 * stored.
 */
#include "StageBox/Core/ParametricEQUnit.h"

#include "JVNet/Core/Convert.h"
#include "StageBox/Core/ParametricEQDriver.h"
#include "StageBox/Core/PEQAttributesNetObject.h"
#include "tests/StageBox/Core/ProcessingBlockFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace
{
using namespace nReference;

constexpr UBYTE kBands = 4;
constexpr UWORD kInput = 4;
// A 4-band unit's parameters.
constexpr UWORD kBypass = 0x1000;
constexpr UWORD kFullData = 0x1001;
constexpr UWORD kFullRange = 0x1002;
// Each kind of parameter takes one id per band, and the next kind starts four ids further: band 2
// has its data at 0x1005 and its gain at 0x1009. The tests with one-band units send just the ids
// 0x1000 to 0x1002, which come before the per-band ones.
constexpr UWORD BandData(int band) { return UWORD(0x1003 + band); }
constexpr UWORD Gain(int band) { return UWORD(0x1007 + band); }
constexpr UWORD Frequency(int band) { return UWORD(0x100B + band); }
constexpr UWORD WidthIndex(int band) { return UWORD(0x100F + band); }
constexpr UWORD Type(int band) { return UWORD(0x1013 + band); }
constexpr UWORD QType(int band) { return UWORD(0x1017 + band); }
constexpr UWORD BandBypass(int band) { return UWORD(0x101B + band); }
constexpr UWORD Range(int band) { return UWORD(0x101F + band); }

constexpr double kWidths[25] = {0.92,  0.991, 1.073, 1.169, 1.281, 1.415, 1.492, 1.578, 1.673,
                                1.781, 1.903, 2.041, 2.145, 2.388, 2.608, 2.872, 3.194, 3.596,
                                4.319, 4.801, 5.765, 7.209, 8.653, 11.096, 12.022};

// The high byte of the index selects the entry and anything above 24 takes the last one. The
// default 3328 is 0x0D00, entry 13, which is 2.388; 0xFFFF gives 255, held to 24, which is 12.022.
double WidthOf(UWORD index)
{
    return kWidths[std::min(index >> 8, 24)];
}

// The word a coefficient must become, saturated where it leaves the signed 32-bit range.
SLONG Expected(double x, double scale)
{
    // Truncation goes towards zero and the 8 is added afterwards: with a scale of 1, 2.9 becomes
    // 10 and -2.9 becomes 6.
    const double word = std::trunc(x * scale) + 8;
    // The limits are tested while the value is still a double, because converting one that does
    // not fit into an SLONG is undefined.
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

// Stands in for Words where a coefficient may be too large for its word, as in the tests that go
// up to the highest gain.
sWords ExpectedWords(const sBiquad& biquad, double scale = kS28)
{
    sWords words{};
    for (int i = 0; i < 5; ++i)
    {
        words.w[i] = Expected(biquad.c[i], scale);
    }
    return words;
}

class cParametricEQUnitTest : public cProcessingBlockFixture
{
protected:
    // The default arguments give the four-band unit on input kInput. With hardwareBypass the unit
    // sits at the input's low-pass coefficients instead of its PEQ coefficients.
    cParametricEQUnit& MakeUnit(UBYTE bands = kBands, bool hardwareBypass = false, const char* attributes = nullptr,
                                const char* name = "Parametric EQ, Input Channel 05")
    {
        const UWORD base = hardwareBypass ? mInputProcessor->GetLPFCoeffBase(kInput)
                                          : mInputProcessor->GetPEQCoeffBase(kInput);
        auto& driver = Make<cParametricEQDriver>(name, bands, *mStorage, 1.0, T, Fs, 0x10000000u, base,
                                                 mInputProcessor.get(), false, hardwareBypass, attributes,
                                                 mInputProcessor->GetInputFlagAddressList(), kInput, false, true);
        // Kept for WrittenBand, which therefore looks at the unit made last. MakeTalkbackFilter
        // leaves it alone, so the talkback test passes its own base address to Written.
        mBase = base;
        return *driver.GetParametricEQUnit();
    }
    cParametricEQUnit& MakeTalkbackFilter()
    {
        auto& driver = Make<cParametricEQDriver>("Talkback Highpass Filter", 1, *mStorage, 1.0, T, Fs, 0x40000000u,
                                                 mMonitorProcessor->GetTalkbackHPFCoefBaseAddress(0),
                                                 mMonitorProcessor.get(), false, false, nullptr, nullptr, 0, true,
                                                 true);
        return *driver.GetParametricEQUnit();
    }

    // The words a band keeps, as its status gives them.
    sWords StatusWords(const cParametricEQUnit& unit, int band)
    {
        const sReceivedMessage status = Ask(unit, M_ALL_GET_CURRENT_STORE);
        EXPECT_EQ(status.mMethod, M_REPLY_OK);
        // A status is a version byte, 29 bytes for each band and one closing byte: 118 bytes for
        // four bands. Each band starts with its five coefficient words, 20 bytes, followed by 9
        // bytes of settings.
        EXPECT_EQ(status.mData.size(), 2 + 29 * unit.GetNumberOfBands());
        // A reply that ends before the band begins, such as an empty one, gives zero words instead
        // of a read beyond the data.
        return status.mData.size() > 1 + 29 * band ? WordsAt(status.mData, 1 + 29 * band) : sWords{};
    }
    // Sends one message per setting, so the band passes through mixtures of old and new settings
    // until the last one arrives. The band's bypass is not touched and keeps its earlier value.
    void SetBand(const cParametricEQUnit& unit, int band, UWORD type, SWORD gain, UWORD frequency, UWORD width,
                 UBYTE qType = 0)
    {
        Send(unit, Type(band), Bytes({type}));
        Send(unit, QType(band), Bytes({qType}));
        Send(unit, WidthIndex(band), Word(width));
        Send(unit, Frequency(band), Word(frequency));
        // The gain travels as a word with 0 dB at 0x8000 and 256 steps to the dB, so 0x8000 + 512
        // is 2 dB.
        Send(unit, Gain(band), Word(GainToUWORD(gain)));
    }
    // A band takes five consecutive coefficient addresses: band 2 starts at mBase + 10.
    sWords WrittenBand(int band) const { return Written(FPGA_INPUT_PROCESSOR, UWORD(mBase + 5 * band)); }

    UWORD mBase = 0;
};

// ---------------------------------------------------------------- coefficients

TEST_F(cParametricEQUnitTest, DefaultsAreFlatBellsAtTheirBandsWithTheDefaultWidth)
{
    cParametricEQUnit& unit = MakeUnit();
    const UWORD frequencies[kBands] = {18327, 26007, 42798, 52014};
    EXPECT_FALSE(unit.IsBypassed());
    for (int band = 0; band < kBands; ++band)
    {
        EXPECT_EQ(unit.GetFrequency(UBYTE(band)), frequencies[band]);
        EXPECT_EQ(unit.GetWidthIndex(UBYTE(band)), 3328);
        EXPECT_EQ(unit.GetType(UBYTE(band)), nPEQ::BELL);
        const sWords expected = Words(Bell(0, Hz(frequencies[band]), 2.41));
        EXPECT_EQ(StatusWords(unit, band), expected) << "band " << band;
        EXPECT_EQ(WrittenBand(band), AsWritten(expected)) << "band " << band;
    }
    // The default index selects 2.388, not the 2.41 the defaults were computed with.
    Send(unit, WidthIndex(0), Word(3072));
    // A stored value sent again is not computed, as a later test shows for gain and frequency.
    // Going to 3072 first makes the return to 3328 a real change.
    Send(unit, WidthIndex(0), Word(3328));
    EXPECT_EQ(StatusWords(unit, 0), Words(Bell(0, Hz(frequencies[0]), 2.388)));
    // Shows that the two widths do give different words, so the comparison above can tell them
    // apart.
    EXPECT_NE(StatusWords(unit, 0), Words(Bell(0, Hz(frequencies[0]), 2.41)));
}

TEST_F(cParametricEQUnitTest, OneBandUnitsStartBypassedAsHighPassOrAsTheLowPassFilter)
{
    cParametricEQUnit& highPass = MakeUnit(1, false, nullptr, "One Band");
    EXPECT_TRUE(highPass.IsBypassed());
    EXPECT_EQ(highPass.GetType(0), nPEQ::HPASS);
    EXPECT_EQ(highPass.GetFrequency(0), 21398);
    // Bypassed without a flag: the band is flattened.
    EXPECT_EQ(StatusWords(highPass, 0), Words(Bell(0, Hz(21398), 2.41)));

    // Drops the first unit's writes, so that the check of the written words below sees the second
    // unit's.
    mDSP.Clear();
    cParametricEQUnit& lowPass = MakeUnit(1, true, nullptr, "Lowpass Filter Input Channel 05");
    EXPECT_TRUE(lowPass.IsBypassed());
    EXPECT_EQ(lowPass.GetType(0), nPEQ::LPASS);
    EXPECT_EQ(lowPass.GetFrequency(0), 52014);
    const sWords expected = Words(LPF(0.707106781187, Hz(52014)));
    // With a bypass flag the band keeps its real low-pass words even while bypassed; the flag does
    // the switching.
    EXPECT_EQ(StatusWords(lowPass, 0), expected);
    EXPECT_EQ(WrittenBand(0), AsWritten(expected));
    // The address counts bits across 32-bit words, so only its remainder selects the bit: an
    // address of 37 would be bit 5.
    const UWORD bit = mInputProcessor->GetInputFlagAddressList()->mAddress[1];
    EXPECT_NE(mInputProcessor->GetFlagShadow(UBYTE(kInput)) & (1u << (bit % 32)), 0u);
}

struct sBandCase
{
    const char* mWhat;
    UWORD mType;
    UBYTE mQType;
    SWORD mGain; // 1/256 dB
    UWORD mFrequency;
    UWORD mWidth;
    // Takes the gain in dB, the frequency in Hz and the width from WidthOf. The lambdas in the
    // table capture nothing, which is what lets them convert to this plain function pointer.
    sBiquad (*mReference)(double gain, double frequency, double width);
};

// Q types 1 and 7 both expect the constant-Q bell, so any difference between nonzero values would
// show here. The contour rows send +3 dB but expect a shelf of -9 dB, so the gain that was sent
// must have no effect on them.
const sBandCase kBandCases[] = {
    {"bell boost", nPEQ::BELL, 0, 12 * 256, 36707, 0x0300,
     [](double g, double f, double w) { return Bell(g, f, w); }},
    {"bell cut, widest", nPEQ::BELL, 0, -15 * 256, 26007, 0xFFFF,
     [](double g, double f, double w) { return Bell(g, f, w); }},
    {"constant-Q boost", nPEQ::BELL, 1, 9 * 256, 42798, 0x0A00,
     [](double g, double f, double w) { return ConstantQBell(g, f, w); }},
    {"constant-Q cut", nPEQ::BELL, 7, -9 * 256, 42798, 0x0A00,
     [](double g, double f, double w) { return ConstantQBell(g, f, w); }},
    {"low shelf", nPEQ::LFSHELF, 0, 6 * 256, 18327, 0x0D00,
     [](double g, double f, double) { return LFShelf(g, f); }},
    {"high shelf", nPEQ::HFSHELF, 0, -6 * 256, 52014, 0x0D00,
     [](double g, double f, double) { return HFShelf(g, f); }},
    {"low pass", nPEQ::LPASS, 0, 0, 47406, 0x0D00,
     [](double, double f, double) { return LPF(0.707106781187, f); }},
    {"low pass at 20 Hz is computed at 40 Hz", nPEQ::LPASS, 0, 0, 10699, 0x0D00,
     [](double, double, double) { return LPF(0.707106781187, 40.0); }},
    {"high pass", nPEQ::HPASS, 0, 0, 21398, 0x0D00,
     [](double, double f, double) { return HPF(0.707106781187, f); }},
    {"low contour", nPEQ::LOW_CONTOUR, 0, 3 * 256, 22611, 0x0D00,
     [](double, double f, double) { return LFShelf(-9, f); }},
    {"high contour", nPEQ::HIGH_CONTOUR, 0, 3 * 256, 49643, 0x0D00,
     [](double, double f, double) { return HFShelf(-9, f); }},
};

TEST_F(cParametricEQUnitTest, EveryBandTypeGivesItsDesignAndTellsItsBandData)
{
    cParametricEQUnit& unit = MakeUnit();
    Watch(unit, BandData(2));
    for (const sBandCase& c : kBandCases)
    {
        // One unit and one band serve all rows, so each row also has to replace what the row
        // before left, such as the Q type of 7 ahead of the low shelf.
        SetBand(unit, 2, c.mType, c.mGain, c.mFrequency, c.mWidth, c.mQType);
        const sWords expected = Words(c.mReference(c.mGain / 256.0, Hz(c.mFrequency), WidthOf(c.mWidth)));
        // Fetching the messages also empties the list, so the next row does not see these again.
        // Several can arrive for one row; the last of them carries the finished settings.
        const std::vector<QByteArray> told = DataOf(Received(), BandData(2));
        EXPECT_EQ(StatusWords(unit, 2), expected) << c.mWhat;
        EXPECT_EQ(WrittenBand(2), AsWritten(expected)) << c.mWhat;
        // Must stop the test here, since back() on an empty vector is undefined.
        ASSERT_FALSE(told.empty()) << c.mWhat;
        EXPECT_EQ(told.back().size(), 29);
        // Band data has the opposite order to a status: 9 bytes of settings come first, with the
        // gain at 0, and the five words follow.
        EXPECT_EQ(WordsAt(told.back(), 9), expected) << c.mWhat;
        EXPECT_EQ(WordAt(told.back(), 0), GainToUWORD(c.mGain)) << c.mWhat;
    }
}

// Every gain word from off to +128 dB over the whole frequency and width range: the words agree with the
// designers' computation, and those a signed 32-bit word cannot hold saturate.
TEST_F(cParametricEQUnitTest, TheFullRangeOfGainFrequencyAndWidthAgreesWithTheDesignOrSaturates)
{
    cParametricEQUnit& unit = MakeUnit();
    // In dB these are off, the step above it, -18, 0, +18, +64 and just under +128.
    const UWORD gainWords[] = {0x0000, 0x0001, 0x8000 - 4608, 0x8000, 0x8000 + 4608, 0xC000, 0xFFFF};
    int saturated = 0;
    for (UWORD gainWord : gainWords)
    {
        // Gives eleven frequencies, the last being 10699 + 10 * 4591 = 56609. The next sum, 61200,
        // still fits a UWORD and ends the loop; a step that wrapped round could keep it running.
        // Band 1's normal range is 14420 to 36707, yet the design is expected at the frequency as
        // sent, so the message is not limited to that range.
        for (UWORD frequency = 10699; frequency <= 56622; frequency = UWORD(frequency + 4591))
        {
            for (UWORD width : {UWORD(0), UWORD(0x0D00), UWORD(0x1800), UWORD(0xFFFF)})
            {
                for (UBYTE qType : {UBYTE(0), UBYTE(1)})
                {
                    Send(unit, QType(1), Bytes({qType}));
                    Send(unit, WidthIndex(1), Word(width));
                    Send(unit, Frequency(1), Word(frequency));
                    Send(unit, Gain(1), Word(gainWord));
                    const double gain = UWORDToGain(gainWord) / 256.0;
                    const sBiquad design = qType != 0 ? ConstantQBell(gain, Hz(frequency), WidthOf(width))
                                                      : Bell(gain, Hz(frequency), WidthOf(width));
                    const sWords expected = ExpectedWords(design);
                    EXPECT_EQ(StatusWords(unit, 1), expected)
                        << "gain 0x" << std::hex << gainWord << " frequency 0x" << frequency << " width 0x" << width
                        << " Q type " << int(qType);
                    // Counts words at either limit, to prove after the loops that the sweep really
                    // reached saturation and did not just compare ordinary values.
                    saturated += std::count(expected.w, expected.w + 5, INT32_MAX) +
                                 std::count(expected.w, expected.w + 5, INT32_MIN);
                }
            }
        }
    }
    // The top of the range does leave the word.
    EXPECT_GT(saturated, 0);
}

// The constant-Q bell's zeros grow with the gain, so its top gain leaves what a word holds.
TEST_F(cParametricEQUnitTest, AGainOfPlus128dBSaturatesInsteadOfWrapping)
{
    cParametricEQUnit& unit = MakeUnit();
    Send(unit, QType(0), Bytes({1}));
    Send(unit, Gain(0), Word(0xFFFF));
    const sWords words = StatusWords(unit, 0);
    const sBiquad design = ConstantQBell(UWORDToGain(0xFFFF) / 256.0, Hz(18327), 2.388);
    // Checks the premise first: unless the design itself exceeds the word, the saturation check
    // below would mean nothing.
    ASSERT_GT(design.c[0] * kS28, double(INT32_MAX));
    EXPECT_EQ(words.w[0], INT32_MAX);
    EXPECT_EQ(words, ExpectedWords(design));
    // And back in range the words are the plain ones again.
    Send(unit, Gain(0), Word(0x8000 + 256));
    EXPECT_EQ(StatusWords(unit, 0), Words(ConstantQBell(1.0, Hz(18327), 2.388)));
}

TEST_F(cParametricEQUnitTest, ANotchOrAnUnknownBandTypeKeepsThePreviousWords)
{
    cParametricEQUnit& unit = MakeUnit();
    for (UBYTE type : {UBYTE(nPEQ::NOTCH), UBYTE(8), UBYTE(200)})
    {
        // Starts each pass from a bell with a real gain, so that the kept words differ from those
        // of a flat band.
        SetBand(unit, 3, nPEQ::BELL, 5 * 256, 47406, 0x0800);
        const sWords before = StatusWords(unit, 3);
        // Cleared here, the record can hold only writes caused by the two messages below. The kept
        // words are found in it, so they are written again although nothing new was computed.
        mDSP.Clear();
        const std::string errors = CaptureErrors([&] {
            Send(unit, Type(3), Bytes({type}));
            Send(unit, Gain(3), Word(GainToUWORD(-3 * 256)));
        });
        EXPECT_EQ(StatusWords(unit, 3), before) << int(type);
        EXPECT_EQ(WrittenBand(3), AsWritten(before)) << int(type);
        EXPECT_TRUE(Contains(errors, type == nPEQ::NOTCH ? "NYI - Notch... Freq = " : "Unknown filter type: "))
            << errors;
        // Bypassed, a notch is flattened like the other filter types; an unknown type still keeps its words.
        Send(unit, BandBypass(3), Bytes({1}));
        // The flattened notch uses the fixed width 2.41, not the 1.673 that the band's index
        // 0x0800 selects.
        EXPECT_EQ(StatusWords(unit, 3), type == nPEQ::NOTCH ? Words(Bell(0, Hz(47406), 2.41)) : before)
            << int(type);
        // SetBand does not send the bypass, so it has to be lifted here for the next type.
        Send(unit, BandBypass(3), Bytes({0}));
    }
}

TEST_F(cParametricEQUnitTest, TheGlobalBypassFlattensEveryBandAndTellsTheFullData)
{
    cParametricEQUnit& unit = MakeUnit();
    SetBand(unit, 0, nPEQ::LFSHELF, 6 * 256, 18327, 0x0D00);
    SetBand(unit, 1, nPEQ::HFSHELF, 6 * 256, 52014, 0x0D00);
    SetBand(unit, 2, nPEQ::HPASS, 0, 21398, 0x0D00);
    SetBand(unit, 3, nPEQ::BELL, 6 * 256, 42798, 0x0400);
    Watch(unit, kFullData);
    Watch(unit, kBypass);
    Send(unit, kBypass, Bytes({1}));
    const std::vector<sReceivedMessage> told = Received();
    // The bypass is told as one full data message, not as a message per band or as the bypass
    // value. Its size is 1 + 29 * 4 = 117 bytes, a bypass byte followed by the bands.
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].mMethod, kFullData);
    EXPECT_EQ(told[0].mData.size(), 1 + 29 * kBands);
    // Flattening depends on the type: shelves and bells keep their shape and frequency at 0 dB,
    // and the bell keeps its own width, while the high pass is replaced by a flat bell of width
    // 2.41.
    EXPECT_EQ(StatusWords(unit, 0), Words(LFShelf(0, Hz(18327))));
    EXPECT_EQ(StatusWords(unit, 1), Words(HFShelf(0, Hz(52014))));
    EXPECT_EQ(StatusWords(unit, 2), Words(Bell(0, Hz(21398), 2.41)));
    EXPECT_EQ(StatusWords(unit, 3), Words(Bell(0, Hz(42798), WidthOf(0x0400))));
    EXPECT_EQ(WrittenBand(3), AsWritten(Words(Bell(0, Hz(42798), WidthOf(0x0400)))));
}

TEST_F(cParametricEQUnitTest, TheLowPassFilterSwitchesItsFlagAndKeepsItsWords)
{
    cParametricEQUnit& unit = MakeUnit(1, true, nullptr, "Lowpass Filter Input Channel 05");
    const sWords words = StatusWords(unit, 0);
    const UWORD bit = mInputProcessor->GetInputFlagAddressList()->mAddress[1];
    Send(unit, kBypass, Bytes({0}));
    EXPECT_EQ(mInputProcessor->GetFlagShadow(UBYTE(kInput)) & (1u << (bit % 32)), 0u);
    // Lifting the bypass clears the flag and leaves the coefficients as they were.
    EXPECT_EQ(StatusWords(unit, 0), words);
    // Full data with another bypass: the flag follows, the words are taken as given.
    QByteArray full = Bytes({1}) + Word(0x8000) + Word(30000) + Word(3328) + Bytes({nPEQ::LPASS, 0, 0});
    for (ULONG word : {0x11111110u, 0x22222220u, 0x33333330u, 0x44444440u, 0x55555550u})
    {
        full += Long(word);
    }
    Send(unit, kFullData, full);
    EXPECT_NE(mInputProcessor->GetFlagShadow(UBYTE(kInput)) & (1u << (bit % 32)), 0u);
    // The words differ from one another, so a wrong order would show, and none was computed from
    // the frequency of 30000 that came with them.
    EXPECT_EQ(StatusWords(unit, 0), (sWords{{0x11111110, 0x22222220, 0x33333330, 0x44444440, 0x55555550}}));
    EXPECT_EQ(unit.GetFrequency(0), 30000);
}

// ---------------------------------------------------------------- the talkback filter

TEST_F(cParametricEQUnitTest, TheTalkbackFilterWritesS130WordsAndRecomputesOlderStatus)
{
    cParametricEQUnit& unit = MakeTalkbackFilter();
    const UWORD base = mMonitorProcessor->GetTalkbackHPFCoefBaseAddress(0);
    // The filter starts bypassed, so its first words are a flat bell at its default frequency,
    // scaled with kS30 instead of the kS28 that ExpectedWords uses by default.
    const sWords flat = Words(Bell(0, Hz(21398), 2.41), kS30);
    EXPECT_EQ(StatusWords(unit, 0), flat);
    EXPECT_EQ(Written(FPGA_MONITOR_PROCESSOR, base), AsWritten(flat));
    Send(unit, kBypass, Bytes({0}));
    const sWords highPass = Words(HPF(0.707106781187, Hz(21398)), kS30);
    EXPECT_EQ(StatusWords(unit, 0), highPass);

    // A version-2 status: its words are ignored and the band is computed from its settings.
    QByteArray status = Bytes({2});
    for (int i = 0; i < 5; ++i)
    {
        status += Long(0x01020300u);
    }
    status += Word(0) + Word(26007) + Word(3328) + Bytes({nPEQ::HPASS, 0, 0}) + Bytes({0});
    Send(unit, M_ALL_SET_CURRENT_STORE, status);
    EXPECT_EQ(StatusWords(unit, 0), Words(HPF(0.707106781187, Hz(26007)), kS30));
    // The current version's words are taken as given.
    status[0] = char(3);
    // Only the version byte differs from the message before, so it alone decides whether the words
    // are computed or taken over.
    Send(unit, M_ALL_SET_CURRENT_STORE, status);
    EXPECT_EQ(StatusWords(unit, 0), (sWords{{0x01020300, 0x01020300, 0x01020300, 0x01020300, 0x01020300}}));
}

// Sends the same layout and version as the talkback test to an ordinary one-band unit. Here the
// words must reach both the status and the processor unchanged, so the recomputing belongs to the
// talkback filter and not to version 2 as such.
TEST_F(cParametricEQUnitTest, AnOlderStatusOnAnyOtherUnitIsTakenAsGiven)
{
    cParametricEQUnit& unit = MakeUnit(1, false, nullptr, "One Band");
    QByteArray status = Bytes({2});
    for (int i = 0; i < 5; ++i)
    {
        status += Long(0x0A0B0C00u);
    }
    status += Word(0) + Word(26007) + Word(3328) + Bytes({nPEQ::HPASS, 0, 0}) + Bytes({0});
    Send(unit, M_ALL_SET_CURRENT_STORE, status);
    EXPECT_EQ(StatusWords(unit, 0), (sWords{{0x0A0B0C00, 0x0A0B0C00, 0x0A0B0C00, 0x0A0B0C00, 0x0A0B0C00}}));
    EXPECT_EQ(WrittenBand(0), AsWritten(sWords{{0x0A0B0C00, 0x0A0B0C00, 0x0A0B0C00, 0x0A0B0C00, 0x0A0B0C00}}));
}

// ---------------------------------------------------------------- the frame

TEST_F(cParametricEQUnitTest, StoreUpdatesAnswerWithAStatusOnlyOnceSomethingChangedWhileTracking)
{
    cParametricEQUnit& unit = MakeUnit();
    EXPECT_EQ(Ask(unit, M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE).mMethod, M_REPLY_OK);
    // Switching tracking on starts from an unchanged state, although the unit has just been set
    // up, so the next update request fails and carries no data.
    Send(unit, M_CURRENT_STORE_TRACKING_CHANGES, Bytes({1}));
    const sReceivedMessage unchanged = Ask(unit, M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE);
    EXPECT_EQ(unchanged.mMethod, M_REPLY_FAIL);
    EXPECT_TRUE(unchanged.mData.isEmpty());
    // A gain message with the stored value still counts as a change.
    Send(unit, Gain(0), Word(0x8000));
    const sReceivedMessage changed = Ask(unit, M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE);
    EXPECT_EQ(changed.mMethod, M_REPLY_OK);
    EXPECT_EQ(changed.mData.size(), 2 + 29 * kBands);
    EXPECT_EQ(changed.mData[0], char(3));
    // Tracking off: always the status.
    Send(unit, M_CURRENT_STORE_TRACKING_CHANGES, Bytes({0}));
    EXPECT_EQ(Ask(unit, M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE).mMethod, M_REPLY_OK);
}

// Compares the two recall messages on a unit with its recall filter set: the one for units that
// are not safed must leave no trace in the messages, the writes or the status, while the plain one
// restores the stored state.
TEST_F(cParametricEQUnitTest, ARecallFilteredUnitIgnoresGuardedRecallsButTakesPlainOnes)
{
    cParametricEQUnit& unit = MakeUnit();
    const QByteArray stored = Ask(unit, M_ALL_GET_CURRENT_STORE).mData;
    SetBand(unit, 1, nPEQ::BELL, 4 * 256, 30000, 0x0500);
    // Taken before the recall, so that the test can show the unit still has its changed settings
    // and not merely some valid state.
    const QByteArray changed = Ask(unit, M_ALL_GET_CURRENT_STORE).mData;
    unit.GetDriver()->SetRecallFilter(true);
    Watch(unit, kFullData);
    mDSP.Clear();
    Send(unit, M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, stored);
    EXPECT_TRUE(Received().empty());
    EXPECT_EQ(mDSP.GetWriteCount(), 0u);
    EXPECT_EQ(Ask(unit, M_ALL_GET_CURRENT_STORE).mData, changed);
    Send(unit, M_ALL_SET_CURRENT_STORE, stored);
    // A recall that changes a band is told once, as full data.
    EXPECT_EQ(DataOf(Received(), kFullData).size(), 1u);
    EXPECT_EQ(Ask(unit, M_ALL_GET_CURRENT_STORE).mData, stored);
    // Band 1 starts behind the version byte and the 29 bytes of band 0.
    EXPECT_EQ(WrittenBand(1), AsWritten(WordsAt(stored, 1 + 29)));
}

TEST_F(cParametricEQUnitTest, AnIdenticalStatusWritesAndTellsNothingButCountsAsAChange)
{
    cParametricEQUnit& unit = MakeUnit();
    const QByteArray stored = Ask(unit, M_ALL_GET_CURRENT_STORE).mData;
    Send(unit, M_CURRENT_STORE_TRACKING_CHANGES, Bytes({1}));
    Watch(unit, kFullData);
    mDSP.Clear();
    Send(unit, M_ALL_SET_CURRENT_STORE, stored);
    EXPECT_TRUE(Received().empty());
    EXPECT_EQ(mDSP.GetWriteCount(), 0u);
    // Nothing was written or told, yet the update request succeeds: the tracking notes that a
    // status arrived, not whether it differed.
    EXPECT_EQ(Ask(unit, M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE).mMethod, M_REPLY_OK);
}

TEST_F(cParametricEQUnitTest, BadStatusAndFullDataAreTracedAndChangeNothing)
{
    cParametricEQUnit& unit = MakeUnit();
    const QByteArray stored = Ask(unit, M_ALL_GET_CURRENT_STORE).mData;
    Send(unit, M_CURRENT_STORE_TRACKING_CHANGES, Bytes({1}));
    Watch(unit, kFullData);
    Watch(unit, BandData(0));
    struct sBadCase
    {
        const char* mWhat;
        UWORD mMethod;
        QByteArray mData;
        const char* mTrace;
    };
    // Keeps the full length, so the version is the only thing wrong with it.
    QByteArray version4 = stored;
    version4[0] = char(4);
    // The short messages lack exactly one byte: 117 of 118 for the status, 116 of 117 for the full
    // data, 28 of 29 for the band data and 1 of 2 for the gain. The version 0 case is a single
    // byte and still reports its version, so the version is checked ahead of the length. The
    // length failures are recognised by the unit's name in the trace.
    const sBadCase cases[] = {
        {"unknown version", M_ALL_SET_CURRENT_STORE, version4, "PEQ - Mismatch version numbers: 4"},
        {"version 0", M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED, QByteArray(1, '\0'), "PEQ - Mismatch version numbers: 0"},
        {"empty status", M_ALL_SET_CURRENT_STORE, QByteArray(), "Parametric EQ, Input Channel 05"},
        {"short status", M_ALL_SET_CURRENT_STORE, stored.left(stored.size() - 1), "Parametric EQ, Input Channel 05"},
        {"short full data", kFullData, QByteArray(1 + 29 * kBands - 1, '\x01'), "Parametric EQ, Input Channel 05"},
        {"short band data", BandData(0), QByteArray(28, '\x01'), "Parametric EQ, Input Channel 05"},
        {"empty gain", Gain(2), Bytes({0x90}), "Parametric EQ, Input Channel 05"},
        {"empty bypass", kBypass, QByteArray(), "Parametric EQ, Input Channel 05"},
        {"empty tracking", M_CURRENT_STORE_TRACKING_CHANGES, QByteArray(), "Parametric EQ, Input Channel 05"},
    };
    for (const sBadCase& c : cases)
    {
        // Cleared for each case, so that a write can be blamed on the message just sent.
        mDSP.Clear();
        const std::string errors = CaptureErrors([&] { Send(unit, c.mMethod, c.mData); });
        EXPECT_TRUE(Contains(errors, c.mTrace)) << c.mWhat << ": " << errors;
        EXPECT_TRUE(Received().empty()) << c.mWhat;
        EXPECT_EQ(mDSP.GetWriteCount(), 0u) << c.mWhat;
        EXPECT_EQ(Ask(unit, M_ALL_GET_CURRENT_STORE).mData, stored) << c.mWhat;
    }
    // None of it counted as a change.
    EXPECT_EQ(Ask(unit, M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE).mMethod, M_REPLY_FAIL);
}

TEST_F(cParametricEQUnitTest, AStoredValueAgainIsNeitherComputedNorTold)
{
    cParametricEQUnit& unit = MakeUnit();
    Watch(unit, BandData(1));
    Watch(unit, kFullData);
    mDSP.Clear();
    // These three are the defaults already in force: 0 dB, the band's own frequency and no bypass.
    Send(unit, Gain(1), Word(0x8000));
    Send(unit, Frequency(1), Word(unit.GetFrequency(1)));
    Send(unit, kBypass, Bytes({0}));
    EXPECT_TRUE(Received().empty());
    EXPECT_EQ(mDSP.GetWriteCount(), 0u);
}

TEST_F(cParametricEQUnitTest, ASilencedUnitStoresAndWritesButTellsNobody)
{
    cParametricEQUnit& unit = MakeUnit();
    // Stops the telling only: the gain would otherwise go out as band data and the bypass as full
    // data, while storing and writing carry on.
    unit.mInformOthersEnabled = false;
    Watch(unit, BandData(0));
    Watch(unit, kFullData);
    mDSP.Clear();
    Send(unit, Gain(0), Word(0x8000 + 512));
    Send(unit, kBypass, Bytes({1}));
    EXPECT_TRUE(Received().empty());
    EXPECT_GT(mDSP.GetWriteCount(), 0u);
    EXPECT_EQ(unit.GetGain(0), 512);
    EXPECT_TRUE(unit.IsBypassed());
}

TEST_F(cParametricEQUnitTest, BandFullDataIsPassedOnAndTakenAsGiven)
{
    cParametricEQUnit& unit = MakeUnit();
    // Passed on to every subscriber but the sender.
    std::unique_ptr<cRecordingObject> other = MakeRecorder("Other Control", 0x100);
    Subscribe(unit, kLocalConnection, other->GetHandle(), BandData(2), BandData(2));
    Watch(unit, BandData(2));
    // Settings come first and the words last, 29 bytes in all. The band arrives bypassed but its
    // words are not flattened; they are written just as they came.
    QByteArray band = Word(0x8000 + 768) + Word(40000) + Word(0x0600) + Bytes({nPEQ::HFSHELF, 0, 1});
    for (ULONG word : {0x01000000u, 0x02000000u, 0x03000000u, 0x04000000u, 0x05000000u})
    {
        band += Long(word);
    }
    Send(unit, BandData(2), band);
    EXPECT_TRUE(Received().empty());
    // The other subscriber gets the message byte for byte, and once.
    EXPECT_EQ(DataOf(TakeParameters(*other), BandData(2)), std::vector<QByteArray>{band});
    EXPECT_EQ(unit.GetType(2), nPEQ::HFSHELF);
    EXPECT_TRUE(unit.IsBandBypassed(2));
    EXPECT_EQ(WrittenBand(2), AsWritten(sWords{{0x01000000, 0x02000000, 0x03000000, 0x04000000, 0x05000000}}));
}

// ---------------------------------------------------------------- storage

TEST_F(cParametricEQUnitTest, SettingsComeBackAfterARestartAndAreWrittenWithoutBeingTold)
{
    {
        // The inner block ends this reference before Restart, so the checks can use only the unit
        // made afterwards.
        cParametricEQUnit& unit = MakeUnit();
        SetBand(unit, 1, nPEQ::BELL, -7 * 256, 33333, 0x0900, 1);
        Send(unit, BandBypass(3), Bytes({1}));
    }
    // Worked out from the settings and not read from the first unit, so the restarted unit is held
    // to the design.
    const sWords words = Words(ConstantQBell(-7, Hz(33333), WidthOf(0x0900)));
    Restart();
    cParametricEQUnit& unit = MakeUnit();
    EXPECT_EQ(unit.GetGain(1), -7 * 256);
    EXPECT_EQ(unit.GetFrequency(1), 33333);
    EXPECT_EQ(unit.GetQType(1), 1);
    EXPECT_TRUE(unit.IsBandBypassed(3));
    EXPECT_EQ(StatusWords(unit, 1), words);
    EXPECT_EQ(WrittenBand(1), AsWritten(words));
}

TEST_F(cParametricEQUnitTest, CorruptSentinelsBringBackTheDefaults)
{
    {
        cParametricEQUnit& unit = MakeUnit();
        // Type and frequency are set away from their defaults, so that falling back to BELL and
        // 18327 can be told from keeping the stored values.
        SetBand(unit, 0, nPEQ::LFSHELF, 6 * 256, 20000, 0x0900);
    }
    // The unit's blocks are the first of the fresh storage: its first sentinel is at 0.
    Restart([&] { PlantBytes(0, Bytes({0x12, 0x34})); });
    cParametricEQUnit& unit = MakeUnit();
    EXPECT_EQ(unit.GetType(0), nPEQ::BELL);
    EXPECT_EQ(unit.GetFrequency(0), 18327);
    EXPECT_EQ(StatusWords(unit, 0), Words(Bell(0, Hz(18327), 2.41)));
    // The sentinels were written again: the next start keeps what is set now.
    Send(unit, Gain(0), Word(0x8000 + 256));
    // This restart damages nothing. Had the sentinels not been renewed, the defaults would return
    // and the gain would read 0 instead of 256.
    Restart();
    EXPECT_EQ(MakeUnit().GetGain(0), 256);
}

// ---------------------------------------------------------------- the full frequency range

TEST_F(cParametricEQUnitTest, TheAttributesOpenTheFullRangeAndClosingItPullsBandsBackIntoTheirRanges)
{
    // The unit is given this object's name, and the switch below is sent to this object, not to
    // the unit.
    auto& attributes = Make<cPEQAttributesNetObject>("Input Type PEQ Attributes", *mStorage, false);
    cParametricEQUnit& unit = MakeUnit(kBands, false, "Input Type PEQ Attributes");
    DeliverAll();
    EXPECT_FALSE(unit.GetAllowFullFreqRange());
    Watch(unit, Range(0));
    Watch(unit, Range(3));
    Watch(unit, Frequency(0));
    Watch(unit, BandData(0));

    Send(attributes, 0x1000, Bytes({1}));
    EXPECT_TRUE(unit.GetAllowFullFreqRange());
    std::vector<sReceivedMessage> told = Received();
    // A range is told as its lowest and highest frequency and a closing zero byte; when opened,
    // bands 0 and 3 get the same one.
    const QByteArray fullRange = Word(10699) + Word(56622) + Bytes({0});
    EXPECT_EQ(DataOf(told, Range(0)), std::vector<QByteArray>{fullRange});
    EXPECT_EQ(DataOf(told, Range(3)), std::vector<QByteArray>{fullRange});
    // Opening the range leaves the band's frequency where it was, so no frequency is told.
    EXPECT_TRUE(DataOf(told, Frequency(0)).empty());

    Send(unit, Frequency(0), Word(36707)); // 1 kHz, beyond band 0's normal range
    // Throws away what the frequency change itself caused, so that only the effects of closing the
    // range are counted below.
    Received();
    Send(attributes, 0x1000, Bytes({0}));
    told = Received();
    EXPECT_EQ(DataOf(told, Range(0)), std::vector<QByteArray>{Word(10699) + Word(26007) + Bytes({0})});
    EXPECT_EQ(DataOf(told, Range(3)), std::vector<QByteArray>{Word(41314) + Word(56622) + Bytes({0})});
    // 36707 lies above band 0's upper limit and is pulled down to that limit, 26007.
    EXPECT_EQ(DataOf(told, Frequency(0)), std::vector<QByteArray>{Word(26007)});
    EXPECT_EQ(DataOf(told, BandData(0)).size(), 1u);
    EXPECT_EQ(unit.GetFrequency(0), 26007);
    // Pulling the frequency back computes the band anew, so its width is now 2.388 from the index
    // and no longer the 2.41 of the defaults.
    EXPECT_EQ(StatusWords(unit, 0), Words(Bell(0, Hz(26007), 2.388)));
}

TEST_F(cParametricEQUnitTest, ANewRangeSubscriberLearnsTheRangeInForce)
{
    cParametricEQUnit& unit = MakeUnit();
    Watch(unit, Range(2), true);
    DeliverAll();
    // The range does not change after this, so the message checked below comes from subscribing
    // alone.
    Subscribe(unit, kLocalConnection, mControl->GetHandle(), Range(1), Range(1), true);
    const std::vector<sReceivedMessage> told = Received();
    EXPECT_EQ(DataOf(told, Range(1)), std::vector<QByteArray>{Word(14420) + Word(36707) + Bytes({0})});
    // The full range is meant for four-band units; a one-band unit answers the request with a
    // trace.
    const std::string errors = CaptureErrors([&] { Send(MakeUnit(1, false, nullptr, "One"), kFullRange, Bytes({1})); });
    EXPECT_TRUE(Contains(errors, "Setting Full Freq Range for != 4 band PEQ")) << errors;
}
} // namespace
