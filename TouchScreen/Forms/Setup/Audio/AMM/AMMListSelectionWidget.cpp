/*
 * Paints the list field's face into one pixmap kept for both the enabled and the disabled state: a
 * white field with the arrow picture at its handle.
 */
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMListSelectionWidget.h"

#include "QtGUIComponents/Widgets/DrawingUtility.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMImages.h"

#include <QPainter>

cAMMListSelectionWidget::cAMMListSelectionWidget(const cControlData& data, QWidget* parent)
    : cTrelonListSelectionWidget(data, parent, true)
{
}

void cAMMListSelectionWidget::CreatePixmaps()
{
    mPixmapsDirty = false;
    const double s = cScreenScaling::GetScalingFactor();
    const QPixmap arrow = QPixmap::fromImage(cAMMImages::ForHolder()->GetPicture(cAMMImages::LIST_SELECTION_ARROW));
    QPixmap background(size());
    background.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the pixmap is copied below.
        QPainter painter(&background);
        cDrawingUtility::SetHighQuality(painter);
        // The white stops two scaled units short of the handle: 147 wide with a 30 wide handle at
        // scale 1 gives 115.
        painter.fillRect(QRectF(0, 0, width() - mHandleRect.width() - 2 * s, height()), QColor(255, 255, 255, 255));
        if (!arrow.isNull())
        {
            painter.drawPixmap(mHandleRect, arrow);
        }
    }
    mEnabledPixmap = background;
    mDisabledPixmap = background;
}
