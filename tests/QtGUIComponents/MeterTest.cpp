// Bar meters, LEDs and the VU meter in the X server: the style table, the style strings asked of
// the graphics factory, level-to-pixel maths, the band a new level repaints, and what is drawn.
#include "tests/QtGUIComponents/WidgetTestSupport.h"

#include "QtGUIComponents/ProjectGraphicsFactory.h"
#include "QtGUIComponents/Widgets/LEDWidget.h"
#include "QtGUIComponents/Widgets/MeterLEDWidgets.h"
#include "QtGUIComponents/Widgets/MeterRepaintBatch.h"
#include "QtGUIComponents/Widgets/MeterWidget.h"
#include "QtGUIComponents/Widgets/VUMeterWidget.h"

#include <QSignalSpy>
#include <QPaintEvent>
#include <QTemporaryDir>

#include <functional>
#include <map>
#include <thread>
#include <vector>

namespace
{
// The two pictures are plain blue and plain red, so a test can tell from one pixel whether the lit
// or the unlit picture was drawn there.
const QColor kUnlit(0, 0, 255);
const QColor kLit(255, 0, 0);

// The default format has no alpha channel. Tests that look at transparency have to pass
// Format_ARGB32, or the alpha read back would be 255 everywhere.
QImage Solid(QSize size, const QColor& colour, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(size, format);
    image.fill(colour);
    return image;
}

// Shared ground for the tests below: a 400x300 window that parents the widgets, the red and blue
// picture pair, and a temporary folder for the request log and for saved frames. mLogPath is set
// by StartGraphicsLog(), so a test has to call that before Requests().
class MeterTest : public cWidgetTest
{
protected:
    void SetUp() override
    {
        cWidgetTest::SetUp();
        ShowWindow(QSize(400, 300));
        mImages.mInactiveImage = Solid(QSize(10, 10), kUnlit);
        mImages.mActiveImage = Solid(QSize(10, 10), kLit);
    }
    void TearDown() override
    {
        // The environment belongs to the whole process, so a variable left set here would still be
        // seen by the tests that run afterwards.
        qunsetenv("OSTRAND_GRAPHICS_LOG");
        cWidgetTest::TearDown();
    }
    // The meter comes back shown but without Init(), so the test picks the range, style and
    // pictures. All meters start at (10, 10) and cover one another unless moved. The window owns
    // them as children, and a test may still delete one earlier, since a QObject takes itself off
    // its parent's list.
    cMeterWidget* Meter(QSize size = QSize(5, 125))
    {
        cMeterWidget* const meter = new cMeterWidget(mWindow);
        meter->setGeometry(QRect(QPoint(10, 10), size));
        meter->show();
        return meter;
    }
    void StartGraphicsLog()
    {
        // A failing ASSERT leaves this helper and not the test that called it, so the test goes on
        // with whatever log path it had.
        ASSERT_TRUE(mFolder.isValid());
        mLogPath = StartGraphicsLogIn(mFolder.path());
        // Two styles can ask for the same picture at the same size, as 0 and 1 do for the mono
        // background. Emptying the cache keeps a picture from an earlier round from standing in
        // for the request the test expects in the log.
        tProjectGraphicsFactory::Instance()->ClearCache();
    }
    // "size<TAB>style" of each request of one painter so far.
    QStringList Requests(const QString& painter) const
    {
        QStringList lines = GraphicsLogLines(mLogPath, painter);
        for (QString& line : lines)
        {
            // The painter's name goes together with the one separator after it: for
            // "MeterGradient" 14 characters are cut, which leaves text such as "3x123", a tab and
            // the style string.
            line.remove(0, painter.size() + 1);
        }
        return lines;
    }
    // The colour drawn at a point of the bar, from a grab of the window.
    QColor BarColour(cMeterWidget* meter, QPoint point)
    {
        RunEvents();
        const QImage grab = mWindow->grab().toImage();
        // The point is given in the bar's own coordinates and the grab in the window's. For a
        // borderless meter at (10, 10), bar point (2, 90) is read at window pixel (12, 100).
        return grab.pixelColor(meter->GetBasicMeter()->mapTo(mWindow, point));
    }

