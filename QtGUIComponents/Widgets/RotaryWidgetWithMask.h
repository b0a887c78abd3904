#pragma once

// An image rotary whose pot artwork shows through a turning window: a masking
// layer, turned with the knob, is cut out of the pot pictures. GUI thread,
// apart from UpdateToPos (see cRotaryWidget).
#include "QtGUIComponents/Widgets/RotaryWidget.h"

class cRotaryWidgetWithMask : public cRotaryWidget
{
    Q_OBJECT
public:
    cRotaryWidgetWithMask(QFlags<cControlData::ControlFlags> flags, QWidget* parent);

    void SetMaskingLayerPixmap(QPixmap layer);
    void RefreshAffinePotPixmaps() {}

protected:
    void PotPixmapsMade() override;
    void CalculateRotatedRotary() override;

private:
    void ApplyRotatedMask();
    // A transparent square of the knob's side with the pixmap painted turned about its centre.
    QPixmap Turned(const QPixmap& pixmap, double degrees) const;

    QPixmap mMaskingLayer;
    QPixmap mUnmaskedPotPixmaps[3];
};
