/*
 * A value passes through two queued steps: the interpreter turns it into texts for the two
 * displays, then UpdateWidth measures them, sizes and places the label, and starts the fade-in if
 * visuals are on. One animation drives the opacity effect for both fades, and a single-shot timer
 * between them starts the fade-out. Visuals start disabled, so a new value shows nothing until
 * EnableVisuals is called.
 */
#include "QtGUIComponents/Widgets/JVCCTextHover.h"

#include "QtGUIComponents/Widgets/JVCCValueInterpreterQObject.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"

#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <QTimer>

cJVCCTextHover::cJVCCTextHover(const sFontStyle& valueStyle, const sFontStyle& unitsStyle,
                               const cJVCCFormat* format, QWidget* area)
    : cTwinTextWidget(valueStyle, unitsStyle, area),
      mInterpreter(new cJVCCValueInterpreterQObject(0, format, this)),
      mOpacityEffect(new QGraphicsOpacityEffect(this)),
      mOpacityAnimation(new QPropertyAnimation(mOpacityEffect, "opacity", this)),
      mHideTimer(new QTimer(this)),
      mArea(area)
{
    mOpacityEffect->setOpacity(0.0);
    mOpacityEffect->setEnabled(true);
    setGraphicsEffect(mOpacityEffect);
    mHideTimer->setSingleShot(true);
    mHideTimer->setInterval(mShowTime);
    connect(mHideTimer, &QTimer::timeout, this, &cJVCCTextHover::HideValue, Qt::QueuedConnection);
    mVisualsEnabled = false;
    // Arms the skip flag, so the next UpdateWidth sizes and places the label without fading it in.
    StopAnimation(true);
    connect(mInterpreter, &cValueInterpreterQObject::ValueTextChanged, GetValueDisplay(), &cTextDisplay::TextChanged);
    connect(mInterpreter, &cValueInterpreterQObject::UnitsTextChanged, GetUnitsDisplay(), &cTextDisplay::TextChanged);
    connect(this, &cJVCCTextHover::TriggerUpdateWidth, this, &cJVCCTextHover::UpdateWidth, Qt::QueuedConnection);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

double cJVCCTextHover::GetOpacity() const
{
    return mOpacityEffect->opacity();
}

void cJVCCTextHover::Animate(double from, double to, int duration)
{
    mOpacityAnimation->stop();
    mOpacityAnimation->setStartValue(from);
    mOpacityAnimation->setEndValue(to);
    mOpacityAnimation->setDuration(duration);
    mOpacityAnimation->start();
}

void cJVCCTextHover::SetCCValue(UWORD value, int x, int y, bool above, bool show)
{
    mX = x;
    mY = y;
    mAbove = above;
    mInterpreter->EmitInterpretedValue(value);
    // Queued behind the interpreter's own posted call, so the new value has been interpreted
    // before UpdateWidth measures. It is emitted for a repeated value too, which still moves the
    // label and, when shown, restarts the hide timer.
    emit TriggerUpdateWidth(show);
}

void cJVCCTextHover::UpdateWidth(bool show)
{
    const QSize value = GetValueDisplay()->sizeHint();
    const QSize units = GetUnitsDisplay()->sizeHint();
    setFixedSize(value.width() + units.width(), qMax(value.height(), units.height()));
    SetLocationWithoutAnimation(mX, mY, mAbove);
    if (mSkipNextAnimation)
    {
        mSkipNextAnimation = false;
        return;
    }
    if (mVisualsEnabled && show)
    {
        AnimateValueText();
    }
}

void cJVCCTextHover::SetLocationWithoutAnimation(int x, int y, bool above)
{
    mX = x;
    mY = y;
    mAbove = above;
    const int areaWidth = mArea != nullptr ? mArea->width() : width();
    const int areaHeight = mArea != nullptr ? mArea->height() : height();
    // Centred on x, then kept inside with a pixel to spare: in an area 200 wide, a label of 60 at
    // x = 190 starts at 160, would end at 220, and is moved to 139.
    int left = x - width() / 2;
    if (left < 0)
    {
        left = 0;
    }
    else if (left + width() >= areaWidth)
    {
        left = areaWidth - width() - 1;
    }
    if (above)
    {
        y -= height();
    }
    if (y < 0)
    {
        y = 0;
    }
    else if (y + height() >= areaHeight)
    {
        y = areaHeight - height() - 1;
    }
    move(left, y);
}

void cJVCCTextHover::AnimateValueText()
{
    mSkipNextAnimation = false;
    // Starting from the current opacity avoids a jump when a value arrives during a fade, and
    // restarting the timer counts the show time from the latest value.
    Animate(mOpacityEffect->opacity(), 1.0, mFadeInTime);
    mHideTimer->start();
}

void cJVCCTextHover::HideValue()
{
    Animate(1.0, 0.0, mFadeOutTime);
}

void cJVCCTextHover::StopAnimation(bool skipNext)
{
    mHideTimer->stop();
    Animate(mOpacityEffect->opacity(), 0.0, 1);
    if (skipNext)
    {
        mSkipNextAnimation = true;
    }
}

void cJVCCTextHover::SetDurations(int fadeIn, int showTime, int fadeOut)
{
    mFadeInTime = fadeIn;
    mShowTime = showTime;
    mFadeOutTime = fadeOut;
    // The fade times are read when a fade starts, but the timer keeps its own interval and has to
    // be given the new one.
    mHideTimer->setInterval(showTime);
}

void cJVCCTextHover::EnableVisuals(bool enable)
{
    mVisualsEnabled = enable;
    if (!enable)
    {
        StopAnimation(false);
    }
}