    sMeterWidgetImages mImages;
    QTemporaryDir mFolder;
    QString mLogPath;
};

// ---------------------------------------------------------------- bar meter styles

TEST_F(MeterTest, StyleTableSetsBarBorderOverlayLinkKindAndFactoryStyle)
{
    // What one style number must give: the direction, the border in pixels, the overlay, whether
    // raw levels are used, and the names that open the style string of a mono bar and of a left
    // one.
    struct sCase
    {
        int mStyle;
        bool mRising;
        int mBorder;
        bool mOverlay;
        bool mRaw;
        const char* mMono;
        const char* mLeft;
    };
    // Only styles 0, 1 and 10 have a name of their own for a stereo channel. The others ask for
    // the same name whether the bar is mono or left.
    const sCase cases[] = {
        {0, true, 1, true, true, "METER_STYLE_DEFAULT", "METER_STEREO_STYLE_DEFAULT"},
        {1, true, 1, true, false, "METER_STYLE_DEFAULT", "METER_STEREO_STYLE_DEFAULT"},
        {2, false, 1, true, false, "GR_METER", "GR_METER"},
        {3, false, 0, true, false, "GR_METER", "GR_METER"},
        {4, true, 0, false, true, "SQUARE_THREE_COLOUR_METER", "SQUARE_THREE_COLOUR_METER"},
        {5, true, 0, false, false, "SQUARE_THREE_COLOUR_METER", "SQUARE_THREE_COLOUR_METER"},
        {6, true, 0, false, false, "SQUARE_GREEN_METER", "SQUARE_GREEN_METER"},
        {7, false, 0, false, false, "SQUARE_GREEN_METER", "SQUARE_GREEN_METER"},
        {8, true, 0, false, false, "SQUARE_RED_METER", "SQUARE_RED_METER"},
        {9, false, 0, true, false, "SQUARE_RED_METER", "SQUARE_RED_METER"},
        {10, true, 1, false, true, "DEFAULT_TINY_METER", "DEFAULT_TINY_STEREO_METER"},
        {11, false, 1, false, false, "TINY_GR_METER", "TINY_GR_METER"},
        {12, true, 1, false, false, "SQUARE_ORANGE_METER", "SQUARE_ORANGE_METER"},
        {13, true, 1, false, false, "SQUARE_GREY_METER", "SQUARE_GREY_METER"},
        // Outside the table: the defaults stay, raw levels, the default look and a trace.
        {14, true, 0, true, true, "METER_STYLE_DEFAULT", "METER_STYLE_DEFAULT"},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mStyle);
        // Started again for each style, because value(0) below has to be the first background of
        // this round and not one asked for by the style before.
        StartGraphicsLog();
        cMeterWidget* const mono = Meter();
        // With no pictures passed in, the meter has to ask the factory for them, and that is what
        // puts the requests in the log.
        mono->Init(-12288, 0, c.mStyle, nullptr, 0);
        EXPECT_EQ(mono->GetBasicMeter()->IsRising(), c.mRising);
        EXPECT_EQ(mono->GetBorder(), c.mBorder);
        EXPECT_EQ(mono->IsOverlayOn(), c.mOverlay);
        EXPECT_EQ(mono->UseDisplayValueNoBallistics(), c.mRaw);
        // The border is taken off on both sides: border 1 puts the bar at (1, 1) with 3x123
        // pixels, border 0 leaves it the full 5x125.
        EXPECT_EQ(mono->GetBasicMeter()->geometry(), QRect(c.mBorder, c.mBorder, 5 - 2 * c.mBorder, 125 - 2 * c.mBorder));
        // value(0) gives an empty string when nothing was logged, so a missing request fails the
        // comparison instead of indexing an empty list.
        EXPECT_EQ(Requests(QStringLiteral("MeterBorderedBackground")).value(0),
                  QStringLiteral("5x125\t") + c.mMono);

        cMeterWidget* const left = Meter();
        left->SetStereoChannel(cMeterWidget::LEFT);
        left->Init(-12288, 0, c.mStyle, nullptr, 0);
        // The name decides which painter's requests are read. A look with a stereo name is asked
        // of the stereo painter, the rest of the mono one.
        const bool stereo = QString::fromLatin1(c.mLeft).contains(QLatin1String("STEREO"));
        const QStringList backgrounds =
            Requests(stereo ? QStringLiteral("StereoMeterBorderedBackground") : QStringLiteral("MeterBorderedBackground"));
        ASSERT_FALSE(backgrounds.isEmpty());
        // The newest entry is read because the mono meter may have logged to the same painter
        // earlier in this round. A prefix is enough here, since the stereo string goes on with
        // channel and range.
        EXPECT_TRUE(backgrounds.last().startsWith(QStringLiteral("5x125\t") + c.mLeft)) << backgrounds.last().toStdString();
        const std::string errors = TakeErrors();
        // Choosing the channel before Init() leaves a SetScale trace of its own in the errors, so
        // the test looks for this one message and not for an empty list.
        EXPECT_EQ(Contains(errors, "Meter graphics NYI"), c.mStyle == 14) << errors;
        delete mono;
        delete left;
    }
}

TEST_F(MeterTest, StyleStringsCarryChannelRangeOffsetAndEnding)
{
    StartGraphicsLog();
    cMeterWidget* const left = Meter();
    left->SetStereoChannel(cMeterWidget::LEFT);
    // The offset moves both ends of the range: -12288 + 4608 = -7680 and 0 + 4608 = 4608. The
    // scaled bar is asked at 3x123, the meter less its border of 1, and the background at the full
    // 5x125.
    left->Init(-12288, 0, 0, nullptr, 4608);
    EXPECT_TRUE(Requests(QStringLiteral("ScaledStereoMeter"))
                    .contains(QStringLiteral("3x123\tMETER_STEREO_STYLE_DEFAULT LEFT Min:**-7680** Max:**4608** "
                                             "ACTIVE_LINE_SCALE")));
    EXPECT_TRUE(Requests(QStringLiteral("StereoMeterBorderedBackground"))
                    .contains(QStringLiteral("5x125\tMETER_STEREO_STYLE_DEFAULT LEFT Min:**-7680** Max:**4608** ")));

    cMeterWidget* const right = Meter();
    right->SetStereoChannel(cMeterWidget::RIGHT);
    right->Init(-12288, 0, 1, nullptr, 4608);
    // Turning the numbers on changes the ending of the string from a line scale to a numerical
    // one; the channel and range parts keep their form.
    right->ShowScaleNumbers(true);
    RunEvents();
    EXPECT_TRUE(Requests(QStringLiteral("ScaledStereoMeter"))
                    .contains(QStringLiteral("3x123\tMETER_STEREO_STYLE_DEFAULT RIGHT Min:**-7680** Max:**4608** "
                                             "INACTIVE_NUMERICAL_SCALE")));

    // The mono background has no range; style 2 takes no offset; no overlay asks the gradient.
    cMeterWidget* const gainReduction = Meter();
    gainReduction->Init(-12288, 0, 2, nullptr, 4608);
    gainReduction->DisableOverlay(true);
    RunEvents();
    EXPECT_TRUE(Requests(QStringLiteral("MeterGradient"))
                    .contains(QStringLiteral("3x123\tGR_METER Mono Min:**-12288** Max:**0** ACTIVE")));
    gainReduction->SetDisplayStateToggle(false);
    RunEvents();
    EXPECT_TRUE(Requests(QStringLiteral("MeterGradient"))
                    .contains(QStringLiteral("3x123\tGREY_GR_METER Mono Min:**-12288** Max:**0** INACTIVE")));

    // A horizontal bar is painted upright at its transposed size and turned.
    cMeterWidget* const wide = Meter(QSize(125, 5));
    // Style 4 has no border, so the picture covers the whole meter: 125x5 on screen is asked for
    // as 5x125, and the pixmap kept by the bar is 125x5 again.
    wide->Init(-12288, 0, 4, nullptr, 0);
    wide->SetAlignment(cBasicMeterWidget::HORIZONTAL);
    wide->SetMinAndMaxGain(-12288, 0);
    EXPECT_TRUE(Requests(QStringLiteral("MeterGradient"))
                    .contains(QStringLiteral("5x125\tSQUARE_THREE_COLOUR_METER Mono Min:**-12288** Max:**0** ACTIVE")));
    EXPECT_EQ(wide->GetBasicMeter()->mActivePixmap.size(), QSize(125, 5));
}

