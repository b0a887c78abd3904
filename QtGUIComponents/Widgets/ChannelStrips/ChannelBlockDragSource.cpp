/*
 * Turns a list of neighbouring strips into one draggable overlay. Two maps keyed by position hold
 * the block: all members give its rectangle and the gaps in it, the draggable ones are painted and
 * copied into the drag image. Since the maps are sorted, pictures come out in channel order
 * whatever the order of the list. AddBlockMembers() makes strips let presses through to the
 * overlay, and ClearBlockMembers() takes that back, after a drop on a target or when called
 * directly.
 */
#include "QtGUIComponents/Widgets/ChannelStrips/ChannelBlockDragSource.h"

#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "QtGUIComponents/Widgets/ChannelStrips/ChannelStripDragSource.h"
#include "QtGUIComponents/Widgets/ChannelStrips/ChannelStripDraggable.h"
#include "QtGUIComponents/Widgets/ChannelStrips/ChannelStripWidget.h"
#include "QtGUIComponents/Widgets/ChannelStrips/DraggableBlock.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"

#include <QHBoxLayout>
#include <QPainter>

#include <cmath>

namespace
{
// Truncates rather than rounds: 5 at a scale of 1.5 gives 7.
int Scaled(double size)
{
    return int(size * cScreenScaling::GetScalingFactor());
}
} // namespace

cChannelBlockDragSource::cChannelBlockDragSource(QWidget* parent) : cDragSource(parent)
{
}

// A mix with channel number 3 gets position 3, an FX return with number 3 gets 59, so the two
// kinds do not share a key. On false the position is left as it was.
bool cChannelBlockDragSource::PositionOf(const cChannelStripDragSource* strip, UBYTE& position)
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cChannelManager* const channels = holder != nullptr ? holder->GetChannelManager() : nullptr;
    const cChannel* const channel = channels != nullptr ? channels->GetChannel(strip->GetKey()) : nullptr;
    if (channel == nullptr)
    {
        return false;
    }
    position = UBYTE(channel->GetChannelNumber() +
                     (channel->GetChannelType() == cChannel::FX_RETURN_CHANNEL ? kFXReturnPositionOffset : 0));
    return true;
}

// The maps are not emptied first, so a second call extends the block. Two strips of the same
// channel share a key, and the later one replaces the earlier.
void cChannelBlockDragSource::AddBlockMembers(const QList<cChannelStripDragSource*>& strips)
{
    for (cChannelStripDragSource* const strip : strips)
    {
        UBYTE position = 0;
        if (!PositionOf(strip, position))
        {
            continue;
        }
        mAllMembers.insert(position, strip);
        if (strip->IsDraggable())
        {
            mDraggableMembers.insert(position, strip);
        }
    }
    if (mDraggableMembers.isEmpty())
    {
        hide();
        mBlockRect = QRect();
        setGeometry(QRect());
        return;
    }
    auto member = mAllMembers.cbegin();
    mBlockRect = member.value()->geometry();
    // The first member lets presses through whether or not it can be dragged; of the later ones
    // only the draggable do.
    member.value()->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    mMultiRow = false;
    for (++member; member != mAllMembers.cend(); ++member)
    {
        const int height = mBlockRect.height();
        mBlockRect = mBlockRect.united(member.value()->geometry());
        // Strips of one row share top and height, so the union only grows taller when a strip sits
        // in another row: heights of 100 at y 0 and y 110 unite to 210.
        if (mBlockRect.height() != height)
        {
            mMultiRow = true;
        }
        if (mDraggableMembers.contains(member.key()))
        {
            member.value()->setAttribute(Qt::WA_TransparentForMouseEvents, true);
        }
    }
    const int margin = Scaled(4);
    setGeometry(mBlockRect.adjusted(0, -margin, 0, margin));
    // Below the strips: presses reach it through the members, which let them pass.
    show();
}

// Member strips are dereferenced here, so a block has to be cleared before one of its strips is
// deleted. The maps are emptied last because the loop needs them.
void cChannelBlockDragSource::ClearBlockMembers()
{
    hide();
    // Every member, the first one too even when it cannot be dragged: each one takes presses again.
    for (cChannelStripDragSource* const strip : mAllMembers)
    {
        strip->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    }
    mBlockRect = QRect();
    setGeometry(QRect());
    mDraggableMembers.clear();
    mAllMembers.clear();
    mMultiRow = false;
    mBlockState = NOTHING_SELECTED;
}

