/*
 * Holds a strip's key together with the channel object that the key resolves to, and signals when
 * either changes. Page slots all end in setChannelStripKey, which stores through
 * setChannelFromNetwork and then hands the manager an assignment event; a setting from the surface
 * stops at the store, so it is not sent back. UpdateChannel resolves the unchanged key again when
 * the configuration changes.
 */
#include "Common/TouchScreen/UIManagers/Strip.h"

#include "Common/TouchScreen/UIManagers/Bank.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/UIBankSwitcherManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"

cStrip::cStrip(eBank bank, UBYTE layer, UBYTE strip, QObject* parent)
    : QObject(parent), mBank(bank), mLayer(layer), mStrip(strip)
{
    if (cUIManagerHolder* const holder = cUIManagerHolder::Instance())
    {
        // A new configuration can put another channel object behind the same key, so the stored
        // pointer is looked up again.
        connect(holder, &cUIManagerHolder::mixerConfigurationChanged, this, &cStrip::UpdateChannel);
        connect(holder, &cUIManagerHolder::inputConfigurationChanged, this, &cStrip::UpdateChannel);
    }
}

cStrip::~cStrip() = default;

ULONGLONG cStrip::Packed(sChannelStripKey key)
{
    // Going through ULONG stops a negative type from spreading its sign into the number: type -1
    // with number 5 gives 0x00000005FFFFFFFF. One word lets a single atomic load read a matching
    // type and number.
    return ULONGLONG(ULONG(key.mChannelStripType)) | (ULONGLONG(key.mChannelStripTypeNumber) << 32);
}

sChannelStripKey cStrip::Unpacked(ULONGLONG word)
{
    sChannelStripKey key;
    key.mChannelStripType = eChannelStripType(SLONG(ULONG(word & 0xFFFFFFFFu)));
    key.mChannelStripTypeNumber = UBYTE(word >> 32);
    return key;
}

cChannel* cStrip::LookUp(sChannelStripKey key)
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    // The published manager: the message thread looks strips up too.
    const cChannelManager* const channels = holder != nullptr ? holder->GetPublishedChannelManager() : nullptr;
    return channels != nullptr ? channels->GetChannel(key) : nullptr;
}

bool cStrip::StoreChannel(cChannel* channel)
{
    // One exchange both stores and reports the old value, so with two writing threads each learns
    // whether its own write changed something.
    return mChannel.exchange(channel) != channel;
}

cUIBankSwitcherManager* cStrip::GetManager() const
{
    // Strip, layer, bank: the bank knows its manager.
    const QObject* const layer = parent();
    // The cast gives null for a grandparent that is not a bank; the strip then has no manager and
    // sends no task.
    const cBank* const bank = layer != nullptr ? qobject_cast<const cBank*>(layer->parent()) : nullptr;
    return bank != nullptr ? bank->GetManager() : nullptr;
}

void cStrip::writeKey(sChannelStripKey Key)
{
    if (mKey.exchange(Packed(Key)) != Packed(Key))
    {
        emit channelChanged();
    }
}

void cStrip::writeChannel(cChannel* Channel)
{
    if (StoreChannel(Channel))
    {
        emit channelChanged();
    }
}

bool cStrip::StoreKey(sChannelStripKey key)
{
    if (mKey.load() == Packed(key))
    {
        return false;
    }
    mKey.store(Packed(key));
    // False does not mean the key was unchanged: two keys that both resolve to null store the new
    // key and still return false.
    return StoreChannel(LookUp(key));
}

void cStrip::setChannelFromNetwork(sChannelStripKey key)
{
    if (StoreKey(key))
    {
        emit channelChanged();
    }
}

void cStrip::setChannelStripKey(sChannelStripKey NewKey)
{
    // Choosing the key already held must not create another assignment task.
    if (mKey.load() == Packed(NewKey))
    {
        return;
    }
    setChannelFromNetwork(NewKey);
    if (cUIBankSwitcherManager* const manager = GetManager())
    {
        manager->PerformStripAssignTask(cUIBankSwitcherManager::sUIStripAssignmentEvent{mBank, mLayer, mStrip, NewKey},
                                        nullptr);
    }
    // Needed when the key changed but its channel did not, since setChannelFromNetwork is silent
    // then.
    emit channelChanged();
}

void cStrip::setChannelStripTypeAndNumber(eChannelStripType NewType, int NewTypeNumber)
{
    sChannelStripKey key;
    key.mChannelStripType = NewType;
    // Only the low byte is kept: 257 becomes 1.
    key.mChannelStripTypeNumber = UBYTE(NewTypeNumber & 0xFF);
    setChannelStripKey(key);
}

void cStrip::setChannel(cChannel* NewChannel)
{
    // A null channel empties the strip, just as setSpacer does.
    setChannelStripKey(NewChannel != nullptr ? NewChannel->GetKey() : sChannelStripKey{});
}

void cStrip::setSpacer()
{
    setChannelStripKey(sChannelStripKey{});
}

void cStrip::UpdateChannel()
{
    if (StoreChannel(LookUp(key())))
    {
        emit channelChanged();
    }
}
