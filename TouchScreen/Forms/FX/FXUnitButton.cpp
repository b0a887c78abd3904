/*
 * Draws one FX unit as a framed tile with its number and effect logo, and turns a left press into
 * a selection call on the parent. The press does not light the tile: mOn changes only through
 * SetOn, which the owner calls. Painting reads the unit's number and type afresh each time, so a
 * type change needs no more than a repaint.
 */
#include "TouchScreen/Forms/FX/FXUnitButton.h"

#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "Common/TouchScreen/FXUnits/FXImages.h"
#include "TouchScreen/Forms/FX/FXUnitParent.h"

#include <QMouseEvent>
#include <QPainter>

cFXUnitButton::cFXUnitButton(cFXUnitParent* parent, cFXUnit* unit, const cControlData&, QWidget* parentWidget)
    : QWidget(parentWidget), mParent(parent), mUnit(unit)
{
    const double scale = cScreenScaling::GetScalingFactor();
    setFixedSize(int(kWidth * scale), int(kHeight * scale));
    // A button without a unit is allowed: it paints an empty frame and ignores presses.
    if (mUnit != nullptr)
    {
        // Sent from the syscall thread: queued to repaint here.
        connect(mUnit, &cFXUnit::EFXUnitTypeChanged, this, [this] { update(); }, Qt::QueuedConnection);
    }
}

void cFXUnitButton::SetOn(bool on)
{
    if (on != mOn)
    {
        mOn = on;
        update();
    }
}

void cFXUnitButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && mParent != nullptr && mUnit != nullptr)
    {
        mParent->FXUnitSelected(mUnit->GetFXUnitNumber(), true);
    }
}

void cFXUnitButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half the 3-pixel pen is taken off each edge, so the outline is not clipped by the widget.
    const QRectF body = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    painter.setPen(QPen(mOn ? QColor(0, 200, 80) : QColor(90, 90, 94), 3));
    painter.setBrush(QColor(45, 45, 48));
    painter.drawRoundedRect(body, 6, 6);
    if (mUnit == nullptr)
    {
        return;
    }
    painter.setPen(mOn ? QColor(255, 255, 255) : QColor(180, 180, 180));
    const QRect title(0, 4, width(), height() / 3);
    // Unit numbers count from 0 and the label from 1, so unit 0 reads "FX 1".
    painter.drawText(title, Qt::AlignCenter, QStringLiteral("FX %1").arg(int(mUnit->GetFXUnitNumber()) + 1));
    const QImage logo = cFXImages::Current().GetFXUnitLogo(mUnit->GetSFXUnitType().mType);
    if (!logo.isNull())
    {
        // The logo keeps its proportions within a box 10 pixels narrower than the button and half
        // its height. On a 100 by 80 button the box is 90 by 40, so a 200 by 100 logo becomes 80
        // by 40, drawn at x 10 and y 36.
        const QSize size = logo.size().scaled(width() - 10, height() / 2, Qt::KeepAspectRatio);
        const QRect target(QPoint((width() - size.width()) / 2, height() / 2 - 4), size);
        painter.drawImage(target, logo);
    }
}
