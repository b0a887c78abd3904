// The expander graph: its curve point by point against the transfer formula in double, the knee
// and the hard step, the clamped depth, the setters that always recompute; and its back ends'
// drivers named, ranged and linked to a gate object through the system builder and unlinked again.
#include "tests/QtGUIComponents/QmlGraphs/QmlGraphsTestSupport.h"

#include "JVNet/Core/MethodNumbers.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtIntegerSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "QtGUIComponents/qml/ExpanderGraphBackend.h"
#include "QtGUIComponents/qml/ExpanderGraphQmlBackend.h"
#include "QtGUIComponents/qml/QPainterPathWrapperBase.h"
#include "JVNet/Core/Syscall.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/RecordedMessages.h"

#include <gtest/gtest.h>

#include <QPainterPath>
#include <QSignalSpy>

#include <cmath>
#include <set>
#include <utility>
#include <vector>

namespace
{
using tCurve = cExpanderGraphQmlBackend;

// The output level in dB, straight from the formula.
double Expected(double x, double lower, double upper, double depth)
{
    // Stays 0 above the upper threshold, and also from the lower threshold up when the two are too
    // close for a knee, so the output there equals the input.
    double g = 0.0;
    if (x < lower)
    {
        // Strictly below the lower threshold the whole depth is taken off, however far apart the
        // thresholds are.
        g = 1.0;
    }
    else if (std::fabs(upper - lower) >= 2.1714723110198975 - 0.5 && x <= upper)
    {
        // The cubic falls smoothly from 1 at the lower threshold to 0 at the upper. With
        // thresholds -40 and -10 and x = -25, t is 0.5 and g = 1 - 0.75 + 0.25 = 0.5, so a depth
        // of 40 dB gives -25 - 20 = -45 dB.
        const double t = (x - lower) / (upper - lower);
        g = 1.0 - 3.0 * t * t + 2.0 * t * t * t;
    }
    return x - g * depth;
}

struct sCurveCase
{
    const char* mName;
    float mUpper;
    float mLower;
    float mDepth;
    // The highest point index, not the number of points: the path has one element more than this.
    int mPoints;
    double mHeight;
};

// The third row's thresholds are 1 dB apart, less than the 1.67 dB or so that a knee needs. The
// fourth puts the lower threshold at the bottom of the scale, so its knee starts at the first
// point.
const sCurveCase kCurveCases[] = {
    {"knee over 30 dB", -10.0f, -40.0f, 40.0f, 92, 200},
    {"no depth", 0.0f, -20.0f, 0.0f, 50, 100},
    {"thresholds too close: a hard step", -20.0f, -21.0f, 30.0f, 183, 300},
    {"full depth", 12.0f, -72.0f, 60.0f, 12, 50},
};

class cExpanderCurveTest : public ::testing::TestWithParam<sCurveCase>
{
protected:
    // Sets everything the curve depends on before the path is read, so both parameterised tests
    // look at the same finished curve.
    static void Lay(tCurve& graph, const sCurveCase& curve)
    {
        graph.setHeight(curve.mHeight);
        graph.setNumberOfPoints(curve.mPoints);
        graph.setUpperThreshold(curve.mUpper);
        graph.setLowerThreshold(curve.mLower);
        graph.setDepth(curve.mDepth);
    }
};
} // namespace

TEST_P(cExpanderCurveTest, PointsFollowTheTransferFormula)
{
    const sCurveCase& curve = GetParam();
    tCurve graph;
    Lay(graph, curve);
    const QPainterPath path = graph.yPixelCoords()->painterPath();
    ASSERT_EQ(path.elementCount(), curve.mPoints + 1);
    for (int i = 0; i <= curve.mPoints; ++i)
    {
        SCOPED_TRACE(i);
        // The inputs start at -72 dB and divide 92 dB into mPoints + 1 steps, so the last point
        // stops one step short of +20 dB. With 92 points a step is 92 / 93 = 0.989 dB and the last
        // input is about 19.01 dB.
        const double x = float(92.0 / (curve.mPoints + 1) * i - 72.0);
        const double y = Expected(x, curve.mLower, curve.mUpper, curve.mDepth);
        // The horizontal coordinate is the point's index, not its level.
        EXPECT_EQ(path.elementAt(i).x, i);
        // Single-precision amplitudes: a few thousandths of a pixel.
        EXPECT_NEAR(path.elementAt(i).y, (1.0 + (-72.0 - y) / 92.0) * (curve.mHeight - 1), 0.01);
    }
}

