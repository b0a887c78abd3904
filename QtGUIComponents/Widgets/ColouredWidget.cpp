/*
 * Paints a single colour as a plain rectangle or a rounded path, and turns left-button presses and
 * gestures into signals while reporting is on. A change of colour or radius first recomputes
 * whether the widget is opaque, then asks for a repaint, so Qt's idea of the widget matches what
 * paintEvent will cover.
 */
#include "QtGUIComponents/Widgets/ColouredWidget.h"

#include "QtGUIComponents/Widgets/DrawingUtility.h"
#include "QtGUIComponents/Widgets/UIUtility.h"

#include <QMouseEvent>
#include <QPainter>

cColouredWidget::cColouredWidget(QWidget* parent, QColor colour) : cSingleTouchWidget(parent), mColour(colour)
{
    SetOpacity();
}

bool cColouredWidget::HasAlpha() const
{
    // A radius counts as transparency even with alpha 255, because the pixels outside the curve
    // are not painted.
    return mColour.alpha() != 255 || mMinorRadius != 0 || mMajorRadius != 0;
}

void cColouredWidget::SetOpacity()
{
    // The attribute promises Qt that paintEvent fills every pixel. With alpha 128 or a radius of 8
    // that would be untrue, and old pixels could stay visible.
    setAttribute(Qt::WA_OpaquePaintEvent, !HasAlpha());
}

void cColouredWidget::SetColour(QColor colour)
{
    mColour = colour;
    SetOpacity();
    cDrawingUtility::Update(this);
}

void cColouredWidget::SetAlpha(int alpha)
{
    QColor colour = mColour;
    colour.setAlpha(alpha);
    SetColour(colour);
}

void cColouredWidget::SetRoundedCornerFlags(int flags)
{
    mRoundedCornerFlags = flags;
    cDrawingUtility::Update(this);
}

void cColouredWidget::SetCornerRadius(int minorRadius, int majorRadius)
{
    mMinorRadius = minorRadius;
    mMajorRadius = majorRadius;
    SetOpacity();
    cDrawingUtility::Update(this);
}

void cColouredWidget::SetMouseReportingEnabled(bool enabled)
{
    mMouseReportingEnabled = enabled;
    mMousePressRedirect = false;
    mMouseReleaseRedirect = false;
}

void cColouredWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (mMinorRadius == 0 && mMajorRadius == 0)
    {
        painter.fillRect(rect(), mColour);
        return;
    }
    cDrawingUtility::SetHighQuality(painter);
    mPath = QPainterPath();
    // The bit number is the Qt::Corner value, top left being 0 and top right 1, so flags of 3 mark
    // the two upper corners.
    const auto flagged = [this](int bit) { return (mRoundedCornerFlags & (1 << bit)) != 0; };
    cDrawingUtility::DrawMajorMinorRoundedRect(mPath, QRectF(0, 0, width(), height()), mMajorRadius, mMinorRadius,
                                               flagged(Qt::TopLeftCorner), flagged(Qt::TopRightCorner),
                                               flagged(Qt::BottomRightCorner), flagged(Qt::BottomLeftCorner));
    painter.fillPath(mPath, mColour);
}

void cColouredWidget::BeginGesture(QPoint point)
{
    if (mMouseReportingEnabled)
    {
        emit Pressed(point);
    }
}

void cColouredWidget::EndGesture(QPoint point)
{
    // A release too far outside is dropped, so a Pressed may have no Released after it.
    if (mMouseReportingEnabled && cUIUtility::IsNearBounds(rect(), point, cUIUtility::kNearMargin))
    {
        emit Released(point);
    }
}

void cColouredWidget::mousePressEvent(QMouseEvent* event)
{
    if (mMouseReportingEnabled && event->button() == Qt::LeftButton)
    {
        emit Pressed(event->pos());
    }
}

void cColouredWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (mMouseReportingEnabled && event->button() == Qt::LeftButton && cUIUtility::IsNearBounds(this, event))
    {
        emit Released(event->pos());
    }
}
