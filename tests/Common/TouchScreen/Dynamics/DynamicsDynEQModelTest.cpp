// The dynamic-EQ band model against numbers worked out here: the axes and their mappings, the
// column tables, the static gain of both modes, the static and dynamic curves against each band
// type's transfer function, range limits of frequency and drag point, and bad band numbers.
#include "tests/Common/TouchScreen/Dynamics/DynamicsDynEQGraphFixture.h"

#include "AES-Standards/GainConvert.h"
#include "QtGUIComponents/Widgets/JVCCTextHover.h"

#include <cmath>
#include <complex>

namespace
{
using namespace nDynEQTest;
using cBand = cDynamicsDynEQBand;

constexpr int kWidth = 977;
constexpr int kHeight = 470;
// Frequency codes, copied: 10 Hz, 20 kHz, 40 Hz, 18 kHz, 1 kHz by the formula and 1 kHz as the
// band's default.
constexpr int kCode10Hz = 6091;
// Codes are 4608 steps per octave above 4 Hz, truncated: 20 kHz is 4608 * log2(5000) = 56621.8,
// giving 56621. The two octaves from 10 Hz to 40 Hz are 9216 steps apart.
constexpr int kCode20kHz = 56621;
constexpr int kCode40Hz = 15307;
constexpr int kCode18kHz = 55921;
// 4608 * log2(250) is 36706.3, so the formula yields 36706, while the band's default is one step
// higher. Both are kept because swapping them would fail the exact comparisons.
constexpr int kCode1kHzByFormula = 36706;
constexpr int kCode1kHzDefault = 36707;

// The inverse of the code formula: code 0 is 4 Hz and each further 4608 doubles it.
double Hz(int code) { return 4.0 * std::pow(2.0, code / 4608.0); }

// The hertz of a pixel column: the code at that column's share of the axis, truncated.
double ColumnHz(int x) { return Hz(int(kCode10Hz + (kCode20kHz - kCode10Hz) * double(x) / kWidth)); }

// Examples: +16 dB is y 0, 0 dB is y 235, and +15 dB is y 14.6875.
double YOfGain(double dB) { return (16.0 - dB) * kHeight / 32.0; }

// Each type's response from its own transfer function, not from the all-pass mix.
double Level(cBand::eZezovuDynEQBandType type, int code, int width, double gaindB, double f)
{
    using tComplex = std::complex<double>;
    // Decibels to a linear factor, 20 dB per decade: 10 dB gives 3.162 and 0 dB gives 1.
    const double k = std::pow(10.0, gaindB / 20.0);
    const double w0 = 2.0 * M_PI * Hz(code);
    const tComplex s(0.0, 2.0 * M_PI * f);
    // The width is Q in 1/256 steps, so 256 means 1, 512 means 2 and 148 about 0.58. The two
    // shelves are first order and do not use it.
    const double q = width / 256.0;
    tComplex h;
    switch (type)
    {
    case cBand::ZEZOVU_DYN_EQ_LOW_SHELF:
        // Far below w0 this tends to k, the full gain, and far above it to 1.
        h = (s + k * w0) / (s + w0);
        break;
    case cBand::ZEZOVU_DYN_EQ_HIGH_SHELF:
        // The mirror image of the low shelf: 1 far below w0 and k far above it.
        h = (w0 + k * s) / (s + w0);
        break;
    default:
        // At the centre s * s + w0 * w0 is zero and what remains is k, so the full gain is reached
        // exactly there. The default label lets an unknown type be expected as a bell too.
        h = (s * s + k * (w0 / q) * s + w0 * w0) / (s * s + (w0 / q) * s + w0 * w0);
        break;
    }
    return 20.0 * std::log10(std::abs(h));
}

class DynamicsDynEQModelTest : public cDynEQGraphTest
{
protected:
    cDynamicsDynEQWidget* MakeGraph()
    {
        cDynamicsDynEQWidget* const graph = Graph(QRect(0, 0, kWidth, kHeight), &NoGrid());
        // The window is 20 px larger each way, so the graph keeps its full 977 by 470 and the
        // column counts hold.
        ShowWindow(QSize(kWidth + 20, kHeight + 20));
        Settle(graph);
        return graph;
    }
};

TEST_F(DynamicsDynEQModelTest, AxesMapCodesAndGainsLinearly)
{
    cDynamicsDynEQWidget* const graph = MakeGraph();
    EXPECT_EQ(FreqToUWORD(1000.0), kCode1kHzByFormula);
    EXPECT_EQ(graph->GetLowestAxisCode(), kCode10Hz);
    EXPECT_EQ(graph->GetHighestAxisCode(), kCode20kHz);
    EXPECT_EQ(graph->GetPlotWidth(), kWidth);
    EXPECT_DOUBLE_EQ(graph->GetPixelsPerdB(), kHeight / 32.0);
    EXPECT_DOUBLE_EQ(graph->GetZeroGainY(), kHeight / 2.0);
    for (const int code : {kCode10Hz, kCode20kHz, kCode40Hz, kCode18kHz, kCode1kHzDefault, 30000})
    {
        SCOPED_TRACE(code);
        // For the default 1 kHz code this is (36707 - 6091) * 977 / 50530 = 591.96. Positions keep
        // their fraction.
        const double x = double((code - kCode10Hz) * kWidth) / double(kCode20kHz - kCode10Hz);
        EXPECT_DOUBLE_EQ(graph->GetGraphPosFromFreq(UWORD(code)), x);
    }
    for (const double x : {0.0, 1.0, 100.5, 488.0, 976.0, 977.0})
    {
        SCOPED_TRACE(x);
        // The way back truncates to a whole code: column 488 gives 6091 + 25239.14, so 31330. A
        // round trip can therefore lose up to one step.
        EXPECT_EQ(graph->GetFreqFromGraphPos(x), int(kCode10Hz + (kCode20kHz - kCode10Hz) * x / kWidth));
    }
    for (const double dB : {-16.0, -15.0, -5.5, 0.0, 6.0, 16.0})
    {
        SCOPED_TRACE(dB);
        EXPECT_DOUBLE_EQ(graph->GetGraphPosFromGain(dB), YOfGain(dB));
        // The reverse mapping returns 1/256 dB, as the meters do: y 146.875 stands for 6 dB and
        // gives 1536.
        EXPECT_NEAR(graph->GetGainFromGraphPos(YOfGain(dB)), dB * 256.0, 1e-9);
    }
    // The column tables: pi to ten places, one entry per column.
    const double* const omega = graph->GetColumnOmega();
    ASSERT_NE(omega, nullptr);
    for (const int x : {0, 1, 400, kWidth - 1})
    {
        SCOPED_TRACE(x);
        // The tolerance is relative, since omega grows by a factor of about 2000 from the first
        // column to the last.
        EXPECT_NEAR(omega[x], 2.0 * ColumnHz(x) * 3.141592654, 1e-9 * omega[x]);
        EXPECT_NEAR(graph->GetColumnOmegaSquared()[x], omega[x] * omega[x], 1e-9 * omega[x] * omega[x]);
    }
}

TEST_F(DynamicsDynEQModelTest, BandsStartAtTheirDefaultsWithinFortyHertzToEighteenKilohertz)
{
    cDynamicsDynEQWidget* const graph = MakeGraph();
    for (int n = 0; n < 4; ++n)
    {
        SCOPED_TRACE(n);
        const cBand* const band = graph->GetBand(n);
        EXPECT_EQ(band->GetFreq(), kCode1kHzDefault);
        EXPECT_EQ(band->GetEQType(), cBand::ZEZOVU_DYN_EQ_BELL);
        EXPECT_EQ(band->GetWidth(), 1);
        EXPECT_EQ(band->GetCutBoostIndex(), 54);
        EXPECT_FALSE(band->IsIn());
        EXPECT_FALSE(band->IsAbove());
        EXPECT_EQ(band->GetLowestFreq(), kCode40Hz);
        EXPECT_EQ(band->GetHighestFreq(), kCode18kHz);
        // Both bounds are truncated to whole columns: 178.19 becomes 178 and 963.47 becomes 963.
        EXPECT_EQ(band->GetLeftX(), int(double((kCode40Hz - kCode10Hz) * kWidth) / (kCode20kHz - kCode10Hz)));
        EXPECT_EQ(band->GetRightX(), int(double((kCode18kHz - kCode10Hz) * kWidth) / (kCode20kHz - kCode10Hz)));
        // The point may go to 15 dB either way, 1 dB short of the axis ends: 14.69 becomes 14 at
        // the top and 455.31 becomes 455 at the bottom.
        EXPECT_EQ(band->GetTopY(), int(YOfGain(15.0)));
        EXPECT_EQ(band->GetBottomY(), int(YOfGain(-15.0)));
        EXPECT_EQ(band->GetColumnCount(), kWidth);
    }
    EXPECT_EQ(graph->GetBand(0)->GetDragPointColour(), QColor(194, 0, 149, 255));
    EXPECT_EQ(graph->GetBand(3)->GetFillTopColour(), QColor(255, 131, 52, 120));
    EXPECT_EQ(graph->GetBand(2)->GetFillBottomColour(), QColor(0, 60, 255, 120));
    EXPECT_EQ(TakeErrors(), "");
}

TEST_F(DynamicsDynEQModelTest, TheStaticGainIsTheGainAtTheFarLevelHeldToFifteenDecibels)
{
    cDynamicsDynEQWidget* const graph = MakeGraph();
    struct sCase
    {
        bool mAbove;
        double mThreshold;
        double mSlope;
        double mGain;
    };
    // Above the threshold the far level is 0 dBFS, so -10 with slope 0.5 gives 10 * 0.5 = 5 dB.
    // Below it, the case of -60 with 0.5 and a gain of 10 puts the far level 20 dB further down,
    // at -80. The cases of 15 dB with slope 0.96 would exceed the limit without the clamp: 28.8
    // and 38.4 dB.
    const sCase cases[] = {
        {true, -20.0, -0.75, -15.0}, {true, -10.0, -0.5, -5.0}, {true, -10.0, 0.5, 5.0},
        {false, -30.0, -0.75, -15.0}, {true, 0.0, -0.96, 0.0},  {true, 0.0, 0.96, 0.0},
        {false, -60.0, 0.5, 10.0},   {false, -50.0, 0.96, 15.0}, {true, -40.0, 0.96, 15.0},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.mAbove << " " << c.mThreshold << " " << c.mSlope);
        graph->SetAboveBelow(ZEZOVU_DYN_EQ_BAND_1, c.mAbove);
        graph->SetThreshdBFS(ZEZOVU_DYN_EQ_BAND_1, c.mThreshold);
        graph->SetRatioG(ZEZOVU_DYN_EQ_BAND_1, c.mSlope, 0);
        Settle(graph);
        const cBand* const band = graph->GetBand(1);
        EXPECT_DOUBLE_EQ(band->GetStaticGain(), c.mGain);
        EXPECT_DOUBLE_EQ(band->GetDragPointY(), YOfGain(c.mGain));
        // Moved to the new gain, above the point on or above the 0 dB line (away from the edges,
        // where the text is kept inside the graph).
        const cJVCCTextHover* const hover = graph->GetHoverText(1);
        if (std::abs(c.mGain) <= 10.0)
        {
            // One comparison covers both sides: the text's lower edge must be at or above the
            // point's height when the gain is 0 or more, and must not be when it is a cut.
            EXPECT_EQ(hover->y() + hover->height() <= int(YOfGain(c.mGain)), c.mGain >= 0.0);
        }
    }
}

