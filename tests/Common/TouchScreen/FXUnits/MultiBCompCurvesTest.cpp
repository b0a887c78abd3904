// The multiband graph's pieces without a widget: the slope modes' section shapes against their
// analogue responses, the sections' and bands' dirty flags, and the constants the graph and the
// panels draw with, as stored.
#include "Common/TouchScreen/FXUnits/MultiBCompBand.h"
#include "Common/TouchScreen/FXUnits/MultiBCompCrossOverWidget.h"
#include "Common/TouchScreen/FXUnits/MultiBCompMeterNetObject.h"
#include "Common/TouchScreen/FXUnits/MultiBCompOverallGainCurveWidget.h"
#include "Common/TouchScreen/FXUnits/MultiBCompPanelConstants.h"
#include "Common/TouchScreen/FXUnits/MultiBCompSPlanePEQBand.h"
#include "Common/TouchScreen/FXUnits/MultiBCompWidget.h"

#include "AES-Standards/GainConvert.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// Tests the filter sections, the bands and the stored tables of the multiband graph directly,
// without a widget. A section is given a frequency word, its coefficients are then updated for a
// slope mode, and its complex response is compared with the textbook formula at the same
// frequency. The flag tests follow what a changed word or band value marks for recomputing,
// lowering the flags by hand so that the next change can be seen alone. The fixture's recorder
// catches the trace an unknown mode leaves. Several comparisons are exact, so constants and the
// grouping of products have to agree with the code under test.
class MultiBCompCurvesTest : public cErrorRecorderFixture
{
};

// Rounded to ten figures. The coefficient checks further down compare doubles exactly, so a more
// precise value here would make them fail.
constexpr double kTwoPi = 6.283185308;

// Amplitude decibels of a complex response: a magnitude of 0.5 gives about -6.02, and 0 gives
// minus infinity.
double Db(tComplex value)
{
    return 20.0 * std::log10(std::abs(value));
}

// The section at position in mode, at frequency word, evaluated at f Hz.
tComplex Response(UBYTE position, eMBCompSlopeMode mode, UWORD word, double f)
{
    cMultiBCompSPlanePEQBand section(position, 0);
    section.SetFreq(word);
    // Has to follow SetFreq, which only marks the coefficients as out of date; this call works
    // them out for the mode.
    section.UpdateSPlaneStruct(mode);
    const double w = kTwoPi * f;
    // The function takes the angular frequency and its square as separate arguments, so the two
    // must belong together.
    return section.GetSPlaneStruct().SPlaneFunction(w, w * w);
}

