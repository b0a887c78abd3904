// The EQ graph's axes and conversions, its bands' responses and rules, and the graph records:
// offscreen, on real bands of a real widget that is never shown.
#include "tests/QtGUIComponents/PainterTestSupport.h"
#include "tests/Support/JVNetTestHelpers.h"

#include "QtGUIComponents/Widgets/GainFreqGraphLineDataWithLegend.h"
#include "QtGUIComponents/Widgets/GraphStyleData.h"
#include "QtGUIComponents/Widgets/HPFBand.h"
#include "QtGUIComponents/Widgets/LPFBand.h"
#include "QtGUIComponents/Widgets/PEQBand.h"
#include "QtGUIComponents/Widgets/ParametricWidget.h"
#include "QtGUIComponents/qml/PEQGraph.h"

#include "AES-Standards/GainConvert.h"

#include <QImage>
#include <QSize>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

// Checks the graph's axis conversions, then the dB curves its bands compute and the widget's
// rules, and last the plain graph records. Error traces go to one shared recorder; the band
// fixture empties it before each test and demands it empty once the widget is gone, so a test that
// provokes a trace must take it. Curves are read straight from a band's per-column table after
// UpdateSPlaneCalculation, over the widget's own graph or over a second graph with one frequency
// word per column, where a test can name an exact word.
cErrorRecorder& Traces()
{
    // Built on first use, so even a caller that runs during static initialisation gets a live
    // recorder.
    static cErrorRecorder recorder;
    return recorder;
}

// Hands out the same recorder, so what is logged through this reference turns up in
// Traces().Take().
cEventLoggerInterface& PainterTestLogger()
{
    return Traces();
}