// Thousands of meters are made: none is connected to itself, yet a change of look makes its pictures
// again at once on its own thread and later when asked from another, and is still announced.
class cMeterProbe : public cMeterWidget
{
public:
    using cMeterWidget::cMeterWidget;
    // QObject::receivers() is protected, so the count can be read only from inside a subclass.
    int Receivers(const char* signal) const { return receivers(signal); }
};

TEST_F(MeterTest, ALookChangeMakesThePicturesAgainWithoutAConnectionToItself)
{
    StartGraphicsLog();
    cMeterProbe* const meter = new cMeterProbe(mWindow);
    meter->setGeometry(QRect(QPoint(10, 10), QSize(5, 125)));
    meter->show();
    // This has to be counted before the QSignalSpy below is made, because the spy is itself a
    // receiver of the signal.
    EXPECT_EQ(meter->Receivers(SIGNAL(RequestPixmapUpdate())), 0);
    meter->Init(-12288, 0, 2, nullptr, 4608);
    meter->DisableOverlay(true);
    RunEvents();
    const QString active = QStringLiteral("3x123\tGR_METER Mono Min:**-12288** Max:**0** ACTIVE");
    const QString inactive = QStringLiteral("3x123\tGREY_GR_METER Mono Min:**-12288** Max:**0** INACTIVE");
    QSignalSpy asked(meter, &cMeterWidget::RequestPixmapUpdate);
    meter->SetDisplayStateToggle(false);
    EXPECT_EQ(asked.count(), 1);
    // No events have run since the toggle, so finding the request here shows that the picture was
    // made within the call.
    EXPECT_TRUE(Requests(QStringLiteral("MeterGradient")).contains(inactive));

    const int activeBefore = Requests(QStringLiteral("MeterGradient")).count(active);
    // join() makes sure the call has ended before the counts are read, while the GUI thread has
    // not yet run any event. The signal must have been counted by then, but no new picture asked
    // for.
    std::thread([meter] { meter->SetDisplayStateToggle(true); }).join();
    EXPECT_EQ(asked.count(), 2);
    EXPECT_EQ(Requests(QStringLiteral("MeterGradient")).count(active), activeBefore) << "made off the meter's thread";
    RunEvents();
    // Exactly one more request: the work left over by the other thread is done once when the
    // meter's own thread runs its events.
    EXPECT_EQ(Requests(QStringLiteral("MeterGradient")).count(active), activeBefore + 1);
}

TEST_F(MeterTest, ScaleBeforeInitIsRefusedWithTrace)
{
    cMeterWidget* const meter = Meter();
    // Taking the errors also empties them, so the next check sees only what SetStereoChannel()
    // traces.
    TakeErrors();
    meter->SetStereoChannel(cMeterWidget::LEFT);
    EXPECT_TRUE(Contains(TakeErrors(), "SetScale() on cMeterWidget before Setup() (did you call SetStereo()?)"));
    EXPECT_EQ(meter->minimumSizeHint(), QSize(2, 3));
}

// ---------------------------------------------------------------- level to pixels

TEST_F(MeterTest, LevelsBecomePixelsWithinTheRange)
{
    cMeterWidget* const meter = Meter();
    meter->Init(-12288, 0, 1, &mImages, 0);
    // With pictures supplied the bar uses all 125 rows, although style 1 has a border of 1 when
    // its pictures come from the factory.
    ASSERT_EQ(meter->GetBasicMeter()->GetMaxPixels(), 125);
    struct sCase
    {
        GAIN mLevel;
        GAIN mPeak;
        int mLevelPixels;
        int mPeakPixels;
    };
    // Pixels are (level + 12288) * 125 / 12288, cut down to a whole number and kept within 0 to
    // 125. Level -6144 gives 62.5 and so 62, -1 gives just under 125 and so 124, and -11000 gives
    // 1288 * 125 / 12288 = 13.1 and so 13.
    const sCase cases[] = {
        {-12288, -12288, 0, 0}, {-32767, -20000, 0, 0}, {0, 0, 125, 125},       {500, 32767, 125, 125},
        {-6144, -1, 62, 124},   {-12287, -100, 0, 123}, {-11000, -11000, 13, 13},
    };
    for (const sCase& c : cases)
    {
        meter->NewMeterValueLog(c.mLevel, c.mPeak);
        EXPECT_EQ(meter->GetBasicMeter()->GetLevelInPixels(), c.mLevelPixels) << c.mLevel;
        EXPECT_EQ(meter->GetBasicMeter()->GetPeakInPixels(), c.mPeakPixels) << c.mPeak;
    }
    // A range with no width lights all or nothing.
    meter->SetMinAndMaxGain(-100, -100);
    // With both ends at -100 there is no width to share out. A level equal to that value leaves
    // the bar dark, and one unit more lights all 125 pixels.
    meter->NewMeterValueLog(-100, -101);
    EXPECT_EQ(meter->GetBasicMeter()->GetLevelInPixels(), 0);
    meter->NewMeterValueLog(-99, -99);
    EXPECT_EQ(meter->GetBasicMeter()->GetLevelInPixels(), 125);
}

