// The rotary assign widget in the X server over the touch screen's real name and colour manager,
// linked to the engine run in the test: its lines and border at several sizes and scales, the
// names and colours of its own channel (from the touch screen and from the engine's servers, whose
// reports reach it on the message thread and are taken on the GUI thread) and none of others', a
// change of channel, and its end, before or after the manager's.
#include "Common/StageBox/NameColourManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UINameColourManager.h"
#include "QtGUIComponents/ProjectUIUtility.h"
#include "QtGUIComponents/Widgets/HighlightWidget.h"
#include "QtGUIComponents/Widgets/RotaryAssignWidget.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "tests/QtGUIComponents/WidgetTestSupport.h"
#include "tests/StageBox/Core/VXBoxTestSupport.h"

#include <QPointer>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

using nVXBoxTest::cOfflineEngineApplication;
using nVXBoxTest::FindLocal;
using nVXBoxTest::WaitForLinks;

namespace
{
sChannelStripKey Key(eChannelStripType type, UBYTE number)
{
    return cUINameColourManager::Key(type, number);
}

const char* const kAuxServer = "Mono Aux Channel Name Colour Manager";

// Counts the reports it hears; registered after the widget, it hears each one after the widget has.
class cCountingListener : public cNameChangeListener, public cColourChangeListener
{
public:
    void UpdateName(sChannelStripKey, const QString&) override { Add(); }
    void UpdateColour(sChannelStripKey, eRGBLEDColours) override { Add(); }
    // Waits without running this thread's events: what it has queued stays queued.
    bool WaitFor(int count)
    {
        std::unique_lock<std::mutex> lock(mLock);
        return mHeard.wait_for(lock, std::chrono::milliseconds(kEventLoopTimeOutMilliseconds),
                               [&] { return mCount >= count; });
    }

private:
    void Add()
    {
        {
            std::lock_guard<std::mutex> guard(mLock);
            ++mCount;
        }
        mHeard.notify_all();
    }
    std::mutex mLock;
    std::condition_variable mHeard;
    int mCount = 0;
};

class RotaryAssignWidgetTest : public cWidgetTest
{
protected:
    void SetUp() override
    {
        cWidgetTest::SetUp();
        ASSERT_TRUE(mFolder.isValid());
        mApplication = std::make_unique<cOfflineEngineApplication>(mFolder.filePath("Engine"));
        mApplication->Start();
        ASSERT_TRUE(WaitForLinks());
        cUIManagerHolder::CreateInstance();
        mNames = cUIManagerHolder::Instance()->GetUINameColourManager();
        ASSERT_TRUE(WaitForLinks());
        ASSERT_TRUE(WaitUntil([this] { return mNames->GetName(Key(MONO_AUX_CHANNEL, 0)) == QLatin1String("1"); }))
            << mNames->GetName(Key(MONO_AUX_CHANNEL, 0)).toStdString();
        ShowWindow(QSize(700, 500));
        TakeErrors();
    }
    void TearDown() override
    {
        cWidgetTest::TearDown();
        cScreenScaling::SetScalingFactor(1.0);
        cUIManagerHolder::DeleteInstance();
        mApplication.reset();
    }
    cRotaryAssignWidget* Widget(QSize size, QPoint at = QPoint(10, 10))
    {
        auto* const widget = new cRotaryAssignWidget(size, mWindow);
        widget->move(at);
        widget->show();
        RunEvents();
        return widget;
    }
    // A change made on the engine's server: it reaches the manager on the message thread.
    void OnServer(const char* server, const std::function<void(cNameColourManager&)>& change)
    {
        cSyscallMessagesPollLocker pollLock;
        auto* const names = dynamic_cast<cNameColourManager*>(FindLocal(server));
        ASSERT_NE(names, nullptr) << server;
        change(*names);
    }
    bool Listens(cRotaryAssignWidget* widget, sChannelStripKey key) const
    {
        const auto names = mNames->GetNameListeners(key);
        const auto colours = mNames->GetColourListeners(key);
        return std::count(names.begin(), names.end(), widget) == 1 &&
               std::count(colours.begin(), colours.end(), widget) == 1;
    }
    bool ListensNowhere(const void* widget) const
    {
        for (const sChannelStripKey key : {Key(MONO_AUX_CHANNEL, 0), Key(INPUT_CHANNEL, 2)})
        {
            for (cNameChangeListener* listener : mNames->GetNameListeners(key))
            {
                if (static_cast<const void*>(listener) == widget)
                {
                    return false;
                }
            }
        }
        return true;
    }
    static QImage Grab(QWidget* widget)
    {
        RunEvents();
        return widget->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    }
    static QString TypeLine(eChannelStripType type, int number)
    {
        return cProjectUIUtility::GetChannelTypeFullName(type, true) + QStringLiteral(" %1").arg(number);
    }

