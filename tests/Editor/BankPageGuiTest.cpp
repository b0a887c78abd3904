// The Bank page in the editor's window in a real X server, reached as a user reaches it: an
// offline run and each screen's Bank tab. Each screen shows its bank's eight strips live, numbered
// from its own first strip, and draws them, each into a picture of its own that lies pixel for
// pixel on the window; each section draws its channel's processing (curves, insert summaries,
// gain, level and mute), follows a peer's change and the surface's fader and mute, and the window
// shows the change; a section touched with the mouse opens the processing screen on that strip's
// channel and the section's tab.
#include "Common/TouchScreen/UIManagers/Bank.h"
#include "Common/TouchScreen/UIManagers/BankModel.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelStrip.h"
#include "Common/TouchScreen/UIManagers/LayerModel.h"
#include "Common/TouchScreen/UIManagers/MultiChannelStripBackEnd.h"
#include "Common/TouchScreen/UIManagers/UIBankSwitcherManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "QtGUIComponents/Widgets/TabInfo.h"
#include "QtGUIComponents/Widgets/TabModel.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"
#include "TouchScreen/Forms/Processing/MultiChannelWidget.h"
#include "TouchScreen/Forms/Processing/Overview/MainMultiChannelForm.h"
#include "TouchScreen/Forms/Processing/ProcessingFormBackend.h"
#include "QtGUIComponents/qml/QPainterPathWrapperBase.h"
#include "TouchScreen/Core/EmbeddedSurfaceControls.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/BuilderSettled.h"
#include "tests/Editor/EnginePeerProcess.h"
#include "tests/Editor/InsertTargetChoice.h"
#include "TouchScreen/Core/LegacyWidgetManager.h"
#include "TouchScreen/Forms/Processing/InsertForm.h"
#include "TouchScreen/Forms/Processing/InsertFormUi.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/SwitchObject.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "StageBox/Core/GateIntermediate.h"
#include "Editor/PageTeardown.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Editor/OfflineLeftScreenFixture.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/ImageContent.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QImage>
#include <QJSValue>
#include <QMutex>
#include <QPainterPath>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>
#include <QEventLoop>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

namespace
{
using nEditorWindowItems::Item;
using nEditorWindowItems::Named;

constexpr int kBankTab = 9;
constexpr UWORD kGateThreshold = 0x1001;

// The state of the offline surface's switch object of that name, -1 while there is none.
int SurfaceSwitchState(const QString& name)
{
    cSyscallMessagesPollLocker pollLock;
    auto* const object = dynamic_cast<cSwitchObject*>(gRegistryRouter->GetNameTable().Find(name.toLatin1().constData()));
    return object != nullptr ? object->GetState() : -1;
}

// Swallows the system builder's finds of one name, as a unit that never answers would leave them,
// until it lets go; then sends them on. Any sending thread; installed for the test's span only.
class cUnansweredFind : public cSyscallSendMessageCallback
{
public:
    explicit cUnansweredFind(std::string name) : mName(std::move(name)) { SetSyscallSendMessageCallback(this); }
    ~cUnansweredFind() override { Answer(); }
    bool InterceptMessage(cJVNetMessage& message) override
    {
        if (message.mMethod != M_REG_FIND_OBJECT || message.GetLength() <= mName.size() ||
            mName != message.GetDataBufferString(0))
        {
            return false;
        }
        QMutexLocker held(&mMutex);
        mHeld.push_back(message);
        return true;
    }
    size_t Swallowed()
    {
        QMutexLocker held(&mMutex);
        return mHeld.size();
    }
    // The finds go on to the registry, which answers that there is no such object.
    void Answer()
    {
        SetSyscallSendMessageCallback(nullptr);
        std::vector<cJVNetMessage> held;
        {
            QMutexLocker lock(&mMutex);
            held.swap(mHeld);
        }
        for (cJVNetMessage& message : held)
        {
            SyscallSendMessage(message);
        }
    }

private:
    const std::string mName;
    QMutex mMutex;
    std::vector<cJVNetMessage> mHeld;
};

// What each frame of the window drew of one back end's strip page while it is kept: its gate
// curve's threshold, for every frame whose page shows that back end. Read as the frame ends, on the
// GUI thread that renders it, so each is what that frame drew.
class cFramesOfBackEnd
{
public:
    cFramesOfBackEnd(QQuickWindow* window, QQuickItem* page, QObject* backEnd)
    {
        mHeard = QObject::connect(
            window, &QQuickWindow::afterRendering, window,
            [this, page, backEnd] {
                ++mFrames;
                std::vector<QQuickItem*> places;
                nEditorWindowItems::Collect(
                    page, [](QQuickItem* item) { return item->objectName() == QLatin1String("overviewStrip"); }, places);
                for (QQuickItem* const place : places)
                {
                    QQuickItem* const input = place->isVisible() ? Named(place, "multiChannelInputStrip") : nullptr;
                    if (input != nullptr && input->property("backEnd").value<QObject*>() == backEnd)
                    {
                        mThresholds.push_back(Threshold(input));
                    }
                }
            },
            Qt::DirectConnection);
    }
    ~cFramesOfBackEnd() { QObject::disconnect(mHeard); }
    static double Threshold(QQuickItem* input)
    {
        QQuickItem* const curve = Named(Named(Named(input, "gateSection"), "gateCurve"), "gateCurveBackEnd");
        return curve != nullptr ? curve->property("threshold").toDouble() : -1000.0;
    }

    int mFrames = 0;
    std::vector<double> mThresholds;

private:
    QMetaObject::Connection mHeard;
};

class cBankPageTest : public cOfflineLeftScreenTest
{
protected:
    void SetUp() override
    {
        cOfflineLeftScreenTest::SetUp();
        RunOfflineToBothScreens(mLeft, mLeftScreen, mRight, mRightScreen);
    }
    // The screen's Bank tab, and its page once strips show on it.
    QQuickItem* ShowBank(cUserInterfaceDialog* dialog, QQuickItem* screen)
    {
        QQuickItem* page = nullptr;
        const bool shown = WaitUntil([&] {
            if (dialog->GetMainTabModel()->currentTab() == nullptr ||
                dialog->GetMainTabModel()->currentTab()->tabId() != kBankTab)
            {
                Click(Named(screen, "tab9"));
                return false;
            }
            page = Named(screen, "mainMultiChannelWidget");
            return page != nullptr && page->isVisible() && !VisibleStrips(page).empty();
        });
        if (!shown)
        {
            const cTabInfo* const tab = dialog->GetMainTabModel()->currentTab();
            ADD_FAILURE() << "tab " << (tab != nullptr ? tab->tabId() : -1) << ", tab9 "
                          << (Named(screen, "tab9") != nullptr) << ", page " << (page != nullptr) << ", visible "
                          << (page != nullptr && page->isVisible()) << ", strips "
                          << (page != nullptr ? VisibleStrips(page).size() : 0U);
        }
        return shown ? page : nullptr;
    }
    // The grid's strip places on the current layer: each holds a strip's back end and number, and
    // the strip page of its kind.
    static std::vector<QQuickItem*> VisibleStrips(QQuickItem* page)
    {
        std::vector<QQuickItem*> strips;
        nEditorWindowItems::Collect(
            page, [](QQuickItem* item) { return item->objectName() == QLatin1String("overviewStrip"); }, strips);
        std::vector<QQuickItem*> visible;
        for (QQuickItem* const strip : strips)
        {
            if (strip->isVisible() && strip->width() > 0)
            {
                visible.push_back(strip);
            }
        }
        return visible;
    }
    // The first input strip page on the screen's current layer, with its place's number.
    static QQuickItem* InputStrip(QQuickItem* page, int* number = nullptr)
    {
        for (QQuickItem* const place : VisibleStrips(page))
        {
            if (QQuickItem* const input = Named(place, "multiChannelInputStrip"))
            {
                if (number != nullptr)
                {
                    *number = place->property("stripNumber").toInt();
                }
                return input;
            }
        }
        return nullptr;
    }
    static QPainterPath PathOf(QQuickItem* curve)
    {
        auto* const wrapper = curve != nullptr ? curve->property("path").value<QPainterPathWrapperBase*>() : nullptr;
        return wrapper != nullptr ? wrapper->painterPath() : QPainterPath();
    }
    static QString TextOf(QQuickItem* below, const char* name)
    {
        QQuickItem* const text = Named(below, QString::fromLatin1(name));
        return text != nullptr ? text->property("text").toString() : QStringLiteral("<no %1>").arg(name);
    }
    // Written beside the test's files, and where OSTRAND_KEEP_SCREENSHOTS says to keep them.
    static void Keep(const QImage& image, const QString& name)
    {
        image.save(EditorTestFolder() + "/" + name);
        if (!qEnvironmentVariableIsEmpty("OSTRAND_KEEP_SCREENSHOTS"))
        {
            image.save(qEnvironmentVariable("OSTRAND_KEEP_SCREENSHOTS") + "/" + name);
        }
    }
    QImage Grab(QQuickItem* item)
    {
        QImage frame;
        if (!Frame(frame))
        {
            return QImage();
        }
        // In the frame's own pixels, which a scaled display doubles.
        return nEditorWindowItems::Region(frame, item);
    }