TEST_F(MeterTest, SteppedMeterLightsWholeStepsOnly)
{
    static const GAIN kThresholds[] = {-3000, -2000, -1000, 0};
    cMeterWidget* const meter = Meter(QSize(5, 120));
    meter->Init(-12288, 0, 1, &mImages, 0);
    // Four steps on 120 pixels are 30 pixels each, and a step lights when the level reaches its
    // threshold. -2500 has passed only -3000 and gives 30; -1 has passed three and gives 90; 0
    // reaches the fourth and gives 120.
    meter->SetStepped(4, kThresholds, cBasicMeterWidget::VERTICAL);
    const std::pair<GAIN, int> cases[] = {{-4000, 0}, {-3000, 30}, {-2500, 30}, {-1000, 90}, {-1, 90}, {0, 120}};
    for (const auto& c : cases)
    {
        meter->NewMeterValueLog(c.first, 0);
        EXPECT_EQ(meter->GetBasicMeter()->GetLevelInPixels(), c.second) << c.first;
    }
    // With a step count of 0 the bar is fully lit, even at the lowest level.
    meter->SetStepped(0, kThresholds, cBasicMeterWidget::VERTICAL);
    meter->NewMeterValueLog(-32767, -32767);
    EXPECT_EQ(meter->GetBasicMeter()->GetLevelInPixels(), 120);
}

// ---------------------------------------------------------------- repaints and looks

TEST_F(MeterTest, NewLevelRepaintsOnlyTheBandBetweenPositions)
{
    cMeterWidget* const meter = Meter(QSize(5, 100));
    meter->Init(-10000, 0, 1, &mImages, 0);
    cBasicMeterWidget* const bar = meter->GetBasicMeter();
    // The bands are signalled whether or not the meter is connected; SetConnected() is not called
    // in this test.
    QSignalSpy bands(bar, &cBasicMeterWidget::UpdateThisRect);
    meter->NewMeterValueLog(-5000, -5000);
    meter->NewMeterValueLog(-2000, -1000);
    // The same level and peak again move nothing, so this third call must add no band.
    meter->NewMeterValueLog(-2000, -1000);
    ASSERT_EQ(bands.count(), 2);
    // One pixel stands for 100 units. -5000 is 50 pixels, so the band runs from y = 100 - 50 = 50
    // down to the foot. Both QPoint corners belong to the QRect.
    EXPECT_EQ(bands.at(0).at(0).toRect(), QRect(QPoint(0, 50), QPoint(4, 100)));
    // The band reaches from the old position to the farther of the new level and peak: the peak of
    // -1000 is 90 pixels, hence y = 10, and the old 50 pixels are y = 50.
    EXPECT_EQ(bands.at(1).at(0).toRect(), QRect(QPoint(0, 10), QPoint(4, 50)));

    // A hidden bar asks for nothing, horizontal bands are columns.
    meter->hide();
    // The level still counts while hidden: it moves the position to 10 pixels, which is where the
    // horizontal band checked below begins.
    meter->NewMeterValueLog(-9000, -9000);
    EXPECT_EQ(bands.count(), 2);
    meter->show();
    meter->SetAlignment(cBasicMeterWidget::HORIZONTAL);
    meter->resize(100, 5);
    // Showing, turning and resizing may have asked for repaints of their own, and those are not
    // part of the count.
    bands.clear();
    meter->NewMeterValueLog(-5000, -5000);
    ASSERT_EQ(bands.count(), 1);
    EXPECT_EQ(bands.at(0).at(0).toRect(), QRect(QPoint(10, 0), QPoint(50, 4)));
}

// Counts the window's paint passes and, for each bar, the pass and rectangle of each paint.
class cPassRecorder : public QObject
{
public:
    struct sPaint
    {
        int mPass;
        QRect mRect;
    };
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Qt sends the window an UpdateRequest before it paints its children, so paints that carry
        // the same number were made in the same pass. The count moves only if the filter is also
        // installed on the window.
        if (event->type() == QEvent::UpdateRequest)
        {
            ++mPasses;
        }
        else if (event->type() == QEvent::Paint)
        {
            mPaints[watched].push_back({mPasses, static_cast<QPaintEvent*>(event)->rect()});
        }
        // False lets the event go on to the widget, so watching does not change what is painted.
        return false;
    }
    int mPasses = 0;
    std::map<QObject*, std::vector<sPaint>> mPaints;
};

// Runs feed on another thread, as the syscall thread feeds meters; the GUI thread runs no events meanwhile.
void FeedFromAnotherThread(const std::function<void()>& feed)
{
    std::thread feeder(feed);
    // Because the thread has ended on return, feed may capture the test's locals by reference, and
    // everything it wrote can be seen by the caller.
    feeder.join();
}

