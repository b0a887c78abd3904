/*
 * Builds the window, page and input that the pinch-zoom tests run on, and starts the test program.
 * main() sets the environment, creates the application, installs the error logger and registers
 * the QML types before any test loads the page. For each test SetUp() then shows a fresh view and
 * looks up its items by object name, and TearDown() destroys them. In between, the tests send
 * input through the window system interface, so it takes Qt's normal delivery path, and read the
 * outcome from the item, its animations or a grabbed image. The logger and the two touch devices
 * are shared by all tests.
 */
#include "tests/QtGUIComponents/qml/PinchZoomTestSupport.h"

#include "tests/Support/EventLoopWait.h"
#include "tests/Support/QmlPageView.h"
#include "tests/Support/GLDriverResidency.h"

#include <QFile>
#include <QApplication>
#include <QQmlEngine>
#include <QScreen>
#include <QTest>
#include <QWheelEvent>
#include <qpa/qwindowsysteminterface.h>

namespace
{
// A content point p is drawn at origin + (p - origin) x zoom + offset: the scale is applied first,
// then the translation. The object names are what SetUp() searches for, and the tests' numbers
// rest on the sizes, the cell of 40 and the two colours.
const char* const kPage = R"(
import QtQuick 2.12
import Trelon 1.0
import PinchZoomTest 1.0
Rectangle {
    width: 400; height: 300; color: "black"
    TestContent { id: content; objectName: "content"; baseWidth: 2000; baseHeight: 1600 }
    PinchZoom {
        id: pinch; objectName: "pinch"; anchors.fill: parent
        contentObject: content; cellSize: 40
        Item {
            width: 2000; height: 1600
            transform: [
                Scale { origin.x: pinch.origin.x; origin.y: pinch.origin.y; xScale: pinch.zoom; yScale: pinch.zoom },
                Translate { x: pinch.offset.x; y: pinch.offset.y }
            ]
            Rectangle { anchors.fill: parent; color: "#204080" }
            Rectangle { x: 500; y: 400; width: 40; height: 40; color: "#ff0000" }
            EventRecorder { objectName: "child"; x: 0; y: 0; width: 200; height: 200 }
        }
    }
}
)";
} // namespace

// One logger for the whole run, so SetUp() clears it to keep one test's errors out of the next.
cRecordingEventLogger& PinchZoomTestErrors()
{
    static cRecordingEventLogger logger;
    return logger;
}

QTouchDevice* TouchScreenDevice()
{
    // Each createTouchDevice() call registers another device with Qt, hence the static: all events
    // come from the same one.
    static QTouchDevice* device = QTest::createTouchDevice(QTouchDevice::TouchScreen);
    return device;
}

QTouchDevice* TouchPadDevice()
{
    static QTouchDevice* device = QTest::createTouchDevice(QTouchDevice::TouchPad);
    return device;
}

void cPinchZoomTest::SetUp()
{
    PinchZoomTestErrors().Clear();
    mView = std::make_unique<QQuickView>();
    mView->setResizeMode(QQuickView::SizeRootObjectToView);
    mView->setPosition(0, 0);
    mView->resize(kViewWidth, kViewHeight);
    // A failure here ends SetUp(), and GoogleTest then skips the test body but still calls
    // TearDown().
    ASSERT_TRUE(ShowQmlPage(*mView, mFolder, QStringLiteral("PinchZoomPage.qml"), kPage));
    mPinch = mView->rootObject()->findChild<cQuickPinchZoom*>("pinch");
    mContent = mView->rootObject()->findChild<cTestContentObject*>("content");
    mChild = mView->rootObject()->findChild<cEventRecorderItem*>("child");
    ASSERT_NE(mPinch, nullptr);
    ASSERT_NE(mContent, nullptr);
    ASSERT_NE(mChild, nullptr);
    // The limits and touch positions in the tests are worked out for exactly this size.
    ASSERT_EQ(mPinch->width(), kViewWidth);
    ASSERT_EQ(mPinch->height(), kViewHeight);
}