    cUserInterfaceDialog* mLeft = nullptr;
    cUserInterfaceDialog* mRight = nullptr;
    QQuickItem* mLeftScreen = nullptr;
    QQuickItem* mRightScreen = nullptr;
};

TEST_F(cBankPageTest, EachScreensBankTabShowsItsBanksEightStripsNumberedFromItsFirst)
{
    const struct
    {
        const char* mName;
        cUserInterfaceDialog* mDialog;
        QQuickItem* mScreen;
        int mFirstNumber;
        int mChannels;
    } screens[] = {{"left", mLeft, mLeftScreen, 1, 8}, {"right", mRight, mRightScreen, 13, 4}};
    const qreal ratio = Window().quickWindow()->effectiveDevicePixelRatio();
    for (const auto& screen : screens)
    {
        QQuickItem* const page = ShowBank(screen.mDialog, screen.mScreen);
        ASSERT_NE(page, nullptr) << screen.mName;
        cMainMultiChannelForm* const form = screen.mDialog->GetBankViewBackend();
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(page->property("backend").value<QObject*>(), form) << screen.mName;
        const std::vector<QQuickItem*> strips = VisibleStrips(page);
        // Eight strips side by side inside the page, numbered from the screen's first; a position
        // of the layer that holds no channel shows as an empty strip with its number.
        ASSERT_EQ(strips.size(), 8U) << screen.mName;
        std::vector<int> numbers;
        int channels = 0;
        for (QQuickItem* const strip : strips)
        {
            numbers.push_back(strip->property("stripNumber").toInt());
            EXPECT_NE(strip->property("backEnd").value<QObject*>(), nullptr) << screen.mName;
            const QRectF area = strip->mapRectToItem(page, QRectF(0, 0, strip->width(), strip->height()));
            EXPECT_GE(area.left(), -0.5) << screen.mName << " " << numbers.back();
            EXPECT_LE(area.right(), page->width() + 0.5) << screen.mName << " " << numbers.back();
            // An empty strip shows exactly where no strip page does.
            QQuickItem* const empty = Named(strip, "emptyStrip");
            // Every strip page is built on the strip frame, which numbers it.
            const bool hasPage = Named(strip, "stripNumber") != nullptr;
            EXPECT_NE(empty != nullptr && empty->isVisible(), hasPage) << screen.mName << " " << numbers.back();
            channels += hasPage ? 1 : 0;
            // A strip page is drawn into a picture of its own whose pixels lie one for one on the
            // window's at the window's scale (a fraction here): at any other a line of the picture
            // is lost here and there, the upright of a "+".
            if (hasPage)
            {
                QQuickItem* const drawn = Named(strip, "stripNumber")->parentItem();
                QObject* const layer = drawn->property("layer").value<QObject*>();
                ASSERT_NE(layer, nullptr);
                EXPECT_TRUE(layer->property("enabled").toBool()) << screen.mName << " " << numbers.back();
                const QSize texels = layer->property("textureSize").toSize();
                const QSizeF onWindow = QSizeF(drawn->width(), drawn->height()) * ratio;
                EXPECT_NEAR(onWindow.width(), std::round(onWindow.width()), 1e-3) << screen.mName << " " << numbers.back();
                EXPECT_NEAR(onWindow.height(), std::round(onWindow.height()), 1e-3) << screen.mName << " " << numbers.back();
                EXPECT_NEAR(onWindow.width(), qRound(texels.width() * ratio), 1e-3) << screen.mName << " " << numbers.back();
                EXPECT_NEAR(onWindow.height(), qRound(texels.height() * ratio), 1e-3) << screen.mName << " " << numbers.back();
            }
        }
        std::sort(numbers.begin(), numbers.end());
        for (int at = 0; at < 8; ++at)
        {
            EXPECT_EQ(numbers[size_t(at)], screen.mFirstNumber + at) << screen.mName;
        }
        // The default first layers: eight inputs on the left, four auxes and four empty positions on
        // the right.
        EXPECT_EQ(channels, screen.mChannels) << screen.mName;
        QImage frame;
        ASSERT_TRUE(Frame(frame));
        Keep(frame, QStringLiteral("bank-window-%1.png").arg(screen.mName));
        const QImage image = Grab(page);
        ASSERT_FALSE(image.isNull()) << screen.mName;
        EXPECT_GT(nImageContent::DistinctColours(image), 4) << screen.mName << ": strips drawn";
        Keep(image, QStringLiteral("bank-%1.png").arg(screen.mName));
    }
}

// The page area keeps its one picture for the screen's life: the Bank page lies in the area beside
// that picture, which is hidden while it shows; another page lies in the picture again, and the
// window shows it; back on the Bank tab its strips show again. A picture let go and made again left
// Qt's renderer records unfreed at exit.
TEST_F(cBankPageTest, TheBankPageLiesBesideThePageAreaWhosePictureIsKeptForEveryPage)
{
    QQuickItem* const area = Named(mLeftScreen, "mainArea");
    QQuickItem* const picture = Named(mLeftScreen, "pagePicture");
    ASSERT_NE(area, nullptr);
    ASSERT_NE(picture, nullptr);
    QObject* const layer = picture->property("layer").value<QObject*>();
    ASSERT_NE(layer, nullptr);
    const auto inPicture = [picture](QQuickItem* item) { return item != nullptr && picture->isAncestorOf(item); };
    // What the window shows where the pages lie.
    QImage metersShown;
    for (int visit = 0; visit < 2; ++visit)
    {
        SCOPED_TRACE(visit);
        QQuickItem* const page = ShowBank(mLeft, mLeftScreen);
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(area->isAncestorOf(page));
        EXPECT_FALSE(inPicture(page));
        EXPECT_FALSE(picture->isVisible());
        EXPECT_TRUE(layer->property("enabled").toBool());
        const QImage bankShown = Grab(area);
        ASSERT_FALSE(bankShown.isNull());
        EXPECT_GT(nImageContent::DistinctColours(Grab(page)), 4) << "strips drawn";
        if (!metersShown.isNull())
        {
            EXPECT_NE(bankShown, metersShown) << "the window still shows the metering page";
        }

        // The metering page, as a finger on its tab opens it.
        QQuickItem* meters = nullptr;
        ASSERT_TRUE(WaitUntil([&] {
            if (mLeft->GetMainTabModel()->currentTab() == nullptr || mLeft->GetMainTabModel()->currentTab()->tabId() != 1)
            {
                Click(Named(mLeftScreen, "tab1"));
                return false;
            }
            QQuickItem* const loader = Named(mLeftScreen, "tabPage");
            meters = loader != nullptr ? loader->property("item").value<QQuickItem*>() : nullptr;
            return meters != nullptr && picture->isVisible();
        }));
        EXPECT_TRUE(inPicture(meters));
        EXPECT_EQ(Named(mLeftScreen, "mainMultiChannelWidget"), nullptr);
        EXPECT_TRUE(layer->property("enabled").toBool());
        metersShown = Grab(area);
        ASSERT_FALSE(metersShown.isNull());
        EXPECT_GT(nImageContent::DistinctColours(metersShown), 4) << "metering page drawn";
        EXPECT_NE(metersShown, bankShown) << "the window still shows the Bank page";
    }
}

// Its teardown is the longest of any page's: paid before the next page's first frame, it delayed
// what the touch asked for.
TEST_F(cBankPageTest, TheBankPageLeftGoesOnlyOnceThePageTouchedIsDrawn)
{
    ASSERT_NE(ShowBank(mLeft, mLeftScreen), nullptr);
    QQuickItem* const loader = Named(mLeftScreen, "tabPage");
    ASSERT_NE(loader, nullptr);
    const QPointer<QQuickItem> bank = loader->property("item").value<QQuickItem*>();
    ASSERT_NE(bank, nullptr);
    // At each frame: whether it shows the metering page, and whether the Bank page is still there.
    std::vector<std::pair<bool, bool>> frames;
    const QMetaObject::Connection heard = QObject::connect(Window().quickWindow(), &QQuickWindow::afterRendering, [&] {
        QQuickItem* const shown = loader->property("item").value<QQuickItem*>();
        frames.emplace_back(shown != nullptr && shown != bank.data() && shown->objectName() == "meteringPage",
                            bank != nullptr);
    });
    QQuickItem* const tab = Named(mLeftScreen, "tab1");
    ASSERT_NE(tab, nullptr);
    QTest::mouseClick(&Window(), Qt::LeftButton, Qt::NoModifier,
                      tab->mapToScene(QPointF(tab->width() / 2, tab->height() / 2)).toPoint());
    // The program's own event loop, which runs deferred deletions in turn with the frames.
    QEventLoop loop;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (bank == nullptr)
        {
            loop.quit();
        }
    });
    look.start(1);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    const bool gone = bank == nullptr;
    QObject::disconnect(heard);
    ASSERT_TRUE(gone) << "the Bank page is kept";
    const auto firstShown = std::find_if(frames.begin(), frames.end(), [](const auto& frame) { return frame.first; });
    ASSERT_NE(firstShown, frames.end()) << "no frame showed the metering page before the Bank page went";
    EXPECT_TRUE(firstShown->second) << "the Bank page went before the metering page was drawn";
    // Meanwhile out of the scene, and back by a touch as before.
    EXPECT_NE(Named(mLeftScreen, "meteringPage"), nullptr);
    EXPECT_NE(ShowBank(mLeft, mLeftScreen), nullptr);
}

