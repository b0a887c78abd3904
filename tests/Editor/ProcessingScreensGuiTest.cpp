// Both screens' processing screens at once in the editor's window in a real X server, worked by
// touch as a user works them: channels chosen on each screen's south strip (the banks' layers moved
// by the on-screen surface's layer keys), the side tab "Processing", the pages' tabs, buttons and
// sliders. Each screen edits the channel selected on it through its own channel selector in the
// engine; a selection made on the other screen moves a page only while the surface selects one
// channel for every bank; the surface's PAFL key, with "Sel Follows PAFL", selects on the screen of
// its bank; a channel without a page's processing leaves that page on its channel, quietly; the
// side tab opens a mix output's tabs on the right screen too.
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Syscall.h"
#include "QtGUIComponents/Widgets/TabInfo.h"
#include "QtGUIComponents/Widgets/TabModel.h"
#include "StageBox/Core/CompressorIntermediate.h"
#include "StageBox/Core/Gate.h"
#include "StageBox/Core/GateIntermediate.h"
#include "StageBox/Core/ParametricEQIntermediate.h"
#include "Surface/Core/BankSwitcherManager.h"
#include "Surface/Core/Surface.h"
#include "TouchScreen/Core/DisplayABackend.h"
#include "TouchScreen/Core/SouthChannelStrips.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "QtGUIComponents/qml/PEQDriver.h"
#include "TouchScreen/Core/CompGraphBackend.h"
#include "TouchScreen/Core/GateGraphBackend.h"
#include "TouchScreen/Forms/Processing/Compressor/CompManualBackend.h"
#include "TouchScreen/Forms/Processing/Compressor/CompressorFormBackend.h"
#include "TouchScreen/Forms/Processing/Gate/GateFormBackend.h"
#include "TouchScreen/Forms/Processing/PEQ/PEQFormBackend.h"
#include "TouchScreen/Forms/Processing/ProcessingFormBackend.h"
#include "tests/Editor/BuilderSettled.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Editor/OfflineLeftScreenFixture.h"
#include "tests/StageBox/Core/VXBoxTestSupport.h"
#include "tests/Support/EventLoopWait.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QQuickItem>
#include <QTest>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace
{
using nEditorWindowItems::Item;
using nEditorWindowItems::Named;

constexpr int kProcessingSideTab = 0;
constexpr int kSetupSideTab = 6;
// The default layouts with every input mono: the left bank's inputs twelve a layer; the right
// bank's first layer auxes 1 to 4 and the mains from its ninth strip, its second groups 1 to 4
// first (its FX sends and returns show only while short), its third input 64 first.
constexpr int kRightInputLayer = 3;

cChannel* Channel(eChannelStripType type, int number)
{
    return cUIManagerHolder::Instance()->GetChannelManager()->GetChannel(type, UBYTE(number));
}

// What the engine's gate, compressor or PEQ of the channel last told of a value, under the
// message-poll lock; ~0 while there is no such object.
ULONG GateValue(cChannel* channel, UWORD parameter)
{
    cSyscallMessagesPollLocker pollLock;
    const auto* const gate = dynamic_cast<cGateIntermediate*>(nVXBoxTest::FindLocal(channel->GetGateIntermediateName()));
    return gate != nullptr ? gate->GetValue(parameter) : ~ULONG(0);
}
ULONG CompValue(cChannel* channel, UWORD parameter)
{
    cSyscallMessagesPollLocker pollLock;
    const auto* const comp =
        dynamic_cast<cCompressorIntermediate*>(nVXBoxTest::FindLocal(channel->GetCompIntermediateName()));
    return comp != nullptr ? comp->GetValue(parameter) : ~ULONG(0);
}
const cParametricEQIntermediate* PEQ(cChannel* channel)
{
    return dynamic_cast<cParametricEQIntermediate*>(nVXBoxTest::FindLocal(channel->GetPEQIntermediateName()));
}
ULONG PEQBypass(cChannel* channel)
{
    cSyscallMessagesPollLocker pollLock;
    const cParametricEQIntermediate* const peq = PEQ(channel);
    return peq != nullptr ? ULONG(peq->IsBypassed()) : ~ULONG(0);
}
ULONG PEQLowGain(cChannel* channel)
{
    cSyscallMessagesPollLocker pollLock;
    const cParametricEQIntermediate* const peq = PEQ(channel);
    return peq != nullptr ? ULONG(UWORD(peq->GetBand(0).mGain)) : ~ULONG(0);
}

// The compressor's bypass and threshold as its intermediate numbers them; its gains are kept as
// signed words, 0 at 0 dB.
constexpr UWORD kCompBypass = 0x1007;
constexpr UWORD kCompThreshold = 0x1000;

bool SurfaceSingleSelect()
{
    cSyscallMessagesPollLocker pollLock;
    cSurface* const surface = cApplication::Instance()->GetSurface();
    cBankSwitcherManager* const manager = surface != nullptr ? surface->GetBankSwitcherManager() : nullptr;
    return manager != nullptr && manager->GetSingleChannelSelectMode();
}

const char* NameOf(cChannel* channel)
{
    static std::string name;
    name = channel != nullptr ? channel->ShortName().toStdString() : std::string("none");
    return name.c_str();
}

// What the trace functions write while it lives: the recording logger stands in for the program's
// event logger (the diagnostic lines go to a logger alone) and standard output is captured.
class cTracesWritten
{
public:
    cTracesWritten() : mProgramLogger(cEventLoggerInterface::Instance())
    {
        EditorTestLogger().Clear();
        cEventLoggerInterface::SetInstance(&EditorTestLogger());
        testing::internal::CaptureStdout();
    }
    ~cTracesWritten() { Finish(); }
    cTracesWritten(const cTracesWritten&) = delete;
    cTracesWritten& operator=(const cTracesWritten&) = delete;
    // The lines written to standard output; the logger's texts stay in EditorTestLogger().
    const std::string& Finish()
    {
        if (!mFinished)
        {
            mFinished = true;
            mStandardOutput = testing::internal::GetCapturedStdout();
            cEventLoggerInterface::SetInstance(mProgramLogger);
        }
        return mStandardOutput;
    }

private:
    cEventLoggerInterface* const mProgramLogger;
    bool mFinished = false;
    std::string mStandardOutput;
};

// One of the two screens: its dialog and its page in the window.
struct sScreen
{
    const char* mName = "";
    cUserInterfaceDialog* mDialog = nullptr;
    QQuickItem* mPage = nullptr;
};

class cProcessingScreensTest : public cOfflineLeftScreenTest
{
protected:
    void SetUp() override
    {
        cOfflineLeftScreenTest::SetUp();
        mLeft.mName = "left";
        RunOfflineToTheLeftScreen(mLeft.mDialog, mLeft.mPage);
        if (HasFatalFailure())
        {
            return;
        }
        mRight.mName = "right";
        mRight.mDialog = cApplication::Instance()->GetRightUserInterfaceDialog();
        ASSERT_NE(mRight.mDialog, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return mRight.mDialog->IsReady(); }));
        mRight.mPage = Item(Window(), "rightScreenPage");
        ASSERT_NE(mRight.mPage, nullptr);
    }

    // The first shown item of that name below below.
    static QQuickItem* Shown(QQuickItem* below, const QString& name)
    {
        std::vector<QQuickItem*> found;
        nEditorWindowItems::Collect(
            below, [&](QQuickItem* item) { return item->objectName() == name && item->isVisible(); }, found);
        return found.empty() ? nullptr : found.front();
    }
    // A part by its path of names below the screen's processing form ("PEQForm/PEQ Bands/Band 0").
    static QQuickItem* Part(const sScreen& screen, const QString& path)
    {
        QQuickItem* item = Named(screen.mPage, QStringLiteral("processingForm"));
        for (const QString& name : path.split(QLatin1Char('/')))
        {
            item = item != nullptr ? Shown(item, name) : nullptr;
        }
        return item;
    }
    static QString Text(QQuickItem* item)
    {
        return item != nullptr ? item->property("text").toString() : QStringLiteral("<none>");
    }
    // The value text a control of a page's part shows.
    static QString ValueText(const sScreen& screen, const char* part, const char* control)
    {
        QQuickItem* const below = Part(screen, QString::fromLatin1(part));
        QQuickItem* const item = below != nullptr ? Named(below, QString::fromLatin1(control)) : nullptr;
        return item != nullptr ? Text(Named(item, QString::fromLatin1(control) + QStringLiteral(" Value")))
                               : QStringLiteral("<none>");
    }

    // A real click at the centre of the item once it shows enabled and the links asked for so far
    // are made (a touch before would reach nothing and be undone by the link's value).
    ::testing::AssertionResult Touch(QQuickItem* item)
    {
        if (!WaitUntil([&] { return item != nullptr && item->isVisible() && item->isEnabled() && item->width() > 0; }))
        {
            return ::testing::AssertionFailure() << "not shown enabled";
        }
        if (!BuilderSettled(mSettledRequests))
        {
            return ::testing::AssertionFailure() << "the links are still being made";
        }
        QImage frame;
        if (!Frame(frame))
        {
            return ::testing::AssertionFailure() << "no frame drawn";
        }
        const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        if (!Window().rect().contains(centre))
        {
            return ::testing::AssertionFailure() << item->objectName().toStdString() << " lies outside the window";
        }
        QTest::mouseClick(&Window(), Qt::LeftButton, Qt::NoModifier, centre);
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult TouchNamed(const sScreen& screen, const char* name)
    {
        QQuickItem* item = nullptr;
        WaitUntil([&] {
            item = Shown(screen.mPage, QString::fromLatin1(name));
            return item != nullptr;
        });
        if (item == nullptr)
        {
            return ::testing::AssertionFailure() << name << " is not shown on the " << screen.mName << " screen";
        }
        return Touch(item);
    }
    QQuickItem* SideTab(const sScreen& screen, int id) const
    {
        return Named(Named(screen.mPage, QStringLiteral("westPanel")), QStringLiteral("tab%1").arg(id));
    }
    QQuickItem* Surface() { return Item(Window(), "embeddedSurface"); }

    // The on-screen surface's layer key of the bank ("leftLayer" or "rightLayer"), and the screen's
    // south strip showing that layer's first channel.
    void ShowLayer(const sScreen& screen, const char* keys, int layer, cChannel* first)
    {
        ASSERT_TRUE(Touch(Named(Surface(), QStringLiteral("%1%2").arg(QLatin1String(keys)).arg(layer))));
        cSouthChannelStrips* const south = screen.mDialog->GetSouthFormBackend();
        ASSERT_NE(south, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return south->GetDisplays()->at(0)->GetChannel() == first; }))
            << screen.mName << " shows " << NameOf(south->GetDisplays()->at(0)->GetChannel());
    }
    // A touch on the screen's south strip LCD that shows the channel, which then is the screen's (a
    // touch on the selected one lets it go: then the screen has none).
    void SelectOnSouth(const sScreen& screen, cChannel* channel) { SelectOnSouth(screen, channel, channel); }
    void SelectOnSouth(const sScreen& screen, cChannel* channel, cChannel* selected)
    {
        ASSERT_NE(channel, nullptr);
        cSouthChannelStrips* const south = screen.mDialog->GetSouthFormBackend();
        ASSERT_NE(south, nullptr);
        int shown = -1;
        ASSERT_TRUE(WaitUntil([&] {
            for (int row = 0; row < south->GetDisplays()->count(); ++row)
            {
                if (south->GetDisplays()->at(row)->GetChannel() == channel)
                {
                    shown = row;
                }
            }
            return shown >= 0;
        })) << NameOf(channel) << " is not on the " << screen.mName << " south strip";
        QQuickItem* const lcd = Named(screen.mPage, QStringLiteral("southLCD%1").arg(shown));
        ASSERT_NE(lcd, nullptr);
        ASSERT_TRUE(Touch(Named(lcd, QStringLiteral("touchArea"))));
        ASSERT_TRUE(WaitUntil([&] { return screen.mDialog->GetSelectedChannel() == selected; }))
            << screen.mName << " selected " << NameOf(screen.mDialog->GetSelectedChannel());
    }
    // The side tab "Processing", and the processing screen shown on the screen's channel.
    cProcessingFormBackend* OpenProcessing(const sScreen& screen)
    {
        EXPECT_TRUE(Touch(SideTab(screen, kProcessingSideTab))) << screen.mName;
        cProcessingFormBackend* backend = nullptr;
        EXPECT_TRUE(WaitUntil([&] {
            QQuickItem* const form = Named(screen.mPage, QStringLiteral("processingForm"));
            backend = screen.mDialog->GetProcessingFormBackend();
            return form != nullptr && form->isVisible() && backend != nullptr &&
                   backend->GetChannel() == screen.mDialog->GetSelectedChannel();
        })) << screen.mName;
        return backend;
    }
    // The processing screen's tab of that id, and its page shown with its links made.
    ::testing::AssertionResult OpenTab(const sScreen& screen, int id, const char* page)
    {
        ::testing::AssertionResult touched = Touch(Part(screen, QStringLiteral("processingTab%1").arg(id)));
        if (!touched)
        {
            return touched << " (tab " << id << " on the " << screen.mName << " screen)";
        }
        if (!WaitUntil([&] { return Part(screen, QString::fromLatin1(page)) != nullptr; }) || !BuilderSettled())
        {
            return ::testing::AssertionFailure() << page << " does not show on the " << screen.mName << " screen";
        }
        return ::testing::AssertionSuccess();
    }
    // A finger at the left end of a control's slider, as PressSliderStart of the pages' tests.
    ::testing::AssertionResult PressSliderStart(const sScreen& screen, const char* part, const char* control)
    {
        QQuickItem* const below = Part(screen, QString::fromLatin1(part));
        QQuickItem* const slider =
            below != nullptr ? Named(below, QString::fromLatin1(control) + QStringLiteral(" Slider")) : nullptr;
        if (slider == nullptr || !slider->isVisible() || !BuilderSettled(mSettledRequests))
        {
            return ::testing::AssertionFailure() << "no " << control << " slider on the " << screen.mName << " screen";
        }
        const QPoint at = slider->mapToScene(QPointF(1, slider->height() / 2)).toPoint();
        QTest::mousePress(&Window(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(&Window(), Qt::LeftButton, Qt::NoModifier, at);
        return ::testing::AssertionSuccess();
    }

    // The item as drawn now; an empty picture without the item or a frame.
    QImage Drawn(QQuickItem* item)
    {
        QImage frame;
        return item != nullptr && Frame(frame) ? nEditorWindowItems::Region(frame, item) : QImage();
    }
    // Both screens as drawn, for a look: in the page shots' folder when one is given, else in the
    // test's own.
    void Shot(const QString& name)
    {
        QImage frame;
        ASSERT_TRUE(Frame(frame));
        const QRectF left = mLeft.mPage->mapRectToScene(QRectF(0, 0, mLeft.mPage->width(), mLeft.mPage->height()));
        const QRectF right = mRight.mPage->mapRectToScene(QRectF(0, 0, mRight.mPage->width(), mRight.mPage->height()));
        const qreal ratio = frame.devicePixelRatio();
        const QRectF both = left.united(right);
        const QString folder = qEnvironmentVariableIsEmpty("OSTRAND_PAGE_SHOTS") ? EditorTestFolder()
                                                                                : qEnvironmentVariable("OSTRAND_PAGE_SHOTS");
        QDir().mkpath(folder);
        frame.copy(QRectF(both.topLeft() * ratio, both.size() * ratio).toRect()).save(folder + QLatin1Char('/') + name);
    }

    // Input 1 on the left screen and input 64 on the right, each screen's processing screen open.
    void SelectInputsOnBothScreens()
    {
        mLeftInput = Channel(INPUT_CHANNEL, 0);
        mRightInput = Channel(INPUT_CHANNEL, 63);
        ASSERT_TRUE(mLeftInput != nullptr && mRightInput != nullptr);
        SelectOnSouth(mLeft, mLeftInput);
        ASSERT_FALSE(HasFatalFailure());
        ShowLayer(mRight, "rightLayer", kRightInputLayer, mRightInput);
        ASSERT_FALSE(HasFatalFailure());
        SelectOnSouth(mRight, mRightInput);
        ASSERT_FALSE(HasFatalFailure());
        mLeftBackend = OpenProcessing(mLeft);
        mRightBackend = OpenProcessing(mRight);
        ASSERT_TRUE(mLeftBackend != nullptr && mRightBackend != nullptr);
        ASSERT_NE(mLeftBackend, mRightBackend);
    }
    // The gate page on both screens.
    void OpenGateOnBoth()
    {
        for (const sScreen* screen : {&mLeft, &mRight})
        {
            ASSERT_TRUE(OpenTab(*screen, cProcessingTabs::GATE, "GateForm"));
            ASSERT_TRUE(WaitUntil([&] { return Part(*screen, QStringLiteral("GatePanel")) != nullptr; }))
                << screen->mName << ": the default gate kind's panel";
        }
    }

    sScreen mLeft;
    sScreen mRight;
    cChannel* mLeftInput = nullptr;
    cChannel* mRightInput = nullptr;
    cProcessingFormBackend* mLeftBackend = nullptr;
    cProcessingFormBackend* mRightBackend = nullptr;
    ULONG mSettledRequests = ~ULONG(0);
};

// Each screen's gate, compressor and PEQ page shows the channel selected on that screen, and a
// touch on a page's In button or slider changes that channel in the engine and no other.
TEST_F(cProcessingScreensTest, EachScreensPagesShowAndEditTheirOwnChannel)
{
    SelectInputsOnBothScreens();
    if (HasFatalFailure())
    {
        return;
    }
    const struct
    {
        const char* mTab;
        int mTabId;
        const char* mPage;
        const char* mInButton;
        std::function<ULONG(cChannel*)> mEngineIn;
        // The control pressed at its slider's start, the text it then shows and the engine's word.
        const char* mPart;
        const char* mControl;
        const char* mLowestText;
        std::function<ULONG(cChannel*)> mEngineValue;
        ULONG mLowestWord;
        std::function<cChannel*(cProcessingFormBackend*)> mPageChannel;
        // What the page's curve is drawn from for the control, and the graph that draws it.
        std::function<long(cProcessingFormBackend*)> mCurve;
        const char* mGraph;
    } pages[] = {
        {"Gate", cProcessingTabs::GATE, "GateForm", "Gate In Button",
         [](cChannel* c) { return GateValue(c, cGate::kInParameter); }, "GatePanel", "Threshold", "-72.0 dB",
         [](cChannel* c) { return GateValue(c, cGate::kThresholdParameter); }, 0x3800,
         [](cProcessingFormBackend* b) { return b->GetGateFormBackend()->GetChannel(); },
         [](cProcessingFormBackend* b) {
             return long(b->GetGateFormBackend()->GetGraphBackend()->GetThresholdDriver()->GetNetworkValue());
         },
         "GatePanel/Expander Graph"},
        {"Comp", cProcessingTabs::COMP, "CompressorForm", "Comp In Button",
         [](cChannel* c) { return CompValue(c, kCompBypass); }, "ManualCompressorPanel", "Threshold", "-46.0 dB",
         [](cChannel* c) { return CompValue(c, kCompThreshold); }, ULONG(UWORD(0x5200 - 0x8000)),
         [](cProcessingFormBackend* b) { return b->GetCompressorFormBackend()->GetChannel(); },
         [](cProcessingFormBackend* b) {
             return long(b->GetCompressorFormBackend()
                             ->GetCompManualBackend()
                             ->GetGraphDriver()
                             ->GetThresholdDriver()
                             ->GetNetworkValue());
         },
         "ManualCompressorPanel/Comp Graph"},
        {"PEQ", cProcessingTabs::PEQ, "PEQForm", "PEQ In Button", PEQBypass, "PEQForm/PEQ Bands/Band 0", "Gain",
         "-15.0 dB", PEQLowGain, ULONG(UWORD(-15 * 256)),
         [](cProcessingFormBackend* b) { return b->GetPEQFormBackend()->GetChannel(); },
         [](cProcessingFormBackend* b) { return long(b->GetPEQFormBackend()->GetPEQGraphDriver()->ReadBandGain(0)); },
         "PEQForm/PEQ Graph"},
    };
    for (const auto& page : pages)
    {
        SCOPED_TRACE(page.mTab);
        for (const sScreen* screen : {&mLeft, &mRight})
        {
            ASSERT_TRUE(OpenTab(*screen, page.mTabId, page.mPage));
            ASSERT_TRUE(WaitUntil([&] { return Part(*screen, QString::fromLatin1(page.mPart)) != nullptr; }))
                << screen->mName << " " << page.mPart;
        }
        EXPECT_EQ(page.mPageChannel(mLeftBackend), mLeftInput);
        EXPECT_EQ(page.mPageChannel(mRightBackend), mRightInput);

        // The left page's slider at its start: the left channel's value, shown in its unit there only.
        const QString rightText = ValueText(mRight, page.mPart, page.mControl);
        const ULONG rightValue = page.mEngineValue(mRightInput);
        const long leftCurve = page.mCurve(mLeftBackend);
        const long rightCurve = page.mCurve(mRightBackend);
        const QImage leftGraph = Drawn(Part(mLeft, QString::fromLatin1(page.mGraph)));
        ASSERT_FALSE(leftGraph.isNull()) << page.mGraph;
        ASSERT_NE(rightText, QString::fromUtf8(page.mLowestText));
        ASSERT_TRUE(PressSliderStart(mLeft, page.mPart, page.mControl));
        EXPECT_TRUE(WaitUntil([&] { return page.mEngineValue(mLeftInput) == page.mLowestWord; }))
            << page.mEngineValue(mLeftInput);
        EXPECT_TRUE(WaitUntil([&] {
            return ValueText(mLeft, page.mPart, page.mControl) == QString::fromUtf8(page.mLowestText);
        })) << ValueText(mLeft, page.mPart, page.mControl).toStdString();
        // The left curve follows; the right keeps its own.
        EXPECT_TRUE(WaitUntil([&] { return page.mCurve(mLeftBackend) != leftCurve; })) << leftCurve;
        EXPECT_TRUE(WaitUntil([&] {
            const QImage now = Drawn(Part(mLeft, QString::fromLatin1(page.mGraph)));
            return !now.isNull() && now != leftGraph;
        })) << page.mGraph << " not drawn again";
        EXPECT_EQ(page.mEngineValue(mRightInput), rightValue);
        EXPECT_EQ(ValueText(mRight, page.mPart, page.mControl), rightText);
        EXPECT_EQ(page.mCurve(mRightBackend), rightCurve);

        // The left page's In button: the left channel's block changes, the right's does not.
        const ULONG leftIn = page.mEngineIn(mLeftInput);
        const ULONG rightIn = page.mEngineIn(mRightInput);
        const QString leftButton = Text(Part(mLeft, QString::fromLatin1(page.mInButton)));
        const QString rightButton = Text(Part(mRight, QString::fromLatin1(page.mInButton)));
        ASSERT_EQ(leftButton, rightButton) << "both inputs start alike";
        ASSERT_TRUE(Touch(Part(mLeft, QString::fromLatin1(page.mInButton))));
        EXPECT_TRUE(WaitUntil([&] { return page.mEngineIn(mLeftInput) != leftIn; }));
        EXPECT_TRUE(WaitUntil([&] { return Text(Part(mLeft, QString::fromLatin1(page.mInButton))) != leftButton; }));
        EXPECT_EQ(page.mEngineIn(mRightInput), rightIn);
        EXPECT_EQ(Text(Part(mRight, QString::fromLatin1(page.mInButton))), rightButton);
        // The right page's: the right channel's, the left keeps what it was given.
        const ULONG leftNow = page.mEngineIn(mLeftInput);
        ASSERT_TRUE(Touch(Part(mRight, QString::fromLatin1(page.mInButton))));
        EXPECT_TRUE(WaitUntil([&] { return page.mEngineIn(mRightInput) != rightIn; }));
        EXPECT_TRUE(WaitUntil([&] { return Text(Part(mRight, QString::fromLatin1(page.mInButton))) != rightButton; }));
        EXPECT_EQ(page.mEngineIn(mLeftInput), leftNow);

        Shot(QStringLiteral("both-screens-%1.png").arg(QString::fromLatin1(page.mTab).toLower()));
    }
}

// Each screen follows its own channel selector: a channel selected on one screen leaves the
// other's page alone, until the surface's single channel select mode is on, when the other screen's
// selector follows through its bank and its page shows the same channel.
TEST_F(cProcessingScreensTest, ASelectionOnOneScreenMovesTheOthersPageOnlyInSingleSelectMode)
{
    SelectInputsOnBothScreens();
    if (HasFatalFailure())
    {
        return;
    }
    OpenGateOnBoth();
    if (HasFatalFailure())
    {
        return;
    }
    cGateFormBackend* const leftGate = mLeftBackend->GetGateFormBackend();
    cGateFormBackend* const rightGate = mRightBackend->GetGateFormBackend();
    ASSERT_NE(leftGate, rightGate);
    // Input 1's threshold set apart on the left page, so that each page's text tells its channel.
    const QString untouched = ValueText(mRight, "GatePanel", "Threshold");
    ASSERT_TRUE(PressSliderStart(mLeft, "GatePanel", "Threshold"));
    ASSERT_TRUE(WaitUntil([&] { return ValueText(mLeft, "GatePanel", "Threshold") == QLatin1String("-72.0 dB"); }));
    ASSERT_NE(untouched, QLatin1String("-72.0 dB"));

    // Another input on the left: the left page shows its values; the right stays on input 64.
    cChannel* const second = Channel(INPUT_CHANNEL, 1);
    SelectOnSouth(mLeft, second);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(WaitUntil([&] { return leftGate->GetChannel() == second; }));
    EXPECT_TRUE(WaitUntil([&] { return ValueText(mLeft, "GatePanel", "Threshold") == untouched; }))
        << ValueText(mLeft, "GatePanel", "Threshold").toStdString();
    SelectOnSouth(mLeft, mLeftInput);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(WaitUntil([&] { return ValueText(mLeft, "GatePanel", "Threshold") == QLatin1String("-72.0 dB"); }));
    // Twenty ticks for a follower to come: none does.
    QTest::qWait(400);
    EXPECT_EQ(mRight.mDialog->GetSelectedChannel(), mRightInput) << NameOf(mRight.mDialog->GetSelectedChannel());
    EXPECT_EQ(rightGate->GetChannel(), mRightInput);
    EXPECT_EQ(ValueText(mRight, "GatePanel", "Threshold"), untouched);
    ASSERT_FALSE(SurfaceSingleSelect()) << "the surface starts with a selection per bank";

    // Single select on, by the right screen's surface preferences; then back to its gate page.
    ASSERT_TRUE(Touch(SideTab(mRight, kSetupSideTab)));
    ASSERT_TRUE(TouchNamed(mRight, "setupTab0"));
    ASSERT_TRUE(TouchNamed(mRight, "controlTab2"));
    ASSERT_TRUE(TouchNamed(mRight, "Single Select Button"));
    ASSERT_TRUE(WaitUntil(SurfaceSingleSelect));
    ASSERT_EQ(OpenProcessing(mRight), mRightBackend);
    ASSERT_TRUE(WaitUntil([&] { return Part(mRight, QStringLiteral("GatePanel")) != nullptr; }));

    // A selection on either screen now moves the other's page with it, both ways.
    const struct
    {
        const char* mStep;
        sScreen* mFrom;
        sScreen* mFollower;
        cChannel* mChannel;
        const char* mThreshold;
    } steps[] = {
        {"left selects input 2", &mLeft, &mRight, second, nullptr},
        {"left selects input 1", &mLeft, &mRight, mLeftInput, "-72.0 dB"},
        {"right selects input 64", &mRight, &mLeft, mRightInput, nullptr},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.mStep);
        if (step.mFrom == &mRight)
        {
            ShowLayer(mRight, "rightLayer", kRightInputLayer, mRightInput);
            ASSERT_FALSE(HasFatalFailure());
        }
        SelectOnSouth(*step.mFrom, step.mChannel);
        ASSERT_FALSE(HasFatalFailure());
        cProcessingFormBackend* const follower = step.mFollower == &mLeft ? mLeftBackend : mRightBackend;
        EXPECT_TRUE(WaitUntil([&] { return step.mFollower->mDialog->GetSelectedChannel() == step.mChannel; }))
            << NameOf(step.mFollower->mDialog->GetSelectedChannel());
        EXPECT_TRUE(WaitUntil([&] { return follower->GetGateFormBackend()->GetChannel() == step.mChannel; }));
        const QString expected = step.mThreshold != nullptr ? QString::fromLatin1(step.mThreshold) : untouched;
        EXPECT_TRUE(WaitUntil([&] { return ValueText(*step.mFollower, "GatePanel", "Threshold") == expected; }))
            << ValueText(*step.mFollower, "GatePanel", "Threshold").toStdString();
    }
}

