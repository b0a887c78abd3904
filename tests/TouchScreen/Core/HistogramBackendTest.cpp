// The histogram back end: where values are drawn, the path walk from the newest value at the right
// edge, the steps, the hidden and shown histogram's dirty marks, the history reloaded from real
// drivers on a source switch and a height change, and bad sizes and ranges.
#include "JVNet/Core/EventLoggerInterface.h"
#include "QtGUIComponents/qml/LazyQPainterPathWrapper.h"
#include "TouchScreen/Core/HistogramBackend.h"
#include "TouchScreen/Core/HistogramDriver.h"
#include "tests/Support/JVNetFixture.h"
#include "tests/Support/RecordingEventLogger.h"

#include <gtest/gtest.h>

#include <QPainterPath>
#include <QSignalSpy>

#include <cmath>
#include <vector>

namespace
{
// Drives a histogram back end directly on the test's thread, over a range of -6400 to 0, and
// checks what it draws. Values enter through NewMeterValueLog or are loaded from a driver given to
// SetSource, and are kept as y positions, not as gains, so a test sets the height before it logs a
// value. The results are read back as the history, oldest first, and as the painter path, which
// Walk cuts down to its columns, newest first. Signal spies count the repaint marks, and the
// fixture's recording logger counts refused sizes and ranges.
constexpr short kMinimum = -6400;
constexpr short kMaximum = 0;

// The points of the path's walk, from the right edge leftwards: the elements after the start
// point, less the last, which returns to the start. (A path drops a line to its own end point.)
std::vector<QPointF> Walk(const QPainterPath& path)
{
    // A path of two elements or fewer gives an empty walk, because i + 1 < elementCount() already
    // fails at i = 1.
    std::vector<QPointF> points;
    for (int i = 1; i + 1 < path.elementCount(); ++i)
    {
        points.emplace_back(path.elementAt(i).x, path.elementAt(i).y);
    }
    return points;
}

class cHistogramBackendTest : public cRegistryFixture
{
protected:
    void SetUp() override
    {
        cRegistryFixture::SetUp();
        // Errors go to the fixture's own recorder, so a test can count the refusals a bad size or
        // range causes.
        cEventLoggerInterface::SetInstance(&mErrors);
    }
    void TearDown() override
    {
        // The interface was given the address of a fixture member, so it is cleared before the
        // fixture and its mErrors are destroyed.
        cEventLoggerInterface::SetInstance(nullptr);
        cRegistryFixture::TearDown();
    }
    cRecordingEventLogger mErrors;
};

// One value logged at one height, with the y position expected for it.
struct sPositionCase
{
    const char* mName;
    double mHeight;
    GAIN mValue;
    double mY;
};

// The expected y is height * (max - value) / (max - min), held between 0 and the height. On 64
// pixels, -1600 gives 64 * 1600 / 6400 = 16; on 100 pixels, -32767 would fall far below the edge
// and is held at 100.
const sPositionCase kPositions[] = {
    {"max at the top edge", 100, 0, 0},
    {"min at the bottom edge", 100, -6400, 100},
    {"half way", 100, -3200, 50},
    {"below min: the bottom edge", 100, -32767, 100},
    {"above max: the top edge", 100, 1280, 0},
    {"a quarter, on a 64 pixel scale", 64, -1600, 16},
};
} // namespace

TEST_F(cHistogramBackendTest, ValuesAreDrawnWithinTheRangeMaxAtTheTop)
{
    for (const sPositionCase& c : kPositions)
    {
        // A new back end for each row keeps the history at exactly one entry, so back() is this
        // row's value.
        cHistogramBackend backend(kMinimum, kMaximum, nullptr);
        backend.setHeight(c.mHeight);
        EXPECT_DOUBLE_EQ(backend.YPosition(c.mValue), c.mY) << c.mName;
        backend.NewMeterValueLog(c.mValue);
        ASSERT_EQ(backend.GetHistory().size(), 1u);
        EXPECT_DOUBLE_EQ(backend.GetHistory().back(), c.mY) << c.mName;
    }
}