// A window that draws no frame (hidden) lets the page go all the same, a moment later.
TEST(PageTeardown, APageLeftWhileTheWindowDrawsNothingGoesAfterTheFallback)
{
    QQuickWindow window;
    auto* const page = new QQuickItem(window.contentItem());
    const QPointer<QQuickItem> held = page;
    cPageTeardown teardown;
    teardown.watch(page);
    page->deleteLater();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_NE(held, nullptr) << "let go at once";
    EXPECT_EQ(teardown.held(), 1);
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(WaitUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return held == nullptr;
    }, 5000));
    EXPECT_GE(clock.elapsed(), cPageTeardown::kFallbackMilliseconds - 50);
    EXPECT_EQ(teardown.held(), 0);
}

// What only the script held is collected once the pages let go are gone and none has been let go
// for a while: another page let go puts the collection off again.
TEST(PageTeardown, ThePagesEngineCollectsItsGarbageOnceThePagesAreLeftAlone)
{
    QQmlEngine engine;
    QQuickWindow window;
    const auto makePage = [&] {
        QQmlComponent component(&engine);
        component.setData("import QtQuick 2.12\nItem {}", QUrl());
        auto* const page = qobject_cast<QQuickItem*>(component.create());
        page->setParentItem(window.contentItem());
        return page;
    };
    cPageTeardown teardown;
    QQuickItem* const first = makePage();
    teardown.watch(first);
    QPointer<QObject> garbage;
    {
        auto* const object = new QObject;
        garbage = object;
        const QJSValue value = engine.newQObject(object);
    }
    first->deleteLater();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(teardown.IsCollectionWaiting()) << "while a page is held";
    ASSERT_TRUE(WaitUntil([&] { return teardown.IsCollectionWaiting(); }, 5000));
    QQuickItem* const second = makePage();
    teardown.watch(second);
    second->deleteLater();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(teardown.IsCollectionWaiting()) << "put off by the next page let go";
    EXPECT_NE(garbage, nullptr);
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(WaitUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return garbage == nullptr;
    }, 5000)) << "never collected";
    EXPECT_GE(clock.elapsed(), cPageTeardown::kFallbackMilliseconds + cPageTeardown::kCollectAfterMilliseconds - 50);
}

TEST_F(cBankPageTest, EachSectionTouchedOpensThatChannelsProcessingTab)
{
    QQuickItem* const page = ShowBank(mLeft, mLeftScreen);
    ASSERT_NE(page, nullptr);
    const struct
    {
        const char* mSection;
        cProcessingTabs::eTab mTab;
    } sections[] = {
        {"preampSection", cProcessingTabs::PREAMP_AND_EXT_IN}, {"trimSection", cProcessingTabs::PREAMP_AND_EXT_IN},
        {"gateSection", cProcessingTabs::GATE},                {"insertASection", cProcessingTabs::INSERT_A},
        {"filtersSection", cProcessingTabs::FILTERS},          {"peqSection", cProcessingTabs::PEQ},
        {"compSection", cProcessingTabs::COMP},                {"insertBSection", cProcessingTabs::INSERT_B},
    };
    for (const auto& section : sections)
    {
        QQuickItem* const bank = ShowBank(mLeft, mLeftScreen);
        ASSERT_NE(bank, nullptr) << section.mSection;
        QQuickItem* const input = InputStrip(bank);
        ASSERT_NE(input, nullptr) << "an input strip on the first layer";
        auto* const channel = qobject_cast<cChannel*>(input->property("channel").value<QObject*>());
        ASSERT_NE(channel, nullptr);
        QQuickItem* const place = Named(input, QString::fromLatin1(section.mSection));
        ASSERT_NE(place, nullptr) << section.mSection;
        // Beside the preamp's gain rotary, which turns the gain under a drag.
        const QPoint at = place->mapToScene(QPointF(6, place->height() - 6)).toPoint();
        QTest::mouseClick(&Window(), Qt::LeftButton, Qt::NoModifier, at);
        ASSERT_TRUE(WaitUntil([&] {
            return mLeft->GetSelectedChannel() == channel && mLeft->GetMainTabModel()->currentTab() != nullptr &&
                   mLeft->GetMainTabModel()->currentTab()->tabId() == 0;
        })) << section.mSection << ": selected "
            << (mLeft->GetSelectedChannel() != nullptr ? mLeft->GetSelectedChannel()->ShortName().toStdString() : "none");
        ASSERT_NE(mLeft->GetProcessingFormBackend(), nullptr);
        EXPECT_TRUE(WaitUntil([&] { return mLeft->GetProcessingFormBackend()->GetTab() == section.mTab; }))
            << section.mSection << ": tab " << int(mLeft->GetProcessingFormBackend()->GetTab());
    }
}

TEST_F(cBankPageTest, AnInputStripsSectionsDrawItsProcessing)
{
    QQuickItem* const page = ShowBank(mLeft, mLeftScreen);
    ASSERT_NE(page, nullptr);
    QQuickItem* const input = InputStrip(page);
    ASSERT_NE(input, nullptr);
    auto* const channel = qobject_cast<cChannel*>(input->property("channel").value<QObject*>());
    ASSERT_NE(channel, nullptr);
    // Each curve has a line across its plot once its drivers have their values.
    for (const char* curve : {"gateCurve", "compCurve"})
    {
        EXPECT_TRUE(WaitUntil([&] { return PathOf(Named(input, QString::fromLatin1(curve))).elementCount() > 10; }))
            << curve << ": " << PathOf(Named(input, QString::fromLatin1(curve))).elementCount();
    }
    // The EQ curves: across the whole plot, flat while every band is; within it, up and down.
    for (const char* section : {"filtersSection", "peqSection"})
    {
        QQuickItem* const curve = Named(Named(input, QString::fromLatin1(section)), "eqCurve");
        ASSERT_NE(curve, nullptr) << section;
        EXPECT_TRUE(WaitUntil([&] {
            const QRectF drawn = PathOf(curve).boundingRect();
            return PathOf(curve).elementCount() >= 2 && drawn.width() >= curve->width() - 1 &&
                   drawn.width() <= curve->width() + 1 && drawn.top() >= 0 && drawn.bottom() <= curve->height();
        })) << section << ": " << PathOf(curve).boundingRect().width() << " x " << PathOf(curve).boundingRect().height()
            << " in " << curve->width() << " x " << curve->height();
    }
    EXPECT_EQ(TextOf(Named(input, "gateSection"), "sectionTitle"), "Gate");
    EXPECT_EQ(TextOf(Named(input, "compSection"), "sectionTitle"), "Comp");
    // The insert summaries name their point and tell what it is patched to.
    EXPECT_EQ(TextOf(Named(input, "insertASection"), "insertName"), "Ins A");
    EXPECT_EQ(TextOf(Named(input, "insertBSection"), "insertName"), "Ins B");
    EXPECT_TRUE(WaitUntil([&] { return !TextOf(Named(input, "insertASection"), "insertDescription").isEmpty(); }))
        << TextOf(Named(input, "insertASection"), "insertDescription").toStdString();
    // Gain and level as value texts in their units; the channel's name.
    EXPECT_TRUE(WaitUntil([&] { return TextOf(input, "preampGain").endsWith(QLatin1String(" dB")); }))
        << TextOf(input, "preampGain").toStdString();
    EXPECT_TRUE(WaitUntil([&] {
        const QString level = TextOf(input, "faderLevel");
        return level.endsWith(QLatin1String(" dB")) || level == QLatin1String("-Inf");
    })) << TextOf(input, "faderLevel").toStdString();
    EXPECT_EQ(TextOf(input, "channelName"), channel->GetName());
    const QImage image = Grab(input);
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(nImageContent::DistinctColours(image), 12);
    Keep(image, QStringLiteral("bank-input-strip.png"));
}