// The on-screen surface's PAFL key, with "Sel Follows PAFL" on, selects its strip's channel while its
// PAFL is latched on, on the screen of its bank only (the left bank's channel selector is the left
// screen's); pressed again, the bank lets it go, and the page keeps the channel it showed.
TEST_F(cProcessingScreensTest, TheSurfacesSelKeySelectsOnTheScreenOfItsBank)
{
    SelectInputsOnBothScreens();
    if (HasFatalFailure())
    {
        return;
    }
    // "Sel Follows PAFL" on, on the left screen's PAFL setup page.
    ASSERT_TRUE(Touch(SideTab(mLeft, kSetupSideTab)));
    ASSERT_TRUE(TouchNamed(mLeft, "setupTab1"));
    ASSERT_TRUE(TouchNamed(mLeft, "audioTab0"));
    QQuickItem* selFollows = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (selFollows = Shown(mLeft.mPage, "PAFL Sel Follows PAFL Button")) != nullptr; }));
    if (Text(selFollows) != QLatin1String("ON"))
    {
        ASSERT_TRUE(Touch(selFollows));
    }
    ASSERT_TRUE(WaitUntil([&] { return Text(Shown(mLeft.mPage, "PAFL Sel Follows PAFL Button")) == QLatin1String("ON"); }))
        << Text(Shown(mLeft.mPage, "PAFL Sel Follows PAFL Button")).toStdString();
    ASSERT_EQ(OpenProcessing(mLeft), mLeftBackend);
    OpenGateOnBoth();
    if (HasFatalFailure())
    {
        return;
    }

    const struct
    {
        const char* mStrip;
        int mStripNumber;
        sScreen* mScreen;
        sScreen* mOther;
        cChannel* mChannel;
    } keys[] = {
        {"strip 5, left bank", 5, &mLeft, &mRight, Channel(INPUT_CHANNEL, 4)},
        {"strip 13, right bank", 13, &mRight, &mLeft, mRightInput},
    };
    for (const auto& key : keys)
    {
        SCOPED_TRACE(key.mStrip);
        ASSERT_NE(key.mChannel, nullptr);
        // A key's press on the strip its bank already selects changes nothing: the screen lets it go first.
        if (key.mScreen->mDialog->GetSelectedChannel() == key.mChannel)
        {
            SelectOnSouth(*key.mScreen, key.mChannel, nullptr);
            ASSERT_FALSE(HasFatalFailure());
        }
        cChannel* const otherChannel = key.mOther->mDialog->GetSelectedChannel();
        cProcessingFormBackend* const backend = key.mScreen == &mLeft ? mLeftBackend : mRightBackend;
        QQuickItem* const pafl =
            Named(Named(Surface(), QStringLiteral("strip%1").arg(key.mStripNumber)), QStringLiteral("paflSwitch"));
        ASSERT_NE(pafl, nullptr);
        ASSERT_TRUE(BuilderSettled(mSettledRequests));
        const QPoint centre = pafl->mapToScene(QPointF(pafl->width() / 2, pafl->height() / 2)).toPoint();
        // The PAFL key latches as the console's does: a click turns PAFL on and selects, the next one
        // turns it off and lets the selection go.
        QTest::mouseClick(&Window(), Qt::LeftButton, Qt::NoModifier, centre);
        EXPECT_TRUE(WaitUntil([&] { return key.mScreen->mDialog->GetSelectedChannel() == key.mChannel; }))
            << NameOf(key.mScreen->mDialog->GetSelectedChannel());
        EXPECT_TRUE(WaitUntil([&] { return backend->GetGateFormBackend()->GetChannel() == key.mChannel; }));
        EXPECT_TRUE(WaitUntil([&] { return pafl->property("highlighted").toBool(); }));
        QTest::mouseClick(&Window(), Qt::LeftButton, Qt::NoModifier, centre);
        EXPECT_TRUE(WaitUntil([&] { return key.mScreen->mDialog->GetSelectedChannel() == nullptr; }))
            << NameOf(key.mScreen->mDialog->GetSelectedChannel());
        EXPECT_TRUE(WaitUntil([&] { return !pafl->property("highlighted").toBool(); }));
        EXPECT_EQ(backend->GetGateFormBackend()->GetChannel(), key.mChannel);
        EXPECT_EQ(key.mOther->mDialog->GetSelectedChannel(), otherChannel);
    }
}