// The graph's handles: every point of the curve lies where pointAt puts its levels, and a finger
// there reads those levels back.
TEST_P(cExpanderCurveTest, HandlesSitAndDragOnTheCurvesOwnScale)
{
    const sCurveCase& curve = GetParam();
    tCurve graph;
    Lay(graph, curve);
    const QPainterPath path = graph.yPixelCoords()->painterPath();
    for (int i = 0; i <= curve.mPoints; ++i)
    {
        SCOPED_TRACE(i);
        const double in = float(92.0 / (curve.mPoints + 1) * i - 72.0);
        // Uses the graph's own level function rather than Expected, so path and handle start from
        // the same value and the vertical tolerance can be 1e-9 instead of 0.01.
        const double out = tCurve::OutputLevel(float(in), curve.mLower, curve.mUpper, curve.mDepth);
        const QPointF at = graph.pointAt(in, out);
        EXPECT_NEAR(at.x(), path.elementAt(i).x, 1e-4);
        EXPECT_NEAR(at.y(), path.elementAt(i).y, 1e-9);
        // The way back: turning the position into levels again must return what went into pointAt,
        // or a dragged handle would drift from its finger.
        EXPECT_NEAR(graph.levelInAt(at.x()), in, 1e-9);
        EXPECT_NEAR(graph.levelOutAt(at.y()), out, 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(Curves, cExpanderCurveTest, ::testing::ValuesIn(kCurveCases));

// A source expander's curve by its own law: full depth at and below the knee's foot 16 dB under
// its threshold (never under -72 dB), half the depth halfway up the knee, none from the threshold
// on. One column a dB and one row a dB: column c is c - 72 dB in, row r is 20 - r dB out.
TEST(cExpanderGraphQmlBackendTest, ASourceExpandersCurveFollowsItsOwnLaw)
{
    const struct
    {
        const char* mName;
        float mUpper;
        float mDepth;
        // For the -60 dB case 16 dB lower would be -76 dB, so the foot is held at -72 dB. That
        // knee is only 12 dB wide and its half-depth point is at -66 dB rather than -68 dB.
        float mFoot;
        // Levels in, and the levels out the law gives them.
        std::vector<std::pair<int, double>> mPoints;
    } cases[] = {
        {"threshold -20 dB, depth 30 dB", -20.0f, 30.0f, -36.0f,
         {{-60, -90.0}, {-36, -66.0}, {-28, -43.0}, {-20, -20.0}, {0, 0.0}}},
        {"threshold +12 dB, depth 60 dB", 12.0f, 60.0f, -4.0f, {{-10, -70.0}, {-4, -64.0}, {4, -26.0}, {12, 12.0}}},
        {"threshold -60 dB: the foot stays at -72 dB", -60.0f, 24.0f, -72.0f,
         {{-72, -96.0}, {-66, -66.0 - 24.0 * 0.5}, {-60, -60.0}, {-40, -40.0}}},
        {"no depth", -30.0f, 0.0f, -46.0f, {{-50, -50.0}, {-38, -38.0}, {-30, -30.0}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mName);
        tCurve graph;
        // 93 rows have 92 gaps for the 92 dB of the scale, and 91 points give steps of 92 / (91 +
        // 1) = 1 dB. The checks below can then use whole columns and rows.
        graph.setHeight(93);
        graph.setNumberOfPoints(91);
        graph.setUpperThreshold(c.mUpper);
        // What a source expander's page gives it: no lower threshold of its own.
        graph.setLowerThreshold(c.mUpper);
        graph.setDepth(c.mDepth);
        // Taken before the switch, while both thresholds are equal and the curve is a hard step;
        // it is what the later comparisons are made against.
        const QPainterPath step = graph.yPixelCoords()->painterPath();
        // Created after the setters, so that it counts the signal of the switch alone.
        QSignalSpy redrawn(&graph, &tCurve::curveChanged);
        graph.setSourceExpander(true);
        EXPECT_EQ(redrawn.count(), 1);
        EXPECT_FLOAT_EQ(graph.curveLowerThreshold(), c.mFoot);
        const QPainterPath path = graph.yPixelCoords()->painterPath();
        ASSERT_EQ(path.elementCount(), 92);
        for (const auto& point : c.mPoints)
        {
            SCOPED_TRACE(point.first);
            // For the point -28 dB in and -43 dB out this is column 44, and the expected row is 20
            // + 43 = 63.
            const int column = point.first + 72;
            EXPECT_EQ(path.elementAt(column).x, column);
            EXPECT_NEAR(path.elementAt(column).y, 20.0 - point.second, 0.01);
        }
        // With depth the knee is no longer the gate's step, and back off it is again.
        EXPECT_EQ(path != step, c.mDepth > 0.0f);
        graph.setSourceExpander(false);
        // The path must match exactly, so switching the law on and off may not alter the
        // thresholds or the depth that were set.
        EXPECT_EQ(graph.yPixelCoords()->painterPath(), step);
        EXPECT_FLOAT_EQ(graph.curveLowerThreshold(), c.mUpper);
    }
}

TEST(cExpanderGraphQmlBackendTest, AGraphWithoutRowsOrColumnsReadsItsEdges)
{
    tCurve graph;
    // A height of 1 leaves height - 1 = 0 rows to divide by, and -1 points leave points + 1 = 0
    // columns. The readers must then return a fixed end of the scale, whatever position they are
    // given.
    graph.setHeight(1);
    graph.setNumberOfPoints(-1);
    EXPECT_DOUBLE_EQ(graph.levelInAt(10.0), tCurve::MIN_DB);
    EXPECT_DOUBLE_EQ(graph.levelOutAt(0.0), tCurve::MAX_DB);
}

TEST(cExpanderGraphQmlBackendTest, KneeEndsAreFullAndNoDepth)
{
    // The lower threshold itself already belongs to the knee, where t = 0 still gives the full
    // weight.
    EXPECT_DOUBLE_EQ(tCurve::DepthWeight(-40.0f, -40.0f, -10.0f), 1.0);
    EXPECT_NEAR(tCurve::DepthWeight(-10.0f, -40.0f, -10.0f), 0.0, 1e-6);
    EXPECT_NEAR(tCurve::DepthWeight(-25.0f, -40.0f, -10.0f), 0.5, 1e-5);
    // 1.67 dB apart is a knee, 1.6 dB is a hard step.
    EXPECT_GT(tCurve::DepthWeight(-39.0f, -40.0f, -38.3f), 0.0);
    // The input lies between the thresholds, yet with no knee the weight is exactly 0, hence no
    // tolerance.
    EXPECT_EQ(tCurve::DepthWeight(-39.5f, -40.0f, -38.4f), 0.0);
    EXPECT_EQ(tCurve::DepthWeight(-41.0f, -40.0f, -38.4f), 1.0);
}

TEST(cExpanderGraphQmlBackendTest, DepthIsClampedAndFirstPointLiesBelowTheBottom)
{
    tCurve graph;
    graph.setHeight(93);
    graph.setLowerThreshold(-30.0f);
    graph.setUpperThreshold(-10.0f);
    graph.setDepth(75.0f);
    EXPECT_FLOAT_EQ(graph.depth(), 60.0f);
    graph.setDepth(-3.0f);
    EXPECT_FLOAT_EQ(graph.depth(), 0.0f);
    graph.setDepth(23.0f);
    const QPainterPath path = graph.yPixelCoords()->painterPath();
    // The first input, -72 dB, is below the lower threshold, so its output is -72 - 23 = -95 dB.
    // That is row 1.25 * 92 = 115, beyond the last row, 92: the path is not cut off at the graph's
    // edge.
    EXPECT_NEAR(path.elementAt(0).y, (1.0 + 23.0 / 92.0) * 92.0, 1e-3);
    EXPECT_EQ(path.elementAt(0).x, 0.0);
}

TEST(cExpanderGraphQmlBackendTest, ThresholdSettersAlwaysSignalAndNegativePointsDrawNothing)
{
    tCurve graph;
    QSignalSpy upper(&graph, &tCurve::upperThresholdChanged);
    QSignalSpy path(graph.yPixelCoords(), &QPainterPathWrapperBase::painterPathChanged);
    QSignalSpy points(&graph, &tCurve::numberOfPointsChanged);
    graph.setUpperThreshold(0.0f);
    // Repeating the same value is deliberate: the setter must signal and recompute without
    // comparing it to the old one.
    graph.setUpperThreshold(0.0f);
    EXPECT_EQ(upper.count(), 2);
    EXPECT_EQ(path.count(), 2);
    graph.setNumberOfPoints(20);
    // The setter is expected to give no signal of its own, although the path read next has the 20
    // + 1 elements asked for.
    EXPECT_EQ(points.count(), 0);
    EXPECT_EQ(graph.yPixelCoords()->painterPath().elementCount(), 21);
    // A height change recomputes.
    graph.setHeight(50);
    // Only one more than after the two threshold calls, though both the point count and the height
    // have been set since.
    EXPECT_EQ(path.count(), 3);
    // -1 points would divide by zero: an empty curve.
    graph.setNumberOfPoints(-1);
    EXPECT_TRUE(graph.yPixelCoords()->painterPath().isEmpty());
    graph.setNumberOfPoints(-5);
    EXPECT_TRUE(graph.yPixelCoords()->painterPath().isEmpty());
}

namespace
{
class cExpanderGraphBackendTest : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        // The base fixture is set up before the gate and the back end are made; TearDown goes the
        // other way, back end first, then gate, then base.
        cRegistryWithBuilderFixture::SetUp();
        cSyscallMessagesPollLocker pollLock;
        mGate = MakeRecorder("Le Channel Gate", 0x40);
        mBackend = new cExpanderGraphBackend("Le Gate Expand Graph Widget", nullptr);
    }
    void TearDown() override
    {
        // In the test that calls DestroyDrivers itself this is the second call, so it must bear
        // being repeated.
        mBackend->DestroyDrivers();
        delete mBackend;
        {
            // The inner block releases the lock before the base fixture is torn down.
            cSyscallMessagesPollLocker pollLock;
            mGate.reset();
        }
        cRegistryWithBuilderFixture::TearDown();
        // Comes after the base TearDown so that the shared error log is the one left installed.
        cEventLoggerInterface::SetInstance(&QmlGraphsTestErrors());
    }
    // The source parameters of the link requests (method) the gate has been sent.
    std::multiset<UWORD> LinkedParameters(UWORD method) const
    {
        // A multiset keeps duplicates, so a parameter requested twice makes the comparison fail
        // instead of going unnoticed.
        std::multiset<UWORD> parameters;
        for (const sReceivedMessage& message : mGate->mReceived)
        {
            if (message.mMethod == method && message.mData.size() >= 8)
            {
                // Bytes 6 and 7 hold the parameter with the high byte first: 0x10 and 0x24 give
                // 0x1024. The size check above guards these reads, and the UBYTE casts prevent
                // sign extension where the stored bytes are signed.
                parameters.insert(UWORD((UBYTE(message.mData[6]) << 8) | UBYTE(message.mData[7])));
            }
        }
        return parameters;
    }
    // Runs up to 500 rounds of ticking and delivering, and stops once at least count requests have
    // arrived. More than count also passes, so callers compare the exact set afterwards.
    bool WaitForLinks(UWORD method, size_t count)
    {
        for (int round = 0; round < 500; ++round)
        {
            Tick();
            DeliverAll();
            if (LinkedParameters(method).size() >= count)
            {
                return true;
            }
        }
        return false;
    }

    std::unique_ptr<cRecordingObject> mGate;
    // Owned by the fixture through a raw pointer and deleted in TearDown.
    cExpanderGraphBackend* mBackend = nullptr;
};

const std::multiset<UWORD> kGateParameters = {0x1020, 0x1024, 0x1025, 0x1026, 0x1027, 0x102D};
} // namespace

TEST_F(cExpanderGraphBackendTest, DriversAreNamedAndRangedAfterTheirGate)
{
    struct sCase
    {
        cQtSignalSlotContinuousControllerDriver* mDriver;
        const char* mName;
        int mMinimum;
        int mMaximum;
    };
    // The upper threshold starts 14892 - 14336 = 556 above the bottom of the Thresh range
    // (0x3800), and the lower one ends 35840 - 35284 = 556 below its top (0x8C00).
    const sCase cases[] = {
        {mBackend->GetThresholdDriver(), "Le Gate Expand Graph Widget Thresh", 0x3800, 0x8C00},
        {mBackend->GetDepthDriver(), "Le Gate Expand Graph Widget Depth", 0x8000, 0xBC00},
        {mBackend->GetUpperThresholdDriver(), "Le Gate Expand Graph Widget Upper Threshold", 14892, 35840},
        {mBackend->GetLowerThresholdDriver(), "Le Gate Expand Graph Widget Lower Threshold", 14336, 35284},
    };
    for (const sCase& driver : cases)
    {
        SCOPED_TRACE(driver.mName);
        EXPECT_EQ(driver.mDriver->netObjectName().toStdString(), driver.mName);
        EXPECT_EQ(driver.mDriver->GetMinimumValue(), driver.mMinimum);
        EXPECT_EQ(driver.mDriver->GetMaximumValue(), driver.mMaximum);
        // As QObject children the drivers are deleted together with the back end.
        EXPECT_EQ(driver.mDriver->parent(), mBackend);
    }
    EXPECT_EQ(mBackend->GetBypassDriver()->netObjectName(), QStringLiteral("Le Gate Expand Graph Widget Bypass"));
    EXPECT_EQ(mBackend->GetTypeDriver()->netObjectName(), QStringLiteral("Le Gate Expand Graph Widget Type"));
    // What QML reads of it.
    EXPECT_EQ(mBackend->property("upperThresholdDriver").value<QObject*>(), mBackend->GetUpperThresholdDriver());
    EXPECT_EQ(mBackend->property("typeDriver").value<QObject*>(), mBackend->GetTypeDriver());
    EXPECT_EQ(mBackend->property("bypassDriver").value<QObject*>(), mBackend->GetBypassDriver());
}

TEST_F(cExpanderGraphBackendTest, LinksEachParameterOfTheGateAndRemovesThemAgain)
{
    mBackend->Link("Le Channel Gate", false, 0x1020, 0x1024, 0x1025, 0x1026, 0x1027, 0x102D);
    ASSERT_TRUE(WaitForLinks(M_OBJECT_ADD_TO_INFORM_LIST, kGateParameters.size()));
    EXPECT_EQ(LinkedParameters(M_OBJECT_ADD_TO_INFORM_LIST), kGateParameters);
    // The same call with true asks for removal. Those requests carry another method number, so the
    // add requests still held by the recorder are not counted with them.
    mBackend->Link("Le Channel Gate", true, 0x1020, 0x1024, 0x1025, 0x1026, 0x1027, 0x102D);
    ASSERT_TRUE(WaitForLinks(M_OBJECT_REMOVE_FROM_INFORM_LIST, kGateParameters.size()));
    EXPECT_EQ(LinkedParameters(M_OBJECT_REMOVE_FROM_INFORM_LIST), kGateParameters);
}

TEST_F(cExpanderGraphBackendTest, DestroyDriversLeavesNoNetObjects)
{
    mBackend->DestroyDrivers();
    // The driver objects outlive DestroyDrivers and can still be reached through the getters; only
    // their object names are gone.
    EXPECT_EQ(mBackend->GetThresholdDriver()->GetObjectName(), nullptr);
    EXPECT_EQ(mBackend->GetUpperThresholdDriver()->GetObjectName(), nullptr);
    EXPECT_EQ(mBackend->GetLowerThresholdDriver()->GetObjectName(), nullptr);
    EXPECT_EQ(mBackend->GetBypassDriver()->GetObjectName(), nullptr);
    EXPECT_EQ(mBackend->GetTypeDriver()->GetObjectName(), nullptr);
}