TEST_F(cBankPageTest, APeersChangeToTheGateCompressorAndPEQRedrawsTheirCurves)
{
    QQuickItem* const page = ShowBank(mLeft, mLeftScreen);
    ASSERT_NE(page, nullptr);
    QQuickItem* const input = InputStrip(page);
    ASSERT_NE(input, nullptr);
    auto* const channel = qobject_cast<cChannel*>(input->property("channel").value<QObject*>());
    ASSERT_NE(channel, nullptr);
    const UWORD bands = channel->GetNumberOfParamEQBands();
    const struct
    {
        const char* mSection;
        const char* mCurve;
        std::string mObject;
        UWORD mParameter;
        // The word sent, or with mRelative what is added to the engine's own.
        int mWord;
        bool mRelative;
    } changes[] = {
        // The compressor's ratio to 8:1, the gate's threshold to -30 dB, the PEQ's first band up 12 dB.
        {"compSection", "compCurve", channel->GetCompIntermediateName(), 0x1002, 34, false},
        {"gateSection", "gateCurve", channel->GetGateIntermediateName(), 0x1001, 0x8000 - 30 * 256, false},
        {"peqSection", "eqCurve", channel->GetPEQIntermediateName(), UWORD(0x1002 + bands), 12 * 256, true},
    };
    ASSERT_TRUE(BuilderSettled());
    cEnginePeerProcess peer;
    ASSERT_TRUE(peer.Connect()) << peer.Dump();
    for (const auto& change : changes)
    {
        QQuickItem* const curve = Named(Named(input, QString::fromLatin1(change.mSection)), QString::fromLatin1(change.mCurve));
        ASSERT_NE(curve, nullptr) << change.mSection;
        ASSERT_TRUE(WaitUntil([&] { return PathOf(curve).elementCount() >= 2; })) << change.mSection;
        ASSERT_TRUE(peer.Watch(change.mObject, {change.mParameter})) << peer.Dump();
        const QByteArray before = peer.Last(change.mObject, change.mParameter);
        ASSERT_FALSE(before.isEmpty()) << change.mSection;
        // In the width the engine tells it, high byte first.
        int word = change.mWord;
        if (change.mRelative)
        {
            int engine = 0;
            for (const char byte : before)
            {
                engine = (engine << 8) | UBYTE(byte);
            }
            word += engine;
        }
        QByteArray bytes(before.size(), '\0');
        for (int at = 0; at < bytes.size(); ++at)
        {
            bytes[bytes.size() - 1 - at] = char((word >> (8 * at)) & 0xFF);
        }
        ASSERT_NE(bytes, before) << change.mSection << ": already at the value";
        const QPainterPath drawn = PathOf(curve);
        peer.SendBytes(change.mObject, change.mParameter, bytes);
        EXPECT_TRUE(WaitUntil([&] { return PathOf(curve) != drawn; })) << change.mSection << " " << peer.Dump();
    }
    Keep(Grab(input), QStringLiteral("bank-input-strip-peer.png"));
}

// A layer key on the surface changes the screen's bank: each strip then shows the new layer's
// channel and follows that channel's engine objects (a peer's gate change redraws its curve); back on
// the first layer each strip draws its first channel again, as it did before.
TEST_F(cBankPageTest, ALayerKeyShowsTheNewLayersChannelsOnTheStripsAndTheWayBackDrawsTheFirstAgain)
{
    QQuickItem* const page = ShowBank(mLeft, mLeftScreen);
    ASSERT_NE(page, nullptr);
    QQuickItem* const grid = Named(page, "mainMultiChannelGrid");
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(BuilderSettled());
    // What each shown input strip draws, left to right: its place's number, the channel its page
    // shows and its texts and curves; "stale" where the page shows another back end than its place.
    const auto drawn = [&] {
        QStringList strips;
        for (QQuickItem* const place : VisibleStrips(page))
        {
            QQuickItem* const input = Named(place, "multiChannelInputStrip");
            if (input == nullptr)
            {
                continue;
            }
            auto* const channel = qobject_cast<cChannel*>(input->property("channel").value<QObject*>());
            const bool own = input->property("backEnd").value<QObject*>() == place->property("backEnd").value<QObject*>();
            const auto curve = [&](const char* section, const char* name) {
                const QRectF box = PathOf(Named(Named(input, QString::fromLatin1(section)), QString::fromLatin1(name))).boundingRect();
                return QStringLiteral("%1x%2+%3+%4").arg(box.width()).arg(box.height()).arg(box.left()).arg(box.top());
            };
            strips << QStringList{QString::number(place->property("stripNumber").toInt()),
                                  own ? QStringLiteral("own") : QStringLiteral("stale"),
                                  channel != nullptr ? channel->GetName() : QStringLiteral("none"),
                                  TextOf(input, "channelName"), TextOf(input, "preampGain"), TextOf(input, "faderLevel"),
                                  curve("gateSection", "gateCurve"), curve("compSection", "compCurve"),
                                  curve("peqSection", "eqCurve"), curve("filtersSection", "eqCurve")}
                          .join(QLatin1Char(' '));
        }
        return strips.join(QLatin1Char('\n'));
    };
    const auto firstInput = [&] {
        QQuickItem* const input = InputStrip(page);
        return input != nullptr ? qobject_cast<cChannel*>(input->property("channel").value<QObject*>()) : nullptr;
    };
    cChannel* const first = firstInput();
    ASSERT_NE(first, nullptr);
    const QString before = drawn();
    ASSERT_FALSE(before.contains(QLatin1String("stale"))) << before.toStdString();
    // What the window shows of the first input strip's channel name: another layer's name is drawn
    // there, and the first layer's again as it was.
    const auto nameDrawn = [&] {
        QQuickItem* const input = InputStrip(page);
        return input != nullptr ? Grab(Named(input, "channelName")) : QImage();
    };
    const QImage firstName = nameDrawn();
    ASSERT_FALSE(firstName.isNull());
    QQuickItem* const surface = Item(Window(), "embeddedSurface");
    ASSERT_NE(surface, nullptr);
    const auto toLayer = [&](int key) {
        QQuickItem* const layerKey = Named(surface, QStringLiteral("leftLayer%1").arg(key));
        return layerKey != nullptr && QMetaObject::invokeMethod(layerKey, "pressed") &&
               WaitUntil([&] { return grid->property("currentLayer").toInt() == key - 1; });
    };

    ASSERT_TRUE(toLayer(2));
    cChannel* second = nullptr;
    EXPECT_TRUE(WaitUntil([&] {
        second = firstInput();
        const QString now = drawn();
        return second != nullptr && second != first && !now.isEmpty() && !now.contains(QLatin1String("stale"));
    })) << drawn().toStdString();
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, first);
    // Each strip names the channel it shows.
    for (const QString& strip : drawn().split(QLatin1Char('\n')))
    {
        const QStringList fields = strip.split(QLatin1Char(' '));
        ASSERT_GE(fields.size(), 4);
        EXPECT_EQ(fields[2], fields[3]) << strip.toStdString();
    }
    EXPECT_NE(nameDrawn(), firstName) << "the window still shows " << first->GetName().toStdString();
    Keep(Grab(page), QStringLiteral("bank-second-layer.png"));
    ASSERT_TRUE(BuilderSettled());
    QQuickItem* const input = InputStrip(page);
    ASSERT_NE(input, nullptr);
    QQuickItem* const gate = Named(Named(input, "gateSection"), "gateCurve");
    ASSERT_NE(gate, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return PathOf(gate).elementCount() >= 2; }));
    cEnginePeerProcess peer;
    ASSERT_TRUE(peer.Connect()) << peer.Dump();
    const std::string object = second->GetGateIntermediateName();
    ASSERT_TRUE(peer.Watch(object, {kGateThreshold})) << peer.Dump();
    const QByteArray threshold = peer.Last(object, kGateThreshold);
    ASSERT_EQ(threshold.size(), 2) << peer.Dump();
    // 20 dB from where it stands, within the gate's range.
    const int word = ((UBYTE(threshold[0]) << 8) | UBYTE(threshold[1])) > 0x8000 - 30 * 256 ? 0x8000 - 50 * 256
                                                                                          : 0x8000 - 10 * 256;
    const QPainterPath gateDrawn = PathOf(gate);
    peer.SendBytes(object, kGateThreshold, QByteArray(1, char(word >> 8)) + QByteArray(1, char(word & 0xFF)));
    EXPECT_TRUE(WaitUntil([&] { return PathOf(gate) != gateDrawn; })) << peer.Dump();

    ASSERT_TRUE(toLayer(1));
    EXPECT_TRUE(WaitUntil([&] { return drawn() == before; })) << "before:\n"
                                                              << before.toStdString() << "\nnow:\n"
                                                              << drawn().toStdString();
    EXPECT_EQ(firstInput(), first);
    EXPECT_EQ(nameDrawn(), firstName);
}