// One dispatch at a time, so that nothing after the awaited event (a timer due soon) runs too.
bool RunEventsOnceUntil(const std::function<bool()>& condition)
{
    QElapsedTimer timer;
    timer.start();
    // The condition is tested before each dispatch, so nothing runs at all when it holds already.
    // On time-out the result is false and the caller's ASSERT stops the test.
    while (!condition())
    {
        if (timer.elapsed() > kEventLoopTimeOutMilliseconds)
        {
            return false;
        }
        QCoreApplication::processEvents();
    }
    return true;
}

TEST_F(MeterTest, MetersMovedInOneCycleAreRepaintedInOnePass)
{
    cMeterWidget* meters[3];
    cPassRecorder recorder;
    mWindow->installEventFilter(&recorder);
    for (int i = 0; i < 3; ++i)
    {
        meters[i] = Meter(QSize(5, 100));
        // Side by side, 20 pixels apart. Left on the same spot, a repaint of one meter could bring
        // paints of the others with it.
        meters[i]->move(10 + 20 * i, 10);
        meters[i]->Init(-10000, 0, 1, &mImages, 0);
        meters[i]->SetConnected(true);
        meters[i]->GetBasicMeter()->installEventFilter(&recorder);
    }
    cMeterRepaintBatch* const batch = meters[0]->GetBasicMeter()->GetRepaintBatch();
    // The bars must share one batch; everything after this relies on the first meter's pointer
    // standing for all three.
    ASSERT_EQ(meters[2]->GetBasicMeter()->GetRepaintBatch(), batch);
    RunEvents();
    // Setting up leaves paints and perhaps bands waiting. Both are worked off and the record
    // emptied, so that later entries come from the levels fed below.
    batch->Flush();
    RunEvents();
    recorder.mPaints.clear();

    // The first band opens the batch; bands arriving after the GUI thread has armed it still join it.
    FeedFromAnotherThread([&] { meters[0]->NewMeterValueLog(-5000, -5000); });
    ASSERT_TRUE(RunEventsOnceUntil([&] { return batch->IsArmed(); }));
    // Armed means that the batch is waiting, not that it has painted.
    EXPECT_TRUE(recorder.mPaints.empty());
    FeedFromAnotherThread([&] {
        // Level -8000 is 20 pixels and -3000 is 70, so this meter has two bands in one cycle: y
        // from 80 to the foot, then y from 30 to 80.
        meters[1]->NewMeterValueLog(-8000, -8000);
        meters[2]->NewMeterValueLog(-5000, -5000);
        meters[1]->NewMeterValueLog(-3000, -3000);
    });
    cBasicMeterWidget* const bars[3] = {meters[0]->GetBasicMeter(), meters[1]->GetBasicMeter(),
                                        meters[2]->GetBasicMeter()};
    ASSERT_TRUE(WaitUntil([&] { return recorder.mPaints.size() == 3; }));
    // One more round of events gives a second, unwanted repaint the chance to show up; the size
    // check below would then fail.
    RunEvents();
    const int pass = recorder.mPaints[bars[0]].at(0).mPass;
    for (cBasicMeterWidget* bar : bars)
    {
        ASSERT_EQ(recorder.mPaints[bar].size(), 1u);
        EXPECT_EQ(recorder.mPaints[bar][0].mPass, pass);
    }
    // The second meter's two bands are united: its repaint covers both (within the bar).
    EXPECT_TRUE(recorder.mPaints[bars[1]][0].mRect.contains(QRect(QPoint(0, 30), QPoint(4, 99))));
    // A repaint keeps near its band: the first meter's stays below its top cell.
    EXPECT_FALSE(recorder.mPaints[bars[0]][0].mRect.contains(QPoint(2, 10)));
    EXPECT_FALSE(batch->IsArmed());
    for (cMeterWidget* meter : meters)
    {
        delete meter;
    }
}

TEST_F(MeterTest, MeterDestroyedWithABandPendingIsLeftOutOfThePass)
{
    cPassRecorder recorder;
    cMeterWidget* const gone = Meter(QSize(5, 100));
    cMeterWidget* const kept = Meter(QSize(5, 100));
    kept->move(40, 10);
    for (cMeterWidget* meter : {gone, kept})
    {
        meter->Init(-10000, 0, 1, &mImages, 0);
        meter->SetConnected(true);
    }
    // Only the bar is watched here and not the window, so mPasses stays 0 and just the fact of a
    // paint is used.
    kept->GetBasicMeter()->installEventFilter(&recorder);
    RunEvents();
    recorder.mPaints.clear();
    FeedFromAnotherThread([&] {
        gone->NewMeterValueLog(-5000, -5000);
        kept->NewMeterValueLog(-5000, -5000);
    });
    // The bands are already in the batch and no event has run since, so the widget goes while its
    // band is still waiting.
    delete gone;
    ASSERT_TRUE(WaitUntil([&] { return !recorder.mPaints.empty(); }));
    // Level -5000 lights 50 of 100 pixels, rows 50 to 99, so row 90 shows that the surviving meter
    // got its new level.
    EXPECT_EQ(BarColour(kept, QPoint(2, 90)), kLit);
    delete kept;

    // The batch goes with the thread's last meter; a new meter starts a new one that repaints.
    cMeterWidget* const later = Meter(QSize(5, 100));
    later->Init(-10000, 0, 1, &mImages, 0);
    later->SetConnected(true);
    later->GetBasicMeter()->installEventFilter(&recorder);
    RunEvents();
    recorder.mPaints.clear();
    later->NewMeterValueLog(-5000, -5000);
    EXPECT_TRUE(WaitUntil([&] { return !recorder.mPaints.empty(); }));
    delete later;
}

