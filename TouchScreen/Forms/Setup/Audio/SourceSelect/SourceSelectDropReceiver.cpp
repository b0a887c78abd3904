/*
 * Handles both ends of a drag for one slot. As a source it makes the floating picture and, if
 * dropped on nothing, asks for its slot to be cleared; as a target it shows an overlay and turns
 * the drop into a set or swap request. The slot's own key and picture change only through
 * ResetSourceChannel, which the drop widget calls for all slots together.
 */
#include "TouchScreen/Forms/Setup/Audio/SourceSelect/SourceSelectDropReceiver.h"

#include "QtGUIComponents/Widgets/ChannelStrips/ChannelStripDragSource.h"
#include "QtGUIComponents/Widgets/ColouredWidget.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "TouchScreen/Forms/Setup/Audio/SourceSelect/SourceChannelWidget.h"
#include "TouchScreen/Forms/Setup/Audio/SourceSelect/SourceSelectDraggable.h"
#include "TouchScreen/Forms/Setup/Audio/SourceSelect/SourceSelectDropWidget.h"

cSourceSelectDropReceiver::cSourceSelectDropReceiver(cSourceSelectDropWidget* dropWidget, UBYTE slot, UBYTE selector,
                                                     sChannelStripKey key, int width, int height,
                                                     const cControlData& controlData, QWidget* parent)
    : cDragSource(parent), cControlData(controlData), mSlot(slot), mDropWidget(dropWidget), mSelector(selector),
      mKey(key)
{
    setFixedSize(width, height);
    mPicture = new cSourceChannelWidget(slot, selector, key, width, height, true, controlData, this);
    mPicture->move(0, 0);
    // Starts fully transparent and hidden; HoverEnter gives it its colour. It is made after the
    // picture and raised so that it covers it.
    mHoverOverlay = new cColouredWidget(this, QColor(0, 0, 0, 0));
    mHoverOverlay->SetRoundedCornerFlags(0xF);
    mHoverOverlay->SetCornerRadius(4, 4);
    mHoverOverlay->setGeometry(0, 0, width, height);
    mHoverOverlay->hide();
    mHoverOverlay->raise();
}

cSourceSelectDropReceiver::~cSourceSelectDropReceiver()
{
    mPicture->deleteLater();
}

void cSourceSelectDropReceiver::ResetSourceChannel(UBYTE selector, sChannelStripKey key, bool force)
{
    mSelector = selector;
    mKey = key;
    mPicture->ResetSourceChannel(selector, key, force);
}

QWidget* cSourceSelectDropReceiver::CreateDraggableWidget(QPoint) const
{
    // The floating picture is a child of the drop widget, not of this slot, so the slot's small
    // rectangle does not clip it.
    auto* const image = new cSourceSelectDraggable(mSlot, mSelector, mKey, width(), height(), *this, mDropWidget);
    image->SetTrashIfNoTarget(true);
    image->SetSwapping(true);
    image->SetDragSource(this);
    image->setGeometry(DraggableGeometry());
    return image;
}

int cSourceSelectDropReceiver::DragThreshold() const
{
    return int(8 * cScreenScaling::GetScalingFactor());
}

QRect cSourceSelectDropReceiver::DraggableGeometry() const
{
    return mPicture->geometry().adjusted(-kMargin, -kMargin, 0, 0);
}

bool cSourceSelectDropReceiver::IsDraggable() const
{
    // An empty slot has nothing to carry, so it can only be a target.
    return mKey.mChannelStripType != NO_CHANNEL;
}

void cSourceSelectDropReceiver::DropEvent(cDropReceiver* target)
{
    // Acts only when the drag ended over no receiver; a drop on another slot is handled by that
    // slot's DropAction. The default key in the request stands for no source.
    if (target == nullptr && (mKey.mChannelStripType != NO_CHANNEL || mKey.mChannelStripTypeNumber != 0))
    {
        mDropWidget->SetSourceChannel(mSlot, sChannelStripKey(), true);
    }
}

void cSourceSelectDropReceiver::HoverEnter(cDragSource* source)
{
    // A strip the selector would refuse gets no overlay. Other sources, such as slots, skip this
    // test, as a swap adds no new source.
    if (auto* const strip = qobject_cast<cChannelStripDragSource*>(source))
    {
        if (!mDropWidget->CanSetSourceChannel(strip->GetKey()))
        {
            return;
        }
    }
    mHoverOverlay->SetColour(QColor(255, 0, 0, 130));
    mHoverOverlay->raise();
    mHoverOverlay->show();
}

void cSourceSelectDropReceiver::HoverLeave()
{
    mHoverOverlay->hide();
}

void cSourceSelectDropReceiver::DropAction(cDragSource* source)
{
    if (auto* const strip = qobject_cast<cChannelStripDragSource*>(source))
    {
        const sChannelStripKey key = strip->GetKey();
        // Availability is asked again at the drop, since the sources may have changed during the
        // drag.
        if (!IsSameStripKey(key, mKey) && mDropWidget->CanSetSourceChannel(key))
        {
            mDropWidget->SetSourceChannel(mSlot, key, true);
        }
        return;
    }
    if (auto* const slot = qobject_cast<cSourceSelectDropReceiver*>(source))
    {
        // Equal keys make a swap pointless. This also covers a slot dropped on itself and two
        // empty slots.
        if (IsSameStripKey(slot->GetKey(), mKey))
        {
            return;
        }
        if (slot->GetSlot() != mSlot)
        {
            // The target's slot comes first: slot 3 dropped on slot 7 asks for a swap of 7 and 3.
            mDropWidget->SwapSourceChannel(mSlot, slot->GetSlot());
        }
    }
}