// A bank change while the new layer's strips are being relinked, as a configuration change
// relinks them, and a peer has changed a value they show meanwhile: the strips are shown on the new
// layer only with the values their links bring, so no frame of the window draws the value they held
// before. And when a link the change waits for never comes, the new layer is still shown, within
// a short bound, and takes its values once the links come.
class cBankChangeTest : public cBankPageTest
{
protected:
    void SetUp() override
    {
        cBankPageTest::SetUp();
        mPage = ShowBank(mLeft, mLeftScreen);
        ASSERT_NE(mPage, nullptr);
        mGrid = Named(mPage, "mainMultiChannelGrid");
        ASSERT_NE(mGrid, nullptr);
        mSurface = Item(Window(), "embeddedSurface");
        ASSERT_NE(mSurface, nullptr);
        ASSERT_TRUE(BuilderSettled());
        cLayerModel* const second = cUIManagerHolder::Instance()->leftBankModel()->GetLayer(cBankModel::Unspilt, 1);
        ASSERT_NE(second, nullptr);
        for (cChannelStrip* const strip : *second->GetStrips())
        {
            cMultiChannelStripBackEnd* const backEnd = strip->GetChannelBackend();
            if (backEnd == nullptr || backEnd->GetStripType() == cMultiChannelStripBackEnd::Empty)
            {
                continue;
            }
            mBackEnds.push_back(backEnd);
            if (mWatched == nullptr && backEnd->GetStripType() == cMultiChannelStripBackEnd::Input)
            {
                mWatched = backEnd;
            }
        }
        ASSERT_NE(mWatched, nullptr) << "an input strip on the second layer";
        ASSERT_NE(mWatched->GetChannel(), nullptr);
        // The second layer once, as it draws its gate now; then back.
        ASSERT_TRUE(ToLayer(2));
        ASSERT_TRUE(BuilderSettled());
        QQuickItem* const input = Shown(mWatched);
        ASSERT_NE(input, nullptr);
        mHeld = cFramesOfBackEnd::Threshold(input);
        ASSERT_GT(mHeld, -1000.0);
        ASSERT_TRUE(ToLayer(1));
        ASSERT_TRUE(BuilderSettled());
        // The second layer's links taken away, and the peer moves the watched strip's gate threshold
        // 20 dB: its strip page still holds the old threshold.
        for (cMultiChannelStripBackEnd* const backEnd : mBackEnds)
        {
            backEnd->CreateRemoveAllAssignments(true, false);
        }
        ASSERT_TRUE(BuilderSettled());
        ASSERT_TRUE(mPeer.Connect()) << mPeer.Dump();
        const std::string gate = mWatched->GetChannel()->GetGateIntermediateName();
        ASSERT_TRUE(mPeer.Watch(gate, {kGateThreshold})) << mPeer.Dump();
        const QByteArray threshold = mPeer.Last(gate, kGateThreshold);
        ASSERT_EQ(threshold.size(), 2) << mPeer.Dump();
        const int word = ((UBYTE(threshold[0]) << 8) | UBYTE(threshold[1])) > 0x8000 - 30 * 256 ? 0x8000 - 50 * 256
                                                                                              : 0x8000 - 10 * 256;
        mPeer.SendBytes(gate, kGateThreshold, QByteArray(1, char(word >> 8)) + QByteArray(1, char(word & 0xFF)));
        mMoved = (word - 0x8000) / 256.0;
        // The engine's gate holds it before the strips are linked again.
        ASSERT_TRUE(WaitUntil([&] {
            cSyscallMessagesPollLocker pollLock;
            auto* const object = dynamic_cast<cGateIntermediate*>(gRegistryRouter->GetNameTable().Find(gate.c_str()));
            return object != nullptr && object->GetValue(kGateThreshold) == ULONG(word);
        })) << mPeer.Dump();
        ASSERT_NE(mMoved, mHeld);
    }
    // The bank's layer key on the surface, pressed as a finger presses it, and the pages' layer.
    bool PressLayer(int key)
    {
        QQuickItem* const layerKey = Named(mSurface, QStringLiteral("leftLayer%1").arg(key));
        return layerKey != nullptr && QMetaObject::invokeMethod(layerKey, "pressed");
    }
    bool ToLayer(int key)
    {
        return PressLayer(key) && WaitUntil([&] { return mGrid->property("currentLayer").toInt() == key - 1; });
    }
    // The strip page that shows the back end, on the layer shown.
    QQuickItem* Shown(QObject* backEnd)
    {
        for (QQuickItem* const place : VisibleStrips(mPage))
        {
            QQuickItem* const input = Named(place, "multiChannelInputStrip");
            if (input != nullptr && input->property("backEnd").value<QObject*>() == backEnd)
            {
                return input;
            }
        }
        return nullptr;
    }
    void Relink()
    {
        for (cMultiChannelStripBackEnd* const backEnd : mBackEnds)
        {
            backEnd->CreateRemoveAllAssignments(false, false);
        }
    }
    double ShownThreshold()
    {
        QQuickItem* const input = Shown(mWatched);
        return input != nullptr ? cFramesOfBackEnd::Threshold(input) : -1000.0;
    }

    QQuickItem* mPage = nullptr;
    QQuickItem* mGrid = nullptr;
    QQuickItem* mSurface = nullptr;
    std::vector<cMultiChannelStripBackEnd*> mBackEnds;
    cMultiChannelStripBackEnd* mWatched = nullptr;
    cEnginePeerProcess mPeer;
    double mHeld = 0;
    double mMoved = 0;
};

TEST_F(cBankChangeTest, TheNewLayerIsFirstDrawnWithTheValuesItsLinksBring)
{
    // The links held back, by a find no unit answers ahead of them, a while after the surface's
    // answer: the window draws nothing meanwhile, neither the new layer with the values its strips
    // held nor the surface's share of the change. No bound cuts the wait short here, however slow
    // the machine.
    cBank* const bank = cUIManagerHolder::Instance()->bankSwitcher()->GetBank(LEFT_BANK);
    ASSERT_NE(bank, nullptr);
    bank->SetShownLayerBound(kEventLoopTimeOutMilliseconds);
    const std::string missing = "Bank Change Slow Source";
    cUnansweredFind unanswered(missing);
    ASSERT_TRUE(cAudioDriver::QueueLinkCommand(missing.c_str(), 0x1000, cUIBankSwitcherManager::kName, 0x1000, false,
                                               true, false));
    ASSERT_TRUE(WaitUntil([&] { return unanswered.Swallowed() > 0; }));
    cFramesOfBackEnd frames(Window().quickWindow(), mPage, mWatched);
    ASSERT_TRUE(PressLayer(2));
    Relink();
    ASSERT_TRUE(WaitUntil([&] { return bank->currentLayer() == 1; }));
    const int framesBefore = frames.mFrames;
    // Several of the window's frame times.
    EXPECT_FALSE(WaitUntil([&] { return frames.mFrames > framesBefore; }, 100)) << "a frame drawn while the links wait";
    EXPECT_TRUE(gSystemBuilder->HasLinksUnderWay());
    unanswered.Answer();
    EXPECT_TRUE(WaitUntil([&] { return ShownThreshold() == mMoved; }))
        << "shows " << ShownThreshold() << ", the peer moved it to " << mMoved;
    gSystemBuilder->DropLinksNaming({missing});
    EXPECT_TRUE(BuilderSettled());
    bank->SetShownLayerBound(cBank::kShownLayerBoundMilliseconds);
    // A frame of the window once it is settled.
    QImage frame;
    ASSERT_TRUE(Frame(frame));
    ASSERT_FALSE(frames.mThresholds.empty()) << frames.mFrames << " frames, none with the second layer";
    for (size_t at = 0; at < frames.mThresholds.size(); ++at)
    {
        EXPECT_EQ(frames.mThresholds[at], mMoved) << "frame " << at << " of " << frames.mThresholds.size()
                                                  << " that show the second layer; it held " << mHeld;
    }
    Keep(Grab(mPage), QStringLiteral("bank-change-relinked.png"));
}

