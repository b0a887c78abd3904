/*
 * Turns drops on one mixer channel into requests to the AMM manager, and lays a translucent red
 * highlight over the strip while a drag hovers. DropAction handles what lands here and chooses by
 * the kind of source; DropEvent handles a drag that began here and acts only when it found no
 * target. A single assignment redraws the strip and then tells the manager, while a swap leaves
 * both pictures alone until the manager reports back. Both paths stop before any change if the
 * manager or the user's right is missing.
 */
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMChannelStripDropReceiver.h"

#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Widgets/ChannelStrips/ChannelBlockDragSource.h"
#include "QtGUIComponents/Widgets/ColouredWidget.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/UserPermissionSource.h"
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMChannelStripDraggable.h"
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMChannelStripStyle.h"
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMChannelStripWidget.h"
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMDropWidget.h"

namespace
{
typedef cUIAutoMicMixerManager tManager;

tManager* Manager()
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    return holder != nullptr ? holder->ammManager() : nullptr;
}
} // namespace

cAMMChannelStripDropReceiver::cAMMChannelStripDropReceiver(eAMMNumber number, UBYTE channel, sChannelStripKey key,
                                                           int width, QWidget* parent)
    : cChannelStripDropReceiverBase(key, width, parent), mNumber(number), mChannel(channel)
{
    const double s = cScreenScaling::GetScalingFactor();
    // Must exist before RecreateStripWidget runs, since that stacks the new strip under it.
    mHighlight = new cColouredWidget(this, QColor(0, 0, 0, 0));
    RecreateStripWidget(key);
    mHighlight->SetRoundedCornerFlags(15);
    mHighlight->SetCornerRadius(int(7 * s), int(7 * s));
    mHighlight->hide();
    // Takes its size from the AMM strip just made, not from the one the base had.
    mHighlight->setFixedSize(mStrip->size());
    mHighlight->move(int(4 * s), 0);
    mHighlight->raise();
}

bool cAMMChannelStripDropReceiver::MayAssign()
{
    if (!cUserPermissionSource::CurrentUserHasPermission(nPermissions::AMM_CONFIGURATION))
    {
        DEBUG_TRACE("AMM input assignment refused: the user lacks the right to assign AMM inputs");
        return false;
    }
    return true;
}

cAMMChannelStripWidget* cAMMChannelStripDropReceiver::GetAMMStripWidget() const
{
    return qobject_cast<cAMMChannelStripWidget*>(mStrip);
}

bool cAMMChannelStripDropReceiver::IsHighlighted() const
{
    // Uses isHidden because isVisible would also be false whenever a parent is not shown.
    return !mHighlight->isHidden();
}

QWidget* cAMMChannelStripDropReceiver::CreateDraggableWidget(QPoint) const
{
    auto* const image = new cAMMChannelStripDraggable(mKey, mStrip->GetStyle(), parentWidget());
    // This and the swapping flag go with what a drop does here: on no receiver the channel is
    // emptied, on another receiver the two are exchanged.
    image->SetTrashIfNoTarget(true);
    image->SetSwapping(true);
    image->SetDragSource(this);
    image->setGeometry(DraggableGeometry());
    return image;
}

void cAMMChannelStripDropReceiver::DropAction(cDragSource* source)
{
    if (auto* const strip = qobject_cast<cChannelStripDragSource*>(source))
    {
        // A receiver also passes the strip source cast above, so it is tested first; otherwise its
        // input would be assigned here and its own channel left unchanged.
        if (auto* const other = dynamic_cast<cAMMChannelStripDropReceiver*>(strip))
        {
            SwapStrips(other);
        }
        else if (!IsSameStripKey(strip->GetKey(), mKey))
        {
            // An input this channel already shows is not sent to the manager again.
            AssignStrip(strip->GetKey());
        }
        return;
    }
    if (auto* const block = qobject_cast<cChannelBlockDragSource*>(source))
    {
        // A block can fill several channels, so the parent decides; under any other kind of parent
        // the drop does nothing.
        if (auto* const dropWidget = qobject_cast<cAMMDropWidget*>(parentWidget()))
        {
            dropWidget->AssignFromBlockSource(this, block);
        }
    }
}

void cAMMChannelStripDropReceiver::AssignStrip(sChannelStripKey key)
{
    tManager* const manager = Manager();
    if (manager == nullptr || !MayAssign())
    {
        return;
    }
    // Runs only after the checks, so a refused assignment leaves both the picture and mKey as they
    // were.
    RecreateStripWidget(key);
    manager->SetAMMInput(mNumber, mChannel, key);
}

// Sends each receiver's key to the other's place. If mixer 0 channel 2 holds input 5 and mixer 1
// channel 7 holds input 9, the tasks are input 9 to 0/2 and input 5 to 1/7. Both keys are read
// before the call, so neither task sees the other's result. When one side is empty, the swap
// amounts to a move.
void cAMMChannelStripDropReceiver::SwapStrips(cAMMChannelStripDropReceiver* other)
{
    tManager* const manager = Manager();
    if (other == nullptr || other == this || manager == nullptr || !MayAssign())
    {
        return;
    }
    // The pictures follow when the manager reports the new inputs.
    manager->PerformInputToAMMAssignTasks({tManager::sInputToAMMAssignTask{mNumber, mChannel, other->GetKey()},
                                           tManager::sInputToAMMAssignTask{other->mNumber, other->mChannel, mKey}});
}

void cAMMChannelStripDropReceiver::DropEvent(cDropReceiver* target)
{
    // Dropped on no receiver: the channel is emptied.
    if (target == nullptr && (mKey.mChannelStripType != NO_CHANNEL || mKey.mChannelStripTypeNumber != 0))
    {
        // Goes through AssignStrip, so emptying a channel needs the same right as filling it.
        AssignStrip(sChannelStripKey());
    }
}

void cAMMChannelStripDropReceiver::RecreateStripWidget(sChannelStripKey key)
{
    if (int(key.mChannelStripType) >= 18)
    {
        // An invalid type is only traced; the strip is still rebuilt with that key.
        DEBUG_ERR_TRACE("Recreating invalid strip (%d)", int(key.mChannelStripType));
    }
    mKey = key;
    cChannelStripWidget* const old = mStrip;
    old->hide();
    old->deleteLater();
    mStrip = new cAMMChannelStripWidget(key, nAMMChannelStripStyle::Get(), this);
    mStrip->Squishable = false;
    mStrip->move(int(5 * cScreenScaling::GetScalingFactor()), 0);
    // A new child widget starts on top of its siblings, so without this the strip would cover the
    // highlight.
    mStrip->stackUnder(mHighlight);
    mStrip->show();
}

void cAMMChannelStripDropReceiver::HoverEnter(cDragSource*)
{
    mHighlight->SetColour(QColor(255, 0, 0, 130));
    mHighlight->show();
}

void cAMMChannelStripDropReceiver::HoverEnterSecondary(cDragSource* source)
{
    HoverEnter(source);
}

void cAMMChannelStripDropReceiver::HoverLeave()
{
    mHighlight->hide();
}
