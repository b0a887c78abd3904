/*
 * Both setters end in ApplyScaleMode, which sizes the widget to the image when the mode asks for
 * it and schedules a repaint, and paintEvent works from the stored image and mode alone. An icon
 * is requested at the widget's current size, so a resize fetches it again by its stored name.
 */
#include "QtGUIComponents/Widgets/ImageWidget.h"

#include "QtGUIComponents/ProjectGraphicsFactory.h"
#include "QtGUIComponents/Widgets/DrawingUtility.h"

#include <QPainter>

cImageWidget::cImageWidget(QWidget* parent) : cSquishableWidget(parent, false)
{
    // Both size hints return the minimum size, so a layout sees 1 x 1 until SIZE_TO_IMAGE raises
    // it.
    setMinimumSize(1, 1);
}

void cImageWidget::ApplyScaleMode()
{
    if (mScaleMode == SIZE_TO_IMAGE && !mImage.isNull())
    {
        setMinimumSize(mImage.size());
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    cDrawingUtility::Update(this);
}

void cImageWidget::SetImage(QImage image, eScaleMode mode)
{
    mImage = std::move(image);
    mScaleMode = mode;
    ApplyScaleMode();
}

void cImageWidget::SetIcon(const QString& name, eScaleMode mode)
{
    mIconName = name;
    mIsIcon = true;
    SetImage(tProjectGraphicsFactory::GetImage<cProjectGraphicsFactory::Icon>(size(), name), mode);
}

void cImageWidget::resizeEvent(QResizeEvent*)
{
    if (mIsIcon)
    {
        mImage = tProjectGraphicsFactory::GetImage<cProjectGraphicsFactory::Icon>(size(), mIconName);
        mScaleMode = SIZE_TO_IMAGE;
        ApplyScaleMode();
        return;
    }
    cDrawingUtility::Update(this);
}

void cImageWidget::paintEvent(QPaintEvent*)
{
    if (mImage.isNull())
    {
        return;
    }
    QPainter painter(this);
    cDrawingUtility::SetHighQuality(painter);
    if (mScaleMode == STRETCH_TO_WIDGET)
    {
        painter.drawImage(rect(), mImage);
    }
    else
    {
        painter.drawImage(QPoint(0, 0), mImage);
    }
}