namespace
{
// Frequency words are logarithmic, 4608 to the octave: the 45922 words between these two limits
// make 9.966 octaves, the factor of 1000 from 20 Hz to 20 kHz.
constexpr UWORD k20Hz = 10699;
constexpr UWORD k20kHz = 56621;

// ---------------------------------------------------------------- axes

TEST(PEQGraphAxes, StartsEmptyOverTheAudioBand)
{
    cPEQGraph graph;
    EXPECT_EQ(graph.GetWidth(), 0);
    EXPECT_EQ(graph.GetHeight(), 0);
    EXPECT_DOUBLE_EQ(graph.GetMinFreq(), 20.0);
    EXPECT_DOUBLE_EQ(graph.GetMaxFreq(), 20000.0);
    EXPECT_EQ(graph.GetMinFreqWord(), k20Hz);
    EXPECT_EQ(graph.GetMaxFreqWord(), k20kHz);
    // With no height yet the scale is a starting value of 1, not height divided by gain span.
    EXPECT_DOUBLE_EQ(graph.GetPixelsPerDB(), 1.0);
    // The per-column tables exist only once there are columns.
    EXPECT_EQ(graph.GetAngularFrequencies(), nullptr);
    EXPECT_EQ(graph.GetSquaredAngularFrequencies(), nullptr);
}

TEST(PEQGraphAxes, ConversionsFollowTheAxes)
{
    cPEQGraph graph;
    graph.SetGainRange(-20, 20);
    graph.Resize(QSize(460, 300));
    // 300 rows over a span of 40 dB give 7.5 pixels per dB, which puts 0 dB 20 * 7.5 = 150 rows
    // down.
    ASSERT_DOUBLE_EQ(graph.GetPixelsPerDB(), 7.5);
    EXPECT_FLOAT_EQ(graph.YOrigin(), 150.0f);

    struct sFreqCase
    {
        unsigned short x;
        UWORD word;
    };
    // word = 10699 + (45922 * x) / 460, in integers.
    const sFreqCase freqCases[] = {{0, 10699}, {1, 10798}, {100, 20682}, {230, 33660}, {459, 56521}, {460, 56621}};
    // The division truncates: column 1 gives 45922 / 460 = 99.8, taken as 99, hence 10798.
    // Multiplying first matters, as dividing first would put column 459 at 56140 instead of 56521.
    for (const sFreqCase& c : freqCases)
    {
        EXPECT_EQ(graph.GetFreqFromGraphPos(c.x), c.word) << c.x;
    }
    struct sXCase
    {
        UWORD word;
        float x;
    };
    // The way back is done in floating point and is not clamped: 33660 lands exactly on 230, while
    // 5000 lies below the range and gives about -57.1, left of the graph.
    const sXCase xCases[] = {{10699, 0.0f}, {56621, 460.0f}, {33660, float(460 * (33660 - 10699)) / 45922.0f},
                             {5000, float(460 * (5000 - 10699)) / 45922.0f}};
    for (const sXCase& c : xCases)
    {
        EXPECT_FLOAT_EQ(graph.GetGraphPosFromFreq(c.word), c.x) << c.word;
    }
    struct sGainCase
    {
        double dB;
        float y;
    };
    // The row is (20 - dB) * 7.5 plus half a pixel, so 15 dB gives 37.5 + 0.5 = 38. Gains off the
    // scale are not clamped either: -30 dB lands at 375.5, below the 300 rows.
    const sGainCase gainCases[] = {{20.0, 0.5f}, {0.0, 150.5f}, {-20.0, 300.5f}, {15.0, 38.0f}, {-30.0, 375.5f}};
    for (const sGainCase& c : gainCases)
    {
        EXPECT_FLOAT_EQ(graph.GetGraphPosFromGain(c.dB), c.y) << c.dB;
    }
    struct sYCase
    {
        unsigned short y;
        double word;
    };
    // Gains come back as words of 256 to the dB: row 75 is 20 - 75 / 7.5 = 10 dB, or 2560. The
    // half pixel is not taken off here, so the two directions are not exact inverses.
    const sYCase yCases[] = {{0, 5120.0}, {150, 0.0}, {300, -5120.0}, {75, 2560.0}};
    for (const sYCase& c : yCases)
    {
        EXPECT_DOUBLE_EQ(graph.GetGainFromGraphPos(c.y), c.word) << c.y;
    }
}

TEST(PEQGraphAxes, ColumnTablesHoldEachColumnsAngularFrequency)
{
    cPEQGraph graph;
    graph.Resize(QSize(300, 100));
    // The range changes after the size, so the tables read below must have been rebuilt for it and
    // not kept from Resize.
    graph.SetFreqRange(16791, 53226);
    ASSERT_NE(graph.GetAngularFrequencies(), nullptr);
    EXPECT_DOUBLE_EQ(graph.GetMinFreq(), UWORDToFreq(16791));
    EXPECT_DOUBLE_EQ(graph.GetMaxFreq(), UWORDToFreq(53226));
    for (int i : {0, 1, 150, 299})
    {
        // Truncated as in the graph itself: column 150 is 16791 + 5465250 / 300 = 16791 + 18217 =
        // 35008.
        const UWORD word = UWORD(16791 + ((53226 - 16791) * i) / 300);
        // Pi has to be cut at the same nine decimals as in the graph: EXPECT_DOUBLE_EQ allows only
        // 4 units in the last place, and a fuller pi already differs in the tenth digit.
        const double omega = 2.0 * UWORDToFreq(word) * 3.141592654;
        EXPECT_DOUBLE_EQ(graph.GetAngularFrequencies()[i], omega) << i;
        EXPECT_DOUBLE_EQ(graph.GetSquaredAngularFrequencies()[i], omega * omega) << i;
    }
}

// A Resize that repeats the width is ignored whole, its new height included. With a span of 31 dB,
// 155 rows give 5 pixels per dB and 620 give 20, so the scale shows which height is in force.
TEST(PEQGraphAxes, ResizeToTheSameWidthKeepsTheHeight)
{
    cPEQGraph graph;
    graph.SetGainRange(-25, 6);
    graph.Resize(QSize(310, 155));
    const double pixelsPerDB = graph.GetPixelsPerDB();
    EXPECT_DOUBLE_EQ(pixelsPerDB, 5.0);
    graph.Resize(QSize(310, 620));
    EXPECT_EQ(graph.GetHeight(), 155);
    EXPECT_DOUBLE_EQ(graph.GetPixelsPerDB(), pixelsPerDB);
    graph.Resize(QSize(311, 620));
    EXPECT_EQ(graph.GetHeight(), 620);
    EXPECT_DOUBLE_EQ(graph.GetPixelsPerDB(), 20.0);
}

TEST(PEQGraphAxes, EmptyAxesNeverDivideByZero)
{
    cPEQGraph graph;
    // No columns: no tables, and a column asked for is the left edge.
    graph.Resize(QSize(0, 100));
    EXPECT_EQ(graph.GetAngularFrequencies(), nullptr);
    EXPECT_EQ(graph.GetFreqFromGraphPos(5), k20Hz);
    // An empty gain span: no pixels per dB, and every row is the top gain.
    graph.Resize(QSize(100, 100));
    graph.SetGainRange(6, 6);
    EXPECT_DOUBLE_EQ(graph.GetPixelsPerDB(), 0.0);
    EXPECT_DOUBLE_EQ(graph.GetGainFromGraphPos(40), 6.0 * 256.0);
    // -3 dB is 9 dB below the top gain, but at 0 pixels per dB only the half pixel is left.
    EXPECT_FLOAT_EQ(graph.GetGraphPosFromGain(-3.0), 0.5f);
    // An empty frequency span: every word sits at the left edge.
    graph.SetFreqRange(30000, 30000);
    EXPECT_FLOAT_EQ(graph.GetGraphPosFromFreq(40000), 0.0f);
    EXPECT_EQ(graph.GetFreqFromGraphPos(50), 30000);
}

// ---------------------------------------------------------------- bands

// A widget of a layout at 1000 x 300 (never shown), and a graph whose column i is the word first + i.
class PEQBandTest : public cRegistryFixture
{
protected:
    void SetUp() override
    {
        cRegistryFixture::SetUp();
        // Drops what was traced up to here, so that the check in TearDown counts this test's
        // traces alone.
        Traces().Take();
    }
    void TearDown() override
    {
        // The widget goes before the check and before the base fixture is torn down, so traces
        // from its destruction count too.
        mWidget.reset();
        EXPECT_EQ(Traces().Take(), std::string());
        cRegistryFixture::TearDown();
    }

