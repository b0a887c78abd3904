/*
 * Runs a switch that cycles through numbered states and shows them with an image set or a manual
 * drawing. Touch and mouse events both end in Press, Move and Release, which decide by mode
 * whether the state changes on press, on release, after a hold or only while held down. SetState
 * is the way to a new state: it stores the value, derives the display state and then announces the
 * change on the widget's own thread. The label and the painting use the display state, which
 * differs from the stored state when the switch is inverted.
 */
#include "QtGUIComponents/Widgets/SwitchWidget.h"

#include "QtGUIComponents/Widgets/DrawingUtility.h"
#include "QtGUIComponents/Widgets/SwitchImageFactory.h"
#include "QtGUIComponents/Widgets/SwitchImages.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "QtGUIComponents/Widgets/UIUtility.h"

#include "JVNet/Core/Trace.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QThread>
#include <QTimer>

cSwitchWidget::cSwitchWidget(QWidget* parent) : cSwitchControlWidget(parent)
{
    // Lets a UBYTE argument travel through queued signal connections.
    qRegisterMetaType<UBYTE>("UBYTE");
    // The size of 1 by 1 stands for "not laid out yet"; SetStyle tests for it before it builds
    // images.
    resize(1, 1);
}

// ---------------------------------------------------------------- style and states

void cSwitchWidget::SetStyle(QString style, bool shiftLabelWhenPressed)
{
    mStyleName = style;
    mShiftLabelWhenPressed = shiftLabelWhenPressed;
    if (style.contains(QLatin1String("MOMENTARY_")))
    {
        mMomentary = true;
    }
    // Also refreshes the display state, which depends on the count when the switch is inverted.
    SetNumberOfStates(cSwitchImageFactory::Instance()->GetDefaultNumberOfSwitchStates(style));
    if (parentWidget() != nullptr && size() != QSize(1, 1))
    {
        CreateSwitchImages();
    }
    else
    {
        // Without a parent or a real size, images would be built for a size that is not used. The
        // first resizeEvent builds them.
        mImagesPending = true;
    }
}

void cSwitchWidget::SetNumberOfStates(UWORD count)
{
    // A count of 256 is accepted, since states 0 to 255 still fit a UBYTE.
    if (count > 256)
    {
        DEBUG_ERR_TRACE("NumberOfStates must be less that 256, the maximum number of discrete states a UBYTE can have");
        return;
    }
    if (count == 0)
    {
        // The next state is taken modulo the count: a switch keeps at least one state.
        DEBUG_ERR_TRACE("NumberOfStates must be at least 1; keeping %d for %s", mNumberOfStates,
                        qPrintable(objectName()));
        return;
    }
    mNumberOfStates = count;
    SetDisplayState();
}

void cSwitchWidget::CreateSwitchImages()
{
    // A rotated switch asks for images lying down: a widget of 20 by 80 requests 80 by 20, and
    // Paint turns them.
    const QSize size = mRotateVertically ? QSize(height(), width()) : QSize(width(), height());
    mSwitchImages = cSwitchImageFactory::Instance()->GetSwitchImages(size, mStyleName);
    mImagesPending = false;
}

void cSwitchWidget::ResizeSwitchImages()
{
    // A set handed in for a switch without a style name cannot be requested again by name. It
    // stays, and Paint scales it to the new size.
    if (mSwitchImages != nullptr && !mStyleName.isEmpty())
    {
        CreateSwitchImages();
    }
}

void cSwitchWidget::SetSwitchImages(cSwitchImages* images)
{
    // The pointer is kept, not a copy, so the set must live as long as the switch paints with it.
    // Null brings back the manual drawing and leaves the number of states as it is.
    mSwitchImages = images;
    if (images != nullptr)
    {
        SetNumberOfStates(images->GetNumberOfStates());
    }
    cDrawingUtility::Update(this);
}

void cSwitchWidget::SetManualOnColour(QColor colour)
{
    // The colour is stored even when images are set, and shows once they are taken away.
    mManualOnColour = colour;
    if (mSwitchImages != nullptr)
    {
        DEBUG_ERR_TRACE("SetManualOnColour called but mSwitchImages have been set. Manual painting ignored.");
    }
}

void cSwitchWidget::SetOffsets(int horizontal, int vertical)
{
    SetOffsets(vertical, horizontal, vertical, horizontal);
}

