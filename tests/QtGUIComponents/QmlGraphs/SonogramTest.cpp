// The sonogram: frames reduced to columns (peaks below 25 frames a pixel, means of group peaks
// above), the queue bounded while paused, clear, the ring's texel encoding and its rows; then the
// item in a real window through Mesa's OpenGL, whose pixels are the colour map of the levels fed.
#include "tests/QtGUIComponents/QmlGraphs/QmlGraphsTestSupport.h"

#include "JVNet/Core/Convert.h"
#include "QtGUIComponents/ProjectUIUtility.h"
#include "QtGUIComponents/qml/SonogramItem.h"
#include "QtGUIComponents/qml/SonogramNode.h"
#include "QtGUIComponents/qml/SonogramShaderMaterial.h"

#include <gtest/gtest.h>

#include <QQuickView>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

namespace
{
constexpr float kOffset = cSonogramItem::kLevelOffset;

// A control value of a level in dB.
int ControlOf(double dB)
{
    return int(0x8000 + dB * 256);
}

struct sReductionCase
{
    const char* mName;
    int mFramesPerPixel;
    int mFrames;
    int mColumns;
    // Frame f has every band at (f % mPeriod) * 256 - 10240.
    int mPeriod;
    // The first column's level in every band.
    float mFirstColumn;
};

GAIN LevelOfFrame(int frame, int period)
{
    return GAIN((frame % period) * 256 - 10240);
}

// Below 25 frames a pixel a column is the peak of its frames; from 25 on, the mean of the peaks of
// the groups of 25 (the groups and the pixels keep their own counts).
const sReductionCase kReductionCases[] = {
    // Frames 0 and 1: peaks of -10240 and -9984.
    {"two frames a pixel: the larger", 2, 5, 2, 7, -9984 + kOffset},
    {"one frame a pixel", 1, 3, 3, 7, -10240 + kOffset},
    // 25 frames of a 25-period ramp: one group peak at frame 24.
    {"25 frames a pixel: one group", 25, 25, 1, 25, (24 * 256 - 10240) + kOffset},
    // 60 groups of 25; each group's peak is its frame 24 of period 25.
    {"1500 frames a pixel: 60 group peaks", 1500, 1500, 1, 25, (24 * 256 - 10240) + kOffset},
    {"1500 frames a pixel: not yet", 1500, 1499, 0, 25, 0},
    // 50 frames a pixel, 2 groups, period 50: peaks at frame 24 and 49, halved and summed.
    {"50 frames a pixel: mean of two peaks", 50, 50, 1, 50, ((24 * 256 - 10240) + (49 * 256 - 10240)) / 2.0f + kOffset},
};

class cSonogramReductionTest : public ::testing::TestWithParam<sReductionCase>
{
};
} // namespace

