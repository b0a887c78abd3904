/*
 * Represents one strip as a row of colour and text items, one of which carries the strip's
 * channel. Reads go to that item, whereas edits are never written to it here: they are sent to the
 * manager as assignments or swaps. Every edit passes the set-up permission check first, and an
 * assignment also works out which mix goes with the channel.
 */
#include "TouchScreen/Forms/Setup/IPController/IPCtlrStripBackend.h"

#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/IPCtlrUIManager.h"
#include "JVNet/Core/Trace.h"
#include "JVNet/Core/UserPermissions.h"
#include "TouchScreen/Forms/Setup/IPController/IPCtlrPermission.h"

namespace
{
constexpr const char* kPage = "Controller advanced page";
} // namespace

cIPCtlrStripBackend::cIPCtlrStripBackend(UBYTE channelItem, UBYTE stripIndex, UBYTE controllerLayer, int items,
                                         cIPCtlrUIManager* manager, QObject* parent)
    : QObject(parent), mChannelItem(channelItem), mStripIndex(stripIndex), mControllerLayer(controllerLayer),
      mManager(manager), mItems(new QQmlObjectListModel<cColourAndTextObject>(this))
{
    for (int i = 0; i < items; ++i)
    {
        mItems->append(new cColourAndTextObject(this));
    }
    // The items must exist before this lookup. The channel item's change signal is passed on as
    // the strip's own, so listeners need not know which item it is.
    if (cColourAndTextObject* const item = mItems->at(mChannelItem))
    {
        connect(item, &cColourAndTextObject::channelChanged, this, &cIPCtlrStripBackend::channelChanged);
    }
}

cChannel* cIPCtlrStripBackend::GetChannel() const
{
    const cColourAndTextObject* const item = mItems->at(mChannelItem);
    return item != nullptr ? item->GetChannel() : nullptr;
}

cChannel* cIPCtlrStripBackend::GetMixChannel() const
{
    const cColourAndTextObject* const item = mItems->at(mChannelItem);
    return item != nullptr ? item->GetMixChannel() : nullptr;
}

sChannelStripKey cIPCtlrStripBackend::GetKey() const
{
    const cColourAndTextObject* const item = mItems->at(mChannelItem);
    if (item == nullptr)
    {
        return sChannelStripKey();
    }
    // The channel's own key is preferred; the key held by the item is used when it has no channel
    // object.
    return item->GetChannel() != nullptr ? item->GetChannel()->GetKey() : item->GetKey();
}

// Chooses the mix to store with a strip. Inputs, groups and FX returns take the selected mix
// whatever it is, whereas auxes and mains take it only if it is a matrix. With a mono aux
// selected, an input gets that aux but a main gets an empty key.
sChannelStripKey cIPCtlrStripBackend::MixKeyFor(sChannelStripKey key, sChannelStripKey selectedMix)
{
    switch (key.mChannelStripType)
    {
    case INPUT_CHANNEL:
    case MONO_GROUP_CHANNEL:
    case STEREO_GROUP_CHANNEL:
    case FX_RETURN_CHANNEL:
        return selectedMix;
    case MONO_AUX_CHANNEL:
    case STEREO_AUX_CHANNEL:
    case MAIN_CHANNEL:
        return selectedMix.mChannelStripType == MONO_MATRIX_CHANNEL ||
                       selectedMix.mChannelStripType == STEREO_MATRIX_CHANNEL
                   ? selectedMix
                   : sChannelStripKey();
    default:
        // Other types up to MIDI_CHANNEL are valid but have no mix, so only types past it are
        // traced.
        if (key.mChannelStripType > MIDI_CHANNEL)
        {
            DEBUG_ERR_TRACE("Invalid channel type");
        }
        return sChannelStripKey();
    }
}

void cIPCtlrStripBackend::setChannel(cChannel* channel)
{
    if (channel == nullptr)
    {
        DEBUG_ERR_TRACE("%s: no channel to assign to strip %d", kPage, int(mStripIndex));
        return;
    }
    setChannelStripKey(channel->GetKey());
}

void cIPCtlrStripBackend::setChannelStripKey(sChannelStripKey key)
{
    if (mManager == nullptr)
    {
        return;
    }
    // The mix is the one selected in the manager at the moment of assignment.
    Assign(key, MixKeyFor(key, mManager->GetMixChannel()));
}

void cIPCtlrStripBackend::setChannelStripTypeAndNumber(eChannelStripType type, int number)
{
    // Only the low eight bits of the number are kept, so 256 becomes 0.
    setChannelStripKey(sChannelStripKey{type, UBYTE(number & 0xFF)});
}

void cIPCtlrStripBackend::setSpacer()
{
    // A spacer is an assignment of two default keys, and passes the same permission check.
    Assign(sChannelStripKey(), sChannelStripKey());
}

// Channel and spacer assignments both end here, so this is the one place that checks permission
// for them.
void cIPCtlrStripBackend::Assign(sChannelStripKey key, sChannelStripKey mix)
{
    if (mManager == nullptr ||
        !nIPCtlrPermission::AllowedOrTraced(nPermissions::IP_CONTROLLER_SETUP, kPage, "a strip assignment"))
    {
        return;
    }
    mManager->ChannelStripAssigned(mControllerLayer, mStripIndex, key, mix);
}

void cIPCtlrStripBackend::swapWith(cIPCtlrStripBackend* other)
{
    // The manager's swap call takes a single layer for both strips, so strips of different layers
    // cannot be swapped.
    if (other == nullptr || other == this || other->mControllerLayer != mControllerLayer)
    {
        DEBUG_ERR_TRACE("%s: no strip of layer %d to swap strip %d with", kPage, int(mControllerLayer),
                        int(mStripIndex));
        return;
    }
    if (mManager == nullptr ||
        !nIPCtlrPermission::AllowedOrTraced(nPermissions::IP_CONTROLLER_SETUP, kPage, "a strip swap"))
    {
        return;
    }
    mManager->ChannelStripsSwapped(mControllerLayer, mStripIndex, other->mStripIndex);
}