TEST_F(MultiBCompCurvesTest, SectionsFollowTheirAnalogueShapes)
{
    const UWORD word = FreqToUWORD(1000.0);
    // Read back from the word, not taken as 1000: the word is a whole number, so the section's
    // real frequency is slightly off, and the formulas must use the same one.
    const double f0 = UWORDToFreq(word);
    const double w0 = kTwoPi * f0;
    const tComplex j(0.0, 1.0);
    const auto lp1 = [&](double w) { return w0 / (w0 + j * w); };
    const auto hp1 = [&](double w) { return j * w / (w0 + j * w); };
    // Second-order low-pass with q as the damping term in radians per second. At w = w0 the
    // magnitude is w0 / q: 1 when q is w0, and about 0.707 when q is sqrt(2) w0.
    const auto lp2 = [&](double w, double q) { return w0 * w0 / (w0 * w0 - w * w + j * q * w); };
    // The numerator is s squared, which is -w * w for s = jw.
    const auto hp2 = [&](double w, double q) { return -w * w / (w0 * w0 - w * w + j * q * w); };
    const double sqrt2 = 1.41421356237219;
    struct sCase
    {
        UBYTE mPosition;
        eMBCompSlopeMode mMode;
        // Takes radians per second, not Hz; the loop multiplies by kTwoPi before calling it.
        std::function<tComplex(double)> mExpected;
    };
    // In these cases a position whose remainder by 4 is 0 or 1 belongs to a low-pass pair, and 2
    // or 3 to a high-pass pair: 8 is low-pass, 11 high-pass. In "Slope 6" the even position does
    // the filtering and the odd one is flat. "Slope 18" puts a first-order section on the even
    // position and a second-order one on the odd, while "Slope 24" has second-order sections on
    // both.
    const sCase cases[] = {
        {0, MBCOMP_SLOPE_6, lp1},
        {1, MBCOMP_SLOPE_6, [](double) { return tComplex(1.0, 0.0); }},
        {2, MBCOMP_SLOPE_6, hp1},
        {7, MBCOMP_SLOPE_6, [](double) { return tComplex(1.0, 0.0); }},
        {4, MBCOMP_SLOPE_18, lp1},
        {5, MBCOMP_SLOPE_18, [&](double w) { return lp2(w, w0); }},
        {10, MBCOMP_SLOPE_18, hp1},
        {11, MBCOMP_SLOPE_18, [&](double w) { return hp2(w, w0); }},
        {8, MBCOMP_SLOPE_24, [&](double w) { return lp2(w, sqrt2 * w0); }},
        {3, MBCOMP_SLOPE_24, [&](double w) { return hp2(w, sqrt2 * w0); }},
    };
    for (const sCase& entry : cases)
    {
        // Spread from far below the crossover to far above it, with f0 itself, where the real part
        // of the second-order denominator vanishes and only damping is left.
        for (const double f : {10.0, 100.0, 999.0, f0, 1300.0, 20000.0})
        {
            const tComplex got = Response(entry.mPosition, entry.mMode, word, f);
            const tComplex expected = entry.mExpected(kTwoPi * f);
            EXPECT_NEAR(got.real(), expected.real(), 1e-9) << int(entry.mPosition) << " mode " << entry.mMode
                                                           << " at " << f;
            EXPECT_NEAR(got.imag(), expected.imag(), 1e-9) << int(entry.mPosition) << " mode " << entry.mMode
                                                           << " at " << f;
        }
    }
    // A flat section is exactly 1 wherever it is.
    EXPECT_EQ(Response(1, MBCOMP_SLOPE_6, 0, 0.0), tComplex(1.0, 0.0));
    EXPECT_EQ(Response(3, MBCOMP_SLOPE_6, 0xFFFF, 1e6), tComplex(1.0, 0.0));
    // The low-pass pairs at their crossover: -6.02 dB for "Slope 24", -3.01 dB for "Slope 18".
    EXPECT_NEAR(Db(Response(0, MBCOMP_SLOPE_24, word, f0) * Response(1, MBCOMP_SLOPE_24, word, f0)),
                2 * 20 * std::log10(1 / std::sqrt(2.0)), 1e-6);
    // All of the 3 dB comes from the first-order section; the second-order one has magnitude 1 at
    // the crossover, as the next check shows.
    EXPECT_NEAR(Db(Response(0, MBCOMP_SLOPE_18, word, f0) * Response(1, MBCOMP_SLOPE_18, word, f0)), -3.0103,
                1e-4);
    EXPECT_NEAR(Db(Response(1, MBCOMP_SLOPE_18, word, f0)), 0.0, 1e-9);
}

TEST_F(MultiBCompCurvesTest, SlopeModesAreNamedAndAnUnknownOneFallsBackToSlope6)
{
    EXPECT_EQ(sMBCompSlopeMode::GetStruct(MBCOMP_SLOPE_6)->mName, QStringLiteral("Slope 6"));
    EXPECT_EQ(sMBCompSlopeMode::GetStruct(MBCOMP_SLOPE_18)->mName, QStringLiteral("Slope 18"));
    EXPECT_EQ(sMBCompSlopeMode::GetStruct(MBCOMP_SLOPE_24)->mName, QStringLiteral("Slope 24"));
    // Shows that the three known modes trace nothing, so the count below belongs to the unknown
    // one.
    EXPECT_EQ(mRecorder.Take(), "");
    const UWORD word = FreqToUWORD(500.0);
    // Mode 3: the "Slope 6" shape of position 4 (first-order low-pass, q = w0), with a trace.
    const tComplex unknown = Response(4, eMBCompSlopeMode(3), word, 700.0);
    // Counted before the other section below is updated in the same unknown mode.
    EXPECT_EQ(mRecorder.Count("Unhandled eMBCompSlopeMode: 3"), 1);
    EXPECT_EQ(unknown, Response(4, MBCOMP_SLOPE_6, word, 700.0));
    // Position 6 is the first-order high-pass there: b1 = 1, a0 = w0.
    cMultiBCompSPlanePEQBand section(6, 1);
    section.SetFreq(word);
    section.UpdateSPlaneStruct(eMBCompSlopeMode(3));
    EXPECT_EQ(section.GetSPlaneStruct().mB1, 1.0);
    EXPECT_EQ(section.GetSPlaneStruct().mA0, UWORDToFreq(word) * kTwoPi);
    // In "Slope 24" the damping term is sqrt(2) w0.
    cMultiBCompSPlanePEQBand steep(6, 1);
    steep.SetFreq(word);
    steep.UpdateSPlaneStruct(MBCOMP_SLOPE_24);
    // The brackets matter: the comparison is exact, and multiplying in another order could round
    // differently.
    EXPECT_EQ(steep.GetSPlaneStruct().mA1, 1.41421356237219 * (UWORDToFreq(word) * kTwoPi));
}

