// The dynamic-EQ graph in a real X server beside a running registry and syscall thread: picking,
// dragging and letting go of rings by mouse and by touch, the static gain and the curves against
// their formulas, the colours and order of in, out and bypassed bands, the repaints it asks for,
// its meter object's start-up skip and wire offset, and a graph too small to draw on.
#include "Common/TouchScreen/FXUnits/DynEQFreqDriver.h"
#include "Common/TouchScreen/FXUnits/DynEQMeterNetObject.h"
#include "Common/TouchScreen/FXUnits/DynEQWidget.h"

#include "tests/QtGUIComponents/WidgetTestSupport.h"
#include "tests/Support/SyscallThreadFixture.h"

#include "AES-Standards/GainConvert.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"

#include <QTouchEvent>

#include <cmath>
#include <complex>
#include <utility>
#include <vector>

namespace
{
using cBand = cDynEQBand;

// Built on the first call and kept until the program ends, so the address that Graph() hands to
// each widget stays valid for as long as the widget lives.
const sGraphStyleData& Style()
{
    static const sGraphStyleData style(sFont(), 0, 3, 1, 0, QColor(0, 112, 0), QColor(0, 160, 80), Qt::black,
                                       QColor(230, 230, 230));
    return style;
}

// No grid and no legends: what is drawn is only the bands.
const sGainFreqGraphLineData kNoLines(nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0);
// Points at kNoLines, which must stay defined above it in this file so that it is constructed
// first. Null tables go with zero counts here.
const sGainFreqGraphLineDataWithLegend kNoGrid(&kNoLines, nullptr, nullptr, 0, 0);

// 36707 is the frequency word the tests use for 1 kHz. The tables hold one entry, and the counts
// of 1 in kOneLine must change with them if entries are added.
const UWORD kMajorFreqs[] = {36707};
const int kMajorGains[] = {0};
const sGainFreqGraphLineData kOneLine(nullptr, nullptr, kMajorFreqs, kMajorGains, 0, 0, 1, 1);
const sGraphLegend kGainLegends[] = {{0, QStringLiteral("0")}};
// Used for the graphs that are too small to draw on: one line and one legend give the scale
// something to paint there.
const sGainFreqGraphLineDataWithLegend kOneLineGrid(&kOneLine, nullptr, kGainLegends, 0, 1);

// What the graph told of drags, in order.
class cRecordingFreqDriver : public iDynEQFreqDriver
{
public:
    // Appends rather than overwrites, so a test can check how many drags were told as well as the
    // latest one through back().
    void FrequencyDraged(int band, UWORD freq) override { mDrags.emplace_back(band, freq); }
    std::vector<std::pair<int, UWORD>> mDrags;
};

// Counts the paint events delivered to one widget by filtering them. Declared inside a test body,
// it goes before TearDown destroys the graph, and QObject's destructor takes the filter off.
class cPaintCounter : public QObject
{
public:
    explicit cPaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
        {
            ++mPaints;
        }
        // False passes the event on, so the widget still paints as it would without the counter.
        return false;
    }
    // grab() paints through the same event and is counted too. A test that expects no paints must
    // therefore call RunEvents and not Settle between making the counter and reading this.
    int mPaints = 0;
};

// Messages sent by a test are handled on the syscall thread while the graph lives on the test's
// own thread. A test that feeds meters therefore calls Flush to let the messages through, then
// RunEvents or Settle to let the graph react, and reads the results after that.
class DynEQWidgetTest : public cWidgetTest
{
protected:
    // The order matters: the syscall layer is initialised before anything registers with it, and
    // the marker exists before the thread starts. Scaling is set to 1 because the tests count in
    // plain pixels.
    void SetUp() override
    {
        cWidgetTest::SetUp();
        cScreenScaling::SetScalingFactor(1.0);
        SyscallSetStartTicks(false);
        InitialiseSyscall();
        {
            // The inner block ends the lock's life before StartSyscall is called, so the new
            // thread does not start while this one still holds it.
            cSyscallMessagesPollLocker pollLock;
            mSyscallThread = std::make_unique<cSyscallThread>();
            // Shared between the marker and the fixture, so Flush can read the records through the
            // fixture's own pointer.
            mMarkerLog = std::make_shared<nSyscallTest::cRecordLog>();
            mMarker = std::make_unique<nSyscallTest::cLockedRecordingObject>("DynEQ Test Marker", mMarkerLog);
        }
        mSyscallThread->StartSyscall();
    }
    // Undoes SetUp in reverse. The window goes first because its graphs own meter objects that are
    // registered with the syscall layer, which must still be there when they leave.
    void TearDown() override
    {
        // The graphs go with the window while the syscall thread still runs.
        cWidgetTest::TearDown();
        // After this no thread handles messages any more, so the marker can be destroyed without a
        // delivery to it being under way. The thread object and the syscall layer follow it.
        mSyscallThread->QuitSyscallAndWait();
        {
            cSyscallMessagesPollLocker pollLock;
            mMarker.reset();
        }
        mSyscallThread.reset();
        UninitialiseSyscall();
    }