TEST_P(cSonogramReductionTest, ColumnsFollowTheRule)
{
    const sReductionCase& reduction = GetParam();
    cSonogramItem item;
    item.setHistoryLengthSeconds(3600);
    item.setFramesPerPixel(reduction.mFramesPerPixel);
    for (int frame = 0; frame < reduction.mFrames; ++frame)
    {
        item.NewSonogramData(false, SonogramFrame(LevelOfFrame(frame, reduction.mPeriod)));
    }
    const std::deque<cSonogramItem::tColumn> columns = item.GetQueuedColumns();
    ASSERT_EQ(int(columns.size()), reduction.mColumns);
    if (!columns.empty())
    {
        // The oldest column is at the back.
        for (float level : columns.back())
        {
            EXPECT_NEAR(level, reduction.mFirstColumn, 0.01f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Reductions, cSonogramReductionTest, ::testing::ValuesIn(kReductionCases));

TEST(cSonogramItemTest, WidthFollowsHistoryAndFramesPerPixel)
{
    struct sCase
    {
        int mFramesPerPixel;
        int mSeconds;
        double mWidth;
    };
    // The metering page's four sonograms.
    const sCase cases[] = {{1500, 3600, 120}, {750, 900, 60}, {250, 300, 60}, {2, 25, 625}};
    for (const sCase& widthCase : cases)
    {
        cSonogramItem item;
        item.setFramesPerPixel(widthCase.mFramesPerPixel);
        item.setHistoryLengthSeconds(widthCase.mSeconds);
        EXPECT_DOUBLE_EQ(item.width(), widthCase.mWidth);
    }
    cSonogramItem item;
    EXPECT_EQ(item.framesPerPixel(), 3000);
    EXPECT_EQ(item.historyLengthSeconds(), 10);
    EXPECT_EQ(item.height(), 400);
}

TEST(cSonogramItemTest, SettersSignalOnlyChangesAndRefuseBadValues)
{
    cSonogramItem item;
    QSignalSpy frames(&item, &cSonogramItem::framesPerPixelChanged);
    QSignalSpy minimum(&item, &cSonogramItem::minDBChanged);
    item.setFramesPerPixel(3000);
    item.setMinDB(ControlOf(-60));
    item.setMinDB(ControlOf(-60));
    EXPECT_EQ(frames.count(), 0);
    EXPECT_EQ(minimum.count(), 1);
    // Only the low 16 bits are kept.
    item.setMaxDB(0x19200);
    EXPECT_EQ(item.maxDB(), 0x9200);
    // No frames a pixel would divide the width by zero: refused, nothing changes.
    const double width = item.width();
    cEventLoggerInterface::SetInstance(&QmlGraphsTestErrors());
    item.setFramesPerPixel(0);
    item.setFramesPerPixel(-4);
    EXPECT_EQ(item.framesPerPixel(), 3000);
    EXPECT_DOUBLE_EQ(item.width(), width);
    EXPECT_EQ(frames.count(), 0);
    EXPECT_TRUE(QmlGraphsTestErrors().HasErrorContaining("Sonogram frames per pixel must be at least 1, not 0"));
}

TEST(cSonogramItemTest, PausedQueueHoldsAtMostOneColumnBeyondTheWidth)
{
    cSonogramItem item;
    item.setFramesPerPixel(1);
    item.setHistoryLengthSeconds(1); // 50 pixels
    for (int frame = 0; frame < 500; ++frame)
    {
        item.NewSonogramData(true, SonogramFrame(GAIN(frame)));
        ASSERT_LE(item.GetQueuedColumns().size(), 51u);
    }
    EXPECT_TRUE(item.IsPaused());
    // The newest are kept.
    EXPECT_FLOAT_EQ(item.GetQueuedColumns().front()[0], 499 + kOffset);
}

TEST(cSonogramItemTest, ClearEmptiesQueueAndRestartsTheCounts)
{
    cSonogramItem item;
    item.setFramesPerPixel(2);
    item.setHistoryLengthSeconds(10);
    item.NewSonogramData(false, SonogramFrame(100));
    item.NewSonogramData(false, SonogramFrame(100));
    item.NewSonogramData(false, SonogramFrame(900));
    ASSERT_EQ(item.GetQueuedColumns().size(), 1u);
    item.clear();
    EXPECT_TRUE(item.GetQueuedColumns().empty());
    // The half-built column went too: two more frames make a column of those two alone.
    item.NewSonogramData(false, SonogramFrame(-300));
    item.NewSonogramData(false, SonogramFrame(-500));
    ASSERT_EQ(item.GetQueuedColumns().size(), 1u);
    EXPECT_FLOAT_EQ(item.GetQueuedColumns().front()[0], -300 + kOffset);
    // A new frames-per-pixel clears as well.
    item.setFramesPerPixel(3);
    EXPECT_TRUE(item.GetQueuedColumns().empty());
}

TEST(cSonogramNodeTest, TexelsHoldTheLevelAsOffsetBinaryInBlueAndAlpha)
{
    struct sCase
    {
        float mLevel;
        ULONG mTexel;
    };
    const sCase cases[] = {
        {0.0f, 0x00800000},          // 0x8000: blue 0x80, alpha 0
        {-28159.0f, 0x01120000},     // no signal + 18 dB: 0x1201
        {4608.0f, 0x00920000},       // 0x9200
        {-1.0f, 0xFF7F0000},         // 0x7FFF
        {255.9f, 0xFF800000},        // truncated to 255: 0x80FF
    };
    for (const sCase& texel : cases)
    {
        SCOPED_TRACE(texel.mLevel);
        EXPECT_EQ(EncodeFloatRGBA(texel.mLevel), texel.mTexel);
        const ULONG word = EncodeFloatRGBA(texel.mLevel);
        // As the shader decodes it.
        const int decoded = int((word >> 16) & 0xFF) * 256 + int(word >> 24) - 32768;
        EXPECT_EQ(decoded, int(texel.mLevel));
    }
    // The empty ring's byte decodes below even no signal as shown (-32767 + 18 dB).
    EXPECT_EQ(0x01 * 256 + 0x01 - 32768, -32511);
    EXPECT_LT(-32511, -32767 + 4608);
}

TEST(cSonogramNodeTest, RingWritesRowsRoundAndClearsOnWidthChange)
{
    cSonogramNode node;
    node.setSize(3, 10);
    ASSERT_EQ(node.GetRing().size(), 3u * 244u);
    cSonogramItem::tColumn column;
    for (int row = 0; row < 4; ++row)
    {
        column.fill(float(row * 256));
        node.NewData(column.data());
    }
    // Rows 0, 1, 2, then 0 again: the write row (the oldest) is 1.
    EXPECT_EQ(node.GetWriteRow(), 1);
    EXPECT_EQ(node.GetRing()[2], 0x80 + 3);
    EXPECT_EQ(node.GetRing()[244 + 2], 0x80 + 1);
    node.setFramesPerPixel(7);
    EXPECT_TRUE(std::all_of(node.GetRing().begin(), node.GetRing().end(), [](UBYTE b) { return b == 0x01; }));
    node.NewData(column.data());
    node.setSize(5, 10);
    EXPECT_EQ(node.GetRing().size(), 5u * 244u);
    EXPECT_EQ(node.GetWriteRow(), 0);
    EXPECT_TRUE(std::all_of(node.GetRing().begin(), node.GetRing().end(), [](UBYTE b) { return b == 0x01; }));
    // A ring of no rows would have nowhere to write.
    node.setSize(0, 0);
    EXPECT_EQ(node.GetRing().size(), 244u);
    node.NewData(column.data());
}

TEST(cSonogramNodeTest, StatesCompareByTexturesThenLevels)
{
    SonogramShaderState a;
    SonogramShaderState b;
    EXPECT_EQ(a.compare(b), 0);
    b.mMinLevel = -100.0f;
    EXPECT_EQ(a.compare(b), -1);
    EXPECT_EQ(b.compare(a), 1);
    b = a;
    b.mMaxLevel = std::nanf("");
    EXPECT_NE(a.compare(b), 0);
}

namespace
{
// The item in a window of its own, drawn through OpenGL on the GUI thread.
class cSonogramRenderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mView.setColor(Qt::white);
        mView.resize(kWidth, kHeight);
        mItem = new cSonogramItem(mView.contentItem());
        mItem->setFramesPerPixel(1);
        mItem->setHistoryLengthSeconds(2); // 100 pixels
        mItem->setHeight(kHeight);
        mItem->setMinDB(ControlOf(-60));
        mItem->setMaxDB(ControlOf(18));
        mView.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&mView));
    }
    void Feed(int frames, GAIN level, int first = 61, GAIN upper = 0)
    {
        for (int frame = 0; frame < frames; ++frame)
        {
            mItem->NewSonogramData(false, SonogramFrame(level, first, upper));
        }
    }
    QImage Grab() { return mView.grabWindow().convertToFormat(QImage::Format_RGB32); }
    static void ExpectColour(const QImage& image, QPoint point, QColor expected)
    {
        const QRgb seen = image.pixel(point);
        EXPECT_NEAR(qRed(seen), expected.red(), 4) << point.x() << "," << point.y();
        EXPECT_NEAR(qGreen(seen), expected.green(), 4) << point.x() << "," << point.y();
        EXPECT_NEAR(qBlue(seen), expected.blue(), 4) << point.x() << "," << point.y();
    }

    static constexpr int kWidth = 100;
    static constexpr int kHeight = 122;
    QQuickView mView;
    cSonogramItem* mItem = nullptr;
};

