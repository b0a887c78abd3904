/*
 * Lets one widget act as both ends of a drag. A drop runs DropAction on the receiving slot, which
 * first calls ReciprocalDropAction on the slot the strip came from and only then takes the new
 * key, so that each side still reads the other's old strip. AcceptsDrop guards hovering and both
 * halves of the drop. SetFixedSize derives the slot's size from mEmpty and mEndStrip and puts the
 * overlay back in place, so it runs again after a change to these and before the overlay is shown.
 */
#include "QtGUIComponents/Widgets/ChannelStrips/MeterStripDropReceiver.h"

#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Widgets/ChannelStrips/ChannelStripWidget.h"
#include "QtGUIComponents/Widgets/ColouredWidget.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"

#include <QHBoxLayout>

namespace
{
constexpr int kLargestWidth = 16777215;

int MeterStripWidth()
{
    return int(27 * cScreenScaling::GetScalingFactor());
}
} // namespace

cMeterStripDropReceiver::cMeterStripDropReceiver(sChannelStripKey key, QWidget* parent)
    : cMeterStripDropReceiver(key, false, parent)
{
}

cMeterStripDropReceiver::cMeterStripDropReceiver(QWidget* parent)
    : cMeterStripDropReceiver(sChannelStripKey(), true, parent)
{
}

// A gap also holds a strip widget, but hidden: its size still gives the gap its height and the
// overlay its size. A gap starts as an end strip, with no narrow width limit until SetEndStrip
// says otherwise.
cMeterStripDropReceiver::cMeterStripDropReceiver(sChannelStripKey key, bool gap, QWidget* parent)
    : cChannelStripDragSource(key, MeterStripWidth(), parent), mEmpty(gap), mEndStrip(gap),
      mOverlayPosition(gap ? OVERLAY_LEFT : OVERLAY_CENTRE)
{
    if (gap)
    {
        mStrip->hide();
    }
    mOverlay = new cColouredWidget(this, Qt::transparent);
    // Sized before it is placed, so that the placement centres the strip's size.
    mOverlay->setFixedSize(mStrip->size());
    SetupLayout();
    SetFixedSize();
    mOverlay->hide();
    mOverlay->raise();
}

cMeterStripDropReceiver::~cMeterStripDropReceiver()
{
    delete mOverlay;
}

void cMeterStripDropReceiver::SetupLayout()
{
    // A widget takes only one layout, so the old one must go first; deleting it leaves the strip
    // widget alive.
    delete layout();
    QHBoxLayout* const row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addStretch();
    row->addWidget(mStrip);
    row->addStretch();
}

void cMeterStripDropReceiver::SetFixedSize()
{
    const int stripHeight = mStrip->height();
    if (mEmpty)
    {
        setMinimumSize(10, stripHeight);
        // A gap between strips may be 10 to 20 wide, while an end gap may stretch over the rest of
        // the row.
        setMaximumSize(mEndStrip ? kLargestWidth : 20, stripHeight);
    }
    else
    {
        setFixedSize(mStrip->size());
    }
    const int w = mOverlay->width();
    const int h = mOverlay->height();
    const int top = (height() - h) / 2;
    switch (mOverlayPosition)
    {
    case OVERLAY_LEFT:
        mOverlay->move(0, top);
        break;
    case OVERLAY_RIGHT:
        // In a gap 20 wide, an overlay 27 wide lands at -7: the right edges meet and Qt clips the
        // part on the left.
        mOverlay->move(width() - w, top);
        break;
    case OVERLAY_CENTRE:
        mOverlay->move((width() - w) / 2, top);
        break;
    }
}

void cMeterStripDropReceiver::SetEndStrip(bool endStrip, eOverlayPosition position)
{
    mEndStrip = endStrip;
    mOverlayPosition = position;
    SetFixedSize();
}

// Index and group together decide: index 4 has 3 and 5 as neighbours, but only within its own
// group.
bool cMeterStripDropReceiver::IsNeighbourInGroup(const cMeterStripDropReceiver* source) const
{
    return source != nullptr && source->mGroup == mGroup &&
           (source->mIndex == mIndex + 1 || source->mIndex == mIndex - 1);
}