    // The default size makes the numbers easy to follow: 600 columns across, and 320 pixels for 32
    // dB, so 10 pixels per dB with 0 dB at y = 160. The window is the parent and deletes the graph
    // unless the test does so first.
    cDynEQWidget* Graph(QRect geometry = QRect(0, 0, 600, 320),
                        const sGainFreqGraphLineDataWithLegend* grid = &kNoGrid, const char* name = "DynEQ Test Meters")
    {
        cDynEQWidget* const graph =
            new cDynEQWidget(&mDriver, name, cDynEQWidget::DYNEQ_MODE_STANDARD, &Style(), grid, mWindow);
        graph->setGeometry(geometry);
        return graph;
    }
    // Paints until nothing more is asked: what the event loop would do.
    static QImage Settle(cDynEQWidget* graph)
    {
        // The setters mark results as out of date and painting works them out, so the first grab
        // brings the static gain and the curves up to date. RunEvents then handles what that asked
        // for, and the second grab shows the final state. Tests call this before they read
        // computed values.
        graph->grab();
        RunEvents();
        return graph->grab().toImage();
    }
    // Sends a single band's reading to the graph's own meter object. With whole false the payload
    // is one byte instead of a two-byte word, which makes the short message that the object must
    // refuse. Sending does not wait for delivery, so call Flush before looking at the effect.
    static void SendMeter(cDynEQWidget* graph, UWORD method, SWORD value, bool whole = true)
    {
        cJVNetMessage message;
        message.mConnectionId = kLocalConnection;
        message.mDestination = graph->GetMeterNetObject()->GetHandle();
        message.mSource = kNoHandle;
        message.mMethod = method;
        if (whole)
        {
            message.AppendDataBufferSWORD(value);
        }
        else
        {
            message.AppendDataBufferUBYTE(UBYTE(value));
        }
        SyscallSendMessage(message);
    }
    // One complete set in wire form: the gain change less 18 dB.
    static void SendSet(cDynEQWidget* graph, const SWORD (&gains)[4])
    {
        // Gains are in 1/256 dB, so 18 dB is 4608. A gain of 12 dB is 3072 and travels as 3072 -
        // 4608 = -1536, while 0 dB travels as -4608. Bands go out in order 0 to 3, with the band
        // number added to method 0x100.
        for (UWORD band = 0; band < 4; ++band)
        {
            SendMeter(graph, UWORD(0x100 + band), SWORD(gains[band] - 4608));
        }
    }
    // Uses up the sets that the meter object ignores after it is made, so that the next SendSet
    // counts. It does not flush: the caller's Flush after its own set covers these messages as
    // well.
    static void SkipStartUp(cDynEQWidget* graph)
    {
        for (int set = 0; set < cDynEQMeterNetObject::kStartUpCycles; ++set)
        {
            SendSet(graph, {0, 0, 0, 0});
        }
    }
    // Sends a message to the marker behind everything sent so far and waits until the marker has
    // logged it. As messages are handled in the order they were sent, the earlier meter messages
    // have then been dealt with. Repaints they asked for may still be queued for this thread.
    bool Flush()
    {
        // The log is never cleared, so the wait is for a running total: the third flush of a test
        // waits for three records. Waiting for one record would succeed at once from the second
        // flush on.
        const int marker = ++mFlushes;
        cJVNetMessage message = nSyscallTest::MakeMessage(mMarker->GetHandle(), 0x100);
        SyscallSendMessage(message);
        return mMarkerLog->WaitUntil([marker](const std::vector<nSyscallTest::sRecord>& records)
                                     { return int(records.size()) >= marker; });
    }
    // The bands apart along the graph: 100 Hz, 500 Hz, 2 kHz and 8 kHz, all at 0 dB.
    static void Spread(cDynEQWidget* graph)
    {
        const double freqs[] = {100.0, 500.0, 2000.0, 8000.0};
        for (int band = 0; band < 4; ++band)
        {
            graph->SetFreq(band, FreqToUWORD(freqs[band]));
        }
    }
    // Cuts the ring's position down to whole pixels, so the point can lie up to a pixel left of or
    // above the true centre. Tests that compare positions or frequencies after a drag allow for
    // that.
    static QPoint RingCentre(cDynEQWidget* graph, int band)
    {
        const cBand* const b = graph->GetBand(band);
        return QPoint(int(b->GetDragPointX()), int(b->GetDragPointY()));
    }
    // Sends one touch event in which all the given fingers share the same state. The first of each
    // pair is the finger's id, which must stay the same from begin to end for the graph to follow
    // it, and the points are in the graph's coordinates.
    void Touch(QEvent::Type type, const std::vector<std::pair<int, QPoint>>& points, cDynEQWidget* graph)
    {
        QTest::QTouchEventSequence sequence = QTest::touchEvent(Window(), WidgetTestTouchDevice());
        for (const auto& point : points)
        {
            const QPoint at = InWindow(graph, point.second);
            if (type == QEvent::TouchBegin)
            {
                sequence.press(point.first, at, Window());
            }
            else if (type == QEvent::TouchUpdate)
            {
                sequence.move(point.first, at, Window());
            }
            else
            {
                sequence.release(point.first, at, Window());
            }
        }
        // Sent here explicitly, so that the event arrives before RunEvents. Left to the sequence's
        // destructor, it would arrive after it.
        sequence.commit();
        RunEvents();
    }

    // Handed by address to the graphs, which report to it. As a fixture member it outlives them,
    // since the window is taken down in TearDown.
    cRecordingFreqDriver mDriver;
    std::unique_ptr<cSyscallThread> mSyscallThread;
    std::shared_ptr<nSyscallTest::cRecordLog> mMarkerLog;
    std::unique_ptr<nSyscallTest::cLockedRecordingObject> mMarker;
    // How many marker messages have been sent, and so how many records the log must hold before
    // the latest Flush may return.
    int mFlushes = 0;
};

