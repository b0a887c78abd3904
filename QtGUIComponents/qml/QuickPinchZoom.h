#pragma once

// A QML item that lets the user zoom and pan a large content item: one finger pans, two or more
// pinch, a touch pad pans or zooms, a mouse drag over a child becomes a one-point gesture and the
// wheel zooms. It never moves its children: it publishes zoom, origin and offset, and the page
// draws a content point p at offset + origin * (1 - zoom) + p * zoom. After input it brings the
// content to rest (clamped to the view, snapped to the cell grid, flicked) with animation groups
// it parents and that delete themselves once stopped. GUI thread only, no locks; the content
// object belongs to the page, which sets it before any input.
#include "Common/TouchScreen/UIManagers/Lazy.h"
#include "QtGUIComponents/qml/ZoomedContentObject.h"

#include <QEasingCurve>
#include <QMap>
#include <QParallelAnimationGroup>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QSequentialAnimationGroup>
#include <QTouchEvent>
#include <QVector>

class QAbstractAnimation;
class QMouseEvent;
class QPropertyAnimation;

class cQuickPinchZoom : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(double zoom READ zoom WRITE setZoom NOTIFY zoomChanged)
    Q_PROPERTY(double minZoom READ minZoom WRITE setMinZoom NOTIFY minZoomChanged)
    Q_PROPERTY(double maxZoom READ maxZoom WRITE setMaxZoom NOTIFY maxZoomChanged)
    Q_PROPERTY(double minZoomOvershoot READ minZoomOvershoot WRITE setMinZoomOvershoot NOTIFY minZoomOvershootChanged)
    Q_PROPERTY(double maxZoomOvershoot READ maxZoomOvershoot WRITE setMaxZoomOvershoot NOTIFY maxZoomOvershootChanged)
    Q_PROPERTY(double scaleFactor READ scaleFactor WRITE setScaleFactor NOTIFY scaleFactorChanged)
    Q_PROPERTY(QPointF origin READ origin WRITE setOrigin NOTIFY originChanged)
    Q_PROPERTY(QPointF offset READ offset WRITE setOffset NOTIFY offsetChanged)
    Q_PROPERTY(int cellSize READ cellSize WRITE setCellSize NOTIFY cellSizeChanged)
    Q_PROPERTY(bool navigationEnabled READ navigationEnabled WRITE setNavigationEnabled NOTIFY
                   navigationEnabledChanged)
    Q_PROPERTY(QPointF originOffset READ originOffset WRITE setOriginOffset NOTIFY originOffsetChanged)
    Q_PROPERTY(bool moving READ moving NOTIFY movingChanged)
    Q_PROPERTY(cZoomedContentObject* contentObject READ contentObject WRITE setContentObject NOTIFY
                   contentObjectChanged)
public:
    // How a touch-pad gesture is used, decided once per gesture.
    enum eTouchPadMode
    {
        TOUCH_PAD_UNDECIDED = 0,
        TOUCH_PAD_PAN_ONLY = 1,
        TOUCH_PAD_ZOOM_ONLY = 2,
    };

    explicit cQuickPinchZoom(QQuickItem* parent = nullptr);
    ~cQuickPinchZoom() override;

    double zoom() const { return mZoom; }
    double minZoom() const { return mMinZoom; }
    double maxZoom() const { return mMaxZoom; }
    double minZoomOvershoot() const { return mMinZoomOvershoot; }
    double maxZoomOvershoot() const { return mMaxZoomOvershoot; }
    double scaleFactor() const { return mScaleFactor; }
    QPointF origin() const { return mOrigin; }
    QPointF offset() const { return mOffset; }
    int cellSize() const { return mCellSize; }
    bool navigationEnabled() const { return mNavigationEnabled; }
    QPointF originOffset() const { return mOriginOffset; }
    bool moving() const { return mGesturing || mAnimating; }
    cZoomedContentObject* contentObject() const { return mContentObject.data(); }

    // The coordinate model: a content point to item coordinates, and where the content would lie.
    QPointF MapTouchPoint(QPointF globalPosition) const;
    QPointF MapToItem(QPointF contentPoint) const;
    QPointF MapFromItem(QPointF point) const;
    QRectF ContentRectAt(QPointF offset, double zoom) const;

    // Resting places: inside the view, on the cell grid; pure, for the state the content would reach.
    QPointF ClampOffsetValue(QPointF offset, double zoom) const;
    double SnapValueToCell(double value, double originCoordinate, double zoom) const;
    QPointF SnapPointToCellAtZoom(QPointF offset, double zoom) const;

    // Touch-point arithmetic over item coordinates.
    QVector<QPointF> AllPointsPos(const QList<QTouchEvent::TouchPoint>& points) const;
    QVector<QPointF> AllUnreleasedPointsPos(const QList<QTouchEvent::TouchPoint>& points) const;
    QVector<QPointF> PreExistingPointsPos(const QList<QTouchEvent::TouchPoint>& points) const;
    static QPointF Centre(const QVector<QPointF>& points);
    static double Deviation(const QVector<QPointF>& points);

    double GetPinchRatio() const { return mPinchRatio; }
    double GetEventInterval() const { return mEventInterval; }
    int GetTouchPadMode() const { return mTouchPadMode; }