// -39 dB on the RTA is -21 dB shown: half-way between -60 and +18.
constexpr GAIN kMiddle = -39 * 256;
} // namespace

TEST_F(cSonogramRenderTest, EmptyPictureIsTheColourOfZero)
{
    const QImage image = Grab();
    ExpectColour(image, QPoint(50, 60), cProjectUIUtility::GetSonogramColour(0.0));
    ExpectColour(image, QPoint(1, 1), QColor(0, 0, 0));
}

TEST_F(cSonogramRenderTest, PixelsAreTheColourMapOfTheLevelsFed)
{
    Feed(kWidth, kMiddle);
    const QImage image = Grab();
    const QColor middle = cProjectUIUtility::GetSonogramColour(0.5);
    for (const QPoint point : {QPoint(2, 2), QPoint(50, 60), QPoint(97, 119)})
    {
        ExpectColour(image, point, middle);
    }
    // No signal (-32767) shows as 0 of the map.
    Feed(kWidth, -32767);
    ExpectColour(Grab(), QPoint(50, 60), cProjectUIUtility::GetSonogramColour(0.0));
}

TEST_F(cSonogramRenderTest, HighBandsAtTheTopNewestColumnsAtTheRight)
{
    // Bands 31 to 60 at the top of the range and above (red), the lower ones at the middle.
    Feed(kWidth, kMiddle, 31, 18 * 256);
    QImage image = Grab();
    ExpectColour(image, QPoint(50, 10), cProjectUIUtility::GetSonogramColour(1.0));
    ExpectColour(image, QPoint(50, 110), cProjectUIUtility::GetSonogramColour(0.5));
    // Ten new columns of no signal, below the minimum: black at the right edge only.
    Feed(10, -32767);
    image = Grab();
    ExpectColour(image, QPoint(kWidth - 3, 110), QColor(0, 0, 0));
    ExpectColour(image, QPoint(kWidth - 30, 110), cProjectUIUtility::GetSonogramColour(0.5));
}

