// The pinch-zoom item's animations: 200 ms property animations of its own zoom and offset, run in
// groups it parents. A group deletes itself once stopped; the animating flag holds while one runs,
// and once the last has finished the content is clamped again.
#include "QtGUIComponents/qml/QuickPinchZoom.h"

#include "JVNet/Core/Trace.h"

#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>

#include <cmath>

namespace
{
constexpr int kAnimationMilliseconds = 200;

QPropertyAnimation* PropertyAnimation(QObject* target, const char* property, const QVariant& end,
                                      QEasingCurve::Type curve)
{
    QPropertyAnimation* animation = new QPropertyAnimation(target, property, target);
    animation->setEasingCurve(curve);
    animation->setEndValue(end);
    animation->setDuration(kAnimationMilliseconds);
    return animation;
}
} // namespace

void cQuickPinchZoom::zoomTo(double NewZoom)
{
    zoomToAt(NewZoom, boundingRect().center(), QEasingCurve::OutQuad);
}

// Brings the content point under Centre towards the middle of the view at NewZoom; the zoom is not
// limited here, the clamp after the animation brings it back within the limits.
void cQuickPinchZoom::zoomToAt(double NewZoom, QPointF Centre, QEasingCurve::Type CurveType)
{
    if (!HasContentObject())
    {
        return;
    }
    if (!std::isfinite(NewZoom) || NewZoom <= 0.0 || !std::isfinite(Centre.x()) || !std::isfinite(Centre.y()))
    {
        DEBUG_ERR_TRACE("Pinch zoom cannot zoom to %f at (%f, %f)", NewZoom, Centre.x(), Centre.y());
        return;
    }
    CancelAnimations();
    FoldOriginIntoOffset();
    if (mZoom != 0.0)
    {
        setOrigin((Centre - mOffset) / mZoom - mOriginOffset * 0.5);
    }
    const QPointF centred(width() / 2.0 - mOrigin.x(), height() / 2.0 - mOrigin.y());
    const QPointF target = SnapPointToCellAtZoom(ClampOffsetValue(centred, NewZoom), NewZoom);
    Lazy<QParallelAnimationGroup> group = MakeParallelGroup();
    Lazy<QPropertyAnimation> offset = AnimateOffsetTo(target, this, CurveType);
    Lazy<QPropertyAnimation> zoom = AnimateZoomTo(NewZoom, this, CurveType);
    group.Resolve()->addAnimation(offset.Resolve());
    group.Resolve()->addAnimation(zoom.Resolve());
    StartAnimationGroup(group);
}

Lazy<QPropertyAnimation> cQuickPinchZoom::AnimateZoomTo(double zoom, QObject* target, QEasingCurve::Type curve) const
{
    return Lazy<QPropertyAnimation>(PropertyAnimation(target, "zoom", zoom, curve));
}

Lazy<QPropertyAnimation> cQuickPinchZoom::AnimateOffsetTo(QPointF offset, QObject* target,
                                                          QEasingCurve::Type curve) const
{
    return Lazy<QPropertyAnimation>(PropertyAnimation(target, "offset", offset, curve));
}

// Made on first use, with the item as parent: a holder never filled stands for nothing to animate.
Lazy<QParallelAnimationGroup> cQuickPinchZoom::MakeParallelGroup()
{
    return MakeLazy<QParallelAnimationGroup, LazyQObject>(static_cast<QObject*>(this));
}

Lazy<QSequentialAnimationGroup> cQuickPinchZoom::MakeSequentialGroup()
{
    return MakeLazy<QSequentialAnimationGroup, LazyQObject>(static_cast<QObject*>(this));
}

void cQuickPinchZoom::StartAnimation(QAbstractAnimation* group)
{
    if (group == nullptr)
    {
        // Nothing to move: a flag left over from a cancelled group must not hold moving.
        SettleAnimating();
        return;
    }
    SetAnimating(true);
    connect(group, &QAbstractAnimation::finished, this, &cQuickPinchZoom::AnimationFinished, Qt::QueuedConnection);
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

// Queued: the finished group has stopped by now, whether or not its deletion has run yet.
void cQuickPinchZoom::AnimationFinished()
{
    if (HasRunningAnimation())
    {
        return;
    }
    SetAnimating(false);
    Lazy<QParallelAnimationGroup> clamp = ClampOffsetAndZoom(mOffset, mZoom);
    StartAnimationGroup(clamp);
}

// A stopped group emits no finished(); it deletes itself.
void cQuickPinchZoom::CancelAnimations()
{
    const QList<QAbstractAnimation*> animations =
        findChildren<QAbstractAnimation*>(QString(), Qt::FindDirectChildrenOnly);
    for (QAbstractAnimation* animation : animations)
    {
        animation->stop();
        animation->deleteLater();
    }
}

bool cQuickPinchZoom::HasRunningAnimation() const
{
    const QList<QAbstractAnimation*> animations =
        findChildren<QAbstractAnimation*>(QString(), Qt::FindDirectChildrenOnly);
    for (const QAbstractAnimation* animation : animations)
    {
        if (animation->state() != QAbstractAnimation::Stopped)
        {
            return true;
        }
    }
    return false;
}

void cQuickPinchZoom::SetAnimating(bool animating)
{
    if (animating != mAnimating)
    {
        mAnimating = animating;
        emit movingChanged();
    }
}

void cQuickPinchZoom::SettleAnimating()
{
    if (mAnimating && !HasRunningAnimation())
    {
        SetAnimating(false);
    }
}
