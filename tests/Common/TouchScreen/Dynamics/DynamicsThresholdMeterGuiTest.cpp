// The dynamics threshold meter in a real X server: lit heights and the rows each change repaints,
// the marker's row and pixels, the disconnected face, the faces' style texts in the graphics log,
// and levels arriving through a real meter driver on the registry and syscall thread, at 1 kHz
// while the widget paints and resizes.
#include "Common/TouchScreen/Dynamics/DynamicsThresholdMeterWidget.h"

#include "tests/Common/TouchScreen/Dynamics/DynamicsDynEQGraphFixture.h"

#include "JVNet/Core/MeterNet.h"
#include "QtGUIComponents/ProjectGraphicsFactory.h"
#include "QtGUIComponents/Widgets/MeterWidgetDriverWrapper.h"

#include <QTemporaryDir>

#include <atomic>
#include <thread>

namespace
{
using namespace nDynEQTest;

// Drives real threshold meter widgets in a window and checks lit heights, repaint rectangles and
// pixels against values worked out here. Levels run from kMinimum to kMaximum, a span of 19200,
// and Lit turns a level into the expected number of lit rows. Meter makes the widgets and records
// their repaint requests in mRects, which a test clears just before the step it measures. The last
// test sends levels as driver messages from a second thread while this thread resizes and grabs
// the widget.
constexpr SWORD kMinimum = -18432;
constexpr SWORD kMaximum = 768;

class DynamicsThresholdMeterGuiTest : public cDynEQGraphTest
{
protected:
    cDynamicsThresholdMeterWidget* Meter(QSize size = QSize(15, 73))
    {
        auto* const meter = new cDynamicsThresholdMeterWidget(kMinimum, kMaximum, mWindow);
        meter->move(20, 20);
        meter->resize(size);
        // Heard on the GUI thread, as the widget's own slot hears it.
        QObject::connect(meter, &cDynamicsThresholdMeterWidget::UpdateThisRect, meter,
                         [this](QRect rect) { mRects.push_back(rect); });
        return meter;
    }
    // Expected lit rows, scaled linearly and cut down to a whole row: level 0 at height 110 is
    // 18432 * 110 / 19200 = 105.6, so 105. Both ends are clamped first, so levels outside the
    // range give 0 or the full height. The height is divided by the span before multiplying;
    // another grouping of the float sum could round differently near a whole row.
    static int Lit(SWORD level, int height)
    {
        if (level <= kMinimum)
        {
            return 0;
        }
        if (level >= kMaximum)
        {
            return height;
        }
        return int(float(level - kMinimum) * (float(height) / float(kMaximum - kMinimum)));
    }
    // Filled during the call that changes the meter when that call is made on this thread, so
    // tests read it without turning the event loop. Meters of one test share it.
    std::vector<QRect> mRects;
};

TEST_F(DynamicsThresholdMeterGuiTest, LevelsLightRowsAndRepaintOnlyTheRowsThatChanged)
{
    cDynamicsThresholdMeterWidget* const meter = Meter(QSize(22, 110));
    ShowWindow(QSize(200, 200));
    Settle(meter);
    EXPECT_EQ(meter->GetLitHeight(), Lit(0, 110)) << "level 0 until the first value";
    struct sCase
    {
        SWORD mLevel;
        bool mRepaints;
    };
    // A repaint is due only when the whole-row height changes, not whenever the level does. From
    // -9000 to -8990 the height stays 54 (54.04 and 54.09 cut down), and 768 and 5000 both light
    // all 110 rows. The first case drops from the 105 rows of the starting level to none.
    const sCase cases[] = {{-20000, true}, {-18432, false}, {-9000, true}, {-8990, false},
                           {0, true},       {768, true},     {5000, false}, {-30000, true}};
    int previous = Lit(0, 110);
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mLevel);
        mRects.clear();
        // The peak differs from the level by 100, so a widget that lit its bar or filled its level
        // property from the peak would be caught by the property check.
        meter->NewMeterValueLog(c.mLevel, SWORD(c.mLevel + 100));
        const int lit = Lit(c.mLevel, 110);
        EXPECT_EQ(meter->GetLitHeight(), lit);
        EXPECT_EQ(meter->GetMeterLevelProperty(), c.mLevel);
        ASSERT_EQ(mRects.size(), c.mRepaints ? 1u : 0u);
        if (c.mRepaints)
        {
            // The band lies between the old and new heights, counted from the bottom: going from
            // 54 to 105 lit rows gives y from 5 to 56. QRect takes both corners as inclusive, and
            // x from 3 to 18 leaves out three columns on each side of the 22.
            EXPECT_EQ(mRects[0], QRect(QPoint(3, 110 - std::max(lit, previous)), QPoint(18, 110 - std::min(lit, previous))));
        }
        previous = lit;
    }
    // A bar under 7 pixels wide has no inside to repaint.
    cDynamicsThresholdMeterWidget* const thin = Meter(QSize(6, 73));
    Settle(thin);
    mRects.clear();
    thin->NewMeterValueLog(0, 0);
    EXPECT_EQ(thin->GetLitHeight(), Lit(0, 73));
    EXPECT_TRUE(mRects.empty());
    EXPECT_EQ(TakeErrors(), "");
}

