/*
 * Turns left-button mouse events into the three gesture calls and turns a gesture into position
 * changes. BeginGesture records where the finger and the widget are and decides whether a drag
 * starts; each UpdateGesture adds the movement since the last point and hands the result to
 * SetCurrentPos; EndGesture undoes what the start set up. The last point, the last drawn transform
 * and the modifiers carry over from one event to the next. The widget needs its size before Init,
 * and Init before ConnectToValueInterpreter.
 */
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMValueWidget.h"

#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "QtGUIComponents/Widgets/TwinTextWidget.h"

#include <QApplication>
#include <QCursor>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMouseEvent>

#include <algorithm>

namespace
{
QPoint Rounded(const QPointF& point)
{
    return QPoint(qRound(point.x()), qRound(point.y()));
}
} // namespace

cAMMValueWidget::cAMMValueWidget(QFlags<cControlData::ControlFlags> flags, QWidget* parent)
    : cUserControlMeter(flags, parent)
{
    mTwinText = new cTwinTextWidget(this);
    mTwinText->setObjectName(QStringLiteral("ValueText"));
    // Touches on the text are the widget's.
    mTwinText->setAttribute(Qt::WA_TransparentForMouseEvents);
    EnableExternalControlEffect(false);
}

void cAMMValueWidget::Init(const sFontStyle& font, const QString& style, int farMargin, int nearMargin, bool vertical)
{
    cUserControlMeter::Init(style, farMargin, nearMargin, vertical);
    // Once there is a value display, a further Init repaints the pictures and lays out the text
    // again but ignores the font passed.
    if (mTwinText->GetValueDisplay() == nullptr)
    {
        mTwinText->Init(font, font);
    }
    const bool slider = style.contains(QLatin1String("WITH_SLIDER"));
    // With a slider in the style, a widget 64 pixels high gives the text the upper 46 (64 *
    // 0.71875); otherwise the text covers everything.
    mTwinText->setGeometry(0, 0, width(), slider ? int(height() * kTextShareWithSlider) : height());
}

void cAMMValueWidget::ConnectToValueInterpreter(cValueInterpreterQObject* interpreter)
{
    // A call that comes before Init is dropped, not remembered.
    if (interpreter != nullptr && mTwinText->GetValueDisplay() != nullptr)
    {
        mTwinText->ConnectToValueInterpreter(interpreter);
    }
}

cTextDisplay* cAMMValueWidget::GetTextDisplay()
{
    return mTwinText->GetValueDisplay();
}

void cAMMValueWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
    {
        // The gesture methods receive only a point, so the modifiers travel in this member.
        mEventModifiers = event->modifiers();
        BeginGesture(Rounded(event->localPos()));
    }
}

void cAMMValueWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
    {
        EndGesture(Rounded(event->localPos()));
    }
}

void cAMMValueWidget::mouseMoveEvent(QMouseEvent* event)
{
    // A move event carries no button of its own, so the held buttons are tested here instead of
    // button().
    if ((event->buttons() & Qt::LeftButton) != 0)
    {
        mEventModifiers = event->modifiers();
        UpdateGesture(Rounded(event->localPos()));
    }
}

QTransform cAMMValueWidget::DrawnTransform() const
{
    const QWidget* const form = window();
    const QPoint inForm = mapTo(form, QPoint(0, 0));
    QTransform drawn = QTransform::fromTranslate(inForm.x(), inForm.y());
    const QGraphicsProxyWidget* const proxy = form->graphicsProxyWidget();
    if (proxy == nullptr || proxy->scene() == nullptr || proxy->scene()->views().isEmpty())
    {
        return drawn;
    }
    const QGraphicsView* const view = proxy->scene()->views().first();
    const QPoint viewport = view->viewport()->mapTo(view->window(), QPoint(0, 0));
    // Qt applies the left factor first: widget to form, form to scene, scene to viewport, viewport
    // to the view's window. Only the first view of the scene counts.
    return drawn * proxy->sceneTransform() * view->viewportTransform() *
           QTransform::fromTranslate(viewport.x(), viewport.y());
}

void cAMMValueWidget::BeginGesture(QPoint point)
{
    mCursorReturnPos = QCursor::pos();
    setCursor(Qt::BlankCursor);
    mLastGesturePos = point;
    mLastGestureDrawn = DrawnTransform();
    // Forced mouse control wins over suspended control. A drag already running is kept and not
    // announced a second time.
    if (!IsDragging() && (IsMouseControlForced() || !IsMouseControlSuspended()))
    {
        SetDragging(true);
        emit DraggingChanged(true);
    }
    if (IsDragging())
    {
        if (ShowsConnectedWhileTouched())
        {
            DisplayAsConnectedToExternalControl();
        }
    }
    else
    {
        // Mouse control is suspended: a touch hands the value to the external controller.
        PublicToggleConnection();
    }
    emit Pressed();
}

void cAMMValueWidget::UpdateGesture(QPoint point)
{
    if (!IsDragging())
    {
        return;
    }
    // Drawn elsewhere since the last step: the same finger gives another point here (and a view
    // replays its last press or move at the new place), which is no move of the finger.
    const QTransform drawn = DrawnTransform();
    if (drawn != mLastGestureDrawn)
    {
        mLastGestureDrawn = drawn;
        mLastGesturePos = point;
        return;
    }
    // Moving from (100, 100) to (127, 100) gives 27 / 270 = 0.1, and so does moving 27 pixels up,
    // as y grows downwards. Going 27 right and 27 down cancels out. With Control held the 0.1
    // becomes 0.0125.
    float delta = float((point.x() - mLastGesturePos.x()) - (point.y() - mLastGesturePos.y())) / kPixelsPerRange;
    mLastGesturePos = point;
    if (((mEventModifiers | QApplication::keyboardModifiers()) & Qt::ControlModifier) != 0)
    {
        delta *= kFineFactor;
    }
    // Movement past an end is not saved up: the last point has already moved on, so turning back
    // changes the value at once.
    const float position = std::min(1.0f, std::max(0.0f, GetPosition() + delta));
    if (position != GetPosition())
    {
        SetCurrentPos(position);
    }
}

void cAMMValueWidget::EndGesture(QPoint)
{
    // Forgotten here, so that Control from this mouse drag does not make a later touch fine.
    mEventModifiers = Qt::NoModifier;
    QCursor::setPos(mCursorReturnPos);
    unsetCursor();
    if (IsDragging())
    {
        SetDragging(false);
        emit DraggingChanged(false);
    }
    if (ShowsConnectedWhileTouched())
    {
        DisplayAsDisconnectedFromExternalControl();
    }
    emit Released();
}