void cSwitchWidget::SetOffsets(int top, int right, int bottom, int left)
{
    mOffsetTop = top;
    mOffsetRight = right;
    mOffsetBottom = bottom;
    mOffsetLeft = left;
    cDrawingUtility::Update(this);
}

void cSwitchWidget::SetRotateVirticaly(bool rotate)
{
    if (rotate == mRotateVertically)
    {
        return;
    }
    mRotateVertically = rotate;
    // The requested size has its sides swapped now, so the current set no longer fits.
    CreateSwitchImages();
    if (mLabel != nullptr)
    {
        mLabel->SetTextOrientation(rotate ? Qt::Vertical : Qt::Horizontal);
    }
    cDrawingUtility::Update(this);
}

void cSwitchWidget::SetInverted(bool inverted)
{
    mInverted = inverted;
    // Must come before UpdateLabel, which picks text and font by the display state.
    SetDisplayState();
    UpdateLabel();
    cDrawingUtility::Update(this);
}

void cSwitchWidget::SetDisplayState()
{
    const UBYTE state = mCurrentState.load();
    // Inverting shows the following state: with two states 0 shows as 1 and 1 as 0; with three
    // states 2 shows as 0.
    mDisplayState = mInverted ? UBYTE((state + 1) % mNumberOfStates) : state;
}

void cSwitchWidget::SetPressAndHoldMode(bool enabled)
{
    mPressAndHoldMode = enabled;
    // The timer is made once and kept when the mode is turned off; StartPressAndHold then checks
    // the flag.
    if (enabled && mHoldTimer == nullptr)
    {
        mHoldTimer = new QTimer(this);
        mHoldTimer->setSingleShot(true);
        mHoldTimer->setInterval(kPressAndHoldMs);
        // A coarse timer may fire 5 % early; a hold is a whole second.
        mHoldTimer->setTimerType(Qt::PreciseTimer);
        connect(mHoldTimer, &QTimer::timeout, this, &cSwitchWidget::PressAndHoldTimeout);
    }
}

// Returns whether a hold has begun. Press relies on false to change the state at once instead of
// waiting for the timeout.
bool cSwitchWidget::StartPressAndHold()
{
    if (!mPressAndHoldMode || mHoldTimer == nullptr)
    {
        return false;
    }
    mHoldTimer->start();
    return true;
}

void cSwitchWidget::StopPressAndHold()
{
    if (mHoldTimer != nullptr && mHoldTimer->isActive())
    {
        mHoldTimer->stop();
    }
}

bool cSwitchWidget::IsHoldTimerActive() const
{
    return mHoldTimer != nullptr && mHoldTimer->isActive();
}

UBYTE cSwitchWidget::NextState() const
{
    // Wraps after the last state: with three states the order is 0, 1, 2, 0.
    return UBYTE((mCurrentState.load() + 1) % mNumberOfStates);
}

void cSwitchWidget::SetState(UBYTE state)
{
    const UBYTE current = mCurrentState.load();
    // Setting the present state again sends no signal, so a value that is echoed back ends here.
    if (state == current)
    {
        return;
    }
    if (state >= mNumberOfStates)
    {
        DEBUG_ERR_TRACE("SwitchValue out of range (%d), mNumberOfStates: %d,  mCurrentState: %d", state,
                        mNumberOfStates, current);
        DEBUG_ERR_TRACE("For: %s", qPrintable(objectName()));
        return;
    }
    // Stored first: the display state is derived from it, and AnnounceState reads it again.
    mCurrentState.store(state);
    SetDisplayState();
    StateChanged();
}

void cSwitchWidget::StateChanged()
{
    // On the widget's own thread the announcement is finished before SetState returns.
    if (QThread::currentThread() == thread())
    {
        AnnounceState();
        return;
    }
    // A driver's write holds the message-poll lock: the signal goes out on the GUI thread.
    QMetaObject::invokeMethod(this, [this] { AnnounceState(); }, Qt::QueuedConnection);
}

// Reads the state when it runs, not when it was queued. After two quick writes from another
// thread, both announcements may carry the second value.
void cSwitchWidget::AnnounceState()
{
    // Called, not connected: a connection to itself on each of thousands of switches costs its memory.
    StateChangeReceived();
    emit StateChangedSignal(mCurrentState.load());
}