TEST_F(DynamicsThresholdMeterGuiTest, TheMarkerSitsAtItsRowWithAGapAndRepaintsItsBand)
{
    cDynamicsThresholdMeterWidget* const meter = Meter();
    ShowWindow(QSize(200, 200));
    Settle(meter);
    EXPECT_EQ(meter->GetThresholdPixelY(), int(768.0f * (73.0f / 19200.0f))) << "level 0 at start";
    EXPECT_EQ(meter->GetMarkerLeft(), 5);
    EXPECT_EQ(meter->GetMarkerRight(), 9);
    mRects.clear();
    meter->SetThreshold(4608);
    EXPECT_TRUE(mRects.empty()) << "+18 dB is the meter's 0, where the marker already is";
    meter->SetThreshold(-4608);
    meter->SetThreshold(-4608);
    ASSERT_EQ(mRects.size(), 1u) << "the same threshold twice asks once";
    // The threshold is shifted down by 4608 to become a meter level, so -4608 stands at -9216. Its
    // distance from the top is 768 + 9216 = 9984, and 9984 * 73 / 19200 = 37.96 gives row 37.
    const int row = int(float(768 + 9216) * (73.0f / 19200.0f));
    EXPECT_EQ(meter->GetThresholdPixelY(), row);
    EXPECT_EQ(meter->GetThresholdLevelProperty(), -9216);
    // One rectangle covers the old and the new marker, with four rows to either side: from 2 - 4 =
    // -2 down to 37 + 4 = 41. Without the old band the marker would leave its former image behind.
    EXPECT_EQ(mRects[0], QRect(QPoint(0, 2 - 4), QPoint(14, row + 4)));

    meter->SetConnected(true);
    // A full level lights the whole bar, so the gap in the marker must show the active face at
    // this row.
    meter->NewMeterValueLog(kMaximum, kMaximum);
    const QImage image = Settle(meter);
    const int l = meter->GetMarkerLeft();
    const int r = meter->GetMarkerRight();
    EXPECT_EQ(image.pixelColor(0, row), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(l - 2, row), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(l, row), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(r, row), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(r + 2, row), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(0, row + 4), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(0, row - 3), QColor(Qt::white));
    // The gap shows the lit face.
    const QImage active = tProjectGraphicsFactory::GetImage<cProjectGraphicsFactory::ThreeColourMeter>(
        QSize(15, 73), QStringLiteral("SQUARE_THREE_COLOUR_METER Min:**-13824** Max:**5376** ACTIVE"));
    // Column 7 is the middle of the gap between the marker's inner ends at 5 and 9.
    EXPECT_EQ(image.pixelColor(7, row), active.pixelColor(7, row));
}