// A channel without the gate (each mix kind the right bank shows) leaves the gate page's back end on
// the input it had while the compressor and PEQ pages take the channel; the processing screen shows
// the kind's own tabs. The switch writes the selector's one diagnostic line and nothing else; the
// input selected again brings its gate page back on it.
TEST_F(cProcessingScreensTest, AChannelWithoutAPagesProcessingLeavesThatPageOnItsChannel)
{
    SelectInputsOnBothScreens();
    if (HasFatalFailure())
    {
        return;
    }
    // The right screen's three pages built on input 64, then the gate page shown.
    ASSERT_TRUE(OpenTab(mRight, cProcessingTabs::COMP, "CompressorForm"));
    ASSERT_TRUE(OpenTab(mRight, cProcessingTabs::PEQ, "PEQForm"));
    ASSERT_TRUE(OpenTab(mRight, cProcessingTabs::GATE, "GateForm"));
    cGateFormBackend* const gate = mRightBackend->GetGateFormBackend();
    cCompressorFormBackend* const comp = mRightBackend->GetCompressorFormBackend();
    cPEQFormBackend* const peq = mRightBackend->GetPEQFormBackend();
    ASSERT_TRUE(gate->GetChannel() == mRightInput && comp->GetChannel() == mRightInput &&
                peq->GetChannel() == mRightInput);

    const QStringList mixTabs = {"Ext In", "Ins A", "PEQ", "NEQ", "Comp", "Delay"};
    const struct
    {
        const char* mKind;
        int mLayer;
        cChannel* mFirstOnLayer;
        cChannel* mChannel;
    } kinds[] = {
        {"aux 1", 1, Channel(MONO_AUX_CHANNEL, 0), Channel(MONO_AUX_CHANNEL, 0)},
        {"main 1", 1, Channel(MONO_AUX_CHANNEL, 0), Channel(MAIN_CHANNEL, 0)},
        {"group 1", 2, Channel(MONO_GROUP_CHANNEL, 0), Channel(MONO_GROUP_CHANNEL, 0)},
    };
    for (const auto& kind : kinds)
    {
        SCOPED_TRACE(kind.mKind);
        ASSERT_NE(kind.mChannel, nullptr);
        ShowLayer(mRight, "rightLayer", kind.mLayer, kind.mFirstOnLayer);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(BuilderSettled(mSettledRequests));
        std::string written;
        {
            cTracesWritten traces;
            SelectOnSouth(mRight, kind.mChannel);
            EXPECT_TRUE(WaitUntil([&] { return mRightBackend->GetChannel() == kind.mChannel; }));
            EXPECT_TRUE(BuilderSettled());
            written = traces.Finish();
        }
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(gate->GetChannel(), mRightInput);
        EXPECT_EQ(comp->GetChannel(), kind.mChannel);
        EXPECT_EQ(peq->GetChannel(), kind.mChannel);
        // The processing screen shows the kind's own tabs; the gate page went with the input's.
        const cTabModel* const tabs = mRightBackend->TabModelFor(kind.mChannel);
        ASSERT_NE(tabs, nullptr);
        QStringList names;
        for (int row = 0; row < tabs->tabs()->count(); ++row)
        {
            names << tabs->tabs()->at(row)->name();
        }
        EXPECT_EQ(names, mixTabs);
        EXPECT_TRUE(WaitUntil([&] { return Part(mRight, QStringLiteral("GateForm")) == nullptr; }));
        // One selection message through the right screen's selector: its one line, and no other.
        EXPECT_EQ(EditorTestLogger().Count("CSP: "), 1u);
        EXPECT_EQ(EditorTestLogger().ErrorCount(), 0u);
        EXPECT_EQ(written, std::string()) << written;
    }
    // Input 64 again: its gate page, on the channel it kept.
    ShowLayer(mRight, "rightLayer", kRightInputLayer, mRightInput);
    ASSERT_FALSE(HasFatalFailure());
    SelectOnSouth(mRight, mRightInput);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(WaitUntil([&] { return Part(mRight, QStringLiteral("GatePanel")) != nullptr; }));
    EXPECT_EQ(mRightBackend->GetTab(), cProcessingTabs::GATE);
    EXPECT_EQ(gate->GetChannel(), mRightInput);
}