TEST_F(MeterTest, LitBandIsDrawnWhereTheBarGrows)
{
    struct sCase
    {
        int mStyle;
        bool mHorizontal;
        QPoint mLitPoint;
        QPoint mUnlitPoint;
    };
    // Level -2500 of -10000..0 on 100 pixels: 75 pixels lit.
    const sCase cases[] = {
        {1, false, QPoint(2, 90), QPoint(2, 10)},  // rising: from the bottom
        {3, false, QPoint(2, 10), QPoint(2, 90)},  // hanging: the part from the top
        {1, true, QPoint(10, 2), QPoint(90, 2)},   // horizontal: from the left
        {3, true, QPoint(90, 2), QPoint(10, 2)},   // horizontal, hanging: from the right
    };
    for (const sCase& c : cases)
    {
        // Style and direction are packed into one number: 31 in a failure message is style 3,
        // horizontal.
        SCOPED_TRACE(c.mStyle * 10 + c.mHorizontal);
        cMeterWidget* const meter = Meter(c.mHorizontal ? QSize(100, 5) : QSize(5, 100));
        if (c.mHorizontal)
        {
            meter->SetAlignment(cBasicMeterWidget::HORIZONTAL);
        }
        meter->Init(-10000, 0, c.mStyle, &mImages, 0);
        // Disconnected: only the unlit bar.
        meter->NewMeterValueLog(-2500, -2500);
        EXPECT_EQ(BarColour(meter, c.mLitPoint), kUnlit);
        // No new level is fed between the two grabs, so the lit part must come from the level kept
        // while disconnected.
        meter->SetConnected(true);
        EXPECT_EQ(BarColour(meter, c.mLitPoint), kLit);
        EXPECT_EQ(BarColour(meter, c.mUnlitPoint), kUnlit);
        delete meter;
    }
}

TEST_F(MeterTest, PeakLineIsDrawnAboveTheLevel)
{
    cMeterWidget* const meter = Meter(QSize(5, 100));
    meter->Init(-10000, 0, 1, &mImages, 0);
    meter->SetConnected(true);
    // The peak of -2000 is 80 pixels up, which is row 100 - 80 = 20. The line is one row high, so
    // rows 19 and 21 stay unlit. The level of -5000 fills rows 50 to 99, which row 60 shows.
    meter->NewMeterValueLog(-5000, -2000);
    EXPECT_EQ(BarColour(meter, QPoint(2, 20)), kLit);
    EXPECT_EQ(BarColour(meter, QPoint(2, 19)), kUnlit);
    EXPECT_EQ(BarColour(meter, QPoint(2, 21)), kUnlit);
    EXPECT_EQ(BarColour(meter, QPoint(2, 60)), kLit);
}

// ---------------------------------------------------------------- LEDs

TEST_F(MeterTest, TwoStateLEDFollowsBitMaskAndInversion)
{
    // The LED lives on the stack although the window is its parent. It is destroyed at the end of
    // the test, before TearDown(), and leaves the window's child list by itself.
    cLEDWidget led(mWindow);
    QSignalSpy changes(&led, &cLEDWidget::StateChanged);
    // With mask 0x06 both bits have to be set: 0x07 and 0x0E have them and count as on whatever
    // their other bits are, while 0x02 and 0x04 have one each and count as off.
    const std::pair<UBYTE, bool> masked[] = {{0x06, true}, {0x07, true}, {0x02, false}, {0x04, false}, {0x0E, true}};
    for (bool inverted : {false, true})
    {
        led.SetInverted(inverted);
        led.SetBitMask(0x06);
        for (const auto& c : masked)
        {
            led.SetLED(c.first);
            // Inversion flips the expected state, which for two booleans is the same as asking
            // whether they differ.
            EXPECT_EQ(led.GetState(), c.second != inverted) << int(c.first) << " inverted " << inverted;
        }
    }
    // Without a mask the value is the state; the same state again emits nothing.
    led.SetInverted(false);
    led.SetBitMask(0);
    led.SetLED(UBYTE(0));
    ASSERT_FALSE(led.GetState());
    led.SetLED(UBYTE(1));
    ASSERT_TRUE(led.GetState());
    changes.clear();
    led.SetLED(true);
    EXPECT_EQ(changes.count(), 0);
}

TEST_F(MeterTest, TwoStateLEDDrawsItsColourLitAndDarkened)
{
    cLEDWidget led(mWindow);
    led.setGeometry(10, 10, 20, 20);
    led.SetColour(QColor(0, 255, 0));
    led.show();
    RunEvents();
    const QImage off = led.GetPixmap(false).toImage();
    const QImage on = led.GetPixmap(true).toImage();
    // The corner of the picture is fully transparent, so the LED's shape does not fill its square.
    EXPECT_EQ(off.pixelColor(0, 0).alpha(), 0);
    EXPECT_GT(on.pixelColor(10, 10).green(), off.pixelColor(10, 10).green() + 30);
    EXPECT_LT(off.pixelColor(10, 10).alpha(), 255);
}