TEST_F(DynamicsThresholdMeterGuiTest, DisconnectedTheWholeBarShowsTheUnlitFace)
{
    QTemporaryDir folder;
    const QString path = StartGraphicsLogIn(folder.path());
    cDynamicsThresholdMeterWidget* const meter = Meter();
    qunsetenv("OSTRAND_GRAPHICS_LOG");
    // The log is read before the window is shown, so both faces have to be requested while the
    // meter is made and sized. Their limits are the meter's own shifted up by 4608: -18432 gives
    // -13824 and 768 gives 5376.
    const QStringList lines = GraphicsLogLines(path, QStringLiteral("ThreeColourMeter"));
    EXPECT_TRUE(lines.contains(
        QStringLiteral("ThreeColourMeter\t15x73\tSQUARE_THREE_COLOUR_METER Min:**-13824** Max:**5376** INACTIVE")))
        << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(lines.contains(
        QStringLiteral("ThreeColourMeter\t15x73\tSQUARE_THREE_COLOUR_METER Min:**-13824** Max:**5376** ACTIVE")));
    ShowWindow(QSize(200, 200));
    // With the level at full, an unlit bar can only come from the disconnected state and not from
    // a low level.
    meter->NewMeterValueLog(kMaximum, kMaximum);
    const QImage off = Settle(meter);
    EXPECT_TRUE(meter->IsDisconnected());
    meter->SetConnected(true);
    const QImage on = Settle(meter);
    // Inside the frame, well below the marker.
    EXPECT_NE(off.pixelColor(5, 60), on.pixelColor(5, 60));
    EXPECT_EQ(off.pixelColor(0, 40), QColor(0, 100, 110)) << "the outer frame ring";
    EXPECT_EQ(off.pixelColor(1, 40), QColor(0, 100, 110));
    EXPECT_EQ(off.pixelColor(2, 40), QColor(Qt::black)) << "the inner frame ring";
    meter->SetConnected(false);
    EXPECT_EQ(Settle(meter).pixelColor(5, 60), off.pixelColor(5, 60));
}

TEST_F(DynamicsThresholdMeterGuiTest, LevelsThroughARealDriverRunCleanAtOneKilohertzWhilePaintingAndResizing)
{
    cDynamicsThresholdMeterWidget* const meter = Meter(QSize(22, 110));
    auto* const wrapper = new cMeterWidgetDriverWrapper(meter, "Ed Test Zezovu Thresh Meter 0", cMeterNet::kImmediateAttack,
                                                        cMeterNet::kImmediateDecay, false, 0);
    ShowWindow(QSize(200, 200));
    meter->SetConnected(true);
    Settle(meter);
    ASSERT_NE(wrapper->GetMeterNet(), nullptr);
    const UWORD handle = wrapper->GetMeterNet()->GetHandle();
    // Packs one value twice, as level and as peak, high byte first: -9000 is 0xDCD8 and becomes DC
    // D8 DC D8.
    const auto level = [](SWORD value)
    {
        const UWORD word = UWORD(value);
        return std::vector<UBYTE>{UBYTE(word >> 8), UBYTE(word & 0xFF), UBYTE(word >> 8), UBYTE(word & 0xFF)};
    };
    mProbe->Send(handle, cMeterNet::M_METER_LEVEL_AND_PEAK, level(-9000));
    ASSERT_TRUE(Flush());
    EXPECT_EQ(meter->GetLitHeight(), Lit(-9000, 110));
    RunEvents();

    std::atomic<bool> stop{false};
    std::atomic<int> sent{0};
    std::thread pump(
        [&]
        {
            for (int n = 0; !stop.load() && n < 2000; ++n)
            {
                // Steps of 97 wrapped at 19000 sweep from -18000 up to at most 999, so
                // neighbouring levels differ and some pass kMaximum and meet the clamp.
                mProbe->Send(handle, cMeterNet::M_METER_LEVEL_AND_PEAK, level(SWORD(-18000 + (n * 97) % 19000)));
                sent.fetch_add(1);
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
    for (int round = 0; round < 60; ++round)
    {
        // Heights cycle through 80, 90, 100, 110 and 120 while levels arrive, so the lit height is
        // recomputed for a new size as the other thread changes the level.
        meter->resize(22, 80 + (round % 5) * 10);
        meter->grab();
        RunEvents();
    }
    // On a loaded machine the pump may not have started by the end of the rounds: it is not stopped
    // before its first level, so that the rounds always meet some.
    for (int wait = 0; wait < 5000 && sent.load() == 0; ++wait)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        RunEvents();
    }
    stop.store(true);
    // The thread is joined before the next assertion that can leave the test, since destroying a
    // joinable std::thread ends the process. It also keeps a late pump level from replacing the
    // final 0.
    pump.join();
    ASSERT_TRUE(Flush());
    EXPECT_GT(sent.load(), 0);
    mProbe->Send(handle, cMeterNet::M_METER_LEVEL_AND_PEAK, level(0));
    ASSERT_TRUE(Flush());
    // The rounds end at height 120, where level 0 lights 115 rows, so the last level must be
    // scaled by the current height and not by the 110 of the start.
    EXPECT_EQ(meter->GetLitHeight(), Lit(0, meter->height()));
    RunEvents();
    EXPECT_EQ(TakeErrors(), "");
}
} // namespace