TEST_F(cBankChangeTest, ALinkThatNeverComesHoldsTheNewLayerOnlyForTheBound)
{
    // A link whose source's find no unit answers, asked for before the strips' own: the builder
    // works on nothing else meanwhile.
    const std::string missing = "Bank Change Unanswered Source";
    cUnansweredFind unanswered(missing);
    ASSERT_TRUE(cAudioDriver::QueueLinkCommand(missing.c_str(), 0x1000, cUIBankSwitcherManager::kName, 0x1000, false,
                                               true, false));
    ASSERT_TRUE(WaitUntil([&] { return unanswered.Swallowed() > 0; }));
    cFramesOfBackEnd frames(Window().quickWindow(), mPage, mWatched);
    QElapsedTimer pressed;
    pressed.start();
    ASSERT_TRUE(PressLayer(2));
    Relink();
    EXPECT_TRUE(WaitUntil([&] { return mGrid->property("currentLayer").toInt() == 1 && Shown(mWatched) != nullptr; }));
    const qint64 shownAfter = pressed.elapsed();
    EXPECT_GE(shownAfter, cBank::kShownLayerBoundMilliseconds);
    EXPECT_LT(shownAfter, 20 * cBank::kShownLayerBoundMilliseconds);
    // Shown while the links still wait, with what its strips held; a frame draws it.
    EXPECT_TRUE(gSystemBuilder->HasLinksUnderWay());
    EXPECT_EQ(ShownThreshold(), mHeld);
    EXPECT_TRUE(WaitUntil([&] { return !frames.mThresholds.empty(); })) << frames.mFrames << " frames";
    // The find answered at last: the missing source is set aside, the strips' links are made and
    // their values shown.
    unanswered.Answer();
    EXPECT_TRUE(WaitUntil([&] { return ShownThreshold() == mMoved; })) << "shows " << ShownThreshold();
    gSystemBuilder->DropLinksNaming({missing});
    EXPECT_TRUE(BuilderSettled());
}

// Each layer key of the right bank in turn: every strip shows the page of its channel's kind on the
// new layer (an input's, a mix's, a DCA's, a monitor's, an FX strip's; none where the layer holds no
// channel) over that channel's back end, where the kind changes from one layer to the next as where
// it stays.
TEST_F(cBankPageTest, EachLayerShowsEveryStripsPageOfItsKindWhereTheKindChangesAsWhereItStays)
{
    QQuickItem* const page = ShowBank(mRight, mRightScreen);
    ASSERT_NE(page, nullptr);
    QQuickItem* const grid = Named(page, "mainMultiChannelGrid");
    QQuickItem* const surface = Item(Window(), "embeddedSurface");
    ASSERT_TRUE(grid != nullptr && surface != nullptr);
    // The strip page of each back end strip type; the empty strip (0) has none.
    const char* const pages[] = {"", "multiChannelInputStrip", "multiChannelMixOutputStrip", "multiChannelDCAStrip",
                                 "multiChannelMonitorStrip", "multiChannelFXStrip"};
    // Each shown place's kind, and what is wrong with its page (empty when nothing is).
    const auto shown = [&](std::vector<int>& kinds) {
        kinds.clear();
        std::string wrong;
        for (QQuickItem* const place : VisibleStrips(page))
        {
            QObject* const backEnd = place->property("backEnd").value<QObject*>();
            const int kind = backEnd != nullptr ? backEnd->property("stripType").toInt() : 0;
            kinds.push_back(kind);
            for (int other = 1; other < int(std::size(pages)); ++other)
            {
                QQuickItem* const strip = Named(place, pages[other]);
                if (other == kind && (strip == nullptr || strip->property("backEnd").value<QObject*>() != backEnd))
                {
                    wrong += std::to_string(place->property("stripNumber").toInt()) + ": no " + pages[other] +
                             " over its back end; ";
                }
                if (other != kind && strip != nullptr)
                {
                    wrong += std::to_string(place->property("stripNumber").toInt()) + ": a " + pages[other] +
                             " for kind " + std::to_string(kind) + "; ";
                }
            }
        }
        return wrong;
    };
    std::vector<std::vector<int>> layers;
    for (int key = 1; key <= 6; ++key)
    {
        QQuickItem* const layerKey = Named(surface, QStringLiteral("rightLayer%1").arg(key));
        ASSERT_NE(layerKey, nullptr) << key;
        ASSERT_TRUE(QMetaObject::invokeMethod(layerKey, "pressed"));
        ASSERT_TRUE(WaitUntil([&] { return grid->property("currentLayer").toInt() == key - 1; })) << key;
        std::vector<int> kinds;
        EXPECT_TRUE(WaitUntil([&] { return shown(kinds).empty() && kinds.size() == 8U; }))
            << "layer " << key << ": " << shown(kinds) << kinds.size() << " strips";
        layers.push_back(kinds);
    }
    // The bank's layers hold more than one kind at some position, and the same at another.
    int changed = 0;
    int kept = 0;
    for (size_t layer = 1; layer < layers.size(); ++layer)
    {
        for (size_t position = 0; position < layers[layer].size() && position < layers[layer - 1].size(); ++position)
        {
            const bool same = layers[layer][position] == layers[layer - 1][position];
            changed += same ? 0 : 1;
            kept += same && layers[layer][position] != 0 ? 1 : 0;
        }
    }
    EXPECT_GT(changed, 0) << "no position changes kind between the right bank's layers";
    EXPECT_GT(kept, 0) << "no position keeps its kind between the right bank's layers";
    ASSERT_TRUE(QMetaObject::invokeMethod(Named(surface, QStringLiteral("rightLayer1")), "pressed"));
    std::vector<int> kinds;
    EXPECT_TRUE(WaitUntil([&] { return grid->property("currentLayer").toInt() == 0 && shown(kinds).empty(); }))
        << shown(kinds);
    EXPECT_EQ(kinds, layers.front());
}

