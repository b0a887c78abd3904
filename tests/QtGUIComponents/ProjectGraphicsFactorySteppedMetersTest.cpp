// The compressor models' stepped meter pictures read back offscreen: each look's unlit and lit
// pictures at the size asked, opaque and aligned, differing in every step and nowhere else than
// the lamps (or the arc); a gain-reduction strip lit amber throughout; the marks drawn alike in
// both and off-meter marks ignored; unknown looks, no steps and sizes with no room traced.
#include "QtGUIComponents/ProjectGraphicsFactory.h"

#include "tests/QtGUIComponents/PainterTestSupport.h"
#include "tests/Support/RecordingEventLogger.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QString>

namespace
{
using tFace = cProjectGraphicsFactory::SteppedMeterFace;

cRecordingEventLogger& Traces()
{
    static cRecordingEventLogger traces;
    return traces;
}

QString Style(const char* look, const char* state, int steps, const char* extra = "")
{
    return QStringLiteral("STEPPED_METER %1 %2 Steps:%3%4")
        .arg(QLatin1String(look), QLatin1String(state))
        .arg(steps)
        .arg(QLatin1String(extra));
}

// Whether the two pictures differ anywhere in step's span (rows from the bottom, or columns from
// the left).
bool StepDiffers(const QImage& off, const QImage& on, int step, int steps, bool horizontal)
{
    const int length = horizontal ? off.width() : off.height();
    const int first = int(double(step) * length / steps);
    const int last = int(double(step + 1) * length / steps);
    for (int along = first; along < last; ++along)
    {
        const int across = horizontal ? off.height() : off.width();
        for (int other = 0; other < across; ++other)
        {
            const int x = horizontal ? along : other;
            const int y = horizontal ? other : off.height() - 1 - along;
            if (off.pixel(x, y) != on.pixel(x, y))
            {
                return true;
            }
        }
    }
    return false;
}

double SharedFraction(const QImage& a, const QImage& b)
{
    int same = 0;
    for (int y = 0; y < a.height(); ++y)
    {
        for (int x = 0; x < a.width(); ++x)
        {
            same += a.pixel(x, y) == b.pixel(x, y) ? 1 : 0;
        }
    }
    return double(same) / (double(a.width()) * a.height());
}
} // namespace

cEventLoggerInterface& PainterTestLogger()
{
    return Traces();
}

TEST(SteppedMeterFaceTest, EachLooksTwoPicturesAlignAndDifferInEveryStepOnly)
{
    const struct
    {
        const char* mLook;
        QSize mSize;
        int mSteps;
        bool mHorizontal;
        // The least share of pixels the two pictures have alike: all but the lamps or the arc.
        double mShared;
    } looks[] = {
        {"STRIP_16T", QSize(40, 200), 19, false, 0.3},
        {"STRIP_16T", QSize(18, 120), 12, false, 0.1},
        {"STRIP_DYNA", QSize(40, 200), 11, false, 0.3},
        {"VU_16", QSize(240, 130), 68, true, 0.7},
        {"VU_OPTO", QSize(220, 120), 116, true, 0.7},
        {"VU_76", QSize(240, 130), 75, true, 0.7},
        {"VU_LEVEL", QSize(240, 130), 116, true, 0.7},
    };
    for (const auto& l : looks)
    {
        SCOPED_TRACE(l.mLook);
        const QImage off = tFace::GetPixmap(l.mSize, Style(l.mLook, "OFF", l.mSteps, " Marks:0=-40;5=0"));
        const QImage on = tFace::GetPixmap(l.mSize, Style(l.mLook, "ON", l.mSteps, " Marks:0=-40;5=0"));
        ASSERT_EQ(off.size(), l.mSize);
        ASSERT_EQ(on.size(), l.mSize);
        EXPECT_FALSE(off.hasAlphaChannel());
        for (int step = 0; step < l.mSteps; ++step)
        {
            EXPECT_TRUE(StepDiffers(off, on, step, l.mSteps, l.mHorizontal)) << "step " << step;
        }
        EXPECT_GT(SharedFraction(off, on), l.mShared);
    }
}

TEST(SteppedMeterFaceTest, AGainReductionStripIsOneColourAndALevelStripColoursItsTop)
{
    const QSize size(20, 120);
    const QImage level = tFace::GetPixmap(size, Style("STRIP_16T", "ON", 12));
    const QImage reduction = tFace::GetPixmap(size, Style("STRIP_16T", "ON", 12, " GR"));
    // The middle of the bottom and of the top lamp.
    const QPoint bottom(size.width() / 2, size.height() - 5);
    const QPoint top(size.width() / 2, 5);
    EXPECT_NE(level.pixel(bottom), level.pixel(top));
    EXPECT_EQ(reduction.pixel(bottom), reduction.pixel(top));
    EXPECT_NE(reduction.pixel(bottom), level.pixel(bottom));
}

TEST(SteppedMeterFaceTest, MarksAreDrawnAlikeInBothPicturesAndOffMeterMarksAreIgnored)
{
    const QSize size(40, 190);
    const QImage plain = tFace::GetPixmap(size, Style("STRIP_16T", "OFF", 19));
    const QImage marked = tFace::GetPixmap(size, Style("STRIP_16T", "OFF", 19, " Marks:0=-40;18=+16"));
    const QImage markedOn = tFace::GetPixmap(size, Style("STRIP_16T", "ON", 19, " Marks:0=-40;18=+16"));
    EXPECT_NE(plain, marked);
    // The label column is the same in both pictures.
    for (int y = 0; y < size.height(); ++y)
    {
        for (int x = 0; x < 14; ++x)
        {
            ASSERT_EQ(marked.pixel(x, y), markedOn.pixel(x, y)) << x << "," << y;
        }
    }
    // Marks beyond the steps, or not numbers, name no step: the picture is as if none were given.
    const QImage offMeter = tFace::GetPixmap(size, Style("STRIP_16T", "OFF", 19, " Marks:19=x;-1=y;a=z"));
    const QImage emptyColumn = tFace::GetPixmap(size, Style("STRIP_16T", "OFF", 19, " Marks:"));
    EXPECT_EQ(offMeter, emptyColumn);
}

TEST(SteppedMeterFaceTest, UnknownLooksNoStepsAndNoRoomGiveATraceAndNoPicture)
{
    const struct
    {
        QSize mSize;
        QString mStyle;
    } bad[] = {
        {QSize(40, 200), QStringLiteral("STEPPED_METER STRIP_99 ON Steps:10")},
        {QSize(40, 200), Style("STRIP_16T", "ON", 0)},
        {QSize(40, 200), QStringLiteral("STEPPED_METER VU_16 ON")},
        {QSize(3, 200), Style("VU_16", "ON", 10)},
        {QSize(40, 0), Style("STRIP_DYNA", "OFF", 10)},
    };
    for (const auto& b : bad)
    {
        SCOPED_TRACE(b.mStyle.toStdString());
        Traces().Clear();
        EXPECT_TRUE(tFace::GetPixmap(b.mSize, b.mStyle).isNull());
        EXPECT_EQ(Traces().Count("No stepped meter picture for \"" + b.mStyle.toStdString() + "\""), 1u);
    }
}
