// The one QML engine in a real X server, drawn through Mesa: set up whole by the first Instance(),
// a page on it reading the channel types, the overlays and the context properties and drawing a
// graphics-factory image, the widget library's view on the same engine, the incubation controller
// slicing asynchronous creation and telling the holder, and the engine thread's record.
#include "Common/TouchScreen/UIManagers/ChannelTypes.h"
#include "Common/TouchScreen/UIManagers/QMLEngineManager.h"
#include "Common/TouchScreen/UIManagers/QMLIncubationController.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "QtGUIComponents/QMLFactoryImageProvider.h"
#include "QtGUIComponents/Widgets/QQuickWidgetWithOwnContext.h"
#include "TouchScreen/Core/TouchScreenMetaTypes.h"
#include "TouchScreen/Forms/QMLFXImageProvider.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/GLDriverResidency.h"
#include "tests/Support/RecordingEventLogger.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlIncubator>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWidget>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <thread>

namespace
{
// Every test makes its engine through cQMLEngineManager::Instance(), and TearDown deletes the
// manager again, so no engine passes from one test to the next. Pages are written as real files
// into a temporary folder of the test and loaded by file URL on that engine. Two things outlast a
// test: gChannelTypes, made once for the suite, and the recorded engine thread, which deleting the
// manager does not clear. Error traces land in mTraces, and several tests check their count.
class cQMLEngineManagerGuiTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Registration with QML is process-wide, so once for the suite is enough, but it has to
        // come before the first page that uses the registered names is loaded.
        RegisterTouchScreenMetaTypes();
        // What the program's graphics set-up makes before any page loads; kept to the end.
        if (gChannelTypes == nullptr)
        {
            // The null check keeps an object that already exists, so a repeated run of the suite
            // neither replaces nor leaks it.
            gChannelTypes = new cChannelTypes();
        }
    }
    // Installed before the test body makes an engine, so errors traced during the engine's set-up
    // are counted too.
    void SetUp() override { cEventLoggerInterface::SetInstance(&mTraces); }
    void TearDown() override
    {
        // The manager goes first, while mTraces is still installed to take whatever its removal
        // traces. The logger pointer is then cleared before the member it points to is destroyed.
        // A test may have deleted the manager already; a second call does nothing.
        cQMLEngineManager::DeleteInstance();
        cEventLoggerInterface::SetInstance(nullptr);
    }

    // The file is closed, and so flushed, when it goes out of scope on return; the engine then
    // reads the whole text. EXPECT is used because ASSERT cannot stand in a function that returns
    // a value.
    QUrl Page(const char* name, const QByteArray& text)
    {
        const QString path = mFolder.filePath(QLatin1String(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return QUrl::fromLocalFile(path);
    }

    cRecordingEventLogger mTraces;
    // Destroyed after TearDown, so the page files stay on disk for as long as an engine may read
    // them.
    QTemporaryDir mFolder;
};

TEST_F(cQMLEngineManagerGuiTest, TheFirstInstanceComesWithPathsProvidersControllerAndContext)
{
    EXPECT_FALSE(cQMLEngineManager::HasInstance());
    cQMLEngineManager* const manager = cQMLEngineManager::Instance();
    ASSERT_TRUE(cQMLEngineManager::HasInstance());
    EXPECT_EQ(cQMLEngineManager::Instance(), manager);
    QQmlEngine* const engine = manager->GetEngine();
    ASSERT_NE(qobject_cast<QQmlApplicationEngine*>(engine), nullptr);
    // Without a parent, no other QObject deletes the engine; its end comes with the manager's.
    EXPECT_EQ(engine->parent(), nullptr);
    EXPECT_FALSE(engine->outputWarningsToStandardError());
    const QStringList paths = engine->importPathList();
    ASSERT_GE(paths.size(), 3);
    // Only the first three entries are compared, because Qt adds default paths of its own. The
    // order matters: the engine searches the list from the front.
    EXPECT_EQ(paths.mid(0, 3), QStringList({"qrc:/qml", "qrc:/", "qrc:/qml/Trelon"}));
    EXPECT_NE(dynamic_cast<cQMLFactoryImageProvider*>(engine->imageProvider("graphicsfactory")), nullptr);
    EXPECT_NE(dynamic_cast<cQMLFXImageProvider*>(engine->imageProvider("fximages")), nullptr);
    EXPECT_EQ(engine->incubationController(), manager->GetIncubationController());
    EXPECT_NE(dynamic_cast<cQMLIncubationController*>(manager->GetIncubationController()), nullptr);
    QQmlContext* const root = engine->rootContext();
    EXPECT_EQ(root->contextProperty("_editor"), QVariant(true));
    EXPECT_EQ(root->contextProperty("_external_device_integration"), QVariant(true));
    EXPECT_EQ(root->contextProperty("_system_busy_visual_diagnostics"), QVariant(false));
    const std::optional<pthread_t> thread = gQMLEngineThreadId.Get();
    ASSERT_TRUE(thread.has_value());
    // pthread_t is opaque, so it is compared with pthread_equal, which returns non-zero for the
    // same thread.
    EXPECT_NE(pthread_equal(*thread, pthread_self()), 0);
    EXPECT_EQ(cQQuickWidgetWithOwnContext::GetQmlEngine(), engine);
    EXPECT_EQ(mTraces.ErrorCount(), 0u);

    // Removal twice: once, then nothing; no widget made afterwards may reach the deleted engine.
    cQMLEngineManager::DeleteInstance();
    cQMLEngineManager::DeleteInstance();
    EXPECT_FALSE(cQMLEngineManager::HasInstance());
    EXPECT_EQ(cQQuickWidgetWithOwnContext::GetQmlEngine(), nullptr);
}

TEST_F(cQMLEngineManagerGuiTest, APageReadsChannelTypesOverlaysAndContextAndDrawsAFactoryImage)
{
    // Each entry of checks is true when QML sees what it should, and failed joins the indexes of
    // the others: if entries 3 and 11 failed it would read "311". The comparison is with === true,
    // so an undefined entry counts as failed. The left half of the page shows the verdict in green
    // or red, and the image covers x 130 to 229 and y 10 to 109 on black.
    const QUrl page = Page("Checks.qml", R"(
import QtQuick 2.15
import Trelon 1.0
Rectangle {
    width: 240; height: 120; color: "black"
    readonly property var checks: [
        ChannelTypes.isMixOutputChannelType(ChannelTypes.MAIN_CHANNEL),
        !ChannelTypes.isMixOutputChannelType(ChannelTypes.FX_RETURN_CHANNEL),
        !ChannelTypes.isMixOutputChannelType(ChannelTypes.MONO_WEDGE_CHANNEL),
        ChannelTypes.isFXType(ChannelTypes.FX_RETURN_CHANNEL),
        !ChannelTypes.isActiveChannelType(ChannelTypes.UNUSED_CHANNEL),
        ChannelTypes.isDCAGroup(12),
        ChannelTypes.MIDI_STRIP === 15,
        ChannelTypes.NUMBER_OF_CHANNEL_STRIP_TYPES === 18,
        Overlays.None === 0, Overlays.Pre === 1, Overlays.Listen === 5,
        LCDView.VIEW_NAME === 0, LCDView.VIEW_FADER_LEVEL === 1, LCDView.VIEW_SOCKET === 2,
        _editor === true, _external_device_integration === true, _system_busy_visual_diagnostics === false
    ]
    readonly property string failed: checks.map(function(c, i) { return c === true ? "" : i }).join("")
    Rectangle { x: 0; y: 0; width: 120; height: 120; color: failed === "" ? "#00ff00" : "#ff0000" }
    Image {
        objectName: "led"; x: 130; y: 10; width: 100; height: 100; sourceSize: Qt.size(100, 100)
        source: "image://graphicsfactory/LED_GREEN*ON*"
    }
}
)");
    // Given the shared engine, the widget makes none of its own. Being local, it is destroyed with
    // its page before TearDown deletes that engine.
    QQuickWidget widget(cQMLEngineManager::Instance()->GetEngine(), nullptr);
    widget.resize(240, 120);
    widget.setSource(page);
    // A local file is loaded synchronously, so the status is final here. It must be Ready before
    // going on, since rootObject() is null after a failed load and is dereferenced below.
    ASSERT_EQ(widget.status(), QQuickWidget::Ready) << widget.errors().value(0).toString().toStdString();
    // A name QML does not know leaves the checks unevaluated, and the verdict empty.
    EXPECT_EQ(widget.rootObject()->property("checks").toList().size(), 17);
    EXPECT_EQ(widget.rootObject()->property("failed").toString(), QString()) << "the checks that failed, by index";
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    QObject* const led = widget.rootObject()->findChild<QObject*>("led");
    ASSERT_NE(led, nullptr);
    // Image.Ready; the provider draws away from the GUI thread.
    ASSERT_TRUE(WaitUntil([&] { return led->property("status").toInt() == 1; }));

    QImage shot;
    // The factory's LED is a shaded green disc on black.
    const auto greenish = [](QRgb pixel) { return qGreen(pixel) > 100 && qGreen(pixel) > qRed(pixel) + 20 &&
                                                  qGreen(pixel) > qBlue(pixel) + 20; };
    // Each try grabs a new frame and leaves it in shot, which the pixel counts below go on to use.
    // (60, 60) is the middle of the verdict's square and (180, 60) the middle of the image: 130 +
    // 50 across, 10 + 50 down. These positions match the page's coordinates at a device pixel
    // ratio of 1.
    const auto drawn = [&] {
        shot = widget.grabFramebuffer();
        return !shot.isNull() && QColor(shot.pixel(60, 60)) == QColor(0, 255, 0) && greenish(shot.pixel(180, 60));
    };
    // The image being ready does not mean that a frame showing it has been rendered, hence a
    // second wait, this time on the pixels.
    EXPECT_TRUE(WaitUntil(drawn)) << "the verdict is green and the factory's LED lit at its centre";
    ASSERT_FALSE(shot.isNull());
    // The image area has 100 x 100 = 10000 pixels, and a disc filling it covers about 3.14 x 50 x
    // 50 = 7850. The bounds of 6000 and 9000 leave room for a margin and a dark rim, yet exclude a
    // small spot and a filled square.
    int lit = 0;
    for (int y = 10; y < 110; ++y)
    {
        for (int x = 130; x < 230; ++x)
        {
            const QRgb pixel = shot.pixel(x, y);
            // The brightest channel decides, so dark but coloured parts of the shading count as
            // lit, and near-black ones do not.
            lit += std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)}) > 40 ? 1 : 0;
        }
    }
    EXPECT_GT(lit, 6000) << "a disc, not a dot";
    EXPECT_LT(lit, 9000) << "a disc, not a square";
    // This point lies right of the image, which ends at x 229, and below it, so neither child item
    // covers it.
    EXPECT_EQ(QColor(shot.pixel(235, 115)), QColor(Qt::black)) << "the page's own background";
    EXPECT_EQ(mTraces.ErrorCount(), 0u);
}