// Two flags are followed: one for the coefficients, raised by a new frequency word, and one for
// the response, raised when an update has really recomputed the coefficients.
TEST_F(MultiBCompCurvesTest, SectionsRecomputeOnlyWhatAChangedWordMarks)
{
    cMultiBCompSPlanePEQBand section(0, 0);
    EXPECT_TRUE(section.IsSPlaneStructDirty());
    EXPECT_TRUE(section.IsResponseDirty());
    // Lowered by hand, so that the raised flag seen after the update must come from the update.
    section.SetResponseDirty(false);
    section.UpdateSPlaneStruct(MBCOMP_SLOPE_6);
    EXPECT_FALSE(section.IsSPlaneStructDirty());
    EXPECT_TRUE(section.IsResponseDirty());
    section.SetResponseDirty(false);
    // A new section already holds word 0, so this is no change and marks nothing.
    section.SetFreq(0);
    EXPECT_FALSE(section.IsSPlaneStructDirty());
    // With clean coefficients and the same mode there is nothing to recompute, and the response
    // stays clean too.
    section.UpdateSPlaneStruct(MBCOMP_SLOPE_6);
    EXPECT_FALSE(section.IsResponseDirty());
    // 36706 and 36707 are the same frequency to the graph's eye, but a different word.
    section.SetFreq(36706);
    section.UpdateSPlaneStruct(MBCOMP_SLOPE_6);
    section.SetResponseDirty(false);
    section.SetFreq(36707);
    EXPECT_TRUE(section.IsSPlaneStructDirty());
    section.SetPixelWidth(5);
    EXPECT_TRUE(section.IsSPlaneStructDirty());
    // The new width leaves zeroed values but does not raise this flag, so the flag alone does not
    // tell of a resize.
    EXPECT_FALSE(section.IsResponseDirty());
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(section.GetResponse()[i], tComplex(0.0, 0.0));
    }
}

// Each setter returns whether the value changed. Threshold and ratio mark the potential curve and
// gain marks the static one.
TEST_F(MultiBCompCurvesTest, BandSettersReportChangesAndMarkTheirFlags)
{
    const UBYTE sections[] = {2, 3};
    cMultiBCompBand band(sections, 2, 1);
    band.mPotentialDirty = false;
    band.mStaticDirty = false;
    // A new band starts with threshold 0, gain 1 and ratio multiplier 0, so setting these values
    // again reports no change.
    EXPECT_FALSE(band.SetThreshold(0.0));
    EXPECT_FALSE(band.SetGain(1.0));
    EXPECT_FALSE(band.SetRatioMultiplier(0.0));
    EXPECT_FALSE(band.mPotentialDirty);
    EXPECT_FALSE(band.mStaticDirty);
    EXPECT_TRUE(band.SetThreshold(-10.0));
    EXPECT_TRUE(band.mPotentialDirty);
    // Lowered again so that the ratio's own mark can be seen.
    band.mPotentialDirty = false;
    EXPECT_TRUE(band.SetRatioMultiplier(0.5));
    EXPECT_TRUE(band.mPotentialDirty);
    EXPECT_FALSE(band.mStaticDirty);
    EXPECT_TRUE(band.SetGain(2.0));
    EXPECT_TRUE(band.mStaticDirty);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(band.SetGain(nan));
    // NaN is not equal even to itself, so setting it a second time still counts as a change.
    EXPECT_TRUE(band.SetGain(nan));
    EXPECT_FALSE(band.GetLineColour().isValid());
    EXPECT_FALSE(band.GetFillColour().isValid());
    band.SetLineColour(QColor(255, 0, 255, 255));
    // The fill takes the line's colour with alpha 120; before a line colour is set, both are
    // invalid.
    EXPECT_EQ(band.GetFillColour(), QColor(255, 0, 255, 120));
    band.SetPixelWidth(3);
    EXPECT_EQ(band.mCrossOverCurve[2], 0.0);
    EXPECT_EQ(band.mPotentialGainCurve[2], tComplex(0.0, 0.0));
}