    void Make(cParametricWidget::ePEQModes mode)
    {
        // The old widget must be gone before the new one is built; the next reset alone would
        // construct the new one first, and both would exist under the same names for a while.
        mWidget.reset();
        mWidget.reset(new cParametricWidget(cControlData(), nullptr));
        // Sized before Init, which lays out the graph and its bands at the size the widget has by
        // then.
        mWidget->resize(1000, 300);
        mWidget->Init("PEQ Band Test PEQ", mode, "PEQ Band Test HPF", "PEQ Band Test LPF");
    }
    // A graph whose columns are the words first .. first + columns - 1.
    void ExactWords(UWORD first, int columns)
    {
        mWords.reset(new cPEQGraph());
        mWords->SetGainRange(-40, 40);
        mWords->Resize(QSize(columns, 400));
        // The range ends one word past the last column because the divisor is the width: column i
        // is first + columns * i / columns, which is exactly first + i with nothing lost to
        // truncation.
        mWords->SetFreqRange(first, UWORD(first + columns));
        mFirst = first;
    }
    // Recomputes the band over the exact-word graph and returns its dB at one word. ExactWords
    // must have run first, and the word must lie among its columns, as the index is not checked.
    double At(cCurveData& band, UWORD word)
    {
        // The band is fitted to this graph before its curve is computed, since the column count
        // can differ from the widget's 1000; the high-pass test uses 6000.
        band.SetPixelWidth(mWords.get());
        band.UpdateSPlaneCalculation(mWords.get());
        return band.mResponseDB[size_t(word - mFirst)];
    }