TEST_F(cQMLEngineManagerGuiTest, TheChannelTypesOutliveEachEngineThatReadThem)
{
    const QUrl page = Page("Types.qml", "import QtQuick 2.15\nimport Trelon 1.0\n"
                                        "Item { property bool input: ChannelTypes.isInputChannelType(1) }\n");
    // A QPointer becomes null when its object is deleted, whereas gChannelTypes would keep its old
    // address; comparing the global alone would not show a deletion.
    QPointer<cChannelTypes> types(gChannelTypes);
    // The second round shows that a new engine can use the same object after the first engine has
    // gone.
    for (int engine = 0; engine < 2; ++engine)
    {
        {
            // The inner scope destroys the item and the component before their engine is deleted.
            QQmlComponent component(cQMLEngineManager::Instance()->GetEngine(), page);
            std::unique_ptr<QObject> item(component.create());
            ASSERT_NE(item, nullptr) << component.errorString().toStdString();
            EXPECT_TRUE(item->property("input").toBool());
        }
        // The engine goes with its singletons; the process-wide one is not among them.
        cQMLEngineManager::DeleteInstance();
        // No event loop runs here, so a deleteLater() posted while the engine went down would stay
        // pending. Sending these events now makes such a deletion happen before the check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(types.isNull()) << "after engine " << engine;
        EXPECT_EQ(gChannelTypes, types.data());
    }
}