int cChannelBlockDragSource::DragThreshold() const
{
    return Scaled(5);
}

void cChannelBlockDragSource::DropEvent(cDropReceiver* target)
{
    // Dropped outside, the block stays selected for another try.
    if (target != nullptr)
    {
        ClearBlockMembers();
    }
}

void cChannelBlockDragSource::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor yellow(255, 255, 0, 180);
    painter.setPen(QPen(QBrush(yellow), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(yellow);
    for (const cChannelStripDragSource* const strip : mDraggableMembers)
    {
        // Strip geometry is in the parent's coordinates, the painter works in the overlay's: a
        // strip at x 300 under an overlay at x 200 is painted at 100.
        painter.drawRect(strip->geometry().translated(-pos()));
    }
}

// Has each draggable strip make its own drag image, keeps only the strip picture from it and lines
// the pictures up in a row. Then it places the whole image, allowing for members that were left
// out of it.
QWidget* cChannelBlockDragSource::CreateDraggableWidget(QPoint globalPos) const
{
    if (mDraggableMembers.isEmpty())
    {
        return nullptr;
    }
    const double scale = cScreenScaling::GetScalingFactor();
    const cChannelStripDragSource* const first = mDraggableMembers.first();
    cDraggableBlock* const image = new cDraggableBlock(mDraggableMembers.size(), first->width(), parentWidget());
    QHBoxLayout* const row = new QHBoxLayout(image);
    row->setContentsMargins(Scaled(18), Scaled(18), 0, 0);
    row->setSpacing(Scaled(6));
    row->setSizeConstraint(QLayout::SetFixedSize);

    int pressed = 0;
    int stripWidth = first->width();
    for (auto member = mDraggableMembers.cbegin(); member != mDraggableMembers.cend(); ++member)
    {
        cChannelStripDragSource* const strip = member.value();
        QWidget* const made = strip->CreateDraggableWidget(QPoint(0, 0));
        cChannelStripDraggable* const single = qobject_cast<cChannelStripDraggable*>(made);
        if (single != nullptr)
        {
            cChannelStripWidget* const picture = single->GetStripWidget();
            // The picture must change parent before its drag image is deleted below, or it would
            // be destroyed with it.
            picture->setParent(image);
            row->addWidget(picture);
        }
        delete made;
        // If the point lies on no draggable strip, pressed stays 0; no position is below that, so
        // no gaps are counted.
        if (QRect(strip->mapToGlobal(QPoint(0, 0)), strip->size()).contains(globalPos))
        {
            pressed = member.key();
        }
        // The width of the last draggable strip stands for all of them in the sums below.
        stripWidth = strip->width();
    }
    image->SetStripWidth(stripWidth);

    int gaps = 0;
    for (auto member = mAllMembers.cbegin(); member != mAllMembers.cend(); ++member)
    {
        // Left-out members before the pressed strip close up in the image, so it is moved right by
        // their widths. With positions 4 to 7, 5 not draggable and 7 pressed, that is one strip
        // width.
        if (!mDraggableMembers.contains(member.key()) && member.key() < pressed)
        {
            ++gaps;
        }
    }
    const QRect g = first->DraggableGeometry();
    int x = gaps * stripWidth + g.left();
    int top = g.top();
    int bottom = g.bottom();
    // Over several rows the first strip's own position is added with a small scaled offset. Top
    // and bottom move alike, so the height stays the same.
    if (mMultiRow)
    {
        x += first->x() + int(std::lround(-2 * scale));
        top += first->y() + int(std::lround(4 * scale));
        bottom += first->y() + int(std::lround(4 * scale));
    }
    // QRect::bottom() is the last row inside the rectangle, hence the + 1: top -18 and bottom 299
    // give a height of 318.
    image->setFixedSize(int(stripWidth * mDraggableMembers.size() + 18 * scale), bottom + 1 - top);
    image->move(x, top);
    return image;
}