    std::unique_ptr<cParametricWidget> mWidget;
    std::unique_ptr<cPEQGraph> mWords;
    UWORD mFirst = 0;
};

TEST_F(PEQBandTest, BellAtNoGainIsFlatWhateverItsWidth)
{
    Make(cParametricWidget::FOUR_BAND_PEQ);
    cPEQBand& band = *mWidget->GetPEQBand(1);
    band.mFreq = 36707;
    band.mGain = 0;
    // Covers both sides of the end of the Q table: 6399 is the last index inside it, 6400 the
    // first past it.
    for (UWORD width : {0, 0x0C00, 0x1800, 6399, 6400, 0xFFFF})
    {
        band.mWidthIndex = width;
        band.UpdateSPlaneCalculation(mWidget->GetGraph());
        for (int i = 0; i < 1000; ++i)
        {
            // ASSERT stops at the first bad column, where EXPECT could report a thousand.
            ASSERT_NEAR(band.mResponseDB[size_t(i)], 0.0, 1e-9) << width << " column " << i;
        }
    }
}

TEST_F(PEQBandTest, BellReachesItsGainAtItsFrequency)
{
    Make(cParametricWidget::FOUR_BAND_PEQ);
    ExactWords(36000, 1000);
    cPEQBand& band = *mWidget->GetPEQBand(2);
    band.mFreq = 36707;
    // In dB these are 15, -15 and 2.734375. The width shapes the curve around the centre but must
    // not change the value at the centre itself, column 707 here.
    for (SWORD gain : {SWORD(3840), SWORD(-3840), SWORD(700)})
    {
        band.mGain = gain;
        for (UWORD width : {0, 0x0900, 0x1800})
        {
            band.mWidthIndex = width;
            EXPECT_NEAR(At(band, 36707), gain / 256.0, 1e-9) << gain << " " << width;
        }
    }
}

TEST_F(PEQBandTest, WidthIndexPicksTheQAndAnyIndexPastTheTableTakesItsLast)
{
    struct sCase
    {
        UWORD width;
        double q;
    };
    // The cases fit a table entry picked by the high byte: 0x00FF is still entry 0, 0x0100 is
    // entry 1, 0x0C00 entry 12 and 6399 (0x18FF) entry 24, the last. 6400 would be entry 25 and is
    // held at 24.
    const sCase cases[] = {{0, 0.92}, {0x00FF, 0.92}, {0x0100, 0.991}, {0x0C00, 2.145}, {6399, 12.022},
                           {6400, 12.022}, {0x2000, 12.022}, {0xFFFF, 12.022}};
    for (const sCase& c : cases)
    {
        EXPECT_DOUBLE_EQ(cPEQBand::WidthToQ(c.width), c.q) << c.width;
    }
}

TEST_F(PEQBandTest, HighPassSlopesAtTheCornerAndAnOctaveBelow)
{
    Make(cParametricWidget::HPF_ONLY);
    const UWORD corner = FreqToUWORD(100.0);
    // The graph starts 5000 words below the corner, enough to hold the octave of 4608 words, and
    // runs 1000 words from the corner up.
    ExactWords(UWORD(corner - 5000), 6000);
    struct sCase
    {
        nPEQ::eHighPassType type;
        double octaveBelow;
    };
    // An octave below its corner a Butterworth high-pass of order n is at -10 log10(1 + 2^(2n)):
    // order 2 gives 10 log10(17) = 12.30, order 3 gives 18.13 and order 4 gives 24.10. The Bessel
    // falls more slowly despite its third order.
    const sCase cases[] = {{nPEQ::HPF_BUTTERWORTH_12_DB, -12.30},
                           {nPEQ::HPF_BUTTERWORTH_18_DB, -18.13},
                           {nPEQ::HPF_BUTTERWORTH_24_DB, -24.10},
                           {nPEQ::HPF_BESSEL_18_DB, -12.0}};
    cHPFBand& band = *mWidget->GetPreampHPFBand();
    band.mFreq = corner;
    for (const sCase& c : cases)
    {
        band.mHPFType = c.type;
        // Half power, 10 log10(1/2), at the corner for each type, so the Bessel too is scaled to
        // its -3 dB point.
        EXPECT_NEAR(At(band, corner), -3.0103, 0.001) << c.type;
        EXPECT_NEAR(At(band, UWORD(corner - 4608)), c.octaveBelow, 0.1) << c.type;
    }
    // A type the filter does not have is drawn as the 12 dB Butterworth.
    band.mHPFType = nPEQ::HPF_BUTTERWORTH_48_DB;
    EXPECT_NEAR(At(band, UWORD(corner - 4608)), -12.30, 0.1);
}

TEST_F(PEQBandTest, LowPassAtTwentyKilohertzPassesTwentyHertz)
{
    Make(cParametricWidget::LPF_ONLY);
    cLPFBand& band = *mWidget->GetPreampLPFBand();
    // The top of the low-pass band's range, one word above k20kHz.
    band.mFreq = 56622;
    band.UpdateSPlaneCalculation(mWidget->GetGraph());
    EXPECT_NEAR(band.mResponseDB[0], 0.0, 1e-6);
}

TEST_F(PEQBandTest, BandPassModePassesItsFrequencyWhateverTypeAndGain)
{
    Make(cParametricWidget::FOUR_BAND_PEQ);
    const UWORD centre = FreqToUWORD(2000.0);
    ExactWords(UWORD(centre - 500), 1000);
    cPEQBand& band = *mWidget->GetPEQBand(3);
    // The band-pass frequency is set apart from mFreq, which stays as it was; the peak must follow
    // this one.
    band.SetBandPassFreq(centre);
    band.SetBandPass(true);
    for (UBYTE type = 0; type < 8; ++type)
    {
        band.SetEQType(type);
        // Gains run from -2000 to 1500 across the eight types, so a type or gain that leaked into
        // the band-pass curve would move its centre off 0 dB.
        band.mGain = SWORD(type * 500 - 2000);
        EXPECT_NEAR(At(band, centre), 0.0, 1e-9) << int(type);
    }
}

TEST_F(PEQBandTest, NoMagnitudeIsStoredAsMinusEighty)
{
    Make(cParametricWidget::FOUR_BAND_PEQ);
    cPEQBand& band = *mWidget->GetPEQBand(0);
    // The first three coefficients make the response zero, whose logarithm is minus infinity. The
    // floor of -80 dB keeps the table finite, and the pixel row below follows from the floored
    // value.
    const sSPlaneSection silent{0.0, 0.0, 0.0, 1.0, 1.0, 1.0};
    band.EvaluateSections(mWidget->GetGraph(), &silent, 1);
    EXPECT_DOUBLE_EQ(band.mResponseDB[0], -80.0);
    EXPECT_DOUBLE_EQ(band.mResponseDB[999], -80.0);
    EXPECT_FLOAT_EQ(band.mResponseY[0], mWidget->GetGraph()->GetGraphPosFromGain(-80.0));
}

TEST_F(PEQBandTest, UnknownTypeIsABellAndKeepsTheGainFlag)
{
    Make(cParametricWidget::FOUR_BAND_PEQ);
    cPEQBand& band = *mWidget->GetPEQBand(0);
    band.mGain = 2000;
    band.mFreq = 30000;
    band.SetEQType(nPEQ::BELL);
    band.UpdateSPlaneCalculation(mWidget->GetGraph());
    // Copied, because the next UpdateSPlaneCalculation writes over the band's own table.
    const std::vector<double> bell(band.mResponseDB.get(), band.mResponseDB.get() + 1000);
    // A type without gain comes first to turn the flag off; only then does it show that type 9
    // leaves the flag alone.
    band.SetEQType(nPEQ::HPASS);
    EXPECT_FALSE(band.mTypeUsesGain);
    band.SetEQType(9);
    EXPECT_FALSE(band.mTypeUsesGain);
    band.UpdateSPlaneCalculation(mWidget->GetGraph());
    // The curve is the same bell with its gain of 2000, although the flag still says that the type
    // uses none.
    EXPECT_EQ(std::vector<double>(band.mResponseDB.get(), band.mResponseDB.get() + 1000), bell);
    band.SetEQType(nPEQ::NOTCH);
    EXPECT_TRUE(band.mTypeUsesGain);
}

TEST_F(PEQBandTest, ShelvesAreFlatAtNoGainAndKeepTheirOffsetPoles)
{
    Make(cParametricWidget::FOUR_BAND_PEQ);
    cPEQBand& band = *mWidget->GetPEQBand(0);
    band.mFreq = 26007;
    for (UBYTE type : {nPEQ::LFSHELF, nPEQ::HFSHELF, nPEQ::LOW_CONTOUR, nPEQ::HIGH_CONTOUR})
    {
        band.SetEQType(type);
        // Set on the band itself and after the type; the widget's own SetEQType would force a low
        // contour to -9 dB.
        band.mGain = 0;
        band.UpdateSPlaneCalculation(mWidget->GetGraph());
        EXPECT_NEAR(band.mResponseDB[0], 0.0, 1e-9);
        EXPECT_NEAR(band.mResponseDB[999], 0.0, 1e-9);
    }
    // The low shelf's pole lies at 2 pi / (1 + g) times the set frequency: at +12 dB, g = 3.98, so a
    // 200 Hz shelf turns near 252 Hz, where its gain is half way in power: 10 log10((g^2 + 1) / 2).
    ExactWords(20000, 12000);
    band.SetEQType(nPEQ::LFSHELF);
    band.mGain = 12 * 256;
    const double g = std::pow(10.0, 12.0 / 20.0);
    const UWORD pole = FreqToUWORD(UWORDToFreq(26007) * 6.283185308 / (1.0 + g));
    // About 9.26 dB with g = 3.98, roughly 3 dB short of the full 12.
    EXPECT_NEAR(At(band, pole), 10.0 * std::log10((g * g + 1.0) / 2.0), 0.01);
    // The high shelf's pole at (1 + g) / 2 pi times it.
    band.SetEQType(nPEQ::HFSHELF);
    // 200 Hz * 4.98 / 6.28 is about 158.5 Hz, this time below the set frequency, and the same 9.26
    // dB is expected there.
    const UWORD highPole = FreqToUWORD(UWORDToFreq(26007) * (1.0 + g) / 6.283185308);
    EXPECT_NEAR(At(band, highPole), 10.0 * std::log10((g * g + 1.0) / 2.0), 0.01);
}

TEST_F(PEQBandTest, FilterFrequencyMovesTheHandleAndRequestsOnlyOncePlaced)
{
    Make(cParametricWidget::HPF_ONLY);
    // Fresh: not yet placed, so a change moves the handle and asks for nothing.
    cHPFBand fresh(mWidget.get(), false);
    // Cleared by hand, so that a request left by construction is not taken for one made by
    // SetPFFreq.
    fresh.mCalculationRequested = false;
    fresh.SetPFFreq(30000);
    EXPECT_EQ(fresh.mHandleX, int(mWidget->GetGraphPosFromFreq(30000)));
    EXPECT_FALSE(fresh.mCalculationRequested);
    // Placed: the present word asks for nothing, another word does.
    fresh.SetPixelWidth(mWidget->GetGraph());
    // Cleared again, so that only SetPFFreq's own effect is seen and not that of placing the band.
    fresh.mCalculationRequested = false;
    fresh.SetPFFreq(30000);
    EXPECT_FALSE(fresh.mCalculationRequested);
    fresh.SetPFFreq(30001);
    EXPECT_TRUE(fresh.mCalculationRequested);
}

TEST_F(PEQBandTest, PlacingHoldsTheHandleInItsRangeAndTheFrequencyAloneDoesNot)
{
    Make(cParametricWidget::HPF_ONLY);
    cHPFBand& band = *mWidget->GetPreampHPFBand();
    // 5 kHz lies beyond the HPF's 2 kHz.
    band.SetPFFreq(47406);
    EXPECT_EQ(band.mHandleX, int(mWidget->GetGraphPosFromFreq(47406)));
    // Placing is the step that clamps: the handle moves from the column of 47406 back to
    // mFreqMaxX, the whole pixel of 41314.
    band.SetPixelWidth(mWidget->GetGraph());
    EXPECT_EQ(band.mHandleX, int(band.mFreqMaxX));
    EXPECT_EQ(band.mFreqMaxX, SWORD(int(mWidget->GetGraphPosFromFreq(41314))));
    // On the 0 dB line: the filter's gain range is 0..0.
    EXPECT_EQ(band.mHandleY, int(mWidget->GetGraphPosFromGain(0.0)));
}

TEST_F(PEQBandTest, HandleGainNeverLeavesTheBandsRange)
{
    Make(cParametricWidget::ONE_BAND_HIGH_PASS);
    cPEQBand& band = *mWidget->GetPEQBand(0);
    const cPEQGraph& graph = *mWidget->GetGraph();
    // The handle is pushed past both edges of the 300 rows. The overload that takes a band holds
    // the result in that band's -20 to 5 dB, unlike the one that takes a bare row.
    for (int y = -50; y < 400; y += 7)
    {
        band.mHandleY = y;
        const double gain = graph.GetGainFromGraphPos(&band);
        EXPECT_GE(gain, -20.0 * 256.0) << y;
        EXPECT_LE(gain, 5.0 * 256.0) << y;
    }
    // The same for frequency: handles off both sides of the 1000 columns still give words from
    // 10699 to 41314.
    for (int x = -50; x < 1100; x += 13)
    {
        band.mHandleX = x;
        const UWORD word = graph.GetFreqFromGraphPos(&band);
        EXPECT_GE(word, 10699) << x;
        EXPECT_LE(word, 41314) << x;
    }
}

// ---------------------------------------------------------------- widget rules off the screen

TEST_F(PEQBandTest, ContourAndPassTypesForceTheGainAfterTheTypeSignal)
{
    Make(cParametricWidget::TWO_BAND_FILTERS);
    std::vector<std::string> order;
    QObject::connect(mWidget.get(), &cParametricWidget::EQTypeChanged, [&](UBYTE) { order.push_back("type"); });
    QObject::connect(mWidget.get(), &cParametricWidget::GainChanged,
                     [&](UBYTE, SWORD gain) { order.push_back("gain " + std::to_string(gain)); });
    // A gain that is not the contour's, so that the forced value is a real change; its own signal
    // is then cleared away.
    mWidget->SetGain(0, 1000);
    order.clear();
    mWidget->SetEQType(0, nPEQ::LOW_CONTOUR);
    // -2304 is -9 dB. The type comes first, so a listener already knows the new type when the
    // forced gain arrives.
    EXPECT_EQ(order, (std::vector<std::string>{"type", "gain -2304"}));
    EXPECT_EQ(mWidget->GetGraphGain(0), -2304);
    order.clear();
    mWidget->SetEQType(1, nPEQ::LPASS);
    EXPECT_EQ(order, (std::vector<std::string>{"type", "gain 0"}));
    order.clear();
    mWidget->SetEQType(1, nPEQ::BELL);
    // A bell takes any gain, so nothing is forced and only the type is signalled.
    EXPECT_EQ(order, (std::vector<std::string>{"type"}));
}

TEST_F(PEQBandTest, BadBandIndicesAreTracedAndChangeNothing)
{
    Make(cParametricWidget::FOUR_BAND_PEQ);
    mWidget->SetGain(1, 512);
    mWidget->SetGain(4, 1024);
    mWidget->SetFreq(200, 1);
    mWidget->SetWidthIndex(4, 5);
    mWidget->SetEQType(4, 2);
    mWidget->SetFreqRange(4, 1, 2);
    EXPECT_EQ(mWidget->GetGraphGain(4), 0);
    EXPECT_EQ(mWidget->GetGraphFreq(9), 0);
    // One trace for each call with a bad index: five setters and two getters. Bands run from 0 to
    // 3 here, so 4 is the first bad one. Taking the traces also clears them for the check in
    // TearDown.
    EXPECT_EQ(CountOf(Traces().Take(), "Band out of range!"), 7u);
    EXPECT_EQ(mWidget->GetGraphGain(1), 512);
    mWidget->ExternalSelectPEQBand(4);
    EXPECT_NE(Traces().Take().find("Unhandled band:4"), std::string::npos);
    // An unknown band is traced with its own text and leaves the selection at none.
    EXPECT_EQ(mWidget->GetSelectedBand(), cParametricWidget::SELECTED_NONE);
}

TEST_F(PEQBandTest, SecondInitIsTracedAndKeepsTheFirstLayout)
{
    Make(cParametricWidget::TWO_BAND_FILTERS);
    mWidget->Init("Second", cParametricWidget::FOUR_BAND_PEQ, "Second HPF", "Second LPF");
    // The refused call is traced under the name it was given, while the band count, mode and
    // object name stay those of the first Init.
    EXPECT_NE(Traces().Take().find("Trying to setup Second on a previously set up cParametricWidget!"),
              std::string::npos);
    EXPECT_EQ(mWidget->GetNumberOfBands(), 2);
    EXPECT_EQ(mWidget->GetMode(), cParametricWidget::TWO_BAND_FILTERS);
    EXPECT_EQ(mWidget->objectName(), QStringLiteral("PEQ Band Test PEQ"));
}

TEST_F(PEQBandTest, MissingFilterBandsAreTracedAndLeftAlone)
{
    Make(cParametricWidget::FOUR_BAND_PEQ);
    EXPECT_EQ(mWidget->GetPreampHPFBand(), nullptr);
    EXPECT_EQ(mWidget->GetPreampLPFBand(), nullptr);
    mWidget->SetHPFFreq(20000);
    mWidget->SetHPFType(nPEQ::HPF_BESSEL_18_DB);
    mWidget->SetLPFBypass(1);
    EXPECT_EQ(mWidget->GetHPFGraphFreq(), 0);
    const std::string traces = Traces().Take();
    // Setters and getters alike leave one trace each when the filter is missing: GetPreampHPFBand,
    // the two HPF setters and GetHPFGraphFreq make four, and the low-pass pair makes two.
    EXPECT_EQ(CountOf(traces, "HPF not available - will return null!"), 4u);
    EXPECT_EQ(CountOf(traces, "LPF not available - will return null!"), 2u);
}

// ---------------------------------------------------------------- layouts

TEST_F(PEQBandTest, EachLayoutBuildsItsBandsFiltersAndScale)
{
    struct sCase
    {
        int mode;
        int bands;
        bool hpf;
        bool lpf;
        bool fillOnly;
        bool cutType;
        int graphMin;
        int graphMax;
        // This field and the next are compared only for layouts that have bands; the other rows
        // hold 0.
        UWORD firstMax;
        UBYTE firstType;
    };
    // In each row the cut type scale goes with a graph of -25 to 6 dB, and the other scale with
    // -20 to 20.
    const sCase cases[] = {
        {2, 4, false, false, false, false, -20, 20, 26007, nPEQ::LFSHELF},
        {3, 2, false, false, false, true, -25, 6, 47406, nPEQ::HPASS},
        {4, 0, true, false, false, true, -25, 6, 0, 0},
        {5, 0, true, true, false, true, -25, 6, 0, 0},
        {6, 1, false, false, false, true, -25, 6, 41314, nPEQ::HPASS},
        {7, 0, true, false, false, true, -25, 6, 0, 0},
        {8, 0, false, true, false, true, -25, 6, 0, 0},
        {9, 0, false, true, false, true, -25, 6, 0, 0},
        {0, 4, true, true, true, false, -20, 20, 26007, nPEQ::LFSHELF},
        {11, 4, true, true, true, false, -20, 20, 26007, nPEQ::LFSHELF},
    };
    for (const sCase& c : cases)
    {
        Make(cParametricWidget::ePEQModes(c.mode));
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(mWidget->GetNumberOfBands(), c.bands);
        EXPECT_EQ(mWidget->GetPEQDriver() != nullptr, c.bands > 0);
        EXPECT_EQ(mWidget->GetHPFDriver() != nullptr, c.hpf);
        EXPECT_EQ(mWidget->GetLPFDriver() != nullptr, c.lpf);
        EXPECT_EQ(mWidget->IsCutTypeScale(), c.cutType);
        EXPECT_EQ(mWidget->GetGraph()->GetMinGain(), c.graphMin);
        EXPECT_EQ(mWidget->GetGraph()->GetMaxGain(), c.graphMax);
        if (c.bands > 0)
        {
            EXPECT_EQ(mWidget->GetFreqRangeMax(0), c.firstMax);
            EXPECT_EQ(mWidget->GetEQType(0), c.firstType);
        }
        // Asked for only where the layout has one, because asking for a missing filter leaves a
        // trace and TearDown would fail on it.
        cHPFBand* const hpf = c.hpf ? mWidget->GetPreampHPFBand() : nullptr;
        if (hpf != nullptr)
        {
            EXPECT_EQ(hpf->mFillOnly, c.fillOnly);
            EXPECT_EQ(hpf->mColour, QColor(60, 230, 60));
            EXPECT_EQ(hpf->mSmallColour, QColor(110, 189, 70));
            EXPECT_EQ(hpf->mFreqMin, 10699);
            EXPECT_EQ(hpf->mFreqMax, 41314);
        }
        cLPFBand* const lpf = c.lpf ? mWidget->GetPreampLPFBand() : nullptr;
        if (lpf != nullptr)
        {
            EXPECT_EQ(lpf->mFillOnly, c.fillOnly);
            EXPECT_EQ(lpf->mColour, QColor(230, 230, 25));
            EXPECT_EQ(lpf->mSmallColour, QColor(243, 235, 40));
            EXPECT_EQ(lpf->mFreqMax, 56622);
        }
        // The last driver made names the widget.
        const char* const name = c.lpf ? "PEQ Band Test LPF" : c.hpf ? "PEQ Band Test HPF" : "PEQ Band Test PEQ";
        EXPECT_EQ(mWidget->objectName(), QString::fromLatin1(name));
        mWidget.reset();
    }
}

TEST_F(PEQBandTest, GraphWithoutColumnsPaintsNothingButItsScale)
{
    mWidget.reset(new cParametricWidget(cControlData(), nullptr));
    mWidget->resize(0, 120);
    mWidget->Init("PEQ Band Test Empty", cParametricWidget::ePEQModes(0), "PEQ Band Test Empty HPF",
                  "PEQ Band Test Empty LPF");
    EXPECT_EQ(mWidget->GetGraph()->GetWidth(), 0);
    EXPECT_EQ(mWidget->GetOverviewDB(), nullptr);
    EXPECT_EQ(mWidget->GetPEQBand(0)->mColumns, 0);
    // Without columns a change of gain or frequency has no table to write to, yet the values must
    // be kept for later.
    mWidget->SetGain(0, 1000);
    mWidget->SetFreq(0, 20000);
    mWidget->SetFillSeparateCurves(true);
    // One pixel wide, because a QImage of width 0 is null and cannot be painted on.
    QImage image(1, 120, QImage::Format_ARGB32);
    mWidget->render(&image);
    // Grown to a width, the same widget draws its curves again.
    mWidget->resize(300, 120);
    // Refits the graph and the bands' tables to the new width, which brings the overview curve
    // into being.
    mWidget->InitBasedOnSize();
    QImage grown(300, 120, QImage::Format_ARGB32);
    mWidget->render(&grown);
    ASSERT_NE(mWidget->GetOverviewDB(), nullptr);
    // Band 0's 1000 is 3.9 dB, given while there were no columns; more than 2 dB at its frequency
    // shows that the settings survived.
    EXPECT_GT(mWidget->GetOverviewDB()[int(mWidget->GetGraphPosFromFreq(20000))], 2.0);
}

// ---------------------------------------------------------------- graph records

TEST(GraphRecords, LegendKeepsItsTextAfterTheSourceGoes)
{
    // On the heap so that it can be destroyed before the legend is read; a legend that kept only a
    // reference would be left dangling.
    std::unique_ptr<QString> source(new QString(QStringLiteral("1k")));
    const sGraphLegend legend(36707, *source);
    source.reset();
    EXPECT_EQ(legend.mText, QStringLiteral("1k"));
    EXPECT_EQ(legend.mPosition, 36707);
}

TEST(GraphRecords, LineDataAndLegendsPointAtTheFormsTables)
{
    static const UWORD minorFreqs[] = {11999, 13947};
    static const int minorGains[] = {-12, -6, 6, 12};
    static const UWORD majorFreqs[] = {21398, 36707, 52014};
    static const int majorGains[] = {0};
    // The counts follow the order of the tables, minor before major and frequencies before gains.
    // They must match the arrays, as a bare pointer carries no length.
    static const sGainFreqGraphLineData lines(minorFreqs, minorGains, majorFreqs, majorGains, 2, 4, 3, 1);
    static const sGraphLegend freqLegends[] = {{10699, "20"}, {36707, "1k"}};
    static const sGraphLegend gainLegends[] = {{-12, "-12"}, {0, "0"}};
    const sGainFreqGraphLineDataWithLegend withLegend(&lines, freqLegends, gainLegends, 2, 2);
    EXPECT_EQ(withLegend.mLines->mMajorFreqs[1], 36707);
    EXPECT_EQ(withLegend.mLines->mNumMinorGains, 4);
    EXPECT_EQ(withLegend.mLines->mNumMajorGains, 1);
    EXPECT_EQ(withLegend.mFreqLegends[1].mText, QStringLiteral("1k"));
    EXPECT_EQ(withLegend.mGainLegends[0].mPosition, -12);
}

TEST(GraphRecords, CopiedStyleTakesTheCachedMetrics)
{
    sFont font;
    font.mFont = QFont(QStringLiteral("Arial"), 8);
    font.mMetricsKnown = true;
    // Set by hand and not measured from the font, so the copy is expected to show them only if it
    // carries the cached values over.
    font.mAscent = 9;
    font.mDescent = 3;
    font.mHeight = 13;
    const sGraphStyleData style(font, 1, 2, 3, 4, Qt::red, Qt::green, Qt::blue, Qt::white);
    const sGraphStyleData copy(style);
    EXPECT_TRUE(copy.mFont.mMetricsKnown);
    EXPECT_EQ(copy.mFont.mAscent, 9);
    EXPECT_EQ(copy.mFont.mDescent, 3);
    EXPECT_EQ(copy.mFont.mHeight, 13);
    EXPECT_EQ(copy.mFont.mFont, font.mFont);
    EXPECT_EQ(copy.mMarginBelowFreqLabels, 4);
    EXPECT_EQ(copy.mMajorLineColour, QColor(Qt::green));
    EXPECT_EQ(copy.mLabelColour, QColor(Qt::white));
}
} // namespace