// The right screen's side tab: refused there alone with its note while nothing is selected; then,
// for each mix output kind its bank shows (the kind the frame's test leaves out), the processing
// screen opens on the channel with the mix tabs.
TEST_F(cProcessingScreensTest, TheRightScreensSideTabOpensAMixOutputsTabs)
{
    ASSERT_EQ(mRight.mDialog->GetSelectedChannel(), nullptr) << "the offline start selects nothing";
    ASSERT_TRUE(Touch(SideTab(mRight, kProcessingSideTab)));
    QQuickItem* const note = Named(mRight.mPage, QStringLiteral("timedNotification"));
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return note->isVisible(); }));
    EXPECT_EQ(Text(note), QStringLiteral("No Selected Channel"));
    EXPECT_FALSE(Named(mLeft.mPage, QStringLiteral("timedNotification"))->isVisible());
    EXPECT_EQ(Named(mRight.mPage, QStringLiteral("processingForm")), nullptr);

    const QStringList mixTabs = {"Ext In", "Ins A", "PEQ", "NEQ", "Comp", "Delay"};
    const struct
    {
        const char* mKind;
        int mLayer;
        cChannel* mChannel;
        QStringList mTabs;
    } kinds[] = {
        {"aux 1", 1, Channel(MONO_AUX_CHANNEL, 0), mixTabs},
        {"main 1", 1, Channel(MAIN_CHANNEL, 0), mixTabs},
        {"group 1", 2, Channel(MONO_GROUP_CHANNEL, 0), mixTabs},
    };
    int layer = 1;
    for (const auto& kind : kinds)
    {
        SCOPED_TRACE(kind.mKind);
        ASSERT_NE(kind.mChannel, nullptr);
        if (kind.mLayer != layer)
        {
            ShowLayer(mRight, "rightLayer", kind.mLayer, Channel(MONO_GROUP_CHANNEL, 0));
            ASSERT_FALSE(HasFatalFailure());
            layer = kind.mLayer;
        }
        // From Bank, as a user comes to it.
        ASSERT_TRUE(Touch(SideTab(mRight, 9)));
        SelectOnSouth(mRight, kind.mChannel);
        ASSERT_FALSE(HasFatalFailure());
        cProcessingFormBackend* const backend = OpenProcessing(mRight);
        ASSERT_NE(backend, nullptr);
        ASSERT_EQ(backend->GetChannel(), kind.mChannel);
        EXPECT_FALSE(Shown(mRight.mPage, QStringLiteral("noChannelSelected")) != nullptr);
        // The tab buttons shown, left to right.
        EXPECT_TRUE(WaitUntil([&] {
            std::vector<QQuickItem*> found;
            nEditorWindowItems::Collect(
                Part(mRight, QStringLiteral("processingTabs")),
                [](QQuickItem* item) {
                    return item->isVisible() && item->objectName().startsWith(QLatin1String("processingTab"));
                },
                found);
            std::sort(found.begin(), found.end(), [](QQuickItem* a, QQuickItem* b) { return a->x() < b->x(); });
            QStringList texts;
            for (QQuickItem* item : found)
            {
                texts << Text(item);
            }
            return texts == kind.mTabs;
        }));
        EXPECT_FALSE(Part(mRight, QStringLiteral("channelOptionsButton")) != nullptr);
        // The left screen was never asked.
        EXPECT_EQ(mLeft.mDialog->GetSelectedChannel(), nullptr);
    }
}
} // namespace

int main(int argc, char** argv)
{
    return RunEditorTests(argc, argv);
}