// The filters' plot as the small filter graphs draw it: 0 dB at its top and the pass band filled
// below the curve, so that with both filters out the plot is filled across, and a high-pass filter
// put in by a peer cuts the low end away while the high end stays filled.
TEST_F(cBankPageTest, TheFiltersPlotFillsItsPassBandAndAPeersHighPassCutsItsLowEnd)
{
    QQuickItem* const page = ShowBank(mLeft, mLeftScreen);
    ASSERT_NE(page, nullptr);
    QQuickItem* const input = InputStrip(page);
    ASSERT_NE(input, nullptr);
    auto* const channel = qobject_cast<cChannel*>(input->property("channel").value<QObject*>());
    ASSERT_NE(channel, nullptr);
    QQuickItem* const curve = Named(Named(input, "filtersSection"), "eqCurve");
    ASSERT_NE(curve, nullptr);
    ASSERT_TRUE(BuilderSettled());
    // How far a point of the plot, at fractions of its width and height, is lit above its dark ground.
    const auto lit = [&](double across, double down) {
        QImage frame;
        if (!Frame(frame))
        {
            return -1;
        }
        const QPointF at = curve->mapToScene(QPointF(curve->width() * across, curve->height() * down));
        return qGray(frame.pixel((at * frame.devicePixelRatio()).toPoint())) - qGray(qRgb(0x0b, 0x0e, 0x11));
    };
    const std::string hpf = channel->GetHPFIntermediateName();
    const std::string lpf = channel->GetLPFIntermediateName();
    constexpr UWORD kBypassed = 0x1000;
    constexpr UWORD kFrequency = 0x1001;
    cEnginePeerProcess peer;
    ASSERT_TRUE(peer.Connect()) << peer.Dump();
    ASSERT_TRUE(peer.Watch(hpf, {kBypassed, kFrequency})) << peer.Dump();
    ASSERT_TRUE(peer.Watch(lpf, {kBypassed})) << peer.Dump();
    peer.SendBytes(hpf, kBypassed, QByteArray(1, '\1'));
    peer.SendBytes(lpf, kBypassed, QByteArray(1, '\1'));
    ASSERT_TRUE(WaitUntil([&] { return curve->property("bypassed").toBool(); }));
    // Both out: filled across, low and high alike.
    EXPECT_TRUE(WaitUntil([&] { return lit(0.1, 0.8) > 12 && lit(0.9, 0.8) > 12; }))
        << lit(0.1, 0.8) << " " << lit(0.9, 0.8);
    Keep(Grab(Named(input, "filtersSection")), QStringLiteral("bank-filters-out.png"));

    // The high-pass at its top frequency (2 kHz), then in, back to back: the low end is cut away, the
    // high end filled.
    peer.SendBytes(hpf, kFrequency, QByteArray::fromHex("a162"));
    peer.SendBytes(hpf, kBypassed, QByteArray(1, '\0'));
    QObject* const bands = curve->findChild<QObject*>(QStringLiteral("eqCurveBackEnd"));
    ASSERT_NE(bands, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return !curve->property("bypassed").toBool(); }))
        << "engine " << peer.Last(hpf, kBypassed).toHex().toStdString() << ", fully "
        << bands->property("fullyBypassed").toBool() << ", all bands " << bands->property("allBandsBypassed").toBool();
    EXPECT_TRUE(WaitUntil([&] { return lit(0.1, 0.8) < 6 && lit(0.9, 0.8) > 12; }))
        << lit(0.1, 0.8) << " " << lit(0.9, 0.8);
    Keep(Grab(Named(input, "filtersSection")), QStringLiteral("bank-filters-hpf.png"));
}