void cSwitchWidget::StateChangeReceived()
{
    UpdateLabel();
    cDrawingUtility::Update(this);
}

// ---------------------------------------------------------------- label

const sFontStyle& cSwitchWidget::CurrentFontStyle() const
{
    // Disabled wins over on and off.
    if (!isEnabled())
    {
        return mDisabledFontStyle;
    }
    return mDisplayState != 0 ? mOnFontStyle : mOffFontStyle;
}

void cSwitchWidget::PlaceLabel(int y)
{
    if (mLabel != nullptr)
    {
        // At a height of 20 the label is 18 high: y 1 leaves one pixel above and below, and y 2
        // moves it down to the bottom edge.
        mLabel->setGeometry(mLabelXOffset, y, width() - 4, height() - 2);
    }
}

void cSwitchWidget::SetFonts(const sFontStyle& off, const sFontStyle& on)
{
    // A disabled switch takes the off style here.
    SetFonts(off, on, off);
}

void cSwitchWidget::SetFonts(const sFontStyle& off, const sFontStyle& on, const sFontStyle& disabled)
{
    mOffFontStyle = off;
    mOnFontStyle = on;
    mDisabledFontStyle = disabled;
    // The label is created by the first call; later calls only change its style.
    if (mLabel != nullptr)
    {
        mLabel->SetFontStyle(CurrentFontStyle());
        return;
    }
    mLabel = new cTextDisplay(GetLabelText(), CurrentFontStyle(), this);
    PlaceLabel(1);
    // A child added to a parent that is already visible stays hidden until it is shown.
    mLabel->show();
}

void cSwitchWidget::SetLabelText(QString off, QString on)
{
    mOffLabelText = off;
    mOnLabelText = on;
    if (mLabel != nullptr)
    {
        mLabel->SetText(GetLabelText());
    }
    else
    {
        DEBUG_ERR_TRACE("Call to SetLabelText() for unconstructed label! (use SetFonts() initially). Using default "
                        "styles for now.");
        sFontStyle fallback;
        if (cFontManager::HasInstance())
        {
            fallback = cFontManager::Instance()->mSwitchLabelStyle;
        }
        // Creates the label, so mLabel is valid on the next line. Without a font manager the
        // fallback is a default sFontStyle.
        SetFonts(fallback, fallback, fallback);
        mLabel->SetText(GetLabelText());
    }
    // A name given earlier, such as the one from a driver wrapper, is kept.
    if (objectName().isEmpty())
    {
        QString name = off;
        ClearObjectNameIllegalChars(name);
        setObjectName(name);
    }
}

QString cSwitchWidget::GetLabelText() const
{
    return mDisplayState != 0 ? mOnLabelText : mOffLabelText;
}

void cSwitchWidget::SetAlignment(Qt::Alignment alignment)
{
    // The alignment is not remembered, so SetFonts or SetLabelText has to create the label first.
    if (mLabel != nullptr)
    {
        mLabel->SetAlignment(alignment);
    }
}

void cSwitchWidget::SetLabelXOffset(int offset)
{
    mLabelXOffset = offset;
    PlaceLabel(1);
    cDrawingUtility::Update(this);
}

void cSwitchWidget::UpdateLabel()
{
    if (mLabel == nullptr)
    {
        return;
    }
    mLabel->SetText(GetLabelText());
    mLabel->SetFontStyle(CurrentFontStyle());
    if (mShiftLabelWhenPressed)
    {
        // The label drops by one pixel while pressed, to move with the button.
        PlaceLabel(mPressed ? 2 : 1);
    }
}

// ---------------------------------------------------------------- press, move, release

bool cSwitchWidget::IsInside(const QPoint& point) const
{
    // Move and Release share this test, so the pressed look and the effect of letting go agree on
    // where the switch ends.
    return cUIUtility::IsNearBounds(rect(), point, cUIUtility::kNearMargin);
}

