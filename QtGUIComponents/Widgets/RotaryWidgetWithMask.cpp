/*
 * Cuts a turning window out of the pot artwork. The masking layer is kept already turned by the
 * image set's fixed knob offset, and each recalculation turns it further by the current angle and
 * erases its opaque parts from copies of the unmasked pots. Those originals are captured in
 * PotPixmapsMade, so pots not yet made are skipped.
 */
#include "QtGUIComponents/Widgets/RotaryWidgetWithMask.h"

#include "QtGUIComponents/Widgets/DrawingUtility.h"

#include <QPainter>

cRotaryWidgetWithMask::cRotaryWidgetWithMask(QFlags<cControlData::ControlFlags> flags, QWidget* parent)
    : cRotaryWidget(flags, parent)
{
}

QPixmap cRotaryWidgetWithMask::Turned(const QPixmap& pixmap, double degrees) const
{
    // At least 1, because a QPixmap of side 0 is null and cannot be painted on while the diameter
    // is still 0.
    const int side = qMax(1, int(mDiameter));
    QPixmap square(side, side);
    square.fill(Qt::transparent);
    QPainter painter(&square);
    cDrawingUtility::SetHighQuality(painter);
    // QPainter rotates about its origin, so the centre is moved there and back again.
    painter.translate(side / 2.0, side / 2.0);
    painter.rotate(degrees);
    painter.translate(-side / 2.0, -side / 2.0);
    painter.drawPixmap(QRectF(0, 0, side, side), pixmap, QRectF(pixmap.rect()));
    return square;
}

void cRotaryWidgetWithMask::SetMaskingLayerPixmap(QPixmap layer)
{
    const double offset = mImages != nullptr ? mImages->mKnobAngleOffset : 0;
    mMaskingLayer = layer.isNull() ? QPixmap() : Turned(layer, offset);
    InvalidateFrames();
    mPixmapsCurrent.store(false);
    cDrawingUtility::Update(this);
}

void cRotaryWidgetWithMask::PotPixmapsMade()
{
    for (int i = 0; i < 3; ++i)
    {
        mUnmaskedPotPixmaps[i] = mPotPixmaps[i];
    }
}

void cRotaryWidgetWithMask::CalculateRotatedRotary()
{
    cRotaryWidget::CalculateRotatedRotary();
    ApplyRotatedMask();
}

void cRotaryWidgetWithMask::ApplyRotatedMask()
{
    if (mMaskingLayer.isNull())
    {
        return;
    }
    // The offset is already in the layer: with 225 there and a current angle of 90, the mask
    // stands at 315 degrees.
    const QPixmap mask = Turned(mMaskingLayer, mCurrentAngle.load());
    for (int i = 0; i < 3; ++i)
    {
        if (mUnmaskedPotPixmaps[i].isNull())
        {
            continue;
        }
        // Cutting starts from the unmasked pot each time; cutting the last result again would add
        // a hole for every angle passed.
        QPixmap masked = mUnmaskedPotPixmaps[i].copy();
        QPainter painter(&masked);
        // The mask's opaque parts become transparent.
        painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
        painter.drawPixmap(mRotaryRect, mask);
        // The painter must let go of the pixmap before it is assigned, as Qt does not allow
        // copying one that is being painted.
        painter.end();
        mPotPixmaps[i] = masked;
    }
}
