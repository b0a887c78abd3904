// The compressor curve: every point against the static transfer law in dB, the drag points the
// graph places its handles at, the models that keep the last curve, the unhandled model's trace,
// what recomputes and what does not, and the ratio, point-count and level values it refuses or
// holds.
#include "tests/QtGUIComponents/qml/PathBackEndsTestSupport.h"

#include "QtGUIComponents/qml/CompQmlBackEnd.h"
#include "QtGUIComponents/qml/QPainterPathWrapperBase.h"

#include <gtest/gtest.h>

#include <QPainterPath>
#include <QSignalSpy>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
using tCurve = cCompQmlBackEnd;

// The output in dB below the graph's top edge (+20 dB) of point i of n: below the threshold the
// input, above it the threshold plus the excess divided by the ratio.
double HardKneeOutput(int i, int n, double threshold, double ratio)
{
    // Input is measured from the top edge, so it runs from -92 at i = 0 towards 0. The divisor n +
    // 1 keeps the last point short of the edge: with n = 100, point 99 lies at -92 * 2 / 101 =
    // -1.82.
    const double input = -92.0 * (1.0 - double(i) / double(n + 1));
    // The threshold moves to the same scale: -20 dB becomes -40. Point 58 of 100 has input -39.17,
    // an excess of 0.83, which 4 to 1 reduces to 0.21, giving -39.79.
    const double t = threshold - 20.0;
    return input < t ? input : t + (input - t) / ratio;
}

QPointF Point(const QPainterPath& path, int element)
{
    return {path.elementAt(element).x, path.elementAt(element).y};
}

// The curve's points as a path holds them: the start point at the bottom-left corner, then point i
// at column i, less any point equal to the one before.
std::vector<QPointF> Expected(const std::vector<QPointF>& points)
{
    // Point 0 has input -92, which lands on the bottom row at column 0, exactly the start point.
    // It is therefore dropped, and a curve of n points holds n elements rather than n + 1.
    std::vector<QPointF> kept;
    for (const QPointF& point : points)
    {
        // The emptiness test must come first, as back() on an empty vector is undefined.
        if (kept.empty() || !(kept.back() == point))
        {
            kept.push_back(point);
        }
    }
    return kept;
}

// One curve for the parameterised test: the settings given to the back end and, in mR, the ratio
// the expected points are worked out with.
struct sCurveCase
{
    const char* mName;
    float mThreshold;
    // The index passed to setRatio, not the ratio itself; mR must be the table's value for it, as
    // 24 goes with 4.0.
    int mRatio;
    double mR;
    double mHeight;
    // At least 12, because the test reads points[mPoints - 12] and a smaller count would wrap
    // around when converted to size_t.
    int mPoints;
};

// The names carry rounded labels where mR has the exact ratio: 2.3 is 2.25 and 1.03 is 1.025. The
// last row puts the threshold on the graph's bottom edge, so no point falls under it, and uses the
// smallest count that has a ratio handle.
const sCurveCase kCurves[] = {
    {"4 to 1 at -20 dB", -20.0f, 24, 4.0, 100, 100},
    {"2.3 to 1 at -40 dB, one point per column of a 200 pixel graph", -40.0f, 17, 2.25, 150, 202},
    {"Infinity at 0 dB", 0.0f, 40, 60.0, 80, 60},
    {"1.03 to 1 at +10 dB", 10.0f, 1, 1.025, 200, 30},
    {"1 to 1 at -30 dB", -30.0f, 0, 1.0, 100, 50},
    {"40 to 1 at -72 dB: all above the threshold", -72.0f, 39, 40.0, 92, 12},
};

class cCompCurveTest : public ::testing::TestWithParam<sCurveCase>
{
};

class cCompQmlBackEndTest : public ::testing::Test
{
protected:
    // The error record is reached through a function and outlives a single test, so it is emptied
    // before each one; otherwise the exact counts below would include earlier traces.
    void SetUp() override { PathBackEndsErrors().Clear(); }
    // A manual compressor graph 100 pixels high with 100 points.
    static void Shape(tCurve& curve, float threshold, int ratio, bool soft)
    {
        // Leaves the model and the make-up gain at their initial values. Setters recompute as they
        // go, so spies created before this call also see the intermediate curves.
        curve.setHeight(100);
        curve.setNumberOfPoints(100);
        curve.setThreshold(threshold);
        curve.setRatio(ratio);
        curve.setSoftKnee(soft);
    }
};
} // namespace