// The response the band's formulas give at hertz f: the bell is the constant-Q peaking filter, the
// shelves the first-order ones, written here from their transfer functions rather than from H.
double ExpectedLevel(cBand::eDynEQBandType type, double f0, double q, double gaindB, double f)
{
    using tComplex = std::complex<double>;
    // Decibels to an amplitude factor: -10 dB gives about 0.316, and 0 dB gives 1, which makes all
    // three responses flat.
    const double g = std::pow(10.0, gaindB / 20.0);
    const double w0 = 2.0 * M_PI * f0;
    const double w = 2.0 * M_PI * f;
    tComplex response;
    switch (type)
    {
    case cBand::DYNEQ_LOW_SHELF:
        // Far below f0 the ratio tends to g, far above it to 1. At f0 itself with -10 dB it is
        // |0.316 + j| / |1 + j|, about 0.74 or -2.6 dB. The q argument plays no part in the
        // shelves.
        response = tComplex(g * w0, w) / tComplex(w0, w);
        break;
    case cBand::DYNEQ_HIGH_SHELF:
        // The low shelf mirrored: 1 far below f0 and g far above it.
        response = tComplex(w0, g * w) / tComplex(w0, w);
        break;
    default:
        // At f0 the real parts vanish and the ratio is exactly g. Far from f0 the real parts
        // outweigh the others and the ratio tends to 1. A larger q narrows the bell.
        response = tComplex(w0 * w0 - w * w, g * (w0 / q) * w) / tComplex(w0 * w0 - w * w, (w0 / q) * w);
        break;
    }
    return 20.0 * std::log10(std::abs(response));
}

// The hertz of pixel column i, as the graph lays its columns out.
double ColumnHz(int column, int width)
{
    // Columns are evenly spaced in frequency words, not in hertz. The word is cut to a whole
    // number before it is turned into hertz, and that step must match the graph's: the curves are
    // compared within a millionth of a decibel. Column 0 is 20 Hz, and 20 kHz would be the column
    // just past the last.
    const int minimum = FreqToUWORD(20.0);
    const int maximum = FreqToUWORD(20000.0);
    return UWORDToFreq(UWORD(int(minimum + (maximum - minimum) * double(column) / width)));
}

double GainOfY(double y, int height)
{
    // The top edge is +16 dB and the bottom edge -16 dB. At a height of 320, y = 260 gives 16 -
    // 260 / 10 = -10 dB. Dividing by 32.0 keeps heights that are not a multiple of 32 exact.
    return 16.0 - y / (height / 32.0);
}

QColor Over(QColor source, QColor destination)
{
    // Blends a translucent colour over an opaque one, each channel rounded on its own. A channel
    // of 200 at half alpha over black gives 100. The result is opaque, so calls can be nested,
    // with the innermost drawn first.
    const double a = source.alphaF();
    return QColor(int(std::lround(source.red() * a + destination.red() * (1 - a))),
                  int(std::lround(source.green() * a + destination.green() * (1 - a))),
                  int(std::lround(source.blue() * a + destination.blue() * (1 - a))));
}

