// The FX threshold meters in a real X server, on the graphics factory's real pictures: the rows a
// level lights from the edge lists, read back from grabs row by row, the rows each change asks to
// repaint, the threshold pointer's pixels and the border's rings, the unlit look while
// disconnected, the focused meter's window around the threshold, and levels from another thread.
#include "Common/TouchScreen/FXUnits/FXThresholdFocusedMeterWidget.h"
#include "Common/TouchScreen/FXUnits/FXThresholdMeterWidget.h"
#include "tests/QtGUIComponents/WidgetTestSupport.h"

#include <QSignalSpy>

#include <thread>

namespace
{
QRect Rows(int top, int bottom, int left, int right) { return QRect(QPoint(left, top), QPoint(right, bottom)); }

class cFXThresholdMeterTest : public cWidgetTest
{
protected:
    void SetUp() override
    {
        cWidgetTest::SetUp();
        mMeter = new cFXThresholdMeterWidget(-18176, 512, mWindow);
        mMeter->move(20, 20);
        mFocused = new cFXThresholdFocusedMeterWidget(-6912, -3072, mWindow);
        mFocused->move(60, 20);
        ShowWindow(QSize(200, 150));
        RunEvents();
    }
    static QImage Grab(QWidget* widget)
    {
        RunEvents();
        return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // The lit rows of a grab, from the bottom, read in column x against the unlit and lit looks.
    static int LitRows(const QImage& image, const QImage& unlit, const QImage& lit, int x)
    {
        int rows = 0;
        for (int y = image.height() - 1; y >= 0; --y)
        {
            if (unlit.pixel(x, y) == lit.pixel(x, y))
            {
                continue;
            }
            if (image.pixel(x, y) != lit.pixel(x, y))
            {
                break;
            }
            rows = image.height() - y;
        }
        return rows;
    }
    // Grabs of every row unlit and every row lit, with the pointer at the same place.
    void Looks(QWidget* widget, const std::function<void(short)>& feed, short low, short high, QImage& unlit,
               QImage& lit)
    {
        feed(low);
        unlit = Grab(widget);
        feed(high);
        lit = Grab(widget);
    }

    cFXThresholdMeterWidget* mMeter = nullptr;
    cFXThresholdFocusedMeterWidget* mFocused = nullptr;
};

TEST_F(cFXThresholdMeterTest, ALevelLightsItsRowsFromTheBottomAndRepaintsOnlyThoseThatChange)
{
    ASSERT_EQ(mMeter->size(), QSize(15, 73));
    EXPECT_FLOAT_EQ(mMeter->GetPixelsPerUnit(), 73.0f / 18688.0f);
    mMeter->SetConnected(true);
    const auto feed = [this](short level) { mMeter->NewMeterValueLog(level, 0); };
    QImage unlit;
    QImage lit;
    Looks(mMeter, feed, -18176, 512, unlit, lit);
    ASSERT_NE(unlit, lit);
    feed(-18176);
    QSignalSpy repaints(mMeter, &cFXThresholdMeterWidget::UpdateThisRect);
    struct sCase
    {
        short mLevel;
        int mLit;
    };
    // At or below the bottom nothing, at or above the top everything; -9088 is 9088 * 73 / 18688.
    const sCase cases[] = {{-18176, 0}, {-30000, 0}, {-9088, 35}, {-9000, 35}, {512, 73},
                           {2000, 73},  {-18000, 0}, {-17920, 1}, {0, 71}};
    int lastLit = 0;
    for (const sCase& c : cases)
    {
        repaints.clear();
        feed(c.mLevel);
        EXPECT_EQ(mMeter->GetLitHeight(), c.mLit) << c.mLevel;
        EXPECT_EQ(mMeter->GetMeterLevelProperty(), c.mLevel);
        EXPECT_EQ(mMeter->property("MeterLevel").toInt(), c.mLevel);
        if (c.mLit == lastLit)
        {
            EXPECT_EQ(repaints.count(), 0) << c.mLevel;
        }
        else
        {
            ASSERT_EQ(repaints.count(), 1) << c.mLevel;
            const int high = std::max(lastLit, c.mLit);
            const int low = std::min(lastLit, c.mLit);
            EXPECT_EQ(repaints.at(0).at(0).toRect(), Rows(73 - high, 73 - low, 3, 11)) << c.mLevel;
        }
        lastLit = c.mLit;
        const QImage shown = Grab(mMeter);
        // The centre column, which the pointer never reaches, and a column beside it.
        // Rows under the border's three show no light.
        const int visible = c.mLit <= 3 ? 0 : std::min(c.mLit, 70);
        EXPECT_EQ(LitRows(shown, unlit, lit, 7), visible) << c.mLevel;
        EXPECT_EQ(LitRows(shown, unlit, lit, 6), visible) << c.mLevel;
    }
    // Too narrow for the columns inside the border: no repaint for a level.
    mMeter->resize(6, 73);
    RunEvents();
    repaints.clear();
    feed(-18176);
    feed(512);
    EXPECT_EQ(repaints.count(), 0);
    EXPECT_EQ(mMeter->GetLitHeight(), 73);
}

TEST_F(cFXThresholdMeterTest, TheThresholdPointerMovesAloneAndIsDrawnAsTwoMirroredBars)
{
    mMeter->SetConnected(true);
    mMeter->NewMeterValueLog(-9088, 0);
    RunEvents();
    EXPECT_EQ(mMeter->GetPointerLeft(), 5);
    EXPECT_EQ(mMeter->GetPointerRight(), 9);
    // Made with the threshold level 0: (512 - 0) / 256 rows from the top.
    EXPECT_EQ(mMeter->GetThresholdPixel(), 2);
    QSignalSpy repaints(mMeter, &cFXThresholdMeterWidget::UpdateThisRect);
    mMeter->SetThreshold(4608 + 512);
    EXPECT_EQ(mMeter->GetThresholdPixel(), 0);
    EXPECT_EQ(mMeter->GetThreshold(), 4608 + 512);
    EXPECT_EQ(mMeter->property("ThresholdLevel").toInt(), 512);
    ASSERT_EQ(repaints.count(), 1);
    EXPECT_EQ(repaints.at(0).at(0).toRect(), Rows(-4, 2 + 4, 0, 14));
    repaints.clear();
    mMeter->SetThreshold(4608 + 512);
    EXPECT_EQ(repaints.count(), 0);
    // Row 36: the level 512 - 36 * 256, less the offset. The lit rows stay.
    mMeter->SetThreshold(SWORD(512 - 36 * 256 + 4608));
    EXPECT_EQ(mMeter->GetThresholdPixel(), 36);
    ASSERT_EQ(repaints.count(), 1);
    EXPECT_EQ(repaints.at(0).at(0).toRect(), Rows(-4, 40, 0, 14));
    EXPECT_EQ(mMeter->GetLitHeight(), 35);

    const QImage shown = Grab(mMeter);
    const QRgb white = qRgb(255, 255, 255);
    const QRgb black = qRgb(0, 0, 0);
    struct sProbe
    {
        int mX;
        int mRow;
        QRgb mColour;
    };
    // L = 5, R = 9, L + R = 14.
    const sProbe probes[] = {
        {0, 0, white},  {3, 0, white},  {4, 0, black},  {5, 0, black},   {9, 0, black},   {10, 0, black},
        {11, 0, white}, {14, 0, white}, {0, 1, white},  {2, 1, white},   {3, 1, black},   {4, 1, black},
        {10, -1, black}, {11, -1, black}, {12, -1, white}, {1, -3, black}, {2, -3, black}, {0, 3, white},
        {13, 3, black}, {0, 4, black},  {1, 4, black},  {13, -4, black}, {14, -4, black}, {0, 2, white},
        {1, 2, white},  {2, 2, black},  {12, 2, black}, {13, 2, white},
    };
    for (const sProbe& p : probes)
    {
        EXPECT_EQ(shown.pixel(p.mX, 36 + p.mRow), p.mColour) << p.mX << " at row " << 36 + p.mRow;
    }
    // The tips leave the centre columns alone: 6 to 8 on the threshold's row are the meter's.
    const QImage away = [this] {
        mMeter->SetThreshold(SWORD(512 - 60 * 256 + 4608));
        return Grab(mMeter);
    }();
    for (int x = 6; x <= 8; ++x)
    {
        EXPECT_EQ(shown.pixel(x, 36), away.pixel(x, 36)) << x;
    }
}

TEST_F(cFXThresholdMeterTest, TheBorderRingsAndTheUnlitLookWhileDisconnected)
{
    EXPECT_TRUE(mMeter->IsDisconnected());
    EXPECT_EQ(mMeter->PictureStyle(), "SQUARE_THREE_COLOUR_METER Min:**-13568** Max:**5120** ");
    EXPECT_EQ(mFocused->PictureStyle(), "SQUARE_THRESHOLD_FOCUSED_METER Min:**-2304** Max:**1536** ");
    mMeter->SetThreshold(SWORD(512 - 36 * 256 + 4608));
    mMeter->NewMeterValueLog(-18176, 0);
    const QImage unlit = Grab(mMeter);
    EXPECT_GT(DrawnPixels(unlit), 0);
    // Disconnected: the unlit look (and the pointer) whatever the level.
    mMeter->NewMeterValueLog(512, 0);
    EXPECT_EQ(Grab(mMeter), unlit);
    QSignalSpy repaints(mMeter, &cFXThresholdMeterWidget::UpdateThisRect);
    mMeter->SetConnected(true);
    ASSERT_EQ(repaints.count(), 1);
    EXPECT_EQ(repaints.at(0).at(0).toRect(), QRect(0, 0, 15, 73));
    EXPECT_NE(Grab(mMeter), unlit);
    mMeter->SetConnected(false);
    EXPECT_EQ(Grab(mMeter), unlit);

    const QRgb rings[] = {qRgb(153, 153, 153), qRgb(255, 255, 255), qRgb(0, 0, 0)};
    for (int k = 0; k < 3; ++k)
    {
        for (const QPoint point : {QPoint(k, k), QPoint(14 - k, k), QPoint(k, 72 - k), QPoint(14 - k, 72 - k),
                                   QPoint(7, k), QPoint(7, 72 - k), QPoint(k, 60), QPoint(14 - k, 60)})
        {
            EXPECT_EQ(unlit.pixel(point), rings[k]) << "ring " << k << " at " << point.x() << "," << point.y();
        }
    }
    // Inside the rings the meter's own picture.
    EXPECT_NE(unlit.pixel(7, 60), rings[2]);
}

TEST_F(cFXThresholdMeterTest, TheFocusedMeterShowsTheLevelAgainstTheThreshold)
{
    ASSERT_EQ(mFocused->size(), QSize(4, 34));
    mFocused->SetConnected(true);
    QSignalSpy repaints(mFocused, &cFXThresholdFocusedMeterWidget::UpdateThisRect);
    // Level 0 over a threshold of 0, and of -2000: above the window either way.
    EXPECT_EQ(mFocused->GetLitHeight(), 34);
    mFocused->SetThreshold(-2000);
    EXPECT_EQ(repaints.count(), 0);
    // The level that equals the threshold: 2304 of 3840 units up, 60 % of 34 rows.
    mFocused->NewMeterValueLog(-2000 - 4608, 0);
    EXPECT_EQ(mFocused->GetLitHeight(), 20);
    ASSERT_EQ(repaints.count(), 1);
    EXPECT_EQ(repaints.at(0).at(0).toRect(), Rows(0, 34 - 20, 0, 3));
    struct sCase
    {
        short mThreshold;
        int mLit;
    };
    // The same level against other thresholds: 6 dB below it is the top, 9 dB above the bottom.
    const sCase cases[] = {{-2000, 20}, {-2000 - 1536, 34}, {-2000 + 2304, 0}, {-2000 + 2303, 0},
                           {-2000 + 1000, 11}};
    for (const sCase& c : cases)
    {
        mFocused->SetThreshold(c.mThreshold);
        EXPECT_EQ(mFocused->GetLitHeight(), c.mLit) << c.mThreshold;
        EXPECT_EQ(mFocused->GetThreshold(), c.mThreshold);
    }
    repaints.clear();
    mFocused->SetThreshold(-1000);
    EXPECT_EQ(repaints.count(), 0);
    QImage unlit;
    QImage lit;
    const auto feed = [this](short level) { mFocused->NewMeterValueLog(level, 0); };
    Looks(mFocused, feed, -30000, 30000, unlit, lit);
    ASSERT_NE(unlit, lit);
    feed(-1000 - 4608);
    const QImage shown = Grab(mFocused);
    EXPECT_EQ(LitRows(shown, unlit, lit, 1), 20);
    mFocused->SetConnected(false);
    EXPECT_EQ(Grab(mFocused), unlit);
}

TEST_F(cFXThresholdMeterTest, LevelsFromAnotherThreadRepaintOnTheGuiThread)
{
    mMeter->SetConnected(true);
    mFocused->SetConnected(true);
    mMeter->NewMeterValueLog(-18176, 0);
    mFocused->NewMeterValueLog(-30000, 0);
    const QImage before = Grab(mMeter);
    // Paints the GUI thread makes on its own, from the queued repaint requests.
    struct sCounter : QObject
    {
        bool eventFilter(QObject*, QEvent* event) override
        {
            mPaints += event->type() == QEvent::Paint ? 1 : 0;
            return false;
        }
        int mPaints = 0;
    } meterPaints, focusedPaints;
    mMeter->installEventFilter(&meterPaints);
    mFocused->installEventFilter(&focusedPaints);
    std::thread meterThread([this] {
        mMeter->NewMeterValueLog(512, 0);
        mFocused->NewMeterValueLog(30000, 0);
    });
    meterThread.join();
    EXPECT_EQ(mMeter->GetLitHeight(), 73);
    EXPECT_EQ(mFocused->GetLitHeight(), 34);
    EXPECT_TRUE(WaitUntil([&] { return meterPaints.mPaints > 0 && focusedPaints.mPaints > 0; }));
    mMeter->removeEventFilter(&meterPaints);
    mFocused->removeEventFilter(&focusedPaints);
    EXPECT_NE(Grab(mMeter), before);
}
} // namespace