TEST_F(cSonogramRenderTest, PauseHoldsThePictureAndDrawsTheQueueAfter)
{
    Feed(kWidth, kMiddle);
    Grab();
    for (int frame = 0; frame < 20; ++frame)
    {
        mItem->NewSonogramData(true, SonogramFrame(-32767));
    }
    ExpectColour(Grab(), QPoint(kWidth - 3, 60), cProjectUIUtility::GetSonogramColour(0.5));
    mItem->NewSonogramData(false, SonogramFrame(-32767));
    ExpectColour(Grab(), QPoint(kWidth - 3, 60), QColor(0, 0, 0));
    ExpectColour(Grab(), QPoint(kWidth - 25, 60), cProjectUIUtility::GetSonogramColour(0.5));
}

TEST_F(cSonogramRenderTest, ClearAndAnEmptyRangeDrawNothingOfTheHistory)
{
    Feed(kWidth, kMiddle);
    Grab();
    mItem->clear();
    ExpectColour(Grab(), QPoint(50, 60), QColor(0, 0, 0));
    Feed(kWidth, kMiddle);
    // Equal minimum and maximum: nothing drawn (the window's white shows), no division by zero.
    mItem->setMaxDB(ControlOf(-60));
    ExpectColour(Grab(), QPoint(50, 60), QColor(255, 255, 255));
    mItem->setMaxDB(ControlOf(18));
    ExpectColour(Grab(), QPoint(50, 60), cProjectUIUtility::GetSonogramColour(0.5));
}

TEST_F(cSonogramRenderTest, ItemWithoutAreaHasNoNode)
{
    Grab();
    mItem->setHeight(0.5);
    ExpectColour(Grab(), QPoint(50, 0), QColor(255, 255, 255));
    mItem->setHeight(kHeight);
    ExpectColour(Grab(), QPoint(50, 60), QColor(0, 0, 0));
}