TEST_F(cHistogramBackendTest, AFullHistoryGivesEachValueOneStepNewestAtTheRightEdge)
{
    cHistogramBackend backend(kMinimum, kMaximum, nullptr);
    // The height equals the range, so one unit of gain is one pixel and -k is drawn at y = k.
    backend.setHeight(6400);
    // 250 pixels over the 500 steps of the default history make a step of 0.5 pixels.
    backend.setWidth(250);
    // 600 values: the oldest 100 drop out; value k is drawn at y = k.
    for (int k = 0; k < 600; ++k)
    {
        backend.NewMeterValueLog(GAIN(-(k % 6400)));
    }
    ASSERT_EQ(backend.GetHistory().size(), 500u);
    const QPainterPath path = backend.GetPainterPath();
    // The path starts on the top edge at the right, before it goes down to the newest value.
    EXPECT_EQ(QPointF(path.elementAt(0).x, path.elementAt(0).y), QPointF(250, 0));
    const std::vector<QPointF> walk = Walk(path);
    // x = 250, 249.5, ... 0: 501 columns, the 500 values newest first and then the top edge.
    ASSERT_EQ(walk.size(), 501u);
    for (size_t i = 0; i < 500; ++i)
    {
        EXPECT_DOUBLE_EQ(walk[i].x(), 250 - 0.5 * double(i)) << i;
        // Column 0 holds the last value logged, k = 599, and column 499 the oldest one kept, k =
        // 100.
        EXPECT_DOUBLE_EQ(walk[i].y(), double(599 - i)) << i;
    }
    // 500 steps have 501 ends, so the column at x = 0 has no value left and lies on the top edge.
    EXPECT_EQ(walk[500], QPointF(0, 0));
    EXPECT_EQ(path.currentPosition(), QPointF(250, 0)) << "closed back to the start";
}

TEST_F(cHistogramBackendTest, FewerValuesThanStepsContinueAtTheTopEdgeToTheLeftEdge)
{
    cHistogramBackend backend(kMinimum, kMaximum, nullptr);
    backend.setHeight(64);
    // 500 pixels over 500 steps put the columns exactly one pixel apart.
    backend.setWidth(500);
    for (GAIN value : {GAIN(-6400), GAIN(-3200), GAIN(-1600)})
    {
        backend.NewMeterValueLog(value);
    }
    const std::vector<QPointF> walk = Walk(backend.GetPainterPath());
    ASSERT_EQ(walk.size(), 501u);
    // The last value logged comes first: -1600 at 64 * 1600 / 6400 = 16, then -3200 at 32 and
    // -6400 at 64.
    EXPECT_EQ(walk[0], QPointF(500, 16));
    EXPECT_EQ(walk[1], QPointF(499, 32));
    EXPECT_EQ(walk[2], QPointF(498, 64));
    // The 498 columns after the three values are still walked, at y = 0, so the outline reaches
    // the left edge.
    for (size_t i = 3; i < walk.size(); ++i)
    {
        EXPECT_EQ(walk[i].y(), 0.0) << i;
    }
    EXPECT_EQ(walk.back().x(), 0.0);
}

TEST_F(cHistogramBackendTest, AHiddenHistogramCollectsWithoutMarkingAndBecomingVisibleMarksOnce)
{
    cHistogramBackend backend(kMinimum, kMaximum, nullptr);
    backend.setHeight(100);
    backend.setWidth(100);
    QSignalSpy marks(backend.GetPath(), &QPainterPathWrapperBase::painterPathChanged);
    QSignalSpy visible(&backend, &cHistogramBackend::visibleChanged);
    backend.NewMeterValueLog(-3200);
    backend.NewMeterValueLog(-1600);
    // Update is called too, because a hidden back end must stay unmarked on this route as well as
    // when a value arrives.
    backend.Update();
    EXPECT_EQ(marks.count(), 0);
    EXPECT_EQ(backend.GetHistory().size(), 2u);

    backend.setVisible(true);
    // The repeated call changes nothing and must add neither a mark nor a visibility signal.
    backend.setVisible(true);
    EXPECT_EQ(marks.count(), 1);
    EXPECT_EQ(visible.count(), 1);
    // The path is built when it is read, from every value collected while hidden.
    const std::vector<QPointF> walk = Walk(backend.GetPath()->painterPath());
    EXPECT_EQ(walk[0], QPointF(100, 25));
    // The step is 100 / 500 = 0.2 pixels, so the second column is at 99.8. QPointF compares
    // approximately, so the rounding of 0.2 does not matter.
    EXPECT_EQ(walk[1], QPointF(99.8, 50));

    backend.NewMeterValueLog(0);
    backend.Update();
    // Once visible, the logged value and the Update together add two marks to the one from
    // becoming visible.
    EXPECT_EQ(marks.count(), 3);
    backend.setVisible(false);
    // Hiding signals the visibility change but asks for no repaint.
    EXPECT_EQ(marks.count(), 3);
    EXPECT_EQ(visible.count(), 2);
}