TEST_P(cCompCurveTest, PointsFollowTheStaticTransferLaw)
{
    // Compares the whole path with the law computed independently above, then the ratio handle
    // with the point it should sit on.
    const sCurveCase& c = GetParam();
    tCurve curve;
    curve.setHeight(c.mHeight);
    curve.setNumberOfPoints(c.mPoints);
    curve.setThreshold(c.mThreshold);
    curve.setRatio(c.mRatio);
    const QPainterPath path = curve.yPixelCoords()->painterPath();
    // The start point takes index 0, so point i is at points[i + 1] from here on.
    std::vector<QPointF> points{{0, c.mHeight}};
    for (int i = 0; i < c.mPoints; ++i)
    {
        // Dividing by -92 turns dB below the top edge into a share of the height, with rows
        // counted downwards: -92 gives the full height, 0 gives the top.
        points.emplace_back(i, c.mHeight * HardKneeOutput(i, c.mPoints, c.mThreshold, c.mR) / -92.0);
    }
    const std::vector<QPointF> expected = Expected(points);
    ASSERT_EQ(path.elementCount(), int(expected.size()));
    for (size_t k = 0; k < expected.size(); ++k)
    {
        SCOPED_TRACE(k);
        EXPECT_EQ(path.elementAt(int(k)).x, expected[k].x());
        EXPECT_NEAR(path.elementAt(int(k)).y, expected[k].y(), 1e-9);
    }
    // Point n - 13 (with 12 points the start point): element n - 12 of the points above.
    EXPECT_EQ(curve.ratioDragPoint().x(), points[size_t(c.mPoints - 12)].x());
    EXPECT_NEAR(curve.ratioDragPoint().y(), points[size_t(c.mPoints - 12)].y(), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Curves, cCompCurveTest, ::testing::ValuesIn(kCurves));

TEST_F(cCompQmlBackEndTest, FourToOneAtMinusTwentyPutsTheHandlesWhereTheGraphExpects)
{
    struct sCase
    {
        bool mSoft;
        QPointF mThresholdPoint;
    };
    // With 100 points the input first reaches -20 dB at column 58. The hard handle is half a
    // column to its left, 57.5, but takes that column's row: 39.79 / 92 * 100 = 43.25. The soft
    // knee is met 16 columns earlier.
    for (const sCase& c : {sCase{false, {57.5, 43.25}}, sCase{true, {41.5, 58.48}}})
    {
        tCurve curve;
        QSignalSpy threshold(&curve, &tCurve::thresholdDragPointChanged);
        QSignalSpy ratio(&curve, &tCurve::ratioDragPointChanged);
        Shape(curve, -20.0f, 24, c.mSoft);
        EXPECT_DOUBLE_EQ(curve.thresholdDragPoint().x(), c.mThresholdPoint.x()) << c.mSoft;
        EXPECT_NEAR(curve.thresholdDragPoint().y(), c.mThresholdPoint.y(), 0.005) << c.mSoft;
        EXPECT_EQ(curve.ratioDragPoint().x(), 87.0);
        if (!c.mSoft)
        {
            // Column 87 has input -12.75, which is 27.25 above the threshold; a quarter of that
            // gives -33.19, or row 36.07.
            EXPECT_NEAR(curve.ratioDragPoint().y(), 36.07, 0.005);
        }
        // Every recomputation: once where the threshold is reached and once at its end.
        EXPECT_GT(threshold.count(), 0);
        // Two signals per recomputation make the total even however many setters recomputed.
        EXPECT_EQ(threshold.count() % 2, 0);
        EXPECT_EQ(ratio.last().at(0).toPointF(), curve.ratioDragPoint());
    }
}

TEST_F(cCompQmlBackEndTest, OneToOneIsTheDiagonalWhateverTheThresholdAndKnee)
{
    for (float threshold : {-60.0f, -20.0f, 0.0f, 15.0f})
    {
        for (bool soft : {false, true})
        {
            // Index 0 is 1 to 1, so there is no excess to reduce and neither the threshold nor the
            // knee may leave a mark on the line.
            tCurve curve;
            Shape(curve, threshold, 0, soft);
            const QPainterPath path = curve.yPixelCoords()->painterPath();
            // The first point is the start point.
            ASSERT_EQ(path.elementCount(), 100);
            for (int i = 1; i < 100; ++i)
            {
                EXPECT_NEAR(path.elementAt(i).y, 100.0 * (1.0 - i / 101.0), 1e-9)
                    << threshold << (soft ? " soft" : " hard") << " at " << i;
            }
        }
    }
}

TEST_F(cCompQmlBackEndTest, InfinityIsNearlyFlatAboveTheThreshold)
{
    tCurve curve;
    Shape(curve, -40.0f, 40, false);
    EXPECT_EQ(curve.ratio(), 40);
    const QPainterPath path = curve.yPixelCoords()->painterPath();
    const double atThreshold = curve.thresholdDragPoint().y();
    // 60 dB more input at the right end gives a single dB more output.
    const double atEnd = path.elementAt(path.elementCount() - 1).y;
    // One dB is 100 / 92 of a pixel here. Rows grow downwards, so a louder output has the smaller
    // y, and the end must lie slightly above the threshold's row.
    EXPECT_NEAR(atEnd, atThreshold, 100.0 / 92.0);
    EXPECT_LT(atEnd, atThreshold);
}

TEST_F(cCompQmlBackEndTest, TheOtherModelsKeepTheLastCurveAndHandles)
{
    // Stepping through the numeric values covers each model from OPTO to BUS; one added between
    // them is tested without a change here.
    for (ULONG type = nCompressor::OPTO; type <= nCompressor::BUS; ++type)
    {
        tCurve curve;
        Shape(curve, -20.0f, 24, false);
        const QPainterPath before = curve.yPixelCoords()->painterPath();
        const QPointF handles[] = {curve.thresholdDragPoint(), curve.ratioDragPoint()};
        QSignalSpy path(curve.yPixelCoords(), &QPainterPathWrapperBase::painterPathChanged);
        QSignalSpy typeChanged(&curve, &tCurve::typeChanged);
        // The setters still run under these models, but none may redraw: even the new height
        // leaves the curve at its old 100 pixel scale.
        curve.setType(nCompressor::eCompressType(type));
        curve.setThreshold(-50.0f);
        curve.setRatio(30);
        curve.setHeight(300);
        EXPECT_EQ(typeChanged.count(), 1);
        EXPECT_EQ(curve.type(), nCompressor::eCompressType(type));
        EXPECT_EQ(path.count(), 0) << type;
        EXPECT_EQ(curve.yPixelCoords()->painterPath(), before) << type;
        EXPECT_EQ(curve.thresholdDragPoint(), handles[0]) << type;
        EXPECT_EQ(curve.ratioDragPoint(), handles[1]) << type;
        // Keeping the curve is the handled behaviour for these models, so unlike an unknown type
        // it leaves no trace.
        EXPECT_EQ(PathBackEndsErrors().ErrorCount(), 0u);
    }
}

TEST_F(cCompQmlBackEndTest, AnUnknownModelIsTracedAndLeavesTheCurve)
{
    tCurve curve;
    Shape(curve, -20.0f, 24, false);
    const QPainterPath before = curve.yPixelCoords()->painterPath();
    curve.setType(nCompressor::eCompressType(12));
    // The trace comes with each attempted recomputation, not just with the type change, so the
    // threshold set next adds a second one.
    EXPECT_EQ(PathBackEndsErrors().CountErrors("Unhandled Comp Type: 12"), 1);
    curve.setThreshold(-30.0f);
    EXPECT_EQ(PathBackEndsErrors().CountErrors("Unhandled Comp Type: 12"), 2);
    EXPECT_EQ(curve.yPixelCoords()->painterPath(), before);
    // Back to a manual model, the curve follows again.
    curve.setType(nCompressor::MANUAL_PEAK);
    // The -30 dB set under the unknown model was stored though not drawn. Its first column is 47,
    // as 101 * (1 - 50 / 92) = 46.1, hence the handle at 46.5.
    EXPECT_NE(curve.yPixelCoords()->painterPath(), before);
    EXPECT_EQ(curve.thresholdDragPoint().x(), 46.5);
}

TEST_F(cCompQmlBackEndTest, AThresholdAboveTheGraphKeepsTheHardHandleAndMovesTheSoftOneRight)
{
    tCurve curve;
    Shape(curve, -20.0f, 24, false);
    const QPointF handle = curve.thresholdDragPoint();
    // The last input stays below +20 dB, so no column reaches these thresholds and the hard handle
    // has no new place to go.
    for (float threshold : {20.0f, 25.0f})
    {
        curve.setThreshold(threshold);
        EXPECT_EQ(curve.thresholdDragPoint(), handle) << threshold;
    }
    curve.setThreshold(20.0f);
    // A soft knee begins below its threshold, so it is still met inside the graph, near the right
    // edge.
    curve.setSoftKnee(true);
    EXPECT_GT(curve.thresholdDragPoint().x(), 80.0);
    EXPECT_LT(curve.thresholdDragPoint().x(), 100.0);
}

TEST_F(cCompQmlBackEndTest, TheModelsWithoutASoftKneeDrawAHardOne)
{
    struct sCase
    {
        nCompressor::eCompressType mType;
        bool mSoft;
    };
    const sCase cases[] = {
        {nCompressor::MANUAL_PEAK, true}, {nCompressor::MANUAL_RMS, true}, {nCompressor::OPTO, true},
        {nCompressor::SIXTEEN_T, true},   {nCompressor::SIXTEEN_VU, false}, {nCompressor::DUCKER, false},
        {nCompressor::AMP76, false},      {nCompressor::MIGHTY, true},     {nCompressor::LEVEL_AMP, true},
        {nCompressor::BUS, true},
    };
    for (const sCase& c : cases)
    {
        // The model can only take a soft knee away; a request for a hard one holds for every model
        // listed.
        EXPECT_EQ(tCurve::GetSoftKnee(c.mType, true), c.mSoft) << c.mType;
        EXPECT_FALSE(tCurve::GetSoftKnee(c.mType, false)) << c.mType;
    }
    tCurve curve;
    Shape(curve, -20.0f, 24, true);
    curve.setType(nCompressor::SIXTEEN_VU);
    // The soft setting is still on when the line is drawn by this direct call. Column 57.5 is the
    // hard knee's; a soft one would give 41.5.
    curve.UpdateAsCompressorGraphLine();
    EXPECT_EQ(curve.thresholdDragPoint().x(), 57.5);
}

TEST_F(cCompQmlBackEndTest, TheRatioHandleNeedsTwelvePoints)
{
    tCurve curve;
    Shape(curve, -20.0f, 24, false);
    // The handle is point n - 13. Twelve points make that -1, the start point; eleven leave
    // nothing to sit on, and the handle goes to the origin instead of keeping its last place.
    curve.setNumberOfPoints(12);
    EXPECT_EQ(curve.ratioDragPoint(), QPointF(0, 100)) << "the start point";
    curve.setNumberOfPoints(11);
    EXPECT_EQ(curve.ratioDragPoint(), QPointF(0, 0));
    EXPECT_EQ(curve.yPixelCoords()->painterPath().elementCount(), 11) << "the first point is the start point";
}

TEST_F(cCompQmlBackEndTest, AHeightChangeRecomputesForTheNewHeight)
{
    tCurve curve;
    Shape(curve, -20.0f, 24, false);
    QSignalSpy path(curve.yPixelCoords(), &QPainterPathWrapperBase::painterPathChanged);
    curve.setHeight(200);
    EXPECT_EQ(path.count(), 1);
    // Columns depend on the point count alone, so x stays while y doubles from 43.25.
    EXPECT_EQ(curve.thresholdDragPoint().x(), 57.5);
    EXPECT_NEAR(curve.thresholdDragPoint().y(), 86.50, 0.005);
    EXPECT_EQ(Point(curve.yPixelCoords()->painterPath(), 0), QPointF(0, 200));
}

TEST_F(cCompQmlBackEndTest, TheSameRatioRecomputesOnceTheSameThresholdTwice)
{
    tCurve curve;
    QSignalSpy path(curve.yPixelCoords(), &QPainterPathWrapperBase::painterPathChanged);
    QSignalSpy ratio(&curve, &tCurve::ratioChanged);
    QSignalSpy threshold(&curve, &tCurve::thresholdChanged);
    curve.setRatio(24);
    // An equal ratio is ignored, whereas an equal threshold signals and redraws again: one path
    // from the ratio and two from the threshold make the three below.
    curve.setRatio(24);
    EXPECT_EQ(path.count(), 1);
    EXPECT_EQ(ratio.count(), 1);
    curve.setThreshold(-10.0f);
    curve.setThreshold(-10.0f);
    EXPECT_EQ(path.count(), 3);
    EXPECT_EQ(threshold.count(), 2);
    QSignalSpy points(&curve, &tCurve::numberOfPointsChanged);
    curve.setNumberOfPoints(20);
    EXPECT_EQ(points.count(), 0) << "20 is the first value";
    EXPECT_EQ(path.count(), 3);
}

TEST_F(cCompQmlBackEndTest, MakeUpGainIsPublishedAsAFractionOfTheHeight)
{
    tCurve curve;
    QSignalSpy gain(&curve, &tCurve::makeUpGainChanged);
    QSignalSpy fraction(&curve, &tCurve::yPixelMakeupGainChanged);
    QSignalSpy path(curve.yPixelCoords(), &QPainterPathWrapperBase::painterPathChanged);
    curve.setMakeUpGain(9.2f);
    EXPECT_FLOAT_EQ(curve.makeUpGain(), 9.2f);
    // 9.2 dB of the graph's 92 is a tenth, negative because a gain moves the curve up, towards
    // smaller y.
    EXPECT_NEAR(curve.yPixelMakeupGain(), -0.1, 1e-7);
    EXPECT_EQ(gain.count(), 1);
    EXPECT_EQ(fraction.count(), 1);
    EXPECT_EQ(path.count(), 1);
    // Publishes the fraction and redraws again though the gain itself has not changed, so only the
    // gain's own signal stays at one.
    curve.setYPixelMakeupGain();
    EXPECT_EQ(gain.count(), 1);
    EXPECT_EQ(fraction.count(), 2);
    EXPECT_EQ(path.count(), 2);
}

TEST_F(cCompQmlBackEndTest, ARatioOutsideTheTableIsRefusedWithATrace)
{
    // -1 and 41 are the nearest values outside the table's 0 to 40.
    for (int index : {-1, 41, 1000})
    {
        PathBackEndsErrors().Clear();
        tCurve curve;
        curve.setRatio(24);
        QSignalSpy ratio(&curve, &tCurve::ratioChanged);
        QSignalSpy path(curve.yPixelCoords(), &QPainterPathWrapperBase::painterPathChanged);
        curve.setRatio(index);
        EXPECT_EQ(curve.ratio(), 24) << index;
        EXPECT_EQ(ratio.count(), 0) << index;
        EXPECT_EQ(path.count(), 0) << index;
        EXPECT_EQ(PathBackEndsErrors().ErrorCount(), 1u) << index;
        EXPECT_TRUE(PathBackEndsErrors().HasErrorContaining(std::to_string(index))) << index;
    }
    // The table: its ends, a rounded label's ratio, and a neutral 1:1 outside it.
    EXPECT_EQ(tCurve::GetRatio(0), 1.0);
    EXPECT_EQ(tCurve::GetRatio(17), 2.25);
    EXPECT_EQ(tCurve::GetRatio(40), 60.0);
    // The coefficient is 1 / ratio - 1, here 1 / 4 - 1: what is added to the input for each dB
    // above the threshold.
    EXPECT_EQ(tCurve::GetRatioCoeff(24), -0.75);
    EXPECT_EQ(tCurve::GetRatio(41), 1.0);
    EXPECT_EQ(tCurve::GetThreshold(-12.5), -12.5);
}

TEST_F(cCompQmlBackEndTest, ThePointCountIsHeldToSixteenBitsSoTheCurveEnds)
{
    struct sCase
    {
        int mAsked;
        int mHeld;
    };
    for (const sCase& c : {sCase{70000, 65535}, sCase{-3, 0}, sCase{65535, 65535}})
    {
        PathBackEndsErrors().Clear();
        tCurve curve;
        curve.setHeight(100);
        curve.setThreshold(-20.0f);
        curve.setNumberOfPoints(c.mAsked);
        EXPECT_EQ(curve.numberOfPoints(), c.mHeld) << c.mAsked;
        // The first point is the start point.
        EXPECT_EQ(curve.yPixelCoords()->painterPath().elementCount(), std::max(c.mHeld, 1)) << c.mAsked;
        EXPECT_EQ(PathBackEndsErrors().ErrorCount(), c.mAsked == c.mHeld ? 0u : 1u) << c.mAsked;
    }
}

TEST_F(cCompQmlBackEndTest, LevelsThatAreNoNumberAreRefusedWithATrace)
{
    tCurve curve;
    Shape(curve, -20.0f, 24, false);
    const QPainterPath before = curve.yPixelCoords()->painterPath();
    curve.setThreshold(std::nanf(""));
    curve.setThreshold(HUGE_VALF);
    curve.setMakeUpGain(-HUGE_VALF);
    // Each refused value leaves its old setting in place and one trace, so three calls give three.
    EXPECT_EQ(curve.threshold(), -20.0f);
    EXPECT_EQ(curve.makeUpGain(), 0.0f);
    EXPECT_EQ(curve.yPixelCoords()->painterPath(), before);
    EXPECT_EQ(PathBackEndsErrors().ErrorCount(), 3u);
}

// The ratio handle dragged: every index's own handle point asks for that index again, whatever the
// threshold and knee; a point above the 1:1 line asks for 1:1, one on the threshold's level far to
// the right for the flattest ratio, and points where no ratio changes the curve keep the index.
TEST_F(cCompQmlBackEndTest, ADragOfTheRatioHandleAsksForTheRatioWhoseCurvePassesThere)
{
    for (float threshold : {-40.0f, -20.0f, 0.0f})
    {
        for (bool soft : {false, true})
        {
            for (int index = 0; index <= tCurve::kMaximumRatioIndex; ++index)
            {
                tCurve curve;
                Shape(curve, threshold, index, soft);
                const QPointF handle = curve.ratioDragPoint();
                // Set from elsewhere, so that a refusal would show as the index kept.
                curve.setRatio(index == 16 ? 24 : 16);
                EXPECT_EQ(curve.ratioIndexAt(handle.x(), handle.y()), index)
                    << threshold << (soft ? " soft " : " hard ") << index;
            }
        }
    }

    struct sCase
    {
        const char* mName;
        double mX;
        double mY;
        int mExpected;
    };
    tCurve curve;
    Shape(curve, -20.0f, 24, false);
    // Hard knee at -20 dB: the curve leaves the diagonal at column 57.5; the top edge is +20 dB.
    const double thresholdRow = 100.0 * 40.0 / 92.0;
    // The expected 24 is the ratio set above, kept where the curve still follows the diagonal and
    // every ratio gives the same point. Positions off the sides are first moved to column 0 or 99,
    // which is why -50 keeps the index while 500 gives 40.
    const sCase cases[] = {
        {"above the diagonal", 90.0, 0.0, 0},
        {"flat at the threshold's level", 99.0, thresholdRow, 40},
        {"below the threshold's level", 99.0, 100.0, 40},
        {"left of the knee", 20.0, 100.0, 24},
        {"left of the graph, held to its first column", -50.0, 0.0, 24},
        {"right of the graph, held to its last column", 500.0, thresholdRow, 40},
    };
    for (const sCase& c : cases)
    {
        EXPECT_EQ(curve.ratioIndexAt(c.mX, c.mY), c.mExpected) << c.mName;
    }
    // Nothing to measure against: the index stays.
    tCurve empty;
    empty.setHeight(100);
    empty.setNumberOfPoints(0);
    empty.setRatio(7);
    EXPECT_EQ(empty.ratioIndexAt(5.0, 5.0), 7);
    // A position that is no number also keeps the index, and unlike a refused level it leaves no
    // trace.
    EXPECT_EQ(curve.ratioIndexAt(std::nan(""), 5.0), 24);
    EXPECT_EQ(PathBackEndsErrors().ErrorCount(), 0u);
}
