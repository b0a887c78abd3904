/*
 * Keeps the queue of selected strip widgets and reports its size when block selection is switched.
 * The queue is filled by subclasses and holds plain pointers, so a strip must leave it before it
 * is deleted.
 */
#include "QtGUIComponents/Widgets/ChannelStrips/StripDragProducer.h"

#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Widgets/ChannelStrips/ChannelStripWidget.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"

cStripDragProducer::cStripDragProducer(bool blockSelectAvailable, QWidget* parent)
    : QWidget(parent), mBlockSelectAvailable(blockSelectAvailable)
{
    setFocusPolicy(Qt::ClickFocus);
}

void cStripDragProducer::InstallBlockSelectSwitch(cSwitchWidget* blockSelect)
{
    mBlockSelectSwitch = blockSelect;
    connect(blockSelect, &cSwitchWidget::StateChangedSignal, this, &cStripDragProducer::BlockSelectModeChanged);
}

void cStripDragProducer::BlockSelectModeChanged(UBYTE on)
{
    if (on == 0)
    {
        // Deselecting walks the queue, so it has to come before the clearing; the other way round
        // the strips would stay marked.
        DeselectDragQueue();
        ClearDragQueue();
    }
    // Sent for both directions of the switch: 0 after switching off, the current queue size after
    // switching on.
    emit DragSelectionChanged(UBYTE(mDragQueue.size()));
}

void cStripDragProducer::DeselectDragQueue()
{
    for (cChannelStripWidget* const strip : mDragQueue)
    {
        strip->SetSelected(false);
    }
}

void cStripDragProducer::ClearDragQueue()
{
    mDragQueue.clear();
}

// This fallback returns just the two ends, without the strips between them.
QList<cChannelStripWidget*> cStripDragProducer::GetBlock(cChannelStripWidget* first, cChannelStripWidget* last)
{
    DEBUG_ERR_TRACE("Must subclass cStripDragProducer to define block select functionality. Check with "
                    "mBlockSelectAvailable.");
    return {first, last};
}

QList<sChannelStripKey> cStripDragProducer::GetDraggedStrips() const
{
    QList<sChannelStripKey> keys;
    for (const cChannelStripWidget* const strip : mDragQueue)
    {
        keys.append(strip->GetRequestedKey());
    }
    return keys;
}