TEST_F(cHistogramBackendTest, SizeSettersSignalAlwaysAndLeaveThePathUnmarked)
{
    cHistogramBackend backend(kMinimum, kMaximum, nullptr);
    // Made visible first, so that a mark count of zero below comes from the setters and not from
    // being hidden.
    backend.setVisible(true);
    QSignalSpy marks(backend.GetPath(), &QPainterPathWrapperBase::painterPathChanged);
    QSignalSpy width(&backend, &cHistogramBackend::widthChanged);
    QSignalSpy height(&backend, &cHistogramBackend::heightChanged);
    backend.setWidth(80);
    backend.setWidth(80);
    backend.setHeight(40);
    backend.setHeight(40);
    // The second call passes the same size and still signals, unlike setVisible.
    EXPECT_EQ(width.count(), 2);
    EXPECT_EQ(height.count(), 2);
    EXPECT_EQ(width.at(0).at(0).toDouble(), 80.0);
    EXPECT_EQ(marks.count(), 0);
    EXPECT_EQ(backend.GetMin(), -6400);
    EXPECT_EQ(backend.GetMax(), 0);
}

TEST_F(cHistogramBackendTest, SwitchingTheSourceReplacesTheHistoryAndAHeightChangeRedrawsIt)
{
    cHistogramDriver first(nullptr, "Histogram Test First Meter", 500);
    cHistogramDriver second(nullptr, "Histogram Test Second Meter", 500);
    for (SWORD value : {SWORD(-6400), SWORD(-3200)})
    {
        first.NetworkValueRecieved(value);
    }
    second.NetworkValueRecieved(-1600);
    cHistogramBackend backend(kMinimum, kMaximum, nullptr);
    backend.setHeight(100);
    // Drawn at y = 0, this value must vanish when a source is set; the list expected below has no
    // 0 in it.
    backend.NewMeterValueLog(0);

    backend.SetSource(&first);
    EXPECT_EQ(backend.GetSource(), &first);
    // The driver's values are redrawn at this back end's height, oldest first: -6400 at 100 and
    // -3200 at 50.
    EXPECT_EQ(std::vector<double>(backend.GetHistory().begin(), backend.GetHistory().end()),
              (std::vector<double>{100, 50}));
    backend.SetSource(&second);
    EXPECT_EQ(std::vector<double>(backend.GetHistory().begin(), backend.GetHistory().end()),
              std::vector<double>{25});
    // A value that arrived at the old scale is redrawn with the driver's others at the new one.
    backend.NewMeterValueLog(-3200);
    // The reload takes the driver's single -1600, now at 200 * 1600 / 6400 = 50. The -3200 logged
    // above would be at 100 and is dropped.
    backend.setHeight(200);
    EXPECT_EQ(std::vector<double>(backend.GetHistory().begin(), backend.GetHistory().end()),
              std::vector<double>{50}) << "the driver's history, which the back end's own values are not part of";
}

TEST_F(cHistogramBackendTest, ADeletedSourceStopsTheHeightChangeReloading)
{
    cHistogramBackend backend(kMinimum, kMaximum, nullptr);
    backend.setHeight(100);
    {
        cHistogramDriver driver(nullptr, "Histogram Test Gone Meter", 500);
        driver.NetworkValueRecieved(-3200);
        // Setting the source loads its -3200 as y = 50, which stays in the history after the
        // driver is destroyed at the end of this block.
        backend.SetSource(&driver);
    }
    EXPECT_EQ(backend.GetSource(), nullptr);
    backend.NewMeterValueLog(-6400);
    // With no source to reload from, the stored positions stay as they are; rescaled, they would
    // have become 5 and 10.
    backend.setHeight(10);
    EXPECT_EQ(std::vector<double>(backend.GetHistory().begin(), backend.GetHistory().end()),
              (std::vector<double>{50, 100})) << "kept at the scale they were drawn at";
}