void cSwitchWidget::Press()
{
    if (!isEnabled())
    {
        return;
    }
    mPressed = true;
    // While mouse control is suspended the switch still looks pressed and sends its signals, but
    // its state is left alone.
    if (!mMouseControlSuspended)
    {
        if (mMomentary)
        {
            // On while held down. A switch with a single state stays at 0, because SetState would
            // refuse 1.
            SetState(mNumberOfStates > 1 ? 1 : 0);
        }
        else if (mPressActivated && !(mRadioSwitch && mDisplayState != 0))
        {
            // In press-and-hold mode the change waits for PressAndHoldTimeout; otherwise it
            // happens now. A radio switch that is already on does not get here, so pressing it
            // cannot turn it off.
            if (!StartPressAndHold())
            {
                SetState(NextState());
            }
        }
    }
    cDrawingUtility::Update(this);
    // A radio switch in hold mode sends Pressed from the timeout, not from here. Starting a timer
    // that already runs only restarts its interval.
    if (mRadioSwitch && mPressAndHoldMode)
    {
        StartPressAndHold();
        return;
    }
    emit Pressed();
}

void cSwitchWidget::Move(const QPoint& point)
{
    const bool inside = IsInside(point);
    // Sliding off the switch cancels a running hold, and sliding back starts a full new one.
    // Without a crossing of the edge there is nothing to redraw.
    if (inside && !mPressed)
    {
        mPressed = true;
        StartPressAndHold();
    }
    else if (!inside && mPressed)
    {
        mPressed = false;
        StopPressAndHold();
    }
    else
    {
        return;
    }
    UpdateLabel();
    cDrawingUtility::Update(this);
}

void cSwitchWidget::Release(const QPoint& point)
{
    // Stopped before the enabled check, so a switch disabled during a hold does not change after
    // the finger is lifted.
    StopPressAndHold();
    if (!isEnabled())
    {
        return;
    }
    mPressed = false;
    const bool inside = IsInside(point);
    if (!mMouseControlSuspended)
    {
        if (mMomentary)
        {
            // Goes off wherever the finger is lifted; otherwise a momentary switch would stay on
            // after a slide off it.
            SetState(0);
        }
        else if (!mPressActivated && inside)
        {
            // A switch that acts on release can be cancelled by sliding off before letting go.
            SetState(NextState());
        }
    }
    cDrawingUtility::Update(this);
    if (inside)
    {
        emit Released();
    }
}

void cSwitchWidget::PressAndHoldTimeout()
{
    // For a radio switch the hold delays only the Pressed signal. For the others Pressed went out
    // at the press, and the change of state follows here.
    if (mRadioSwitch)
    {
        emit Pressed();
        return;
    }
    SetState(NextState());
    cDrawingUtility::Update(this);
}

void cSwitchWidget::BeginGesture(QPoint)
{
    Press();
}

void cSwitchWidget::UpdateGesture(QPoint point)
{
    Move(point);
}

void cSwitchWidget::EndGesture(QPoint point)
{
    Release(point);
}

void cSwitchWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
    {
        Press();
    }
}

void cSwitchWidget::mouseMoveEvent(QMouseEvent* event)
{
    // A move event has no button of its own, so the set of held buttons is tested instead of
    // button().
    if (event->buttons() & Qt::LeftButton)
    {
        Move(event->pos());
    }
}

void cSwitchWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
    {
        Release(event->pos());
    }
}

// ---------------------------------------------------------------- painting

void cSwitchWidget::paintEvent(QPaintEvent*)
{
    // Only the switch's own drawing is left out: the label is a child widget that paints itself,
    // and input still works.
    if (mTransparent)
    {
        return;
    }
    if (mSwitchImages != nullptr)
    {
        SwitchImagesPaintSwitch();
        return;
    }
    ManuallyPaintSwitch();
}

void cSwitchWidget::SwitchImagesPaintSwitch()
{
    if (mSwitchImages == nullptr)
    {
        return;
    }
    // Disabled goes before pressed, so a switch disabled while held shows its disabled image.
    const cSwitchImages::eDisplayState look =
        !isEnabled() ? cSwitchImages::DISABLED : mPressed ? cSwitchImages::DOWN : cSwitchImages::UP;
    mSwitchImages->Paint(this, mDisplayState, look, mOffsetTop, mOffsetRight, mOffsetBottom, mOffsetLeft,
                         mRotateVertically);
}

