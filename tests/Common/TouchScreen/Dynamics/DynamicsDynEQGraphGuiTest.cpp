// The dynamic-EQ graph in a real X server, driven by real mouse and touch events: which point a
// press takes, frequency and gain drags as the driver host hears them, hidden points, bypass and
// the TFT band as pixels, and its meter object on a real registry and syscall thread.
#include "tests/Common/TouchScreen/Dynamics/DynamicsDynEQGraphFixture.h"

#include "AES-Standards/GainConvert.h"

#include <atomic>
#include <cmath>
#include <thread>

namespace
{
using namespace nDynEQTest;
using cBand = cDynamicsDynEQBand;

// At this size the graph's 32 dB span gives 470 / 32 = 14.6875 px per dB, with 0 dB at y 235.
// Expected numbers below depend on it, such as the frequency bounds at columns 178 and 963, so
// changing the size means reworking them.
constexpr QRect kGeometry(10, 10, 977, 470);

// The base fixture supplies the driver recorder mDriver, the input helpers and the meter probe.
// Tests call MakeGraph first, then Spread to pull the points apart, then SetCutBoost where a gain
// matters.
class DynamicsDynEQGraphGuiTest : public cDynEQGraphTest
{
protected:
    cDynamicsDynEQWidget* MakeGraph()
    {
        cDynamicsDynEQWidget* const graph = Graph(kGeometry, &NoGrid());
        graph->SetDrawDragPoints(true);
        ShowWindow(QSize(1000, 500));
        // Settled before it is handed out, because the tests go straight on to read point
        // positions and pixels.
        Settle(graph);
        return graph;
    }
    // The bands apart: 100 Hz, 500 Hz, 2 kHz and 8 kHz, all in, at 0 dB.
    static void Spread(cDynamicsDynEQWidget* graph)
    {
        const double freqs[] = {100.0, 500.0, 2000.0, 8000.0};
        // The points land near columns 296, 503, 681 and 859. The smallest gap is about 178 px, so
        // a press a few dozen pixels off one point is still nearest to that point.
        for (int n = 0; n < 4; ++n)
        {
            graph->SetFreq(eZezovuDynEQBandSubType(n), FreqToUWORD(freqs[n]));
            graph->SetEQBandIn(eZezovuDynEQBandSubType(n), true);
        }
        Settle(graph);
    }
    // Band 1 above its threshold with the slope of index.
    static void SetCutBoost(cDynamicsDynEQWidget* graph, double threshold, int index)
    {
        graph->SetAboveBelow(ZEZOVU_DYN_EQ_BAND_1, true);
        graph->SetThreshdBFS(ZEZOVU_DYN_EQ_BAND_1, threshold);
        // Slope and index have to belong together: the slope sets the drawn height, while a gain
        // drag sends indexes and stays silent when the nearest one is already set.
        graph->SetRatioG(ZEZOVU_DYN_EQ_BAND_1, Slope(index), UBYTE(index));
        Settle(graph);
    }
    // A mouse drag of band 1's point by dy pixels; the cut/boost indexes sent.
    std::vector<std::string> GainDrag(cDynamicsDynEQWidget* graph, int dy)
    {
        graph->SetDragModeIsGain(true);
        // Cleared here so that the returned list, and any later look at mDriver.mCalls, covers
        // this drag alone.
        mDriver.mCalls.clear();
        // Read once before the press. The point can move during the drag, so the move and the
        // release are both offsets from the place first pressed.
        const QPoint start = Point(graph, 1);
        MousePress(graph, start);
        MouseMove(graph, start + QPoint(0, dy));
        MouseRelease(graph, start + QPoint(0, dy));
        return mDriver.Of("cut");
    }
};

TEST_F(DynamicsDynEQGraphGuiTest, APressTakesTheNearestPointAndTheHigherBandAtEqualDistance)
{
    cDynamicsDynEQWidget* const graph = MakeGraph();
    // All four points start on one another at 1 kHz and 0 dB: the highest band wins.
    MousePress(graph, Point(graph, 0));
    EXPECT_EQ(graph->GetSelectedBand(), graph->GetBand(3));
    // The whole call list is compared: a press announces the band as active but sends no frequency
    // until the finger moves.
    EXPECT_EQ(mDriver.mCalls, std::vector<std::string>{"freqActive 3"});
    MouseRelease(graph, Point(graph, 0));
    EXPECT_EQ(graph->GetSelectedBand(), nullptr) << "a left release lets go";
    EXPECT_EQ(graph->GetLastSelectedBand(), ZEZOVU_DYN_EQ_BAND_3) << "and the last band is kept";

    Spread(graph);
    struct sCase
    {
        const char* mWhat;
        int mBand;
        QPoint mOffset;
        int mExpected;
    };
    // A point's square reaches 8 px from its centre, and the last two cases pin how far outside it
    // a press still counts: 8 + 31 = 39 px below the centre is taken, 8 + 32 = 40 px is not.
    const sCase cases[] = {
        {"inside band 1's square", 1, QPoint(3, -4), 1},
        {"20 px right of band 2's centre", 2, QPoint(20, 0), 2},
        {"31 px below band 0's square", 0, QPoint(0, 8 + 31), 0},
        {"32 px below band 0's square", 0, QPoint(0, 8 + 32), -1},
    };
    for (const sCase& c : cases)
    {
        mDriver.mCalls.clear();
        MousePress(graph, Point(graph, c.mBand) + c.mOffset);
        EXPECT_EQ(graph->GetSelectedBand(), c.mExpected < 0 ? nullptr : graph->GetBand(c.mExpected)) << c.mWhat;
        EXPECT_EQ(mDriver.mCalls.size(), c.mExpected < 0 ? 0u : 1u) << c.mWhat;
        // The release clears the selection, so the nullptr expected in the last case comes from
        // that press missing and not from an earlier state.
        MouseRelease(graph, Point(graph, c.mBand) + c.mOffset);
    }
    EXPECT_EQ(TakeErrors(), "");
}

TEST_F(DynamicsDynEQGraphGuiTest, ATouchKeepsItsBandUntilTheNextTouchAndFarTouchesDeselect)
{
    cDynamicsDynEQWidget* const graph = MakeGraph();
    Spread(graph);
    const QPoint start = Point(graph, 2);
    Touch(QEvent::TouchBegin, 1, graph, start);
    EXPECT_EQ(graph->GetSelectedBand(), graph->GetBand(2));
    Touch(QEvent::TouchUpdate, 1, graph, start + QPoint(60, 0));
    // Must be an ASSERT, because back() on an empty vector in the next check would be undefined.
    ASSERT_FALSE(mDriver.Of("freq").empty());
    EXPECT_EQ(mDriver.Of("freq").back(), "freq 2 " + std::to_string(graph->GetBand(2)->GetFreq()));
    Touch(QEvent::TouchEnd, 1, graph, start + QPoint(60, 0));
    EXPECT_EQ(graph->GetSelectedBand(), graph->GetBand(2)) << "lifting the finger keeps the band";
    EXPECT_FALSE(graph->IsTouchActive());
    // 50 px from every point.
    Touch(QEvent::TouchBegin, 2, graph, QPoint(Point(graph, 0).x(), Point(graph, 0).y() + 50));
    // 50 px is beyond the 39 px reach, so this touch drops band 2, which had stayed selected since
    // the first finger lifted.
    EXPECT_EQ(graph->GetSelectedBand(), nullptr);
    Touch(QEvent::TouchEnd, 2, graph, QPoint(Point(graph, 0).x(), Point(graph, 0).y() + 50));
}

TEST_F(DynamicsDynEQGraphGuiTest, HiddenPointsTakeTheMouseButNotTouch)
{
    cDynamicsDynEQWidget* const graph = MakeGraph();
    Spread(graph);
    graph->SetDrawDragPoints(false);
    // 20 px off the centre is well within reach, so a touch that selects nothing here can only be
    // refused for the hidden points, not for distance.
    const QPoint near = Point(graph, 1) + QPoint(20, 0);
    Touch(QEvent::TouchBegin, 1, graph, near);
    EXPECT_EQ(graph->GetSelectedBand(), nullptr) << "touch needs the points drawn";
    Touch(QEvent::TouchEnd, 1, graph, near);
    MousePress(graph, near);
    EXPECT_EQ(graph->GetSelectedBand(), graph->GetBand(1)) << "the mouse does not ask";
    MouseRelease(graph, near);
    // Hidden points are not drawn: the top of band 3's ring shows the black background.
    const QImage image = Settle(graph);
    const QPoint ring = Point(graph, 3) + QPoint(0, -8);
    EXPECT_LT(image.pixelColor(ring).red(), 40);
    graph->SetDrawDragPoints(true);
    const QImage shown = Settle(graph);
    // The same pixel is read in both pictures, so the change from dark to bright red comes from
    // the point being drawn and not from a curve or grid line.
    EXPECT_GT(shown.pixelColor(ring).red(), 200) << "band 3's orange-red ring";
    EXPECT_LT(shown.pixelColor(ring).blue(), 60);
}

TEST_F(DynamicsDynEQGraphGuiTest, AFrequencyDragSendsClampedCodesAndStopsAtTheBounds)
{
    cDynamicsDynEQWidget* const graph = MakeGraph();
    Spread(graph);
    cBand* const band = graph->GetBand(1);
    const QPoint start = Point(graph, 1);
    const double x = band->GetDragPointX();
    MousePress(graph, start);
    ASSERT_EQ(graph->GetSelectedBand(), band);
    // The finger ends near column 603, closer to band 2's point at 681 than to where it started.
    // Band 1 still moves, so the band is chosen at the press and kept through the drag.
    MouseMove(graph, start + QPoint(100, 30));
    EXPECT_EQ(mDriver.Of("freq").back(), "freq 1 " + std::to_string(graph->GetFreqFromGraphPos(band->GetDragPointX())));
    EXPECT_DOUBLE_EQ(band->GetDragPointX(), x + 100) << "sideways only follows the finger";
    // Left of the widget, so the raw position lies below the axis. The point stops at column 178
    // and the host gets 15307, the code of 40 Hz.
    MouseMove(graph, QPoint(-5, start.y()));
    EXPECT_EQ(mDriver.Of("freq").back(), "freq 1 15307");
    EXPECT_EQ(band->GetDragPointX(), band->GetLeftX());
    MouseMove(graph, QPoint(975, start.y()));
    // The right bound is column 963, which the axis maps back to 6091 + 50530 * 963 / 977 = 55896.
    // Expecting 55921 means the limit's own code is sent, not the code of the column.
    EXPECT_EQ(mDriver.Of("freq").back(), "freq 1 55921");
    MouseRelease(graph, QPoint(975, start.y()));
    EXPECT_TRUE(mDriver.Of("cut").empty());
}

TEST_F(DynamicsDynEQGraphGuiTest, AGainDragPicksTheIndexWhoseHeightIsNearestTheFinger)
{
    cDynamicsDynEQWidget* const graph = MakeGraph();
    Spread(graph);
    const double perdB = 470.0 / 32.0;
    // The index whose static gain lands nearest the height, found here by trying them all.
    const auto nearest = [&](double threshold, double y)
    {
        int best = 0;
        double distance = 1e9;
        for (int i = 0; i <= 108; ++i)
        {
            // The clamp gives many indexes the same height: at a threshold of -20 each slope from
            // 0.75 upwards ends at 15 dB.
            const double gain = std::clamp(-threshold * Slope(i), -15.0, 15.0);
            const double d = std::abs((16.0 - gain) * perdB - y);
            // Strictly less, so among indexes of equal height the lowest one is expected.
            if (d < distance)
            {
                distance = d;
                best = i;
            }
        }
        return best;
    };
    SetCutBoost(graph, -20.0, 54);
    const double y0 = graph->GetBand(1)->GetDragPointY();
    // 40 px up is 40 / 14.6875 = 2.72 dB more gain, which at a threshold of -20 takes a slope
    // about 0.136 higher.
    EXPECT_EQ(GainDrag(graph, -40), std::vector<std::string>{"cut 1 " + std::to_string(nearest(-20.0, y0 - 40))});
    EXPECT_EQ(mDriver.mCalls.front(), "cutActive 1");
    EXPECT_TRUE(mDriver.Of("freq").empty()) << "a gain drag moves no frequency";
    // Measured from the same y0 as the first drag: sending an index does not change the band's own
    // setting, so the point is back at its old height once released.
    EXPECT_EQ(GainDrag(graph, 60), std::vector<std::string>{"cut 1 " + std::to_string(nearest(-20.0, y0 + 60))});
    EXPECT_TRUE(GainDrag(graph, -2).empty()) << "less than half way to the next index's height";
}

TEST_F(DynamicsDynEQGraphGuiTest, AGainDragAtATableEndOrWithoutEffectSendsNothing)
{
    cDynamicsDynEQWidget* const graph = MakeGraph();
    Spread(graph);
    // With a threshold of -10 the 15 dB limit would need a slope of 1.5, so the end of the index
    // table is what is tested here.
    SetCutBoost(graph, -10.0, 108);
    EXPECT_TRUE(GainDrag(graph, -100).empty()) << "already at 108, nothing higher to send";
    SetCutBoost(graph, -10.0, 0);
    EXPECT_TRUE(GainDrag(graph, 100).empty()) << "already at 0: the index 0 is not sent again";
    // At a threshold of 0 dBFS no index moves the point: however far it is dragged, nothing is sent.
    SetCutBoost(graph, 0.0, 60);
    // The gain is minus threshold times slope, which is 0 for every index here. All heights tie,
    // and a search that took any of them as better would send a pointless index.
    EXPECT_TRUE(GainDrag(graph, -150).empty());
    EXPECT_TRUE(GainDrag(graph, 150).empty());
    EXPECT_EQ(TakeErrors(), "");
}

TEST_F(DynamicsDynEQGraphGuiTest, BypassGreysEveryBandAndTheTFTBandIsMarked)
{
    cDynamicsDynEQWidget* const graph = MakeGraph();
    Spread(graph);
    // Band 1 boosts 10 dB at 500 Hz; its fill lies between its curve and the 0 dB line.
    SetCutBoost(graph, -20.0, 76);
    const cBand* const band = graph->GetBand(1);
    // Meter values are in 1/256 dB, so 2560 is 10 dB. The other three bands follow with 0 because
    // the graph repaints per set of four messages.
    SendMeter(graph, 1, 2560);
    for (int n : {0, 2, 3})
    {
        SendMeter(graph, n, 0);
    }
    ASSERT_TRUE(Flush());
    QImage image = Settle(graph);
    const int x = int(band->GetDragPointX());
    // Half way between curve and 0 dB line: with the curve near y 88 and the line at 235 this is
    // about y 161, clear of both lines' own colours.
    const int y = int((band->GetDynamicCurve()[x] + graph->GetZeroGainY()) / 2.0);
    const QColor in = image.pixelColor(x, y);
    EXPECT_GT(in.green(), in.red() + 40) << "band 1's teal fill";
    graph->SetBypass(true);
    image = Settle(graph);
    const QColor grey = image.pixelColor(x, y);
    // Grey is tested as nearly equal channels and not as an exact colour, since the fill is
    // blended with what lies beneath it.
    EXPECT_LT(std::abs(grey.red() - grey.green()), 12) << "grey when bypassed";
    EXPECT_LT(std::abs(grey.green() - grey.blue()), 12);
    graph->SetBypass(false);

    // The TFT band's point is filled orange around the hollow centre.
    const QPoint centre = Point(graph, 2);
    image = Settle(graph);
    // 4 px right of the centre is inside the point's 8 px half width but off its middle. The
    // colour is kept to prove below that deselecting restores it exactly.
    const QColor before = image.pixelColor(centre + QPoint(4, 0));
    graph->SelectTFTBand(2);
    image = Settle(graph);
    const QColor marked = image.pixelColor(centre + QPoint(4, 0));
    EXPECT_NE(before, marked);
    EXPECT_GT(marked.red(), 180);
    EXPECT_LT(marked.blue(), 120);
    graph->DeSelectTFTBand();
    EXPECT_EQ(Settle(graph).pixelColor(centre + QPoint(4, 0)), before);
}

TEST_F(DynamicsDynEQGraphGuiTest, MetersRepaintOncePerFourMessagesAndOnlyAfterAChange)
{
    cDynamicsDynEQWidget* const graph = MakeGraph();
    Spread(graph);
    // No fading texts: every paint counted is the meters'.
    graph->SetDrawDragPoints(false);
    // The texts' 1 ms fade-out ends on a timer: let it run out before counting.
    QTest::qWait(50);
    Settle(graph);
    cDynamicsDynEQMeterNetObject* const meters = graph->GetMeterNetObject();
    cPaintCounter paints(graph);
    // The counts are taken after everything has settled, so the differences below belong to the
    // meter messages alone.
    const unsigned staticCurves = graph->GetStaticCurveCount();
    const unsigned dynamicCurves = graph->GetDynamicCurveCount();

    // One set with a change in band 2 only.
    SendMeter(graph, 0, 0);
    SendMeter(graph, 1, 0);
    SendMeter(graph, 2, 1024);
    ASSERT_TRUE(Flush());
    RunEvents();
    EXPECT_EQ(meters->GetRepaintRequests(), 0u) << "three messages ask for nothing";
    EXPECT_EQ(meters->GetMeterValue(2), 1024);
    SendMeter(graph, 3, 0);
    ASSERT_TRUE(Flush());
    RunEvents();
    EXPECT_EQ(meters->GetRepaintRequests(), 1u);
    EXPECT_EQ(paints.mPaints, 1);
    // One changed band out of four costs one curve: the three bands whose meter stayed at 0 are
    // not computed again.
    EXPECT_EQ(graph->GetDynamicCurveCount(), dynamicCurves + 1) << "only the metered curve recomputes";
    EXPECT_EQ(graph->GetStaticCurveCount(), staticCurves);

    // Eight unchanged messages: no repaint.
    for (int round = 0; round < 2; ++round)
    {
        // Two complete sets with the values already shown, so the count of four is reached twice
        // and only the missing change holds the repaint back.
        for (int n = 0; n < 4; ++n)
        {
            SendMeter(graph, n, n == 2 ? 1024 : 0);
        }
    }
    ASSERT_TRUE(Flush());
    RunEvents();
    EXPECT_EQ(meters->GetRepaintRequests(), 1u);
    EXPECT_EQ(paints.mPaints, 1);

    // A message shorter than a word is traced, stored nowhere and not counted.
    TakeErrors();
    mProbe->Send(meters->GetHandle(), 0x101, {0x12});
    SendMeter(graph, 0, -512);
    SendMeter(graph, 1, 0);
    SendMeter(graph, 2, 1024);
    ASSERT_TRUE(Flush());
    // Three full messages have arrived beside the short one. Had the short one been counted, it
    // would have made four and this would already be 2.
    EXPECT_EQ(meters->GetRepaintRequests(), 1u);
    EXPECT_EQ(WidgetTestErrors().Count("meter message for band 1 with 1 data bytes dropped"), 1);
    SendMeter(graph, 3, 0);
    ASSERT_TRUE(Flush());
    RunEvents();
    EXPECT_EQ(meters->GetRepaintRequests(), 2u);
    EXPECT_EQ(meters->GetMeterValue(0), -512);
    // The dropped byte 0x12 must not show up here, nor any value built from it.
    EXPECT_EQ(meters->GetMeterValue(1), 0);
    EXPECT_EQ(graph->GetBand(0)->GetLastMeterValue(), -512);
    TakeErrors();
}

TEST_F(DynamicsDynEQGraphGuiTest, AOneKilohertzMeterPumpRunsCleanWhileTheGraphPaintsAndResizes)
{
    cDynamicsDynEQWidget* const graph = MakeGraph();
    Spread(graph);
    std::atomic<bool> stop{false};
    // No ASSERT may stand between here and the join: it would return from the test with the thread
    // still joinable, and its destructor would end the process.
    std::thread pump(
        [&]
        {
            // The cap of 2000 messages, at least 2 seconds, ends the pump even if the stop flag is
            // set late.
            for (int n = 0; !stop.load() && n < 2000; ++n)
            {
                // Values run from -3500 to 3499, about 13.7 dB either way and inside the 15 dB
                // limit. n % 4 visits the bands in turn, so each four messages form a full set.
                SendMeter(graph, n % 4, SWORD((n * 131) % 7000 - 3500));
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
    for (int round = 0; round < 40; ++round)
    {
        // Four widths and three heights give twelve different sizes over the rounds, so the
        // per-column tables and curves are rebuilt while meter values arrive. grab() then paints
        // at once at the new size.
        graph->resize(977 - (round % 4) * 60, 470 - (round % 3) * 40);
        graph->grab();
        RunEvents();
    }
    stop.store(true);
    pump.join();
    // The join comes first so that no message is sent after this flush. The checks below then see
    // the final state.
    ASSERT_TRUE(Flush());
    RunEvents();
    EXPECT_GT(graph->GetMeterNetObject()->GetRepaintRequests(), 0u);
    EXPECT_EQ(TakeErrors(), "");
}
} // namespace