bool cMeterStripDropReceiver::AcceptsDrop(cDragSource* source)
{
    // A filled slot takes any source; the group and neighbour rules below hold for gaps only.
    if (!mEmpty)
    {
        return true;
    }
    const cMeterStripDropReceiver* const meter = qobject_cast<cMeterStripDropReceiver*>(source);
    if (meter == nullptr || meter->mGroup != mGroup)
    {
        // A source that is no meter slot counts as one from another group.
        return mAcceptsFromOtherGroups;
    }
    return !IsNeighbourInGroup(meter);
}

void cMeterStripDropReceiver::HoverEnter(cDragSource* source)
{
    if (!AcceptsDrop(source))
    {
        return;
    }
    if (mEmpty && IsNeighbourInGroup(qobject_cast<cMeterStripDropReceiver*>(source)))
    {
        return;
    }
    // The layout may have changed the slot's width since the overlay was last placed.
    SetFixedSize();
    mOverlay->SetColour(QColor(255, 0, 0, 130));
    mOverlay->show();
}

void cMeterStripDropReceiver::HoverLeave()
{
    SetFixedSize();
    mOverlay->hide();
}

void cMeterStripDropReceiver::SourceHoverEnter(cDropReceiver*)
{
    SetFixedSize();
    mOverlay->hide();
}

void cMeterStripDropReceiver::SourceHoverLeave()
{
    // Dropped now, the strip would be removed.
    SetFixedSize();
    mOverlay->SetColour(QColor(255, 0, 0, 255));
    mOverlay->show();
    mOverlay->raise();
}

void cMeterStripDropReceiver::TakeKey(sChannelStripKey key)
{
    RecreateStripWidget(key);
    mStrip->move(0, 0);
    if (mEmpty)
    {
        // Cleared before SetFixedSize, which would otherwise size the slot as a gap, and before
        // the signal, so that listeners find the slot filled.
        mEmpty = false;
        SetFixedSize();
        emit EmptyFilled();
    }
}

void cMeterStripDropReceiver::DropAction(cDragSource* source)
{
    if (!AcceptsDrop(source))
    {
        return;
    }
    const cChannelStripDragSource* const strip = qobject_cast<cChannelStripDragSource*>(source);
    if (strip == nullptr)
    {
        // Only strips are registered with meter slots; anything else has no strip to give.
        return;
    }
    // Copied now, because ReciprocalDropAction below can replace the source's strip. If a slot
    // with strip 1 is dropped on one with strip 2, key holds 1, the source takes 2, and this slot
    // then takes 1.
    const sChannelStripKey key = strip->GetKey();
    if (int(key.mChannelStripType) < 0 || int(key.mChannelStripType) >= cChannelStripWidget::kNumberOfStripTypes)
    {
        DEBUG_ERR_TRACE("Invalid channel strip type (NewChannelStripKey.mChannelStripType) in DropAction");
    }
    cMeterStripDropReceiver* const meter = qobject_cast<cMeterStripDropReceiver*>(source);
    if (meter != nullptr)
    {
        if (mEmpty && IsNeighbourInGroup(meter))
        {
            return;
        }
        meter->ReciprocalDropAction(this);
    }
    // The same strip again changes nothing and sends no StateChanged; a gap must still take the
    // key in order to be filled.
    if (!mEmpty && IsSameStripKey(mKey, key))
    {
        return;
    }
    TakeKey(key);
    emit StateChanged();
}

void cMeterStripDropReceiver::ReciprocalDropAction(cMeterStripDropReceiver* target)
{
    if (!AcceptsDrop(target))
    {
        return;
    }
    if (target->mEmpty && target->mKey.mChannelStripType == NO_CHANNEL)
    {
        // Moved into a gap: this slot is left empty.
        RecreateStripWidget(target->mKey);
        mStrip->move(0, 0);
        // mEmpty stays false: the slot now shows the gap's key but does not turn into a gap
        // itself.
        emit StripRemoved();
        return;
    }
    if (!IsSameStripKey(mKey, target->mKey) || mEmpty)
    {
        TakeKey(target->mKey);
        emit StateChanged();
    }
}

void cMeterStripDropReceiver::DropEvent(cDropReceiver* target)
{
    // With a target, DropAction has the exchange in hand; only a drop outside the slots removes
    // the strip.
    if (target != nullptr)
    {
        return;
    }
    // Sent while mKey still names the removed strip, so a directly connected listener can read it.
    emit StripRemoved();
    if (mKey.mChannelStripType != NO_CHANNEL)
    {
        RecreateStripWidget(sChannelStripKey());
        mStrip->move(0, 0);
    }
}
