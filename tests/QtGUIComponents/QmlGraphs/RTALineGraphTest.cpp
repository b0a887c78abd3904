// The RTA line graph: the four paths over the 61 band centres on the logarithmic frequency axis
// and the linear gain axis, the fill closed along the bottom edge, the fuzzy gain setters, and
// an empty gain range or no RTA manager drawing nothing new.
#include "tests/QtGUIComponents/QmlGraphs/QmlGraphsTestSupport.h"

#include "AES-Standards/GainConvert.h"
#include "QtGUIComponents/qml/QPainterPathWrapper.h"
#include "QtGUIComponents/qml/RTALineGraphDriver.h"

#include <gtest/gtest.h>

#include <QPainterPath>
#include <QSignalSpy>

namespace
{
// Band b's RMS at -b dB, its peak at -b/2 dB and its maximum at 0 dB.
sRTACombinedMeterData Ramp()
{
    sRTACombinedMeterData data;
    for (int band = 0; band < nRTA::kNumberOfBands; ++band)
    {
        data.mProcessedData.mBands[band].mRMS = GAIN(-band * 256);
        data.mProcessedData.mBands[band].mPeak = GAIN(-band * 128);
        data.mProcessedData.mBands[band].mMax = 0;
    }
    return data;
}

class cRTALineGraphTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mGraph.setWidth(610);
        // 312 high over -60 to +18 dB: 4 pixels a dB.
        mGraph.setHeight(312);
    }
    static QPainterPath PathOf(QPainterPathWrapperBase* wrapper) { return wrapper->painterPath(); }
    double XOfBand(int band) const
    {
        const double span = FreqToUWORD(20000.0) - FreqToUWORD(20.0);
        return 610.0 * (FreqToUWORD(nRTA::RTA_BAND_FREQUENCIES[band]) - FreqToUWORD(20.0)) / span;
    }

    cRTALineGraphDriver mGraph;
};
} // namespace

TEST_F(cRTALineGraphTest, PathsRunThroughTheBandCentres)
{
    EXPECT_DOUBLE_EQ(mGraph.GetPixelsPerDB(), 4.0);
    QSignalSpy changed(mGraph.averagePath(), &QPainterPathWrapperBase::painterPathChanged);
    mGraph.BuildPaths(Ramp());
    EXPECT_EQ(changed.count(), 1);
    const QPainterPath average = PathOf(mGraph.averagePath());
    const QPainterPath peak = PathOf(mGraph.peakPath());
    const QPainterPath maximum = PathOf(mGraph.maximumPath());
    ASSERT_EQ(average.elementCount(), 61);
    ASSERT_EQ(peak.elementCount(), 61);
    ASSERT_EQ(maximum.elementCount(), 61);
    EXPECT_TRUE(average.elementAt(0).isMoveTo());
    for (int band = 0; band < nRTA::kNumberOfBands; ++band)
    {
        SCOPED_TRACE(band);
        const double x = band == 0 ? 0.0 : XOfBand(band);
        EXPECT_NEAR(average.elementAt(band).x, x, 1e-9);
        // 0 dB on the RTA's scale is drawn at the top, half a pixel down; a dB is 4 pixels.
        EXPECT_NEAR(average.elementAt(band).y, 0.5 + 4.0 * band, 1e-9);
        EXPECT_NEAR(peak.elementAt(band).y, 0.5 + 2.0 * band, 1e-9);
        EXPECT_NEAR(maximum.elementAt(band).y, 0.5, 1e-9);
    }
    // The first band sits at the left edge and the last at the right.
    EXPECT_NEAR(average.elementAt(60).x, 610.0, 1e-9);
}

TEST_F(cRTALineGraphTest, FillStartsAndEndsOnTheBottomEdge)
{
    mGraph.BuildPaths(Ramp());
    const QPainterPath fill = PathOf(mGraph.averageFillPath());
    ASSERT_EQ(fill.elementCount(), 63);
    EXPECT_EQ(QPointF(fill.elementAt(0)), QPointF(0, 312));
    EXPECT_EQ(QPointF(fill.elementAt(1)), QPointF(0, 0.5));
    EXPECT_NEAR(fill.elementAt(62).x, 610.0, 1e-9);
    EXPECT_EQ(fill.elementAt(62).y, 312.0);
}

TEST_F(cRTALineGraphTest, NoSignalFallsFarBelowTheBottom)
{
    sRTACombinedMeterData data = Ramp();
    data.mProcessedData.mBands[30].mRMS = -32767;
    mGraph.BuildPaths(data);
    // -128 dB: 128 dB of 4 pixels below the top.
    EXPECT_NEAR(PathOf(mGraph.averagePath()).elementAt(30).y, 32767.0 / 256.0 * 4.0 + 0.5, 1e-9);
}

TEST_F(cRTALineGraphTest, GainSettersIgnoreFuzzilyEqualValues)
{
    QSignalSpy minimum(&mGraph, &cRTALineGraphDriver::minGainChanged);
    QSignalSpy maximum(&mGraph, &cRTALineGraphDriver::maxGainChanged);
    mGraph.setMinGain(-60.0 * (1.0 + 1e-14));
    mGraph.setMaxGain(18.0);
    EXPECT_EQ(minimum.count(), 0);
    EXPECT_EQ(maximum.count(), 0);
    mGraph.setMinGain(-48.0);
    EXPECT_EQ(minimum.count(), 1);
    // 312 pixels over 66 dB.
    EXPECT_DOUBLE_EQ(mGraph.GetPixelsPerDB(), 312.0 / 66.0);
    mGraph.setMaxGain(6.0);
    EXPECT_EQ(maximum.count(), 1);
    // With the top at +6 dB the RTA's 0 dB is drawn 12 dB (shown +18) above the top edge.
    EXPECT_NEAR(mGraph.GetGraphPosFromGain(0.0), (6.0 - 18.0) * 312.0 / 54.0 + 0.5, 1e-9);
}

TEST_F(cRTALineGraphTest, EmptyRangeOrAreaDrawsNothing)
{
    mGraph.BuildPaths(Ramp());
    mGraph.setMinGain(18.0);
    mGraph.BuildPaths(Ramp());
    for (QPainterPathWrapperBase* wrapper :
         {mGraph.averagePath(), mGraph.averageFillPath(), mGraph.peakPath(), mGraph.maximumPath()})
    {
        EXPECT_TRUE(wrapper->painterPath().isEmpty());
    }
    mGraph.setMinGain(-60.0);
    mGraph.setHeight(0);
    mGraph.BuildPaths(Ramp());
    EXPECT_TRUE(PathOf(mGraph.averagePath()).isEmpty());
}

TEST_F(cRTALineGraphTest, WithoutAnRTAManagerThePathsStay)
{
    mGraph.BuildPaths(Ramp());
    QSignalSpy changed(mGraph.averagePath(), &QPainterPathWrapperBase::painterPathChanged);
    mGraph.NewMeterData();
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(PathOf(mGraph.averagePath()).elementCount(), 61);
}