TEST_F(cBankPageTest, AFaderMoveAndAMuteOnTheSurfaceShowOnTheStrip)
{
    QQuickItem* const page = ShowBank(mLeft, mLeftScreen);
    ASSERT_NE(page, nullptr);
    int number = 0;
    QQuickItem* const input = InputStrip(page, &number);
    ASSERT_NE(input, nullptr);
    // The links the page asked for made and their values come: a change before then is undone by them.
    ASSERT_TRUE(BuilderSettled());
    QQuickItem* const surface = Item(Window(), "embeddedSurface");
    ASSERT_NE(surface, nullptr);
    QQuickItem* const surfaceStrip = Named(surface, QStringLiteral("strip%1").arg(number));
    ASSERT_NE(surfaceStrip, nullptr) << number;
    QQuickItem* const fader = Named(surfaceStrip, "fader");
    QQuickItem* const mute = Named(surfaceStrip, "muteSwitch");
    ASSERT_NE(fader, nullptr);
    ASSERT_NE(mute, nullptr);
    QQuickItem* const lit = Named(input, "muteIndicator");
    ASSERT_NE(lit, nullptr);
    const QColor unmuted = lit->property("color").value<QColor>();
    // What the window shows of the strip's mute and level, which lie in the strip's own picture: each
    // must be drawn again when it changes.
    const QImage muteDrawn = Grab(lit);
    ASSERT_FALSE(muteDrawn.isNull());
    // Held until the surface has seen the key down, as a finger holds it.
    const QString muteSwitch = QStringLiteral("Control Surface Channel %1 Mute Switch").arg(number, 2, 10, QLatin1Char('0'));
    ASSERT_TRUE(QMetaObject::invokeMethod(mute, "pressed"));
    EXPECT_TRUE(WaitUntil([&] { return SurfaceSwitchState(muteSwitch) == 1; })) << muteSwitch.toStdString();
    ASSERT_TRUE(QMetaObject::invokeMethod(mute, "released"));
    auto* const channel = qobject_cast<cChannel*>(input->property("channel").value<QObject*>());
    ASSERT_NE(channel, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return channel->IsMuted(); }));
    EXPECT_TRUE(WaitUntil([&] { return lit->property("color").value<QColor>() != unmuted; }))
        << "muted " << channel->IsMuted() << ", output " << Named(input, "stripOutput")->property("muted").toBool()
        << ", key lit " << mute->property("highlighted").toBool();
    EXPECT_NE(Grab(lit), muteDrawn) << "the window still shows the strip unmuted";

    const QString level = TextOf(input, "faderLevel");
    QQuickItem* const levelText = Named(input, "faderLevel");
    ASSERT_NE(levelText, nullptr);
    const QImage levelDrawn = Grab(levelText);
    const double from = fader->property("from").toDouble();
    const double to = fader->property("to").toDouble();
    const double now = fader->property("value").toDouble();
    // A quarter of the travel away from where it stands.
    const double wanted = now > (from + to) / 2 ? now - (to - from) / 4 : now + (to - from) / 4;
    fader->setProperty("value", wanted);
    ASSERT_TRUE(QMetaObject::invokeMethod(fader, "moved"));
    EXPECT_TRUE(WaitUntil([&] { return TextOf(input, "faderLevel") != level; }))
        << level.toStdString() << " stays";
    EXPECT_TRUE(TextOf(input, "faderLevel").endsWith(QLatin1String(" dB"))) << TextOf(input, "faderLevel").toStdString();
    EXPECT_NE(Grab(levelText), levelDrawn) << "the window still shows " << level.toStdString();
    Keep(Grab(input), QStringLiteral("bank-input-strip-surface.png"));
}
TEST_F(cBankPageTest, AnInsertPatchedOnItsPageShowsWhatItIsPatchedToInTheSummary)
{
    QQuickItem* const page = ShowBank(mLeft, mLeftScreen);
    ASSERT_NE(page, nullptr);
    QQuickItem* input = InputStrip(page);
    ASSERT_NE(input, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return TextOf(Named(input, "insertASection"), "insertDescription") == "Unassigned"; }))
        << TextOf(Named(input, "insertASection"), "insertDescription").toStdString();
    // The section opens the insert page, where the insert goes to FX unit 4.
    QQuickItem* const section = Named(input, "insertASection");
    ASSERT_NE(section, nullptr);
    QTest::mouseClick(&Window(), Qt::LeftButton, Qt::NoModifier,
                      section->mapToScene(QPointF(section->width() / 2, section->height() / 2)).toPoint());
    cInsertForm* form = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        QWidget* const holder = cLegacyWidgetManager::Instance()->GetWidget(nTouchScreen::Left, cLegacyWidgetManager::InsertAForm);
        form = holder != nullptr ? holder->findChild<cInsertForm*>() : nullptr;
        return form != nullptr && form->isVisible();
    }));
    ASSERT_TRUE(ChooseInsertTarget(form, SOURCE_SELECTION_RACK_FX, 3));
    cSwitchWidget* const apply = form->Ui().mApplyButton;
    ASSERT_TRUE(WaitUntil([&] { return apply->isEnabled() && apply->isVisible(); }));
    QTest::mouseClick(apply, Qt::LeftButton, Qt::NoModifier, apply->rect().center());
    ASSERT_TRUE(WaitUntil([&] { return form->GetShownFXUnit() != nullptr; }));
    // Back on the Bank page the summary names the unit and shows its picture.
    QQuickItem* const bank = ShowBank(mLeft, mLeftScreen);
    ASSERT_NE(bank, nullptr);
    input = InputStrip(bank);
    ASSERT_NE(input, nullptr);
    QQuickItem* const summary = Named(input, "insertASection");
    EXPECT_TRUE(WaitUntil([&] { return TextOf(summary, "insertDescription") == QStringLiteral("FX Unit\n4"); }))
        << TextOf(summary, "insertDescription").toStdString();
    // The picture is made once there is one.
    QQuickItem* image = nullptr;
    EXPECT_TRUE(WaitUntil([&] {
        image = Named(summary, "insertImage");
        return image != nullptr && image->isVisible() && image->property("status").toInt() == 1;
    })) << (image != nullptr ? image->property("source").toString().toStdString() : std::string("no picture"));
    Keep(Grab(input), QStringLiteral("bank-input-strip-insert.png"));
}
TEST_F(cBankPageTest, TheEastPanelShowsTheBanksStripsNineToTwelveAndATouchOpensTheirProcessing)
{
    const struct
    {
        const char* mName;
        QQuickItem* mScreen;
        int mFirstNumber;
        int mChannels;
    } screens[] = {{"left", mLeftScreen, 9, 4}, {"right", mRightScreen, 21, 1}};
    for (const auto& screen : screens)
    {
        QQuickItem* east = nullptr;
        std::vector<QQuickItem*> strips;
        ASSERT_TRUE(WaitUntil([&] {
            east = Named(screen.mScreen, "eastStrips");
            strips = east != nullptr ? VisibleStrips(east) : std::vector<QQuickItem*>();
            return strips.size() == 4U;
        })) << screen.mName << ": " << strips.size();
        QQuickItem* const panel = Named(screen.mScreen, "eastStrip");
        ASSERT_NE(panel, nullptr);
        int channels = 0;
        for (int at = 0; at < 4; ++at)
        {
            EXPECT_EQ(strips[size_t(at)]->property("stripNumber").toInt(), screen.mFirstNumber + at) << screen.mName;
            // Drawn whole inside the panel.
            const QRectF area =
                strips[size_t(at)]->mapRectToItem(panel, QRectF(0, 0, strips[size_t(at)]->width(), strips[size_t(at)]->height()));
            EXPECT_GE(area.left(), -0.5) << screen.mName << " " << at;
            EXPECT_LE(area.right(), panel->width() + 0.5) << screen.mName << " " << at;
            EXPECT_LE(area.bottom(), panel->height() + 0.5) << screen.mName << " " << at;
            channels += Named(strips[size_t(at)], "stripNumber") != nullptr ? 1 : 0;
        }
        // The left bank's inputs 9 to 12; the right bank's stereo main (its right leg and the mono
        // main show as positions without a strip of their own) and an empty position.
        EXPECT_EQ(channels, screen.mChannels) << screen.mName;
        Keep(Grab(panel), QStringLiteral("bank-east-%1.png").arg(screen.mName));
    }

    // The right screen's main, in the master strips: its PEQ touched opens its processing there.
    QQuickItem* main = nullptr;
    QQuickItem* const east = Named(mRightScreen, "eastStrips");
    ASSERT_NE(east, nullptr);
    for (QQuickItem* const place : VisibleStrips(east))
    {
        main = main != nullptr ? main : Named(place, "multiChannelMixOutputStrip");
    }
    ASSERT_NE(main, nullptr);
    auto* const channel = qobject_cast<cChannel*>(main->property("channel").value<QObject*>());
    ASSERT_NE(channel, nullptr);
    EXPECT_TRUE(channel->IsMain());
    QQuickItem* const peq = Named(main, "peqSection");
    ASSERT_NE(peq, nullptr);
    ASSERT_TRUE(peq->isVisible());
    QTest::mouseClick(&Window(), Qt::LeftButton, Qt::NoModifier,
                      peq->mapToScene(QPointF(peq->width() / 2, peq->height() / 2)).toPoint());
    ASSERT_TRUE(WaitUntil([&] {
        return mRight->GetSelectedChannel() == channel && mRight->GetMainTabModel()->currentTab() != nullptr &&
               mRight->GetMainTabModel()->currentTab()->tabId() == 0;
    })) << (mRight->GetSelectedChannel() != nullptr ? mRight->GetSelectedChannel()->ShortName().toStdString() : "none");
    ASSERT_NE(mRight->GetProcessingFormBackend(), nullptr);
    EXPECT_TRUE(WaitUntil([&] { return mRight->GetProcessingFormBackend()->GetTab() == cProcessingTabs::PEQ; }));
}
TEST_F(cBankPageTest, APreampModelChosenOnThePreampPageShowsOnTheStrip)
{
    QQuickItem* const page = ShowBank(mLeft, mLeftScreen);
    ASSERT_NE(page, nullptr);
    QQuickItem* input = InputStrip(page);
    ASSERT_NE(input, nullptr);
    ASSERT_NE(Named(input, "preampModel"), nullptr);
    EXPECT_FALSE(Named(input, "preampModel")->isVisible());
    // The trim section opens the preamp page, where the dual-stage model goes in.
    QQuickItem* const trim = Named(input, "trimSection");
    ASSERT_NE(trim, nullptr);
    auto* const channel = qobject_cast<cChannel*>(input->property("channel").value<QObject*>());
    ASSERT_NE(channel, nullptr);
    QTest::mouseClick(&Window(), Qt::LeftButton, Qt::NoModifier,
                      trim->mapToScene(QPointF(trim->width() / 2, trim->height() / 2)).toPoint());
    // The page's choice goes to the channel the page shows: once it shows the strip's.
    ASSERT_TRUE(WaitUntil([&] {
        cProcessingFormBackend* const processing = mLeft->GetProcessingFormBackend();
        return mLeft->GetSelectedChannel() == channel && processing != nullptr &&
               processing->GetPreampFormBackend() != nullptr && processing->GetPreampFormBackend()->GetChannel() == channel;
    }));
    // And its links to the channel are made: a choice before then goes to the channel shown before.
    ASSERT_TRUE(BuilderSettled());
    QQuickItem* choice = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        choice = Named(mLeftScreen, "preampModelMode Dual Stage");
        return choice != nullptr && choice->isVisible() && choice->width() > 0;
    }));
    QTest::mouseClick(&Window(), Qt::LeftButton, Qt::NoModifier,
                      choice->mapToScene(QPointF(choice->width() / 2, choice->height() / 2)).toPoint());
    ASSERT_TRUE(WaitUntil([&] { return choice->property("checked").toBool(); }));
    QQuickItem* const bank = ShowBank(mLeft, mLeftScreen);
    ASSERT_NE(bank, nullptr);
    input = InputStrip(bank);
    ASSERT_NE(input, nullptr);
    QQuickItem* const model = Named(input, "preampModel");
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return model->isVisible(); })) << "mode " << model->property("mode").toInt();
    EXPECT_EQ(TextOf(model, "preampModelName"), "Dual Stage");
}
TEST_F(cBankPageTest, AMixStripsGraphicEQShowsAsTheTwelveBandPEQWhileItRunsAsOne)
{
    QQuickItem* const page = ShowBank(mRight, mRightScreen);
    ASSERT_NE(page, nullptr);
    QQuickItem* mix = nullptr;
    for (QQuickItem* const place : VisibleStrips(page))
    {
        mix = mix != nullptr ? mix : Named(place, "multiChannelMixOutputStrip");
    }
    ASSERT_NE(mix, nullptr) << "a mix strip on the right screen's first layer";
    auto* const channel = qobject_cast<cChannel*>(mix->property("channel").value<QObject*>());
    ASSERT_NE(channel, nullptr);
    QQuickItem* const section = Named(mix, "geqSection");
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(TextOf(section, "sectionTitle"), "GEQ");
    ASSERT_NE(Named(section, "geqCurve"), nullptr);
    EXPECT_TRUE(WaitUntil([&] { return PathOf(Named(section, "geqCurve")).elementCount() >= 2; }));
    // A peer runs the bus's graphic EQ as the 12-band PEQ (type 4).
    char object[64];
    std::snprintf(object, sizeof(object), "%sGraphic EQ, Mix Channel %02d - Intermediate",
                  cUIManagerHolder::GetStageBoxPrefix().c_str(), channel->GetMixBusNumber() + 1);
    constexpr UWORD kType = 0x1003;
    ASSERT_TRUE(BuilderSettled());
    cEnginePeerProcess peer;
    ASSERT_TRUE(peer.Connect()) << peer.Dump();
    ASSERT_TRUE(peer.Watch(object, {kType})) << peer.Dump();
    const QByteArray before = peer.Last(object, kType);
    ASSERT_FALSE(before.isEmpty());
    QByteArray twelveBand(before.size(), '\0');
    twelveBand[twelveBand.size() - 1] = 4;
    peer.SendBytes(object, kType, twelveBand);
    EXPECT_TRUE(WaitUntil([&] { return TextOf(section, "sectionTitle") == QLatin1String("NEQ12"); }))
        << TextOf(section, "sectionTitle").toStdString() << " " << peer.Dump();
    QQuickItem* const neq12 = Named(section, "neq12Curve");
    ASSERT_NE(neq12, nullptr);
    EXPECT_TRUE(neq12->isVisible());
    EXPECT_FALSE(Named(section, "geqCurve")->isVisible());
    EXPECT_TRUE(WaitUntil([&] {
        QQuickItem* const curve = Named(neq12, "eqCurve");
        return curve != nullptr && PathOf(curve).boundingRect().width() >= curve->width() - 1;
    }));
    Keep(Grab(mix), QStringLiteral("bank-mix-strip-neq12.png"));
}
} // namespace

int main(int argc, char** argv)
{
    return RunEditorTests(argc, argv);
}