public slots:
    void setZoom(double zoom);
    void setMinZoom(double zoom);
    void setMaxZoom(double zoom);
    void setScaleFactor(double factor);
    void setMinZoomOvershoot(double zoom);
    void setMaxZoomOvershoot(double zoom);
    void setOrigin(QPointF origin);
    void setOffset(QPointF offset);
    void setCellSize(int size);
    void setNavigationEnabled(bool enabled);
    void setOriginOffset(QPointF originOffset);
    void setContentObject(cZoomedContentObject* content);
    void zoomTo(double NewZoom);
    void zoomToAt(double NewZoom, QPointF Centre, QEasingCurve::Type CurveType = QEasingCurve::OutQuad);
    void setGesturing(bool Gesturing);
    void AnimationFinished();

signals:
    void zoomChanged(double zoom);
    void minZoomChanged(double minZoom);
    void maxZoomChanged(double maxZoom);
    void minZoomOvershootChanged(double minZoomOvershoot);
    void maxZoomOvershootChanged(double maxZoomOvershoot);
    void scaleFactorChanged(double scaleFactor);
    void originChanged(QPointF origin);
    void offsetChanged(QPointF offset);
    void cellSizeChanged(int cellSize);
    void navigationEnabledChanged(bool navigationEnabled);
    void originOffsetChanged(QPointF originOffset);
    void movingChanged();
    void contentObjectChanged(cZoomedContentObject* contentObject);
    // Declared for the pages; the item itself never emits them.
    void contentWidthChanged(double contentWidth);
    void contentHeightChanged(double contentHeight);

protected:
    void wheelEvent(QWheelEvent* event) override;
    void touchEvent(QTouchEvent* event) override;
    bool childMouseEventFilter(QQuickItem* child, QEvent* event) override;

private slots:
    Lazy<QParallelAnimationGroup> ClampOffsetAndZoom(QPointF Offset, double Zoom);
    void NormaliseOrigin();
    void ContentChangedSlot();

private:
    // Gestures.
    void BeginGesture(const QList<QTouchEvent::TouchPoint>& points);
    void UpdateGesture(const QList<QTouchEvent::TouchPoint>& points);
    void EndGesture(const QList<QTouchEvent::TouchPoint>& points);
    void CancelGesture();
    void ResetGestureState();
    void ApplyAxisLock(QPointF centre, QPointF& pan);
    void ApplyEdgeResistance(QPointF& pan) const;
    double DampedRatio(double ratio) const;
    void DecideTouchPadMode(int points, double ratio, QPointF delta);
    void PruneTouchPoints(const QList<QTouchEvent::TouchPoint>& points);
    void RememberPoints(const QList<QTouchEvent::TouchPoint>& points);
    void UpdateOrigin(QPointF point);
    void FoldOriginIntoOffset();

    // Mouse input over the children.
    QTouchEvent* ConstructTouchEvent(QMouseEvent* event);
    bool IsEventWanted(QTouchEvent* event) const;
    bool FilterChildTouch(QQuickItem* child, QTouchEvent* event);

    // Animation.
    void Flick();
    Lazy<QPropertyAnimation> AnimateZoomTo(double zoom, QObject* target, QEasingCurve::Type curve) const;
    Lazy<QPropertyAnimation> AnimateOffsetTo(QPointF offset, QObject* target, QEasingCurve::Type curve) const;
    Lazy<QParallelAnimationGroup> MakeParallelGroup();
    Lazy<QSequentialAnimationGroup> MakeSequentialGroup();
    template <class G>
    void StartAnimationGroup(Lazy<G>& group)
    {
        StartAnimation(group.IsResolved() ? group.Resolve() : nullptr);
    }
    void StartAnimation(QAbstractAnimation* group);
    void CancelAnimations();
    bool HasRunningAnimation() const;
    void SetAnimating(bool animating);
    void SettleAnimating();

    // A content object is needed for every size the item reads; input without one is ignored.
    bool HasContentObject() const;
    double ContentWidth(double zoom) const;
    double ContentHeight(double zoom) const;

    double mZoom;
    double mMinZoom = 0.2;
    double mMaxZoom = 1.0;
    double mMinZoomOvershoot = 0.15;
    double mMaxZoomOvershoot = 1.2;
    double mScaleFactor = 100.0;
    double mPinchRatio = 1.0;
    quint64 mLastTimestamp = 0;
    double mEventInterval = 0.0;
    QPointF mOrigin;
    QPointF mOffset;
    int mCellSize;
    bool mNavigationEnabled = true;
    bool mAxisLockReleased = false;
    QPointF mGestureStartCentre;
    QMap<int, QPointF> mTouchPoints;
    QPointF mOriginOffset;
    bool mGesturing = false;
    bool mAnimating = false;
    QPointer<cZoomedContentObject> mContentObject;
    bool mTouchPadGesture = false;
    int mTouchPadMode = TOUCH_PAD_UNDECIDED;
    QTouchEvent::TouchPoint mSyntheticPoint;
    // Traced once per content object lost, not on every event.
    mutable bool mMissingContentTraced = false;
};