TEST_F(MeterTest, PulsingFramesFadeTheLitImageIn)
{
    const QImage off = Solid(QSize(8, 8), Qt::transparent, QImage::Format_ARGB32);
    const QImage lit = Solid(QSize(8, 8), QColor(255, 0, 0), QImage::Format_ARGB32);
    sPulsingLEDImages images(off, lit, 10);
    // The alpha grows with the square of the frame number, 255 * (i / 10)^2: frame 5 gives 63.75
    // and so 63. The last frame does not follow the curve, which would give 206, but is fully lit
    // at 255.
    const int alphas[] = {0, 2, 10, 22, 40, 63, 91, 124, 163, 255};
    for (int i = 0; i < 10; ++i)
    {
        EXPECT_NEAR(images.mPixmaps[i].toImage().pixelColor(4, 4).alpha(), alphas[i], 1) << i;
    }

    cPulsingLEDWidget led(mWindow);
    led.setGeometry(10, 10, 8, 8);
    led.show();
    led.Init(-5120, 0, &images, false);
    // The range of 5120 is split over ten frames of 512 units. -2560 lies 2560 above the bottom
    // and gives frame 5, and -512 gives 4608 / 512 = 9. Level 0 would give 10 and is held at the
    // last frame, 9.
    const std::pair<GAIN, int> cases[] = {{-2560, 5}, {0, 9}, {3000, 9}, {-5120, 0}, {-9000, 0}, {-5119, 0}, {-512, 9}};
    for (const auto& c : cases)
    {
        led.NewMeterValueLog(c.first, 0);
        EXPECT_EQ(led.GetImageIndex(), c.second) << c.first;
    }
    // Levels outside the range are kept at its ends.
    led.NewMeterValueLog(-9000, 0);
    EXPECT_EQ(led.GetMeterLevelProperty(), -5120);
    led.NewMeterValueLog(3000, 0);
    EXPECT_EQ(led.GetMeterLevelProperty(), 0);
    // The grab shows frame 0 while disconnected, the chosen frame once connected.
    RunEvents();
    EXPECT_LT(led.grab().toImage().pixelColor(4, 4).red(), 50);
    led.SetConnected(true);
    RunEvents();
    // The last level fed was 3000, kept as 0, so connecting shows frame 9, the fully red one.
    EXPECT_EQ(led.grab().toImage().pixelColor(4, 4).red(), 255);
}

TEST_F(MeterTest, MultiStateLEDFollowsThresholdsAboveTheFirst)
{
    sMultiLEDImages images(4);
    // The first threshold is never compared: -3001 gives index 0 although it is far below 5000.
    // Index 0 is what remains when no later threshold has been reached.
    const GAIN thresholds[] = {5000, -3000, -1000, 0};
    const QColor colours[] = {Qt::black, Qt::red, Qt::green, Qt::blue};
    for (UBYTE i = 0; i < 4; ++i)
    {
        images.AddTransition(Solid(QSize(6, 6), colours[i]), thresholds[i], i);
    }
    const std::pair<GAIN, int> cases[] = {{-3001, 0}, {-3000, 1}, {-1001, 1}, {-1000, 2}, {-1, 2}, {0, 3}, {9000, 3}};
    cMultiLEDWidget led(mWindow);
    led.setGeometry(10, 10, 6, 6);
    led.show();
    led.Init(&images, true);
    QSignalSpy changes(&led, &cMultiLEDWidget::MeterIndexChanged);
    for (const auto& c : cases)
    {
        EXPECT_EQ(images.GetLEDImageIndex(c.first), c.second) << c.first;
        led.NewMeterValueLog(c.first, 0);
        EXPECT_EQ(led.GetImageIndex(), c.second) << c.first;
    }
    // The indices run 0, 1, 1, 2, 2, 3, 3, so from the starting index 0 there are three changes; a
    // level that stays in the same band emits nothing.
    EXPECT_EQ(changes.count(), 3);
    led.SetConnected(true);
    RunEvents();
    EXPECT_EQ(led.grab().toImage().pixelColor(3, 3), QColor(Qt::blue));
    led.SetConnected(false);
    RunEvents();
    EXPECT_EQ(led.grab().toImage().pixelColor(3, 3), QColor(Qt::black));
}

// ---------------------------------------------------------------- VU meter

TEST_F(MeterTest, VULookupPicksTheFirstThresholdAtOrAboveTheLevel)
{
    static const GAIN kThresholds[] = {-5000, -3000, -1000, 0, 1000};
    // The second argument is the highest index and not the number of thresholds: five values go
    // with 4. A level above the last threshold stays at that index, and -999 skips past -1000 to
    // the 0 at index 3.
    const cVUMeterLookup lookup(kThresholds, 4);
    const std::pair<GAIN, int> cases[] = {{-32767, 0}, {-5000, 0}, {-4999, 1}, {-3000, 1},
                                          {-999, 3},   {0, 3},     {1000, 4},  {20000, 4}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(lookup.GetMeterIndex(c.first), c.second) << c.first;
    }
    EXPECT_EQ(cVUMeterLookup(kThresholds, 0).GetMeterIndex(-32767), 0);
}

