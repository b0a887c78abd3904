/*
 * Turns drops on a strip slot into strip assignments and shows the slot's new strip as it does so.
 * DropAction tells a strip source from a block source; a strip ends in AssignStrip, which first
 * rebuilds the slot's picture and then sends one event to the bank switcher manager. A change that
 * comes from the bank configuration enters by BankConfigChanged and rebuilds the picture without a
 * task.
 */
#include "QtGUIComponents/Widgets/ChannelStrips/ChannelStripDropReceiver.h"

#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Widgets/ChannelStrips/ChannelBlockDragSource.h"
#include "QtGUIComponents/Widgets/ChannelStrips/ChannelStripWidget.h"
#include "TouchScreen/Forms/Setup/LayerWidgetBase.h"

cChannelStripDropReceiver::cChannelStripDropReceiver(eBank bank, UBYTE layer, UBYTE strip, sChannelStripKey key,
                                                     int minimumWidth, QWidget* parent)
    : cStripAssignChannelStripDropReceiverBase(layer, strip, key, minimumWidth, parent), mBank(bank)
{
    Squishable = true;
}

void cChannelStripDropReceiver::DropAction(cDragSource* source)
{
    cChannelStripDragSource* const strip = qobject_cast<cChannelStripDragSource*>(source);
    if (strip != nullptr)
    {
        // The key is copied before the reciprocal drop, since that drop gives the source another
        // strip and its GetKey would then no longer name the dragged one.
        const sChannelStripKey key = strip->GetKey();
        cChannelStripDropReceiver* const slot = qobject_cast<cChannelStripDropReceiver*>(source);
        if (slot != nullptr)
        {
            // The origin takes this slot's strip first: a drop between slots swaps them.
            slot->ReciprocalDropAction(this);
        }
        // A slot dropped on itself gets here with equal keys and so sends no task.
        if (!IsSameStripKey(mKey, key))
        {
            AssignStrip(key);
        }
        return;
    }
    cChannelBlockDragSource* const block = qobject_cast<cChannelBlockDragSource*>(source);
    if (block != nullptr)
    {
        const cLayerWidgetBase* const layer = qobject_cast<const cLayerWidgetBase*>(parentWidget());
        if (layer == nullptr)
        {
            DEBUG_ERR_TRACE("A strip slot outside a layer widget cannot take a block");
            return;
        }
        layer->AssignFromBlockSource(this, block);
    }
}

void cChannelStripDropReceiver::DropEvent(cDropReceiver* target)
{
    // Thrown away: dropped on no slot.
    if (target == nullptr && mKey.mChannelStripType != NO_CHANNEL)
    {
        AssignStrip(sChannelStripKey());
    }
}

void cChannelStripDropReceiver::AssignStrip(sChannelStripKey key)
{
    // The slot shows the new strip whatever the manager makes of the task.
    RecreateStripWidget(key);
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cUIBankSwitcherManager* const manager = holder != nullptr ? holder->bankSwitcher() : nullptr;
    if (manager == nullptr)
    {
        DEBUG_ERR_TRACE("No bank switcher manager for the assignment of bank %d layer %d strip %d", int(mBank),
                        int(mLayer), int(mStripNumber));
        return;
    }
    manager->PerformStripAssignTasks({cUIBankSwitcherManager::sUIStripAssignmentEvent{mBank, mLayer, mStripNumber, key}},
                                     nullptr);
}

void cChannelStripDropReceiver::RecreateStripWidget(sChannelStripKey key)
{
    cStripAssignChannelStripDropReceiverBase::RecreateStripWidget(key);
    mStrip->Squishable = false;
}

// Calls RecreateStripWidget, not AssignStrip, so that a change reported by the configuration is
// not sent to the manager again as a new task. The event's bank, layer and strip number are not
// compared with this slot's, so the caller must pick the right slot.
void cChannelStripDropReceiver::BankConfigChanged(cUIBankSwitcherManager::sUIStripAssignmentEvent event)
{
    RecreateStripWidget(event.mKey);
}