TEST_F(DynamicsDynEQModelTest, CurvesFollowEachTypesTransferFunction)
{
    cDynamicsDynEQWidget* const graph = MakeGraph();
    struct sCase
    {
        cBand::eZezovuDynEQBandType mType;
        int mCode;
        int mWidth;
        double mThreshold;
        double mSlope;
        SWORD mMeter;
    };
    // Each case pairs a static gain with a different meter value, so mixing up the two curves
    // would show: the first has 5 dB static as well as 5 dB metered, but the second has -10 and
    // -10, the third 9 and 3, and the fourth -7.68 and -5.86.
    const sCase cases[] = {
        {cBand::ZEZOVU_DYN_EQ_BELL, kCode1kHzDefault, 256, -10.0, 0.5, 1280},
        {cBand::ZEZOVU_DYN_EQ_BELL, 20000, 3077, -20.0, -0.5, -2560},
        {cBand::ZEZOVU_DYN_EQ_LOW_SHELF, 25000, 148, -12.0, 0.75, 768},
        {cBand::ZEZOVU_DYN_EQ_HIGH_SHELF, 50000, 148, -8.0, -0.96, -1500},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << int(c.mType) << " " << c.mCode);
        graph->SetAboveBelow(ZEZOVU_DYN_EQ_BAND_2, true);
        graph->SetThreshdBFS(ZEZOVU_DYN_EQ_BAND_2, c.mThreshold);
        graph->SetRatioG(ZEZOVU_DYN_EQ_BAND_2, c.mSlope, 0);
        graph->SetEQTypeAndQ(ZEZOVU_DYN_EQ_BAND_2, c.mType, c.mWidth);
        graph->SetFreq(ZEZOVU_DYN_EQ_BAND_2, UWORD(c.mCode));
        SendMeter(graph, 2, c.mMeter);
        // The other bands send 0 to complete the set of four that triggers the repaint, and to
        // keep their dynamic curves flat for the check below.
        for (int band : {0, 1, 3})
        {
            SendMeter(graph, band, 0);
        }
        ASSERT_TRUE(Flush());
        Settle(graph);
        const cBand* const band = graph->GetBand(2);
        // No clamp is needed here, as the largest of the four gains is 9 dB.
        const double staticGain = -c.mThreshold * c.mSlope;
        ASSERT_DOUBLE_EQ(band->GetStaticGain(), staticGain);
        // A step of 37 samples 27 columns over the full width, taking in both skirts and the
        // centre region of each shape.
        for (int x = 0; x < kWidth; x += 37)
        {
            SCOPED_TRACE(x);
            EXPECT_NEAR(band->GetStaticCurve()[x], YOfGain(Level(c.mType, c.mCode, c.mWidth, staticGain, ColumnHz(x))),
                        1e-6);
            EXPECT_NEAR(band->GetDynamicCurve()[x],
                        YOfGain(Level(c.mType, c.mCode, c.mWidth, c.mMeter / 256.0, ColumnHz(x))), 1e-6);
        }
        // Untouched bands stay flat: K = 1 makes H = 1 whatever the shape.
        for (int x = 0; x < kWidth; x += 97)
        {
            EXPECT_NEAR(graph->GetBand(0)->GetStaticCurve()[x], YOfGain(0.0), 1e-9);
            EXPECT_NEAR(graph->GetBand(0)->GetDynamicCurve()[x], YOfGain(0.0), 1e-9);
        }
    }
    // A type the band does not know is drawn as a bell.
    graph->SetEQTypeAndQ(ZEZOVU_DYN_EQ_BAND_2, cBand::eZezovuDynEQBandType(7), 512);
    graph->SetFreq(ZEZOVU_DYN_EQ_BAND_2, UWORD(kCode1kHzDefault));
    Settle(graph);
    // Threshold and slope are still those of the last case, so this is 8 * -0.96 = -7.68 dB. Only
    // type, width and frequency were changed.
    const double unknownGain = graph->GetBand(2)->GetStaticGain();
    for (int x = 0; x < kWidth; x += 61)
    {
        EXPECT_NEAR(graph->GetBand(2)->GetStaticCurve()[x],
                    YOfGain(Level(cBand::ZEZOVU_DYN_EQ_BELL, kCode1kHzDefault, 512, unknownGain, ColumnHz(x))), 1e-6);
    }
    // A meter far beyond the range draws at the 15 dB limit.
    SendMeter(graph, 2, 5000);
    ASSERT_TRUE(Flush());
    // The first message alone does not fill a set, so the other three bands follow before the
    // curve is read. 5000 / 256 would be 19.5 dB, hence the limit of 15 in the expectation.
    SendMeter(graph, 0, 0);
    SendMeter(graph, 1, 0);
    SendMeter(graph, 3, 0);
    ASSERT_TRUE(Flush());
    Settle(graph);
    EXPECT_NEAR(graph->GetBand(2)->GetDynamicCurve()[500],
                YOfGain(Level(cBand::ZEZOVU_DYN_EQ_BELL, kCode1kHzDefault, 512, 15.0, ColumnHz(500))), 1e-6);
}

