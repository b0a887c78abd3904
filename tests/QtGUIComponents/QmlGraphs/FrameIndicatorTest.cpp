// The frame indicator: the window statistics of 100 frames by their times of day, the text it
// publishes, an unset minimum after a period of 0, and with its flags off a shown window that it
// never measures.
#include "QtGUIComponents/qml/FrameIndicator.h"

#include <gtest/gtest.h>

#include <QQuickView>
#include <QSignalSpy>
#include <QTest>

TEST(cFrameIndicatorTest, PublishesAverageMinimumAndMaximumEveryHundredFrames)
{
    cFrameIndicator indicator;
    QSignalSpy text(&indicator, &cFrameIndicator::textChanged);
    EXPECT_EQ(indicator.frameTime(), QStringLiteral("Fm 0 0 0\nS/R 0 0 0"));
    EXPECT_EQ(indicator.frameInfo(), QString());
    // Periods of 16 and 17 ms alternating; each frame takes 5 ms to synchronise and render, the
    // last one 9 ms.
    int now = 1000;
    indicator.BeforeSynchronizingAt(now);
    for (int frame = 1; frame <= 100; ++frame)
    {
        now += frame % 2 == 0 ? 16 : 17;
        indicator.BeforeSynchronizingAt(now);
        indicator.AfterSynchronizingAt(now + 2);
        indicator.AfterRenderingAt(now + (frame == 100 ? 9 : 5));
        EXPECT_EQ(text.count(), frame == 100 ? 1 : 0);
    }
    // (1650 + 50) / 100 = 17; 100 costs of 5 and one of 9: (504 + 50) / 100 = 5.
    EXPECT_EQ(indicator.frameTime(), QStringLiteral("Fm 17 16 17\nS/R 5 5 9"));
    EXPECT_EQ(indicator.GetFrames(), 101);
}

TEST(cFrameIndicatorTest, ZeroCountsAsUnsetSoTheNextPeriodSetsTheMinimum)
{
    cFrameIndicator::sWindowStats stats;
    stats.Add(0);
    EXPECT_EQ(stats.mMinimum, 0);
    stats.Add(20);
    EXPECT_EQ(stats.mMinimum, 20);
    stats.Add(12);
    EXPECT_EQ(stats.mMinimum, 12);
    EXPECT_EQ(stats.mMaximum, 20);
    for (int i = 3; i < cFrameIndicator::kFramesPerWindow - 1; ++i)
    {
        EXPECT_FALSE(stats.Add(15));
    }
    EXPECT_TRUE(stats.Add(15));
    EXPECT_EQ(stats.mLastMinimum, 12);
    EXPECT_EQ(stats.mCount, 0);
    EXPECT_EQ(stats.mMinimum, 0);
}

TEST(cFrameIndicatorTest, FirstFrameAndMidnightAddNoPeriod)
{
    cFrameIndicator indicator;
    QSignalSpy text(&indicator, &cFrameIndicator::textChanged);
    indicator.BeforeSynchronizingAt(86399990);
    indicator.BeforeSynchronizingAt(5);
    for (int frame = 0; frame < 99; ++frame)
    {
        indicator.BeforeSynchronizingAt(5 + 10 * (frame + 1));
    }
    EXPECT_EQ(text.count(), 0);
    indicator.BeforeSynchronizingAt(5 + 10 * 100);
    EXPECT_EQ(text.count(), 1);
    EXPECT_EQ(indicator.frameTime(), QStringLiteral("Fm 10 10 10\nS/R 0 0 0"));
}

TEST(cFrameIndicatorTest, WithBothFlagsOffAShownWindowIsNotMeasured)
{
    QQuickView view;
    view.resize(50, 50);
    auto* indicator = new cFrameIndicator(view.contentItem());
    EXPECT_FALSE(indicator->showFrameTime());
    EXPECT_FALSE(indicator->showFrameInfo());
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    indicator->UpdateWindow();
    for (int frame = 0; frame < 3; ++frame)
    {
        view.grabWindow();
    }
    EXPECT_EQ(indicator->GetFrames(), 0);
    EXPECT_EQ(indicator->frameTime(), QStringLiteral("Fm 0 0 0\nS/R 0 0 0"));
}