// Builds the body in three layers: a base fill, the gradient with a black outline, and a shine on
// top. On uses the full colour fading to half its brightness, off a much darker and half
// transparent one.
QPixmap cSwitchWidget::BuildManualPixmap(int w, int h) const
{
    const bool on = mDisplayState != 0;
    QColor baseFill;
    QLinearGradient body;
    if (on)
    {
        baseFill = QColor(255, 255, 255, 190);
        body = QLinearGradient(0, 0, w, h);
        QColor opaque = mManualOnColour;
        opaque.setAlpha(255);
        body.setColorAt(0, opaque);
        body.setColorAt(1, opaque.darker(200));
    }
    else
    {
        baseFill = QColor(0, 0, 0, 255);
        body = QLinearGradient(w / 2, 0, w / 2, h);
        QColor dark = mManualOnColour.darker(450);
        dark.setAlpha(128);
        body.setColorAt(0, dark);
        body.setColorAt(1, dark.darker(500));
    }
    QPainterPath shape;
    // The inset of 1.5 is half the pen width of 3, which keeps the outline inside the pixmap: at a
    // width of 60 the path runs from 1.5 to 58.5 and the outline from 0 to 60.
    shape.addRoundedRect(QRectF(1.5, 1.5, w - 3, h - 3), h / 5, h / 5, Qt::AbsoluteSize);
    QLinearGradient shine(w / 2, 0, w / 2, h / 2);
    shine.setColorAt(0, QColor(255, 255, 255, 180));
    shine.setColorAt(1, QColor(255, 255, 255, 90));
    // The gradient ends at half the height; padding carries its last, weaker white on over the
    // lower half.
    shine.setSpread(QGradient::PadSpread);
    QPixmap pixmap(w, h);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    cDrawingUtility::SetHighQuality(painter);
    painter.fillPath(shape, baseFill);
    painter.setPen(QPen(QColor(0, 0, 0, 255), 3, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(body);
    painter.drawPath(shape);
    painter.fillPath(shape, shine);
    return pixmap;
}

void cSwitchWidget::ManuallyPaintSwitch()
{
    const UWORD w = UWORD(width() - 2 - mOffsetLeft - mOffsetRight);
    const UWORD h = UWORD(height() - 2 - mOffsetTop - mOffsetBottom);
    // Sizes below zero wrap to large values as unsigned; keep to what a widget can hold.
    if (w == 0 || h == 0 || w > width() || h > height())
    {
        return;
    }
    QPixmap pixmap = BuildManualPixmap(w, h);
    if (!isEnabled())
    {
        QPixmap tint(w, h);
        tint.fill(Qt::transparent);
        {
            QPainter painter(&tint);
            painter.drawPixmap(0, 0, pixmap);
            // SourceIn puts the grey only where the switch has pixels, so the area outside the
            // rounded corners stays clear.
            painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
            painter.fillRect(tint.rect(), QColor(50, 50, 50, 180));
        }
        QPixmap tinted(w, h);
        tinted.fill(Qt::transparent);
        {
            QPainter painter(&tinted);
            // The grey is partly transparent, so the switch drawn beneath it shows through dimmed.
            painter.drawPixmap(0, 0, pixmap);
            painter.drawPixmap(0, 0, tint);
        }
        pixmap = tinted;
    }
    else if (mPressed)
    {
        // The pressed look is shrunk to 95 % around the centre: 100 by 40 becomes 95 by 38, drawn
        // at (50 - 47, 20 - 19) = (3, 1).
        const int shrunkWidth = qRound(w * 0.95);
        const int shrunkHeight = qRound(h * 0.95);
        QPixmap shrunk(w, h);
        shrunk.fill(Qt::transparent);
        {
            QPainter painter(&shrunk);
            painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
            painter.drawPixmap(QRect(w / 2 - shrunkWidth / 2, h / 2 - shrunkHeight / 2, shrunkWidth, shrunkHeight),
                               pixmap);
        }
        pixmap = shrunk;
    }
    QPainter painter(this);
    painter.drawPixmap(mOffsetLeft, mOffsetTop, pixmap);
}

void cSwitchWidget::resizeEvent(QResizeEvent*)
{
    PlaceLabel(1);
    // The first resize after SetStyle put off the images. ResizeSwitchImages would not build them,
    // as it needs an existing set.
    if (mImagesPending)
    {
        CreateSwitchImages();
        return;
    }
    ResizeSwitchImages();
}

void cSwitchWidget::changeEvent(QEvent* event)
{
    // Enabling or disabling changes the label's font as well as the picture, so a repaint alone is
    // not enough.
    if (event->type() == QEvent::EnabledChange)
    {
        UpdateLabel();
        cDrawingUtility::Update(this);
    }
    cSwitchControlWidget::changeEvent(event);
}