TEST_F(DynamicsDynEQModelTest, FrequencyAndDragPointAreHeldToTheBandsRange)
{
    cDynamicsDynEQWidget* const graph = MakeGraph();
    cBand* const band = graph->GetBand(0);
    // Set directly on the band, a code below or above its range becomes the nearest bound.
    band->SetFreq(100);
    EXPECT_EQ(band->GetFreq(), kCode40Hz);
    band->SetFreq(60000);
    EXPECT_EQ(band->GetFreq(), kCode18kHz);
    // The engine's code moves the point unlimited; the band keeps its limited code.
    graph->SetFreq(ZEZOVU_DYN_EQ_BAND_0, 7000);
    EXPECT_EQ(band->GetFreq(), kCode40Hz);
    // The point stands at column 17.6, left of the band's own bound at 178, while GetFreq already
    // reports 40 Hz. Position and stored code may differ after a setting from the engine.
    EXPECT_DOUBLE_EQ(band->GetDragPointX(), graph->GetGraphPosFromFreq(7000));
    EXPECT_EQ(graph->GetFreqFromGraphPos(band), kCode40Hz);
    band->SetDragPointY(-50.0);
    band->SetDragPointX(-20.0, true);
    EXPECT_EQ(band->GetDragPointX(), band->GetLeftX());
    // Both coordinates are held: the y of -50 ends at 14 and the x of -20 at 178.
    EXPECT_EQ(band->GetDragPointY(), band->GetTopY());
    band->SetDragPointX(5000.0, true);
    // The exact limit code is expected, although the right-hand column 963 on its own maps to
    // 55896.
    EXPECT_EQ(graph->GetFreqFromGraphPos(band), kCode18kHz);
    EXPECT_EQ(band->SanitiseYCoord(1e6), band->GetBottomY());
    // A height inside the range comes back unchanged, without rounding.
    EXPECT_EQ(band->SanitiseYCoord(100.0), 100.0);
}