void cPinchZoomTest::TearDown()
{
    mView.reset();
    // No event loop runs between tests, so objects left to deleteLater() are deleted here and not
    // in the middle of the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Waits first, since a running animation would overwrite the values set here. The pivot goes
// before the offset because setOrigin() shifts the offset: from (100, 40) back to (0, 0) at zoom
// 0.5 it would add (50, 20).
void cPinchZoomTest::Reset(double zoom, QPointF offset)
{
    ASSERT_TRUE(WaitForRest());
    mPinch->setOrigin(QPointF(0, 0));
    mPinch->setZoom(zoom);
    mPinch->setOffset(offset);
    mChild->mEvents.clear();
}

// Both conditions are needed: during a gesture moving() is true with no animation running. With
// fingers still down this therefore runs into the time-out.
bool cPinchZoomTest::WaitForRest()
{
    return WaitUntil([&] { return !mPinch->moving() && RunningAnimations().isEmpty(); });
}

QVector<sRunningAnimation> cPinchZoomTest::RunningAnimations() const
{
    QVector<sRunningAnimation> running;
    // Takes the groups that are direct children of the item; a property animation is listed only
    // if it sits inside one of them.
    const QList<QAbstractAnimation*> groups = mPinch->findChildren<QAbstractAnimation*>(QString(), Qt::FindDirectChildrenOnly);
    for (const QAbstractAnimation* group : groups)
    {
        if (group->state() == QAbstractAnimation::Stopped)
        {
            continue;
        }
        for (const QPropertyAnimation* animation : group->findChildren<QPropertyAnimation*>())
        {
            // In a sequence, an animation still waiting its turn is Stopped at time 0, while a
            // finished one is Stopped at its end. The time tells them apart, so the waiting one is
            // listed too.
            if (animation->state() != QAbstractAnimation::Stopped || animation->currentTime() == 0)
            {
                running.append({animation->propertyName(), animation->endValue(), animation->easingCurve().type(),
                                animation->duration()});
            }
        }
    }
    return running;
}

bool cPinchZoomTest::HasRunningAnimationOf(const char* property) const
{
    for (const sRunningAnimation& animation : RunningAnimations())
    {
        if (animation.mProperty == property)
        {
            return true;
        }
    }
    return false;
}

QPointF cPinchZoomTest::Global(QPointF windowPosition) const
{
    // mapToGlobal() takes whole pixels here, so the position is added afterwards and keeps its
    // fraction.
    return QPointF(mView->mapToGlobal(QPoint(0, 0))) + windowPosition;
}

// All points of one call share the same state. Delivery is synchronous: the items have handled the
// event when this returns, so a test can check them at once.
void cPinchZoomTest::SendTimedTouch(QTouchDevice* device, ulong timestamp,
                                    const QList<std::pair<int, QPointF>>& points, Qt::TouchPointState state)
{
    QList<QWindowSystemInterface::TouchPoint> touchPoints;
    const QRectF screen = mView->screen()->geometry();
    for (const auto& point : points)
    {
        QWindowSystemInterface::TouchPoint touchPoint;
        touchPoint.id = point.first;
        touchPoint.state = state;
        const QPointF global = Global(point.second);
        // One pixel square with the wanted position at its centre.
        touchPoint.area = QRectF(global.x() - 0.5, global.y() - 0.5, 1.0, 1.0);
        touchPoint.normalPosition = QPointF(global.x() / screen.width(), global.y() / screen.height());
        touchPoint.pressure = state == Qt::TouchPointReleased ? 0.0 : 1.0;
        touchPoints.append(touchPoint);
    }
    QWindowSystemInterface::handleTouchEvent<QWindowSystemInterface::SynchronousDelivery>(mView.get(), timestamp,
                                                                                          device, touchPoints);
}

void cPinchZoomTest::SendWheel(QPointF position, int delta, Qt::MouseEventSource source)
{
    // The empty point is the pixel delta; delta goes in as the vertical angle delta, where 120 is
    // one notch of a usual wheel.
    QWindowSystemInterface::handleWheelEvent(mView.get(), 0, position, Global(position), QPoint(), QPoint(0, delta),
                                             Qt::NoModifier, Qt::NoScrollPhase, source);
    // The wheel event is only queued above; flushing delivers it before the test goes on.
    QWindowSystemInterface::flushWindowSystemEvents();
}

QImage cPinchZoomTest::Grab() const
{
    QCoreApplication::processEvents();
    // RGB32 pixels read back with full alpha, as qRgb() makes them, so the two can be compared
    // directly.
    return mView->grabWindow().convertToFormat(QImage::Format_RGB32);
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Touch updates reach the items as they come, not gathered up to the next frame.
    qputenv("QML_NO_TOUCH_COMPRESSION", "1");
    // A value given from outside wins. Mesa's software rasteriser reads this variable, so it is
    // set before a window can load the driver.
    if (qEnvironmentVariableIsEmpty("LP_NUM_THREADS"))
    {
        qputenv("LP_NUM_THREADS", "0");
    }
    // QTest's mouse functions take the application for a widget one when widgets are linked.
    QApplication application(argc, argv);
    cEventLoggerInterface::SetInstance(&PinchZoomTestErrors());
    // Module names, versions and type names have to match the imports in kPage, or the page does
    // not load.
    qmlRegisterType<cQuickPinchZoom>("Trelon", 1, 0, "PinchZoom");
    qmlRegisterType<cZoomedContentObject>("Trelon", 1, 0, "ZoomedContentObject");
    qmlRegisterType<cTestContentObject>("PinchZoomTest", 1, 0, "TestContent");
    qmlRegisterType<cEventRecorderItem>("PinchZoomTest", 1, 0, "EventRecorder");
    TouchScreenDevice();
    TouchPadDevice();
    const int result = RUN_ALL_TESTS();
    // Detached before main() returns, as the logger is a static that is destroyed after it.
    cEventLoggerInterface::SetInstance(nullptr);
    KeepGLDriversLoaded();
    return result;
}