TEST_F(MultiBCompCurvesTest, ConstantsHoldTheirStoredValues)
{
    using cGraph = cMultiBCompWidget;
    EXPECT_EQ(cGraph::ZERO_GAIN_ABS_COMPLEX, tComplex(1.0, 0.0));
    EXPECT_EQ(cGraph::MBC_BAND_0_COLOR, QColor(255, 0, 255, 255));
    EXPECT_EQ(cGraph::MBC_BAND_1_COLOR, QColor(16, 176, 177, 255));
    EXPECT_EQ(cGraph::MBC_BAND_2_COLOR, QColor(0, 0, 255, 255));
    EXPECT_EQ(cGraph::MBC_BAND_3_COLOR, QColor(255, 0, 0, 255));
    // The whole parts of 6091.44 and 56621.78.
    EXPECT_EQ(cGraph::AES_FREQ_MIN, 6091);
    EXPECT_EQ(cGraph::AES_FREQ_MIN, FreqToUWORD(10.0));
    EXPECT_EQ(cGraph::AES_FREQ_MAX, 56621);
    EXPECT_EQ(cGraph::AES_FREQ_MAX, FreqToUWORD(20000.0));
    EXPECT_EQ(cMultiBCompCrossOverWidget::OUT_COLOUR, QColor(140, 140, 140, 255));
    EXPECT_EQ(cMultiBCompCrossOverWidget::OUT_COLOUR_ALPHA, QColor(140, 140, 140, 120));
    using cView = cMultiBCompOverallGainCurveWidget;
    EXPECT_EQ(cView::GRAPH_LINE_1_IN_COLOR, QColor(200, 200, 0, 255));
    EXPECT_EQ(cView::GRAPH_LINE_1_OUT_COLOR, QColor(173, 173, 173, 255));
    EXPECT_EQ(cView::GRAPH_LINE_2_IN_COLOR, QColor(150, 150, 150, 255));
    EXPECT_EQ(cView::GRAPH_LINE_2_OUT_COLOR, QColor(80, 80, 80, 255));
    EXPECT_EQ(cView::GRAPH_LINE_GR_IN_COLOR, QColor(255, 0, 0, 255));
    EXPECT_EQ(cView::GRAPH_LINE_GR_IN_COLOR_ALPHA, QColor(255, 0, 0, 180));
    EXPECT_EQ(cView::GRAPH_LINE_GR_OUT_COLOR, QColor(173, 173, 173, 255));
    EXPECT_EQ(cView::GRAPH_LINE_GR_OUT_COLOR_ALPHA, QColor(173, 173, 173, 120));
    EXPECT_EQ(cMultiBCompMeterNetObject::ZERO_GAIN, 1.0);
    EXPECT_EQ(cMultiBCompBand::FILL_ALPHA, 120);

    using cPanel = cMultiBCompPanelConstants;
    EXPECT_EQ(cPanel::GRAPH_DARK_GRID_LINE_COLOUR, QColor(85, 85, 85, 255));
    EXPECT_EQ(cPanel::GRAPH_LIGHT_GRID_LINE_COLOUR, QColor(125, 125, 125, 255));
    EXPECT_EQ(cPanel::GRAPH_BACKGROUND_COLOUR, QColor(0, 0, 0, 255));
    EXPECT_EQ(cPanel::GRAPH_LEGEND_COLOUR, QColor(145, 145, 145, 255));
    const double hz[27] = {20,   30,   40,   50,   60,   70,   80,   90,   100,  200,  300,  400,  500,  600,
                           700,  800,  900,  1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 10000};
    const UWORD words[27] = {10699, 13395, 15307, 16791, 18002, 19028, 19915, 20698, 21398,
                             26007, 28702, 30615, 32098, 33310, 34335, 35223, 36005, 36707,
                             41314, 44009, 45922, 47406, 48617, 49643, 50530, 51313, 52014};
    for (int i = 0; i < 27; ++i)
    {
        EXPECT_EQ(cPanel::FREQ_BANDS_DARK[i], words[i]) << hz[i];
        // Neighbouring words differ by about 0.00015 in frequency, as 15309 words span the decade
        // from 100 to 1000 Hz. The tolerance therefore allows one word of error but not two.
        EXPECT_NEAR(UWORDToFreq(words[i]) / hz[i], 1.0, 0.0002) << hz[i];
    }
    // Stored, not computed: two of them are one above the conversion.
    EXPECT_EQ(FreqToUWORD(30.0), 13394);
    EXPECT_EQ(FreqToUWORD(1000.0), 36706);
    const sGainFreqGraphLineData& grid = cPanel::MBC_GRAPH_LINE_DATA;
    // These four checks compare addresses: the grid data must point at the panel's own tables, not
    // at copies with equal contents.
    EXPECT_EQ(grid.mMinorFreqs, cPanel::FREQ_BANDS_DARK);
    EXPECT_EQ(grid.mMinorGains, cPanel::GAIN_BANDS_DARK);
    EXPECT_EQ(grid.mMajorFreqs, cPanel::FREQ_BANDS_LIGHT);
    EXPECT_EQ(grid.mMajorGains, cPanel::GAIN_BANDS_LIGHT);
    EXPECT_EQ(grid.mNumMinorFreqs, 27);
    EXPECT_EQ(grid.mNumMinorGains, 4);
    EXPECT_EQ(grid.mNumMajorFreqs, 3);
    EXPECT_EQ(grid.mNumMajorGains, 1);
    EXPECT_EQ(std::vector<int>(grid.mMinorGains, grid.mMinorGains + 4), (std::vector<int>{-12, -6, 6, 12}));
    // The words for 100, 1000 and 10000 Hz; they are also in the 27-entry table, at indexes 8, 17
    // and 26.
    EXPECT_EQ(std::vector<UWORD>(grid.mMajorFreqs, grid.mMajorFreqs + 3), (std::vector<UWORD>{21398, 36707, 52014}));
    EXPECT_EQ(grid.mMajorGains[0], 0);

    // The ratio table: 1 - 1/R for the 53 ratios, 0 first.
    EXPECT_EQ(cGraph::MULTI_B_COMP_RATIO_LOOKUP[0], 0.0);
    // Entry 22 is the ratio 2, as 1 - 1/2 = 0.5; the last entry, 52, is the ratio 20 and holds
    // 0.95.
    EXPECT_EQ(cGraph::MULTI_B_COMP_RATIO_LOOKUP[22], 0.5);
    EXPECT_EQ(cGraph::MULTI_B_COMP_RATIO_LOOKUP[52], 1.0 - 1.0 / 20.0);
    EXPECT_EQ(cGraph::MULTI_B_COMP_RATIO_LOOKUP[42], 1.0 - 1.0 / 5.5);
    // Strictly rising, so no two ratios share an entry and a higher index always means stronger
    // compression.
    for (int i = 1; i < cGraph::kNumberOfRatios; ++i)
    {
        EXPECT_GT(cGraph::MULTI_B_COMP_RATIO_LOOKUP[i], cGraph::MULTI_B_COMP_RATIO_LOOKUP[i - 1]) << i;
    }
    struct sRatio
    {
        UWORD mValue;
        UWORD mIndex;
    };
    // Values count up from 0x8000 in steps of 16 per index: 0x8160 is 352 above it, and 352 / 16 =
    // 22. 0x8340 gives 52, the last index; 0x8350 would give 53 and is held at 52, as is 0xFFFF.
    // Anything below 0x8000 gives 0.
    for (const sRatio& entry : {sRatio{0x8000, 0}, sRatio{0x8160, 22}, sRatio{0x8340, 52}, sRatio{0x8350, 52},
                                sRatio{0xFFFF, 52}, sRatio{0x7FFF, 0}, sRatio{0, 0}})
    {
        EXPECT_EQ(cGraph::RatioIndexFromValue(entry.mValue), entry.mIndex) << std::hex << entry.mValue;
    }
}
} // namespace