TEST_F(DynamicsDynEQModelTest, BandsAboveThreeAreTracedAndChangeNothing)
{
    cDynamicsDynEQWidget* const graph = MakeGraph();
    // Empties the trace first, so the texts searched for below can only come from the calls that
    // follow.
    TakeErrors();
    const auto bad = eZezovuDynEQBandSubType(4);
    graph->SetFreq(bad, 20000);
    // Band 7 is used because this trace has the same wording as the one from SetFreq. With 4 in
    // both calls, one text would satisfy both checks.
    graph->SetEQTypeAndQ(eZezovuDynEQBandSubType(7), cBand::ZEZOVU_DYN_EQ_LOW_SHELF, 300);
    graph->SetThreshdBFS(bad, -10.0);
    graph->SetRatioG(bad, 0.5, 80);
    graph->SetAboveBelow(bad, true);
    graph->SetEQBandIn(bad, true);
    graph->SelectTFTBand(4);
    graph->SelectTFTBand(-1);
    // Read once into a string, since taking the errors also removes them.
    const std::string errors = TakeErrors();
    for (const char* text :
         {"Band out of range! Band: 4", "Band out of range! Band: 7", "Band out of range! ThreshdBFS Band: 4",
          "Band out of range! RatioG Band: 4", "Band out of range! AboveBelow Band: 4",
          "Band out of range! EQBandIn Band: 4", "Band out of range! TFT Band: 4", "Band out of range! TFT Band: -1"})
    {
        EXPECT_NE(errors.find(text), std::string::npos) << text << " in " << errors;
    }
    EXPECT_EQ(graph->GetTFTBand(), nullptr);
    // Every real band is checked, so a bad number that was wrapped or clamped onto a valid band
    // would be noticed too.
    for (int n = 0; n < 4; ++n)
    {
        EXPECT_EQ(graph->GetBand(n)->GetFreq(), kCode1kHzDefault);
        EXPECT_FALSE(graph->GetBand(n)->IsIn());
        EXPECT_EQ(graph->GetBand(n)->GetRatioG(), 0.0);
    }
}

TEST_F(DynamicsDynEQModelTest, EqualSettingsChangeNothing)
{
    cDynamicsDynEQWidget* const graph = MakeGraph();
    cPaintCounter paints(graph);
    graph->SetThreshdBFS(ZEZOVU_DYN_EQ_BAND_3, -12.0);
    graph->SetThreshdBFS(ZEZOVU_DYN_EQ_BAND_3, -12.0);
    RunEvents();
    EXPECT_EQ(paints.mPaints, 1) << "two equal thresholds repaint once";
    graph->SetRatioG(ZEZOVU_DYN_EQ_BAND_3, -0.5, 26);
    // The slope alone decides whether anything changed, so an index passed with an equal slope is
    // ignored.
    graph->SetRatioG(ZEZOVU_DYN_EQ_BAND_3, -0.5, 30);
    EXPECT_EQ(graph->GetBand(3)->GetCutBoostIndex(), 26) << "the same slope keeps the old index";
}
} // namespace
