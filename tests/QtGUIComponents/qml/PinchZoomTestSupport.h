#pragma once

// The pinch-zoom tests' page: a PinchZoom filling a 400 x 300 QQuickView, its content drawn with
// the item's scale and translation (a blue field with a red marker at content (500, 400) and a
// child that records its input at content (0, 0) to (200, 200)), a content object of a settable
// size at zoom 1, and the touch-screen and touch-pad devices the input comes from. GUI thread.
#include "QtGUIComponents/qml/QuickPinchZoom.h"
#include "QtGUIComponents/qml/ZoomedContentObject.h"
#include "tests/Support/RecordingEventLogger.h"

#include <gtest/gtest.h>

#include <QPropertyAnimation>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTouchDevice>
#include <QVector>

#include <memory>

// Content whose size at zoom z is its base size times z.
class cTestContentObject : public cZoomedContentObject
{
    Q_OBJECT
    Q_PROPERTY(double baseWidth MEMBER mWidth NOTIFY contentWidthChanged)
    Q_PROPERTY(double baseHeight MEMBER mHeight NOTIFY contentHeightChanged)
public:
    using cZoomedContentObject::cZoomedContentObject;

    double contentWidth(double zoom) const override { return mWidth * zoom; }
    double contentHeight(double zoom) const override { return mHeight * zoom; }
    void SetSize(double width, double height)
    {
        mWidth = width;
        mHeight = height;
        emit contentWidthChanged();
        emit contentHeightChanged();
    }

private:
    double mWidth = 0.0;
    double mHeight = 0.0;
};

// A child that takes the mouse and touches and records what reaches it.
class cEventRecorderItem : public QQuickItem
{
    Q_OBJECT
public:
    explicit cEventRecorderItem(QQuickItem* parent = nullptr) : QQuickItem(parent)
    {
        setAcceptedMouseButtons(Qt::LeftButton);
        setAcceptTouchEvents(true);
    }
    int Count(QEvent::Type type) const { return mEvents.count(type); }
    QVector<QEvent::Type> mEvents;

protected:
    void touchEvent(QTouchEvent* event) override { Record(event); }
    void mousePressEvent(QMouseEvent* event) override { Record(event); }
    void mouseMoveEvent(QMouseEvent* event) override { Record(event); }
    void mouseReleaseEvent(QMouseEvent* event) override { Record(event); }
    void mouseDoubleClickEvent(QMouseEvent* event) override { Record(event); }

private:
    void Record(QEvent* event)
    {
        mEvents.append(event->type());
        event->accept();
    }
};

// One running property animation of the item, as a test reads it.
struct sRunningAnimation
{
    QByteArray mProperty;
    QVariant mEnd;
    QEasingCurve::Type mCurve;
    int mDuration;
};

cRecordingEventLogger& PinchZoomTestErrors();
QTouchDevice* TouchScreenDevice();
QTouchDevice* TouchPadDevice();

class cPinchZoomTest : public ::testing::Test
{
protected:
    static constexpr int kViewWidth = 400;
    static constexpr int kViewHeight = 300;

    void SetUp() override;
    void TearDown() override;

    // Back at rest, then the zoom, the offset and a pivot of (0, 0).
    void Reset(double zoom, QPointF offset);
    // Until nothing moves any more; false when it still moves after the time-out.
    bool WaitForRest();
    // The item's property animations that have not finished yet, with the groups they are in.
    QVector<sRunningAnimation> RunningAnimations() const;
    bool HasRunningAnimationOf(const char* property) const;
    // A touch point's window position on the screen.
    QPointF Global(QPointF windowPosition) const;
    // Touch events with a timestamp of the test's choice, delivered through the window.
    void SendTimedTouch(QTouchDevice* device, ulong timestamp, const QList<std::pair<int, QPointF>>& points,
                        Qt::TouchPointState state);
    void SendWheel(QPointF position, int delta, Qt::MouseEventSource source);
    QImage Grab() const;
    // Where the content's top-left corner is drawn, in item coordinates.
    QPointF Drawn() const { return mPinch->ContentRectAt(mPinch->offset(), mPinch->zoom()).topLeft(); }

    QTemporaryDir mFolder;
    std::unique_ptr<QQuickView> mView;
    cQuickPinchZoom* mPinch = nullptr;
    cTestContentObject* mContent = nullptr;
    cEventRecorderItem* mChild = nullptr;
};