TEST_F(MeterTest, VUTypesConvertLevelsAndFramesAreClamped)
{
    static const GAIN kThresholds[] = {-5000, -3000, -1000, 0, 1000, 2000};
    cVUMeterLookup lookup(kThresholds, 5);
    QString names[3];
    for (int i = 0; i < 3; ++i)
    {
        names[i] = mFolder.filePath(QStringLiteral("needle_%1.png").arg(i));
        // The red value 80 * i marks the frame, so a grabbed pixel of 0, 80 or 160 tells which
        // file was loaded.
        ASSERT_TRUE(Solid(QSize(6, 6), QColor(80 * i, 0, 0)).save(names[i]));
    }
    sVUMeterImages images(3, &lookup, names);
    cVUMeterWidget vu(mWindow);
    vu.setGeometry(10, 10, 6, 6);
    vu.show();
    vu.Init(&images, true, 100);
    EXPECT_EQ(vu.size(), QSize(6, 6));
    EXPECT_EQ(vu.GetMeterLevelProperty(), -5000);

    // Type 0 adds the offset; the set has three frames, so high levels show the last.
    vu.NewMeterValueLog(-3100, 0);
    EXPECT_EQ(vu.GetImageIndex(), 1);
    vu.NewMeterValueLog(5000, 0);
    EXPECT_EQ(vu.GetImageIndex(), 2);

    struct sCase
    {
        GAIN mLevel;
        int mStored;
    };
    // Expected values are the converted level plus the offset of 100. From 0 to -64 a unit is
    // worth 5, so -64 gives -320; one unit lower gives -450, which puts the edge of a segment
    // between the two. The last value lies below the lowest threshold of -5000 and is stored as it
    // is.
    const sCase segments[] = {{0, 100},          {-64, -320 + 100},   {-65, -450 + 100},
                              {-129, -1925 + 100}, {-200, -2920 + 100}, {-641, -7045 + 100}};
    vu.SetType(cVUMeterWidget::VU_SEGMENTED);
    for (const sCase& c : segments)
    {
        vu.NewMeterValueLog(c.mLevel, 0);
        EXPECT_EQ(vu.GetMeterLevelProperty(), c.mStored) << c.mLevel;
    }
    vu.SetType(cVUMeterWidget::eVUType(7));
    TakeErrors();
    vu.NewMeterValueLog(-3000, 0);
    EXPECT_TRUE(Contains(TakeErrors(), "Unahndled Type: 7"));
    // A type that is not handled is traced and the level thrown away, so the value from the last
    // segment case remains.
    EXPECT_EQ(vu.GetMeterLevelProperty(), -7045 + 100);

    // Frames load by name when painted: frame 0 while disconnected.
    vu.SetType(cVUMeterWidget::VU_PLAIN);
    vu.NewMeterValueLog(0, 0);
    RunEvents();
    EXPECT_EQ(vu.grab().toImage().pixelColor(3, 3).red(), 0);
    vu.SetConnected(true);
    RunEvents();
    // Level 0 is past the third threshold, and the frame is held at 2, whose red is 160.
    EXPECT_EQ(vu.grab().toImage().pixelColor(3, 3).red(), 160);
}

TEST_F(MeterTest, VUPositionDrivesTheNeedle)
{
    static const GAIN kThresholds[] = {0, 50, 100, 150, 200};
    cVUMeterLookup lookup(kThresholds, 4);
    QString names[5];
    sVUMeterImages images(5, &lookup, names);
    // The widget is not shown, so no frame is painted; the test is about the index alone.
    cVUMeterWidget vu(mWindow);
    vu.Init(&images, false, 0);
    vu.PositionChanged(0.0f);
    EXPECT_EQ(vu.GetImageIndex(), 0);
    vu.PositionChanged(1.0f);
    EXPECT_EQ(vu.GetImageIndex(), 4);
    // The position is a fraction of the span from the first threshold to the last: 0.5 of 0 to 200
    // is 100, which the table finds at index 2.
    vu.PositionChanged(0.5f);
    EXPECT_EQ(vu.GetImageIndex(), 2);
}

TEST_F(MeterTest, VURendersFramesAndSavesThemAsPNG)
{
    static const GAIN kThresholds[] = {0, 100, 200};
    cVUMeterLookup lookup(kThresholds, 2);
    QPixmap background(40, 40);
    background.fill(QColor(0, 0, 255));
    QPixmap needle(2, 18);
    needle.fill(QColor(255, 0, 0));
    QPixmap overlay(40, 40);
    overlay.fill(Qt::transparent);
    sVUMeterImages images(3, &lookup, &background, &needle, &overlay, -45, 45, 45, 20, 38, 19, 20, 0,
                          QRect(0, 0, 40, 40));
    // Upright in the middle frame, leaning in the others.
    EXPECT_EQ(images.mPixmaps[1].toImage().pixelColor(20, 25), QColor(255, 0, 0));
    EXPECT_EQ(images.mPixmaps[0].toImage().pixelColor(20, 25), QColor(0, 0, 255));

    const QString prefix = mFolder.filePath(QStringLiteral("vu"));
    TakeErrors();
    ASSERT_TRUE(images.SaveAll(prefix, true));
    EXPECT_TRUE(Contains(TakeErrors(), "Saved: " + (prefix + "_3.png").toStdString()));
    // The file numbers run against the frames: number 3 is compared with frame 0 and number 1 with
    // frame 2.
    const QImage first(prefix + QStringLiteral("_3.png"));
    const QImage last(prefix + QStringLiteral("_1.png"));
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first.pixelColor(20, 25), images.mPixmaps[0].toImage().pixelColor(20, 25));
    EXPECT_EQ(last.pixelColor(20, 25), images.mPixmaps[2].toImage().pixelColor(20, 25));

    ASSERT_TRUE(sVUMeterImages::SaveBackground(prefix, &background, &overlay));
    // The file name is joined straight to the prefix, without an underscore. The overlay is
    // transparent, so the saved pixel is the background's blue.
    EXPECT_EQ(QImage(prefix + QStringLiteral("VUBackground.png")).pixelColor(5, 5), QColor(0, 0, 255));
    // A folder that does not exist: traced, the other frames still tried.
    EXPECT_FALSE(images.SaveAll(mFolder.filePath(QStringLiteral("missing/vu")), false));
    // The errors are taken once into a variable, because a second TakeErrors() would no longer
    // find the messages the first one removed.
    const std::string errors = TakeErrors();
    EXPECT_TRUE(Contains(errors, "Failed to save: ")) << errors;
    EXPECT_TRUE(Contains(errors, "missing/vu_3.png")) << errors;
}
} // namespace