::testing::AssertionResult Near(QColor actual, QColor expected, int tolerance = 3)
{
    // Each channel is compared separately and alpha is ignored. The default of 3 leaves room for
    // the rounding of stacked 8-bit blends; lines and rings are compared with wider tolerances.
    if (std::abs(actual.red() - expected.red()) <= tolerance &&
        std::abs(actual.green() - expected.green()) <= tolerance &&
        std::abs(actual.blue() - expected.blue()) <= tolerance)
    {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "got " << actual.name().toStdString() << ", expected "
                                         << expected.name().toStdString();
}

TEST_F(DynEQWidgetTest, APressPicksTheNearestRingAndTheHigherBandAtEqualDistance)
{
    cDynEQWidget* const graph = Graph();
    ShowWindow(QSize(640, 360));
    Settle(graph);
    // All four rings start on one another at 1 kHz and 0 dB: the top band wins.
    MousePress(graph, RingCentre(graph, 0));
    EXPECT_EQ(graph->GetSelectedBand(), graph->GetBand(3));
    MouseRelease(graph, RingCentre(graph, 0));
    EXPECT_EQ(graph->GetSelectedBand(), nullptr) << "releasing the left button lets go";

    // With the rings apart, a press can be tied to one band by its distance alone.
    Spread(graph);
    Settle(graph);
    struct sCase
    {
        const char* mWhat;
        int mBand;
        QPoint mOffset;
        int mExpected;
    };
    // The distance counts from the edge of the ring's rectangle, 6 pixels from its centre. An
    // offset of 26 is thus 20 pixels away. An offset of 37 is 31 away and still picks the band,
    // while 38 is 32 away and picks none, which -1 stands for.
    const sCase cases[] = {
        {"inside band 1's ring", 1, QPoint(2, -3), 1},
        {"20 px right of band 2", 2, QPoint(26, 0), 2},
        {"31 px from band 0's rectangle", 0, QPoint(0, 6 + 31), 0},
        {"32 px from band 0's rectangle", 0, QPoint(0, 6 + 32), -1},
    };
    for (const sCase& c : cases)
    {
        // No case expects band 3, so selecting it first proves that the press itself made the
        // choice. In the -1 case the press must also clear the selection, not merely leave it
        // alone.
        graph->SelectBand(graph->GetBand(3));
        MousePress(graph, RingCentre(graph, c.mBand) + c.mOffset);
        EXPECT_EQ(graph->GetSelectedBand(), c.mExpected < 0 ? nullptr : graph->GetBand(c.mExpected)) << c.mWhat;
        MouseRelease(graph, RingCentre(graph, c.mBand) + c.mOffset);
        EXPECT_EQ(graph->GetSelectedBand(), nullptr) << c.mWhat;
    }
    // Other buttons do nothing.
    QTest::mousePress(Window(), Qt::RightButton, Qt::NoModifier, InWindow(graph, RingCentre(graph, 2)));
    EXPECT_EQ(graph->GetSelectedBand(), nullptr);
    QTest::mouseRelease(Window(), Qt::RightButton, Qt::NoModifier, InWindow(graph, RingCentre(graph, 2)));
    EXPECT_TRUE(mDriver.mDrags.empty()) << "pressing alone drags nothing";
    EXPECT_EQ(TakeErrors(), "");
}

TEST_F(DynEQWidgetTest, ADragMovesOnlySidewaysAndStopsAtTheBandsLimits)
{
    cDynEQWidget* const graph = Graph();
    ShowWindow(QSize(640, 360));
    Spread(graph);
    Settle(graph);
    cBand* const band = graph->GetBand(1);
    const QPoint start = RingCentre(graph, 1);
    MousePress(graph, start);
    ASSERT_EQ(graph->GetSelectedBand(), band);

    // Straight down: the frequency stays and the ring keeps its height.
    const double y = band->GetDragPointY();
    // A move that changes nothing sideways is still told to the driver, hence exactly one drag.
    // The 10 Hz of tolerance is needed because the pointer stands on whole pixels.
    MouseMove(graph, start + QPoint(0, 80));
    ASSERT_EQ(mDriver.mDrags.size(), 1u);
    EXPECT_EQ(mDriver.mDrags.back().first, 1);
    EXPECT_NEAR(UWORDToFreq(mDriver.mDrags.back().second), 500.0, 10.0);
    EXPECT_EQ(band->GetDragPointY(), y);

    // Right by 100 pixels: the driver hears the band's new frequency at once.
    MouseMove(graph, start + QPoint(100, 0));
    // The reported frequency is worked out from where the ring ended up, and the band holds that
    // same value.
    EXPECT_EQ(mDriver.mDrags.back().second, graph->GetFreqFromGraphPos(band->GetDragPointX()));
    EXPECT_EQ(band->GetFreq(), mDriver.mDrags.back().second);

    // Far past either end: held at the pixel of 40 Hz or 18 kHz and the band's limit is sent.
    MouseMove(graph, QPoint(-300, start.y()));
    // x = -300 lies far outside the graph, so the ring stops at its left limit instead of
    // following the pointer.
    EXPECT_EQ(band->GetDragPointX(), band->GetRangeLeft());
    EXPECT_EQ(mDriver.mDrags.back(), std::make_pair(1, cDynEQWidget::kBandMinFreq));
    // The limit is a whole pixel cut down from the position of 15307. A frequency read back from
    // that pixel could fall below the band's minimum, which is why the constant itself is expected
    // in the drag.
    EXPECT_EQ(band->GetRangeLeft(), int(graph->GetGraphPosFromFreq(15307)));
    MouseMove(graph, QPoint(900, start.y()));
    EXPECT_EQ(band->GetDragPointX(), band->GetRangeRight());
    EXPECT_EQ(mDriver.mDrags.back(), std::make_pair(1, cDynEQWidget::kBandMaxFreq));
    MouseRelease(graph, QPoint(900, start.y()));
    EXPECT_EQ(graph->GetSelectedBand(), nullptr);

    // No band selected: a move drags nothing.
    const size_t drags = mDriver.mDrags.size();
    // The button was released above, so this move starts with no band selected and must leave the
    // number of drags as it was.
    MouseMove(graph, start);
    EXPECT_EQ(mDriver.mDrags.size(), drags);
    EXPECT_EQ(TakeErrors(), "");
}

TEST_F(DynEQWidgetTest, OneTouchIsFollowedAndEndingItKeepsTheBandSelected)
{
    cDynEQWidget* const graph = Graph();
    ShowWindow(QSize(640, 360));
    Spread(graph);
    Settle(graph);
    // Both points are taken before the drag, because band 2's ring moves with the finger.
    const QPoint ring2 = RingCentre(graph, 2);
    const QPoint ring0 = RingCentre(graph, 0);
    // Id 5 starts the gesture and is the finger that is followed; id 6 joins later.
    Touch(QEvent::TouchBegin, {{5, ring2}}, graph);
    ASSERT_EQ(graph->GetSelectedBand(), graph->GetBand(2));
    EXPECT_TRUE(graph->IsTouchTracking());

    // A second finger on band 0 is ignored; the first one drags band 2.
    Touch(QEvent::TouchUpdate, {{5, ring2 + QPoint(30, 0)}, {6, ring0}}, graph);
    EXPECT_EQ(graph->GetSelectedBand(), graph->GetBand(2));
    ASSERT_FALSE(mDriver.mDrags.empty());
    EXPECT_EQ(mDriver.mDrags.back().first, 2);
    const double x = graph->GetBand(2)->GetDragPointX();
    // One pixel of tolerance, as the touch began at a centre cut down to whole pixels.
    EXPECT_NEAR(x, ring2.x() + 30, 1.0);

    Touch(QEvent::TouchEnd, {{5, ring2 + QPoint(30, 0)}, {6, ring0}}, graph);
    EXPECT_FALSE(graph->IsTouchTracking());
    EXPECT_EQ(graph->GetSelectedBand(), graph->GetBand(2)) << "a touch's end leaves the band selected";

    // The next touch far from every ring deselects it.
    Touch(QEvent::TouchBegin, {{7, QPoint(5, 5)}}, graph);
    // The point (5, 5) is far above the rings, which sit at 0 dB, halfway down the graph. The
    // selection left over from the previous touch is therefore cleared.
    EXPECT_EQ(graph->GetSelectedBand(), nullptr);
    Touch(QEvent::TouchEnd, {{7, QPoint(5, 5)}}, graph);
    EXPECT_EQ(TakeErrors(), "");
}

TEST_F(DynEQWidgetTest, StaticGainFollowsThresholdRatioAndModeWithinFifteenDecibels)
{
    cDynEQWidget* const graph = Graph();
    ShowWindow(QSize(640, 360));
    Settle(graph);
    struct sCase
    {
        bool mAbove;
        double mThreshold;
        double mRatio;
        double mGain;
    };
    // Above mode multiplies the distance from the threshold up to 0 dBFS by the ratio: -20 at -0.5
    // gives 20 * -0.5 = -10. A threshold of +30 makes the distance negative, so -30 * -0.5 = 15.
    // In below mode -20 at -0.5 is stopped at -15, while -50 at 0.2 stays within the limits at 6.
    const sCase cases[] = {
        {true, -20.0, -0.5, -10.0}, {false, -20.0, -0.5, -15.0}, {true, -30.0, 0.5, 15.0},
        {true, -30.0, -0.5, -15.0}, {true, 30.0, -0.5, 15.0},    {true, -20.0, 0.0, 0.0},
        {false, -50.0, 0.2, 6.0},
    };
    for (const sCase& c : cases)
    {
        // All three settings are written in every case, since band 0 keeps what the previous case
        // left.
        graph->SetAboveBelow(0, c.mAbove);
        graph->SetThreshdBFS(0, c.mThreshold);
        graph->SetRatioG(0, c.mRatio);
        Settle(graph);
        const cBand* const band = graph->GetBand(0);
        EXPECT_DOUBLE_EQ(band->GetStaticGain(), c.mGain) << c.mAbove << " " << c.mThreshold << " " << c.mRatio;
        EXPECT_DOUBLE_EQ(band->GetDragPointY(), graph->GetGraphPosFromGain(c.mGain));
    }
    // At exactly the limits, the limit.
    graph->SetThreshdBFS(0, -30.0);
    graph->SetRatioG(0, -0.5);
    graph->SetAboveBelow(0, true);
    Settle(graph);
    EXPECT_DOUBLE_EQ(graph->GetBand(0)->GetStaticGain(), -15.0);
    graph->SetRatioG(0, 0.5);
    Settle(graph);
    EXPECT_DOUBLE_EQ(graph->GetBand(0)->GetStaticGain(), 15.0);
}

TEST_F(DynEQWidgetTest, CurvesFollowTheirFormulasAndTheShelfAndBellExamples)
{
    cDynEQWidget* const graph = Graph();
    ShowWindow(QSize(640, 360));
    const int width = 600;
    const int height = 320;
    const UWORD kHz1 = 36707;
    // -10 dB of static gain: above mode at -20 dBFS with a ratio factor of -0.5.
    for (const cBand::eDynEQBandType type : {cBand::DYNEQ_BELL, cBand::DYNEQ_LOW_SHELF, cBand::DYNEQ_HIGH_SHELF})
    {
        graph->SetAboveBelow(0, true);
        graph->SetThreshdBFS(0, -20.0);
        graph->SetRatioG(0, -0.5);
        graph->SetFreq(0, kHz1);
        // Q is given in steps of 1/256, so 256 is the 1.0 passed to ExpectedLevel below.
        graph->SetEQTypeAndQ(0, type, 256);
        Settle(graph);
        const cBand* const band = graph->GetBand(0);
        // Checked with ASSERT because the curve is a bare pointer that is read up to index width -
        // 1; a shorter one would be read past its end.
        ASSERT_EQ(band->GetPixelWidth(), width);
        const double* const curve = band->GetBandCurve();
        for (int column = 0; column < width; column += 7)
        {
            const double expected = ExpectedLevel(type, UWORDToFreq(kHz1), 1.0, -10.0, ColumnHz(column, width));
            ASSERT_NEAR(GainOfY(curve[column], height), expected, 1e-6) << "type " << type << " column " << column;
        }
        // The pixel is cut down to a whole number, so the bell is read just beside its peak, hence
        // 0.05 dB of tolerance.
        const int centre = int(graph->GetGraphPosFromFreq(kHz1));
        const double atCentre = GainOfY(curve[centre], height);
        const double atLow = GainOfY(curve[0], height);
        const double atHigh = GainOfY(curve[width - 1], height);
        // Checks the shapes against plain numbers as well, so an error shared by ExpectedLevel and
        // the graph would still show.
        switch (type)
        {
        case cBand::DYNEQ_BELL:
            EXPECT_NEAR(atCentre, -10.0, 0.05);
            EXPECT_NEAR(atLow, 0.0, 0.1);
            EXPECT_NEAR(atHigh, 0.0, 0.1);
            break;
        case cBand::DYNEQ_LOW_SHELF:
            EXPECT_NEAR(atLow, -10.0, 0.1);
            EXPECT_NEAR(atHigh, 0.0, 0.1);
            break;
        default:
            EXPECT_NEAR(atLow, 0.0, 0.1);
            EXPECT_NEAR(atHigh, -10.0, 0.1);
            break;
        }
    }
    // The dynamic curve: flat until the meter speaks, then the meter's gain, held to +15 dB.
    EXPECT_EQ(graph->GetBand(0)->GetDynamicCurve()[100], graph->GetZeroGainY());
    // Band 0 is still the high shelf from the last round of the loop, so the dynamic curve below
    // is compared with that type.
    SkipStartUp(graph);
    // 5120 is 20 dB, beyond the 15 dB that a curve may show. The curve is held while the stored
    // meter value keeps the full 5120.
    SendSet(graph, {5120, 0, 0, 0});
    ASSERT_TRUE(Flush());
    Settle(graph);
    const double* const dynamic = graph->GetBand(0)->GetDynamicCurve();
    for (int column = 0; column < width; column += 11)
    {
        const double expected =
            ExpectedLevel(cBand::DYNEQ_HIGH_SHELF, UWORDToFreq(kHz1), 1.0, 15.0, ColumnHz(column, width));
        ASSERT_NEAR(GainOfY(dynamic[column], height), expected, 1e-6) << column;
    }
    EXPECT_EQ(graph->GetBand(0)->GetMeterValue(), 5120);
}

TEST_F(DynEQWidgetTest, InBandsDrawInTheirColoursOverOutAndBypassedBands)
{
    cDynEQWidget* const graph = Graph();
    ShowWindow(QSize(640, 360));
    // Bands 0 and 1 on one another at 1 kHz with a wide bell, both at +12 dB of gain change; band 0's
    // ring 10 dB lower, so each ring is seen.
    for (int band = 0; band < 2; ++band)
    {
        graph->SetFreq(band, 36707);
        graph->SetEQTypeAndQ(band, cBand::DYNEQ_BELL, 148);
    }
    // Gives band 0 a static gain of 20 * -0.5 = -10 dB, which puts its ring at y = 260. Band 1
    // keeps its ring at 0 dB, y = 160.
    graph->SetAboveBelow(0, true);
    graph->SetThreshdBFS(0, -20.0);
    graph->SetRatioG(0, -0.5);
    // Bands 2 and 3 are moved away from 1 kHz so that they do not colour the pixels sampled there.
    graph->SetFreq(2, FreqToUWORD(100.0));
    graph->SetFreq(3, FreqToUWORD(8000.0));
    SkipStartUp(graph);
    // 3072 is 12 dB, so both fills reach from y = 160 up to y = 40 at the centre.
    SendSet(graph, {3072, 3072, 0, 0});
    ASSERT_TRUE(Flush());
    const int centre = int(graph->GetGraphPosFromFreq(36707));
    // 8 dB is y = 80: inside both fills, yet clear of their upper edge at y = 40 and of the 0 dB
    // line.
    const QPoint inFills(centre, int(graph->GetGraphPosFromGain(8.0)));
    const QColor black(0, 0, 0);

    struct sCase
    {
        const char* mWhat;
        bool mIn0;
        bool mIn1;
        bool mBypass;
        QColor mExpected;
    };
    // The inner Over is the band drawn first. Bands that are out go beneath those that are in,
    // whatever their number; within the same state the higher band lies on top. Bypass makes both
    // count as out.
    const sCase cases[] = {
        {"both out: grey over grey", false, false, false,
         Over(cDynEQWidget::OUT_COLOUR_ALPHA, Over(cDynEQWidget::OUT_COLOUR_ALPHA, black))},
        {"band 0 in lies over band 1 out", true, false, false,
         Over(cDynEQWidget::BAND_0_ALPHA_COLOR, Over(cDynEQWidget::OUT_COLOUR_ALPHA, black))},
        {"band 1 in lies over band 0 out", false, true, false,
         Over(cDynEQWidget::BAND_1_ALPHA_COLOR, Over(cDynEQWidget::OUT_COLOUR_ALPHA, black))},
        {"both in: band 1 over band 0", true, true, false,
         Over(cDynEQWidget::BAND_1_ALPHA_COLOR, Over(cDynEQWidget::BAND_0_ALPHA_COLOR, black))},
        {"bypassed: all grey", true, true, true,
         Over(cDynEQWidget::OUT_COLOUR_ALPHA, Over(cDynEQWidget::OUT_COLOUR_ALPHA, black))},
    };
    for (const sCase& c : cases)
    {
        graph->SetEQBandIn(0, c.mIn0);
        graph->SetEQBandIn(1, c.mIn1);
        graph->SetBypass(c.mBypass);
        const QImage image = Settle(graph);
        EXPECT_TRUE(Near(image.pixelColor(inFills), c.mExpected)) << c.mWhat;
        // The rings keep their colours whatever the state: on the right of each ring's circle.
        for (int band = 0; band < 4; ++band)
        {
            // Eight pixels right of the centre lands on the circle itself rather than inside it,
            // where the fills would show through.
            const QPoint ring = RingCentre(graph, band) + QPoint(8, 0);
            const QColor ringColour = band == 0   ? cDynEQWidget::BAND_0_DRAGPOINT_COLOR
                                      : band == 1 ? cDynEQWidget::BAND_1_DRAGPOINT_COLOR
                                      : band == 2 ? cDynEQWidget::BAND_2_DRAGPOINT_COLOR
                                                  : cDynEQWidget::BAND_3_DRAGPOINT_COLOR;
            EXPECT_TRUE(Near(image.pixelColor(ring), ringColour, 40)) << c.mWhat << ", ring " << band;
        }
        // Band 0's line, 10 dB down at the centre: its colour in, grey out.
        const QColor line = image.pixelColor(centre, int(std::lround(graph->GetGraphPosFromGain(-10.0))));
        // Bypass overrides the band's own switch, so the line has its colour when the band is in
        // and the graph is not bypassed.
        const bool in0 = c.mIn0 && !c.mBypass;
        EXPECT_TRUE(Near(line, in0 ? cDynEQWidget::BAND_0_LINE_COLOR : cDynEQWidget::OUT_COLOUR, 60))
            << c.mWhat << ": band 0's line";
    }
    // Something was drawn at all.
    EXPECT_GT(DrawnPixels(graph->grab().toImage()), 10000);
}

TEST_F(DynEQWidgetTest, AnEqualValueRecomputesAndRepaintsNothing)
{
    cDynEQWidget* const graph = Graph();
    ShowWindow(QSize(640, 360));
    graph->SetAboveBelow(2, true);
    graph->SetRatioG(2, -0.25);
    graph->SetThreshdBFS(2, -12.0);
    graph->SetEQBandIn(2, true);
    Settle(graph);
    // Made after Settle, so the paints caused by the first settings are not counted.
    cPaintCounter paints(graph);
    const cBand* const band = graph->GetBand(2);
    graph->SetAboveBelow(2, true);
    graph->SetRatioG(2, -0.25);
    graph->SetThreshdBFS(2, -12.0);
    graph->SetEQBandIn(2, true);
    // RunEvents and not Settle, because a grab would itself count as a paint.
    RunEvents();
    EXPECT_EQ(paints.mPaints, 0);
    EXPECT_FALSE(band->IsStaticGainCalculationDirty());

    // Not a number always counts as a change, even twice.
    graph->SetRatioG(2, std::nan(""));
    // Not a number compares unequal even to itself, so a setter that skips equal values takes it
    // as new each time. Settle clears the mark in between, which shows that the second call sets
    // it again.
    EXPECT_TRUE(band->IsStaticGainCalculationDirty());
    Settle(graph);
    graph->SetRatioG(2, std::nan(""));
    EXPECT_TRUE(band->IsStaticGainCalculationDirty());
    Settle(graph);
    graph->SetThreshdBFS(2, std::nan(""));
    EXPECT_TRUE(band->IsStaticGainCalculationDirty());
    RunEvents();
    EXPECT_GE(paints.mPaints, 2);

    // A changed value marks only what depends on it.
    graph->SetThreshdBFS(2, -12.0);
    graph->SetRatioG(2, -0.25);
    Settle(graph);
    graph->SetThreshdBFS(2, -6.0);
    // The threshold feeds the static gain but not the filter's coefficients, so only the first of
    // these two marks is set. After painting the gain is 6 * -0.25 = -1.5 dB.
    EXPECT_TRUE(band->IsStaticGainCalculationDirty());
    EXPECT_FALSE(band->IsSPlaneCalculationDirty());
    Settle(graph);
    EXPECT_DOUBLE_EQ(band->GetStaticGain(), -1.5);
    EXPECT_FALSE(band->IsBandCurveDirty());
}

TEST_F(DynEQWidgetTest, SetFreqLimitsTheBandButPlacesTheRingWhereTheFrequencySays)
{
    cDynEQWidget* const graph = Graph();
    ShowWindow(QSize(640, 360));
    Settle(graph);
    const UWORD hz25 = FreqToUWORD(25.0);
    // 25 Hz is below the band's lower limit. The stored frequency is raised to that limit while
    // the ring goes to the place of 25 Hz, so the two disagree until the next resize.
    graph->SetFreq(1, hz25);
    EXPECT_EQ(graph->GetBand(1)->GetFreq(), cDynEQWidget::kBandMinFreq);
    EXPECT_DOUBLE_EQ(graph->GetBand(1)->GetDragPointX(), graph->GetGraphPosFromFreq(hz25));
    // A resize places it again from the stored frequency.
    graph->resize(500, 300);
    Settle(graph);
    EXPECT_DOUBLE_EQ(graph->GetBand(1)->GetDragPointX(), graph->GetGraphPosFromFreq(cDynEQWidget::kBandMinFreq));
}

TEST_F(DynEQWidgetTest, BandsOutsideTheGraphAreTracedAndChangeNothing)
{
    cDynEQWidget* const graph = Graph();
    ShowWindow(QSize(640, 360));
    Settle(graph);
    // 4 is the first index past the end and -1 the last before the start; 5 and 7 lie further out.
    // Each setter names its own parameter and the band it was given in the trace.
    graph->SetAboveBelow(4, true);
    graph->SetRatioG(5, 0.5);
    graph->SetThreshdBFS(-1, -3.0);
    graph->SetFreq(4, 20000);
    graph->SetEQTypeAndQ(7, cBand::DYNEQ_LOW_SHELF, 300);
    const std::string errors = TakeErrors();
    EXPECT_NE(errors.find("Band out of range! AboveBelow Band: 4"), std::string::npos) << errors;
    EXPECT_NE(errors.find("Band out of range! RatioG Band: 5"), std::string::npos) << errors;
    EXPECT_NE(errors.find("Band out of range! ThreshdBFS Band: -1"), std::string::npos) << errors;
    EXPECT_NE(errors.find("Band out of range! Band: 4"), std::string::npos) << errors;
    EXPECT_NE(errors.find("Band out of range! Band: 7"), std::string::npos) << errors;
    // The refused calls must not have landed on a valid band, so all four are checked for their
    // starting mode and frequency.
    for (int band = 0; band < 4; ++band)
    {
        EXPECT_FALSE(graph->GetBand(band)->IsAbove());
        EXPECT_EQ(graph->GetBand(band)->GetFreq(), cDynEQBand::kInitialFreq);
    }
}

TEST_F(DynEQWidgetTest, MetersAreIgnoredForAHundredSetsThenRepaintOnlyOnChange)
{
    cDynEQWidget* const graph = Graph(QRect(0, 0, 600, 320), &kNoGrid, "DynEQ Skip Meters");
    ShowWindow(QSize(640, 360));
    Settle(graph);
    cDynEQMeterNetObject* const meters = graph->GetMeterNetObject();
    EXPECT_STREQ(meters->GetName(), "DynEQ Skip Meters");
    cPaintCounter paints(graph);
    for (int set = 0; set < 100; ++set)
    {
        // Band 0's value changes from set to set, so a repaint would be due each time if the sets
        // counted. The last one, set 99, carries 256 * 9 = 2304.
        SendSet(graph, {SWORD(256 * (set % 10)), -512, 1024, 2048});
    }
    ASSERT_TRUE(Flush());
    RunEvents();
    EXPECT_EQ(paints.mPaints, 0) << "no repaint while the start-up sets are skipped";
    EXPECT_EQ(meters->GetStartUpCountdown(), 0);
    for (UBYTE band = 0; band < 4; ++band)
    {
        EXPECT_EQ(graph->GetBand(band)->GetMeterValue(), 0) << "flat while skipped";
    }
    // The 101st set finds the values changed since the object was made.
    SendSet(graph, {2304, -512, 1024, 2048});
    ASSERT_TRUE(Flush());
    RunEvents();
    EXPECT_GE(paints.mPaints, 1);
    EXPECT_EQ(meters->GetMeterValue(0), 2304);
    EXPECT_EQ(meters->GetMeterValue(1), -512);
    EXPECT_EQ(graph->GetBand(3)->GetMeterValue(), 2048);

    // The same set again asks for nothing; -4608 on the wire is 0 dB.
    const int before = paints.mPaints;
    SendSet(graph, {2304, -512, 1024, 2048});
    ASSERT_TRUE(Flush());
    RunEvents();
    EXPECT_EQ(paints.mPaints, before);
    // One message for band 2 and not a whole set: -4608 + 4608 = 0, and the object holds it
    // without waiting for the other bands.
    SendMeter(graph, 0x102, -4608);
    ASSERT_TRUE(Flush());
    EXPECT_EQ(meters->GetMeterValue(2), 0);

    // Shorter than a word: traced, not stored and not counted toward a set.
    SendMeter(graph, 0x101, 7, false);
    ASSERT_TRUE(Flush());
    EXPECT_EQ(meters->GetMeterValue(1), -512);
    EXPECT_NE(TakeErrors().find("DynEQ Skip Meters: meter message for band 1 with 1 data bytes ignored"),
              std::string::npos);
}

TEST_F(DynEQWidgetTest, AGraphTooSmallToDrawOnTakesNoGestureAndDrawsOnlyItsScale)
{
    // Each size fails in one direction: the first is a single pixel wide, the second has no
    // height.
    for (const QSize size : {QSize(1, 200), QSize(300, 0)})
    {
        cDynEQWidget* const graph = Graph(QRect(QPoint(0, 0), size), &kOneLineGrid);
        ShowWindow(QSize(640, 360));
        graph->grab();
        // The gesture is called directly, because a widget of such a size offers the mouse next to
        // nothing to hit.
        graph->BeginGesture(QPoint(0, 0));
        EXPECT_EQ(graph->GetSelectedBand(), nullptr) << size.width() << "x" << size.height();
        // Selects a band by hand, as a press cannot do it here. Without a selection UpdateGesture
        // would have nothing to drag and the check after it would prove nothing.
        graph->SelectBand(graph->GetBand(0));
        graph->UpdateGesture(QPoint(0, 0));
        EXPECT_TRUE(mDriver.mDrags.empty());
        graph->SetFreq(0, 20000);
        graph->SetEQTypeAndQ(0, cBand::DYNEQ_HIGH_SHELF, 0);
        graph->grab();
        RunEvents();
        // Deleted inside the loop, so that the next size starts in a window without the previous
        // graph.
        delete graph;
    }
    EXPECT_EQ(TakeErrors(), "");
}

TEST_F(DynEQWidgetTest, DeletingAGraphWhileMetersFlowIsSafe)
{
    for (int round = 0; round < 5; ++round)
    {
        cDynEQWidget* const graph = Graph(QRect(0, 0, 300, 160), &kNoGrid, "DynEQ Deleted Meters");
        ShowWindow(QSize(640, 360));
        // The number is copied first, so that the messages are addressed without going through the
        // graph.
        const UWORD handle = graph->GetMeterNetObject()->GetHandle();
        // 120 sets go past the hundred that are skipped, so the last 20 can ask for repaints.
        // Their values rise by 16 per set and so differ each time.
        for (int set = 0; set < 120; ++set)
        {
            for (UWORD band = 0; band < 4; ++band)
            {
                cJVNetMessage message;
                message.mConnectionId = kLocalConnection;
                message.mDestination = handle;
                message.mSource = kNoHandle;
                message.mMethod = UWORD(0x100 + band);
                message.AppendDataBufferSWORD(SWORD(set * 16));
                SyscallSendMessage(message);
            }
        }
        // No Flush comes first: some messages may still be queued for the handle, or a repaint may
        // be on its way, while the graph is destroyed.
        delete graph;
        // Lets the syscall thread work through what was still queued for the deleted object;
        // RunEvents then does the same for calls queued to this thread.
        ASSERT_TRUE(Flush());
        RunEvents();
    }
}
} // namespace