TEST_F(cHistogramBackendTest, ACacheSizeEmptiesTheHistoryAndSetsTheStep)
{
    cHistogramBackend backend(kMinimum, kMaximum, nullptr);
    backend.setHeight(100);
    backend.setWidth(100);
    backend.NewMeterValueLog(-3200);
    backend.SetCacheSize(4);
    EXPECT_TRUE(backend.GetHistory().empty());
    // Five values go into four places, so the first, drawn at 0, drops out and 25 to 100 remain.
    for (GAIN value : {GAIN(0), GAIN(-1600), GAIN(-3200), GAIN(-4800), GAIN(-6400)})
    {
        backend.NewMeterValueLog(value);
    }
    EXPECT_EQ(std::vector<double>(backend.GetHistory().begin(), backend.GetHistory().end()),
              (std::vector<double>{25, 50, 75, 100}));
    const std::vector<QPointF> walk = Walk(backend.GetPainterPath());
    ASSERT_EQ(walk.size(), 5u);
    EXPECT_EQ(walk[0], QPointF(100, 100));
    // The step is now 100 / 4 = 25 pixels, so the oldest of the four values is at 100 - 3 * 25 =
    // 25.
    EXPECT_EQ(walk[3], QPointF(25, 25));
    EXPECT_EQ(walk[4], QPointF(0, 0));

    // No capacity keeps nothing and draws one column.
    backend.SetCacheSize(0);
    backend.NewMeterValueLog(-3200);
    EXPECT_TRUE(backend.GetHistory().empty());
    EXPECT_EQ(Walk(backend.GetPainterPath()).size(), 1u);
}

TEST_F(cHistogramBackendTest, AZeroWidthGivesAFinitePathOfOneColumn)
{
    cHistogramBackend backend(kMinimum, kMaximum, nullptr);
    backend.setHeight(100);
    backend.NewMeterValueLog(-3200);
    backend.NewMeterValueLog(-1600);
    // No width means a step of zero, with which a walk towards the left edge would never advance;
    // the path must still end.
    backend.setWidth(0);
    const QPainterPath path = backend.GetPainterPath();
    const std::vector<QPointF> walk = Walk(path);
    ASSERT_EQ(walk.size(), 1u);
    EXPECT_EQ(walk[0], QPointF(0, 25)) << "the newest value";
    EXPECT_LE(path.elementCount(), 6);
    // A negative width walks no column at all.
    backend.setWidth(-5);
    EXPECT_LE(backend.GetPainterPath().elementCount(), 4);
}

TEST_F(cHistogramBackendTest, BadSizesAreRefusedAndAnEmptyRangeDrawsAtTheBottom)
{
    cHistogramBackend backend(kMinimum, kMaximum, nullptr);
    backend.setWidth(120);
    backend.setHeight(60);
    QSignalSpy width(&backend, &cHistogramBackend::widthChanged);
    // NaN and the infinities are refused: the old size stays, no signal goes out, and each call
    // logs one error.
    backend.setWidth(std::nan(""));
    backend.setWidth(HUGE_VAL);
    backend.setHeight(-HUGE_VAL);
    EXPECT_EQ(width.count(), 0);
    EXPECT_EQ(backend.GetWidth(), 120.0);
    EXPECT_EQ(backend.GetHeight(), 60.0);
    EXPECT_EQ(mErrors.ErrorCount(), 3u);

    // A maximum equal to the minimum and one below it both leave no range to divide by.
    for (short max : {short(-6400), short(-12800)})
    {
        mErrors.Clear();
        cHistogramBackend empty(kMinimum, max, nullptr);
        // The bad range is reported once, by the constructor, before any value is drawn.
        EXPECT_EQ(mErrors.ErrorCount(), 1u) << max;
        empty.setHeight(50);
        empty.NewMeterValueLog(-6400);
        empty.NewMeterValueLog(0);
        // Both values land on the bottom edge, y = 50, whatever their gain.
        EXPECT_EQ(std::vector<double>(empty.GetHistory().begin(), empty.GetHistory().end()),
                  (std::vector<double>{50, 50})) << max;
    }
}
