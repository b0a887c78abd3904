/*
 * Holds one framed vertical strip picture and makes a fresh drag image from its key and style for
 * each drag. Key and picture change together in RecreateStripWidget(), which carries the old
 * picture's style over, while the widget keeps the fixed size set at construction.
 */
#include "QtGUIComponents/Widgets/ChannelStrips/ChannelStripDragSource.h"

#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Widgets/ChannelStrips/ChannelStripDraggable.h"
#include "QtGUIComponents/Widgets/ChannelStrips/ChannelStripWidget.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"

#include <QHBoxLayout>
#include <QSpacerItem>

#include <cmath>

cChannelStripDragSource::cChannelStripDragSource(sChannelStripKey key, int minimumWidth, QWidget* parent)
    : cDragSource(parent), mKey(key)
{
    const double scale = cScreenScaling::GetScalingFactor();
    sChannelStripWidgetStyle style;
    style.mDrawFrame = true;
    style.mTypeOnOwnLine = true;
    style.mOrientation = Qt::Vertical;
    style.mMinimumWidth = minimumWidth;
    mStrip = new cChannelStripWidget(key, style, this, false);
    // At scale 1 the widget is 8 pixels wider than the picture, and the two spacers take 3 pixels
    // each of that.
    setFixedSize(mStrip->size() + QSize(int(std::lround(8 * scale)), 0));
    QHBoxLayout* const layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const int spacer = int(3 * scale);
    layout->addItem(new QSpacerItem(spacer, 0, QSizePolicy::Fixed, QSizePolicy::Expanding));
    layout->addWidget(mStrip);
    layout->addItem(new QSpacerItem(spacer, 0, QSizePolicy::Fixed, QSizePolicy::Expanding));
}

cChannelStripDragSource::~cChannelStripDragSource()
{
    mStrip->deleteLater();
}

QWidget* cChannelStripDragSource::CreateDraggableWidget(QPoint) const
{
    // The image is a child of this widget's parent, because as a child of this widget it would be
    // clipped to the strip's own area.
    cChannelStripDraggable* const image = new cChannelStripDraggable(mKey, mStrip->GetStyle(), parentWidget());
    image->setGeometry(DraggableGeometry());
    return image;
}

int cChannelStripDragSource::DragThreshold() const
{
    return int(5 * cScreenScaling::GetScalingFactor());
}

QRect cChannelStripDragSource::DraggableGeometry() const
{
    // Only the left and top edges move. A strip at (3, 0) of 80 by 300 gives (-15, -18) with 98 by
    // 318, which matches the strip's place inside the image.
    return mStrip->geometry().adjusted(-cChannelStripDraggable::kMargin, -cChannelStripDraggable::kMargin, 0, 0);
}

void cChannelStripDragSource::RecreateStripWidget(sChannelStripKey key)
{
    // An invalid type is traced but does not stop the replacement.
    if (int(key.mChannelStripType) < 0 || int(key.mChannelStripType) >= cChannelStripWidget::kNumberOfStripTypes)
    {
        DEBUG_ERR_TRACE("Recreating invalid strip (%d)", int(key.mChannelStripType));
    }
    mKey = key;
    cChannelStripWidget* const old = mStrip;
    // The old picture goes with the next event loop; hidden now so it never covers the new one.
    old->hide();
    old->deleteLater();
    // The old picture can still be read here, since deleteLater() waits for the event loop.
    mStrip = new cChannelStripWidget(key, old->GetStyle(), this, false);
    // The new picture is not added to the layout, so it is placed by hand, at half the 8 extra
    // pixels. It goes below its siblings and needs show(), as a child added to a visible parent
    // starts hidden.
    mStrip->move(int(4 * cScreenScaling::GetScalingFactor()), 0);
    mStrip->lower();
    mStrip->show();
}

void cChannelStripDragSource::mouseReleaseEvent(QMouseEvent* event)
{
    // The base class handles the release first, so receivers of MouseClicked() run once it is done
    // with the event.
    cDragSource::mouseReleaseEvent(event);
    emit MouseClicked();
}
