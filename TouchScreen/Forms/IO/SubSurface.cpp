/*
 * Runs the fades and slides of a region as property animations, with mFadingOut as the state they
 * share. FadeOut sets it, Hide and FadeIn clear it, and MoveTo does nothing while it is set.
 * Starting an animation goes through AnimatePropertyTo, which keeps at most one per property on
 * the region.
 */
#include "TouchScreen/Forms/IO/SubSurface.h"

#include <QPropertyAnimation>

cSubSurface::cSubSurface(double cellSize, ePatchingMatrixType type, cQtIntegerSwitchDriver* vsModeDriver,
                         QQuickItem* parent)
    : QQuickItem(parent), mCellSize(cellSize), mMatrixType(type), mVSModeDriver(vsModeDriver)
{
    setVisible(false);
}

cSubSurface::~cSubSurface() = default;

QPropertyAnimation* cSubSurface::AnimatePropertyTo(QObject* target, const QByteArray& name, const QVariant& value)
{
    CancelAnimations(target, name);
    auto* animation = new QPropertyAnimation(target, name, target);
    // No start value is set, so the animation begins at the property's current value: a fade-in
    // that interrupts a fade-out at opacity 0.4 goes on from 0.4.
    animation->setEndValue(value);
    animation->setDuration(kAnimationMilliseconds);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
    return animation;
}

void cSubSurface::CancelAnimations(QObject* target, const QByteArray& name)
{
    const QList<QPropertyAnimation*> animations = target->findChildren<QPropertyAnimation*>();
    for (QPropertyAnimation* animation : animations)
    {
        if (animation->propertyName() == name)
        {
            // Stopping a DeleteWhenStopped animation deletes it at once: disconnect its end first
            // so that a cancelled fade-out does not hide the region.
            animation->disconnect();
            animation->setParent(nullptr);
            animation->stop();
            if (animation->state() == QAbstractAnimation::Stopped)
            {
                animation->deleteLater();
            }
        }
    }
}

void cSubSurface::FadeIn()
{
    if (!isVisible())
    {
        setOpacity(0.0);
        setVisible(true);
    }
    AnimatePropertyTo(this, "opacity", 1.0);
    mFadingOut = false;
}

void cSubSurface::FadeOut()
{
    if (!isVisible())
    {
        mFadingOut = false;
        CancelAnimations(this, "opacity");
        setOpacity(0.0);
        return;
    }
    mFadingOut = true;
    // Slides under way are stopped, so the region fades where it stands.
    CancelAnimations(this, "x");
    CancelAnimations(this, "y");
    QPropertyAnimation* animation = AnimatePropertyTo(this, "opacity", 0.0);
    connect(animation, &QPropertyAnimation::finished, this, &cSubSurface::Hide);
}

void cSubSurface::MoveTo(const QByteArray& name, double value)
{
    if (mFadingOut)
    {
        return;
    }
    if (qFuzzyIsNull(opacity()) || !isVisible())
    {
        // A slide still running would overwrite the value set here on its next step. FadeIn starts
        // a hidden region at opacity 0, so a move made right after it also lands here and jumps.
        CancelAnimations(this, name);
        setProperty(name.constData(), value);
        return;
    }
    AnimatePropertyTo(this, name, value);
}

void cSubSurface::MoveToX(double x)
{
    MoveTo("x", x);
}

void cSubSurface::MoveToY(double y)
{
    MoveTo("y", y);
}

void cSubSurface::Show()
{
    setVisible(true);
}

void cSubSurface::Hide()
{
    mFadingOut = false;
    setVisible(false);
}