TEST_F(cQMLEngineManagerGuiTest, TheWidgetLibrarysViewsShareTheEngineAndItsContext)
{
    cQMLEngineManager* const manager = cQMLEngineManager::Instance();
    // Set on the root context before the pages load, so the bindings find the name at their first
    // evaluation. In a page that did not find it, held would stay false and fail the check below.
    manager->SetRootContextProperty("_inhibit", true);
    const QUrl page = Page("Held.qml", "import QtQuick 2.15\nItem { width: 20; height: 20\n"
                                       "    property bool held: _inhibit\n"
                                       "    property bool editor: _editor && !_system_busy_visual_diagnostics }\n");
    // The second view is made after the first is destroyed, which shows that a view does not take
    // the shared engine or its context with it.
    for (int view = 0; view < 2; ++view)
    {
        cQQuickWidgetWithOwnContext widget;
        EXPECT_EQ(widget.engine(), manager->GetEngine());
        widget.setSource(page);
        ASSERT_NE(widget.rootObject(), nullptr);
        EXPECT_TRUE(widget.rootObject()->property("held").toBool());
        EXPECT_TRUE(widget.rootObject()->property("editor").toBool());
    }
}

TEST_F(cQMLEngineManagerGuiTest, AsynchronousCreationRunsInSlicesBetweenOtherEventsAndTellsTheHolder)
{
    // The holder exists before anything incubates, so the spy sees the first change of the count.
    cUIManagerHolder::CreateInstance();
    QSignalSpy counts(cUIManagerHolder::Instance(), &cUIManagerHolder::incubationCountChanged);
    cQMLEngineManager* const manager = cQMLEngineManager::Instance();
    auto* const controller = dynamic_cast<cQMLIncubationController*>(manager->GetIncubationController());
    ASSERT_NE(controller, nullptr);
    // 3000 delegates of three items each make enough work that it does not fit into one slice.
    const QUrl page = Page("Many.qml", "import QtQuick 2.15\nItem { Repeater { model: 3000\n"
                                       "    Item { Rectangle { width: 2; height: 2 } Text { text: index } } } }\n");
    QQmlComponent component(manager->GetEngine(), page);
    ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
    // Declared after the component, so it is destroyed before it.
    QQmlIncubator incubator(QQmlIncubator::Asynchronous);
    component.create(incubator);
    // An asynchronous create() only queues the work and reports the new count to the controller.
    // The object is therefore still loading, and the count and the timer are already up, before
    // any event has run.
    ASSERT_TRUE(incubator.isLoading());
    EXPECT_GT(manager->IncubatingObjectCount(), 0);
    EXPECT_NE(controller->GetTimerId(), 0);
    // Other events of the loop run between the slices while the page is still being made.
    int otherEvents = 0;
    QTimer other;
    // Timeouts count only while the page is loading. A zero-interval timer fires on each round of
    // the loop, so more than one such timeout means that creation gave control back in between;
    // creation in a single go would allow one at most.
    QObject::connect(&other, &QTimer::timeout, [&] { otherEvents += incubator.isLoading() ? 1 : 0; });
    other.start(0);
    ASSERT_TRUE(WaitUntil([&] { return !incubator.isLoading(); }));
    other.stop();
    ASSERT_TRUE(incubator.isReady());
    EXPECT_GT(otherEvents, 1);
    EXPECT_EQ(manager->IncubatingObjectCount(), 0);
    EXPECT_EQ(controller->GetTimerId(), 0);
    // At least 2 rather than exactly 2, as the count may pass through other values on its way.
    EXPECT_GE(counts.count(), 2) << "the count went up and came back to 0";
    // The incubator hands the finished object over to the caller, who has to delete it. That
    // happens here, while the engine still exists.
    std::unique_ptr<QObject> made(incubator.object());
    made.reset();
    cUIManagerHolder::DeleteInstance();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(cQMLEngineManagerGuiTest, TheControllerRunsOneTimerWhileTheCountIsPositive)
{
    auto* const controller =
        dynamic_cast<cQMLIncubationController*>(cQMLEngineManager::Instance()->GetIncubationController());
    ASSERT_NE(controller, nullptr);
    // Without a holder nothing is told.
    controller->incubatingObjectCountChanged(2);
    // Going back to 0 stops the timer, so the steps below start with none running.
    controller->incubatingObjectCountChanged(0);
    EXPECT_EQ(controller->GetTimerId(), 0);

    cUIManagerHolder::CreateInstance();
    QSignalSpy counts(cUIManagerHolder::Instance(), &cUIManagerHolder::incubationCountChanged);
    // A count reported to the controller, and whether its timer must be running afterwards.
    struct sStep
    {
        int mCount;
        bool mRunning;
    };
    // The repeated 5 and the drop to 1 must keep the running timer, 3 must start one again after a
    // stop, and negative counts must behave like 0.
    const sStep steps[] = {{0, false}, {5, true}, {5, true}, {1, true}, {0, false}, {3, true}, {-1, false}, {-4, false}};
    int running = 0;
    int told = 0;
    for (const sStep& step : steps)
    {
        controller->incubatingObjectCountChanged(step.mCount);
        EXPECT_EQ(controller->GetTimerId() != 0, step.mRunning) << step.mCount;
        // The ids are compared only when the timer ran both before and after the step. From 5 to 1
        // the id has to stay; from 0 to 3 a new one is expected.
        if (step.mRunning && running != 0 && controller->GetTimerId() != running)
        {
            ADD_FAILURE() << "a second timer for " << step.mCount;
        }
        running = controller->GetTimerId();
        // told rises with each step, so repeated values such as the second 5 and the second
        // negative count must be announced as well.
        EXPECT_EQ(counts.count(), ++told) << "every change is told, " << step.mCount;
    }
    cUIManagerHolder::DeleteInstance();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(cQMLEngineManagerGuiTest, AnEngineMadeOnAnotherThreadIsTracedAndBecomesTheRecordedOne)
{
    // Making and deleting a manager here leaves this thread on record, whichever tests ran before.
    // The engine made on the other thread then differs from the record for certain.
    cQMLEngineManager::Instance();
    cQMLEngineManager::DeleteInstance();
    pthread_t other{};
    std::thread maker([&other] {
        other = pthread_self();
        cQMLEngineManager* const manager = cQMLEngineManager::Instance();
        EXPECT_NE(manager->GetEngine(), nullptr);
        // Deleted on the thread that made it, as the engine is a QObject bound to that thread.
        cQMLEngineManager::DeleteInstance();
    });
    // Only after the join may other and the recorded traces be read without a race.
    maker.join();
    const char* const trace = cQMLEngineManager::kOtherThreadTrace;
    EXPECT_EQ(mTraces.CountErrors(trace), 1);
    std::optional<pthread_t> recorded = gQMLEngineThreadId.Get();
    ASSERT_TRUE(recorded.has_value());
    EXPECT_NE(pthread_equal(*recorded, other), 0) << "kept after the manager went";
    // Back on the GUI thread: the record is the other thread's, so this is traced too.
    cQMLEngineManager::Instance();
    EXPECT_EQ(mTraces.CountErrors(trace), 2);
    recorded = gQMLEngineThreadId.Get();
    // The record moves with each engine, so the test ends with the GUI thread on record again.
    EXPECT_NE(pthread_equal(*recorded, pthread_self()), 0);
}
} // namespace

int main(int argc, char** argv)
{
    // Made before the tests because widgets need an application object. Qt and then Google Test
    // each take their own options out of argc and argv.
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // The result is held back so that KeepGLDriversLoaded() runs after the last test and before
    // the application object is destroyed.
    const int result = RUN_ALL_TESTS();
    KeepGLDriversLoaded();
    return result;
}