    QTemporaryDir mFolder;
    std::unique_ptr<cOfflineEngineApplication> mApplication;
    cUINameColourManager* mNames = nullptr;
};

TEST_F(RotaryAssignWidgetTest, LinesAreCentredAtMostNinetyByThirtyAtEverySizeAndScale)
{
    struct sCase
    {
        double mScale;
        QSize mSize;
        QRect mTop;
        QRect mBottom;
        int mBorder;
    };
    const sCase cases[] = {
        {1.0, QSize(200, 100), QRect(55, 5, 90, 30), QRect(55, 65, 90, 30), 3},
        {1.0, QSize(60, 100), QRect(0, 5, 60, 30), QRect(0, 65, 60, 30), 3},
        {1.0, QSize(120, 50), QRect(15, 5, 90, 30), QRect(15, 30, 90, 15), 3},
        // No room under the top line: the name gets none rather than a line over the top one.
        {1.0, QSize(100, 30), QRect(5, 5, 90, 30), QRect(5, 25, 90, 0), 3},
        {1.5, QSize(200, 120), QRect(32, 7, 135, 45), QRect(32, 67, 135, 45), 5},
        {2.0, QSize(300, 200), QRect(60, 10, 180, 60), QRect(60, 130, 180, 60), 6},
        // Ninety at three times is more than a byte holds: held at 255, not wrapped to 14.
        {3.0, QSize(400, 300), QRect(72, 15, 255, 90), QRect(72, 195, 255, 90), 9},
    };
    for (const sCase& row : cases)
    {
        SCOPED_TRACE(std::to_string(row.mScale) + " " + std::to_string(row.mSize.width()) + "x" +
                     std::to_string(row.mSize.height()));
        cScreenScaling::SetScalingFactor(row.mScale);
        cRotaryAssignWidget* const widget = Widget(row.mSize);
        EXPECT_EQ(widget->size(), row.mSize);
        EXPECT_EQ(widget->minimumSize(), row.mSize);
        EXPECT_EQ(widget->maximumSize(), row.mSize);
        ASSERT_NE(widget->GetTypeText(), nullptr);
        ASSERT_NE(widget->GetNameText(), nullptr);
        EXPECT_EQ(widget->GetTypeText()->geometry(), row.mTop);
        EXPECT_EQ(widget->GetNameText()->geometry(), row.mBottom);
        EXPECT_EQ(widget->GetHighlight()->geometry(), QRect(QPoint(0, 0), row.mSize));
        EXPECT_EQ(widget->GetHighlight()->GetBorderLineWidth(), row.mBorder);
        delete widget;
    }
    EXPECT_EQ(TakeErrors(), "");
}

TEST_F(RotaryAssignWidgetTest, ShowsItsChannelsTypeNumberNameAndColouredBorder)
{
    mNames->SetColour(Key(MONO_AUX_CHANNEL, 0), RGB_LED_RED);
    cRotaryAssignWidget* const widget = Widget(QSize(200, 100));
    EXPECT_TRUE(IsSameStripKey(widget->GetKey(), Key(MONO_AUX_CHANNEL, 0)));
    EXPECT_EQ(widget->GetTypeText()->GetText(), TypeLine(MONO_AUX_CHANNEL, 1));
    EXPECT_EQ(widget->GetNameText()->GetText(), QStringLiteral("1"));
    QColor border = cProjectUIUtility::GetQColour(RGB_LED_RED);
    border.setAlpha(102);
    EXPECT_EQ(widget->GetHighlight()->GetBorderColour(), border);
    EXPECT_TRUE(Listens(widget, Key(MONO_AUX_CHANNEL, 0)));

    // The border is drawn in the channel's colour over the dark grey body; the lines are drawn.
    const QImage image = Grab(widget);
    const QRgb edge = image.pixel(1, 50);
    const QRgb body = image.pixel(100, 50);
    EXPECT_GT(qRed(edge), qGreen(edge) + 40);
    EXPECT_GT(qRed(edge), qRed(body));
    EXPECT_NEAR(qRed(body), 70, 3);
    EXPECT_NEAR(qGreen(body), 70, 3);
    EXPECT_GT(DrawnPixels(image.copy(widget->GetTypeText()->geometry())), 0);
    EXPECT_GT(DrawnPixels(image.copy(widget->GetNameText()->geometry())), 0);
    // Light grey text over the body.
    int lightText = 0;
    const QImage nameArea = image.copy(widget->GetNameText()->geometry());
    for (int y = 0; y < nameArea.height(); ++y)
    {
        for (int x = 0; x < nameArea.width(); ++x)
        {
            lightText += qGray(nameArea.pixel(x, y)) > 150 ? 1 : 0;
        }
    }
    EXPECT_GT(lightText, 10);
    EXPECT_EQ(TakeErrors(), "");
}

TEST_F(RotaryAssignWidgetTest, FollowsRenamesAndColoursOfItsChannelOnlyFromTheTouchScreen)
{
    cRotaryAssignWidget* const widget = Widget(QSize(200, 100));
    mNames->SetName(Key(MONO_AUX_CHANNEL, 1), QStringLiteral("Other"));
    mNames->SetColour(Key(MONO_AUX_CHANNEL, 1), RGB_LED_GREEN);
    const QColor before = widget->GetHighlight()->GetBorderColour();
    RunEvents();
    EXPECT_EQ(widget->GetNameText()->GetText(), QStringLiteral("1"));
    EXPECT_EQ(widget->GetHighlight()->GetBorderColour(), before);

    // Made on this (the GUI) thread, the change is shown before the setter returns.
    mNames->SetName(Key(MONO_AUX_CHANNEL, 0), QStringLiteral("Vocals"));
    EXPECT_EQ(widget->GetNameText()->GetText(), QStringLiteral("Vocals"));
    EXPECT_EQ(widget->GetTypeText()->GetText(), TypeLine(MONO_AUX_CHANNEL, 1));
    mNames->SetColour(Key(MONO_AUX_CHANNEL, 0), RGB_LED_BLUE);
    QColor blue = cProjectUIUtility::GetQColour(RGB_LED_BLUE);
    blue.setAlpha(102);
    EXPECT_EQ(widget->GetHighlight()->GetBorderColour(), blue);
    const QImage image = Grab(widget);
    EXPECT_GT(qBlue(image.pixel(1, 50)), qRed(image.pixel(1, 50)) + 40);
    EXPECT_EQ(TakeErrors(), "");
}

TEST_F(RotaryAssignWidgetTest, AServersChangeReachesTheWidgetOnTheGUIThread)
{
    cRotaryAssignWidget* const widget = Widget(QSize(200, 100));
    cCountingListener after;
    mNames->ListenToNameChanges(&after, Key(MONO_AUX_CHANNEL, 0));
    mNames->ListenToColourChanged(&after, Key(MONO_AUX_CHANNEL, 0));
    OnServer(kAuxServer, [](cNameColourManager& names) {
        names.SetChannelName(0, "Snare");
        names.SetChannelColour(0, RGB_LED_MAGENTA);
    });
    // Both reports have been made to the widget on the message thread; this thread has not yet run
    // its events, so the widget has not changed: it takes them on this thread.
    ASSERT_TRUE(after.WaitFor(2));
    EXPECT_EQ(widget->GetNameText()->GetText(), QStringLiteral("1"));
    RunEvents();
    EXPECT_EQ(widget->GetNameText()->GetText(), QStringLiteral("Snare"));
    QColor magenta = cProjectUIUtility::GetQColour(RGB_LED_MAGENTA);
    magenta.setAlpha(102);
    EXPECT_EQ(widget->GetHighlight()->GetBorderColour(), magenta);

    // A report queued for a widget that goes before it is taken goes with the widget.
    OnServer(kAuxServer, [](cNameColourManager& names) { names.SetChannelName(0, "Kick"); });
    ASSERT_TRUE(after.WaitFor(3));
    const void* const gone = widget;
    delete widget;
    EXPECT_TRUE(ListensNowhere(gone));
    RunEvents();
    mNames->StopListeningToNameChanges(&after, Key(MONO_AUX_CHANNEL, 0));
    mNames->StopListeningToColourChanged(&after, Key(MONO_AUX_CHANNEL, 0));
    EXPECT_EQ(TakeErrors(), "");
}

TEST_F(RotaryAssignWidgetTest, ASettingChangeMovesItToTheNewChannelAndAwayFromTheOld)
{
    mNames->SetName(Key(INPUT_CHANNEL, 2), QStringLiteral("Guitar"));
    mNames->SetColour(Key(INPUT_CHANNEL, 2), RGB_LED_YELLOW);
    cRotaryAssignWidget* const widget = Widget(QSize(200, 100));
    widget->SettingChanged(Key(INPUT_CHANNEL, 2));
    EXPECT_TRUE(IsSameStripKey(widget->GetKey(), Key(INPUT_CHANNEL, 2)));
    EXPECT_EQ(widget->GetTypeText()->GetText(), TypeLine(INPUT_CHANNEL, 3));
    EXPECT_EQ(widget->GetNameText()->GetText(), QStringLiteral("Guitar"));
    QColor yellow = cProjectUIUtility::GetQColour(RGB_LED_YELLOW);
    yellow.setAlpha(102);
    EXPECT_EQ(widget->GetHighlight()->GetBorderColour(), yellow);
    EXPECT_TRUE(Listens(widget, Key(INPUT_CHANNEL, 2)));
    EXPECT_TRUE(mNames->GetNameListeners(Key(MONO_AUX_CHANNEL, 0)).empty());
    EXPECT_TRUE(mNames->GetColourListeners(Key(MONO_AUX_CHANNEL, 0)).empty());

    // The old channel's changes, from here or from its server, no longer reach it; the new one's do.
    mNames->SetName(Key(MONO_AUX_CHANNEL, 0), QStringLiteral("Old"));
    OnServer(kAuxServer, [](cNameColourManager& names) { names.SetChannelColour(0, RGB_LED_RED); });
    ASSERT_TRUE(WaitUntil([&] { return mNames->GetLCDBacklightColour(Key(MONO_AUX_CHANNEL, 0)) == RGB_LED_RED; }));
    RunEvents();
    EXPECT_EQ(widget->GetNameText()->GetText(), QStringLiteral("Guitar"));
    EXPECT_EQ(widget->GetHighlight()->GetBorderColour(), yellow);
    OnServer(kEngineNameColourManagers[0].mName, [](cNameColourManager& names) { names.SetChannelName(2, "Bass"); });
    ASSERT_TRUE(WaitUntil([&] { return widget->GetNameText()->GetText() == QLatin1String("Bass"); }));
    EXPECT_EQ(TakeErrors(), "");
}

TEST_F(RotaryAssignWidgetTest, AWidgetThatOutlivesTheManagerEndsWithoutIt)
{
    QPointer<cRotaryAssignWidget> widget = Widget(QSize(200, 100));
    // The holder lets its managers go at disconnection and at its end.
    cUIManagerHolder::DeleteInstance();
    widget->SettingChanged(Key(INPUT_CHANNEL, 0));
    EXPECT_EQ(widget->GetNameText()->GetText(), QString());
    EXPECT_EQ(widget->GetTypeText()->GetText(), TypeLine(INPUT_CHANNEL, 1));
    widget->resize(200, 100);
    delete widget.data();
    EXPECT_TRUE(widget.isNull());
    // Without a holder a new widget says so and still draws.
    cRotaryAssignWidget* const orphan = Widget(QSize(120, 80));
    EXPECT_NE(TakeErrors().find("No name and colour manager for the rotary assign widget"), std::string::npos);
    EXPECT_GT(DrawnPixels(Grab(orphan)), 0);
    cUIManagerHolder::CreateInstance();
}
} // namespace
