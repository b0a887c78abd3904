/*
 * Represents one slot of one mixer and holds the channel that the AMM manager has assigned to it.
 * The manager stays the authority: an assignment is sent to it and the slot is then read back, so
 * mChannel follows what the manager holds and not what was asked for. Refresh does the same
 * reading when assignments change elsewhere. The setters return false if the request cannot be
 * taken up.
 */
#include "TouchScreen/Forms/Setup/Audio/AMMqml/AMMStrip.h"

#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/UIAutoMicMixerManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Trace.h"

namespace
{
typedef cUIAutoMicMixerManager tManager;

cChannelManager* Channels()
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    return holder != nullptr ? holder->GetChannelManager() : nullptr;
}
} // namespace

cAMMStrip::cAMMStrip(int amm, int slot, cUIAutoMicMixerManager* manager, QObject* parent)
    : QObject(parent), mAMM(amm), mSlot(slot), mManager(manager)
{
    setObjectName(QStringLiteral("AMMStrip%1_%2").arg(amm).arg(slot));
    mChannel = LookUp();
}

bool cAMMStrip::InShare() const
{
    const int count = mManager != nullptr ? mManager->GetNumberOfAMMs() : 0;
    // The count is tested first to avoid dividing by zero. The active mixers share the slots
    // equally, and integer division leaves any remainder to no mixer. With a count of 2, mixer
    // indices 0 and 1 pass and 2 fails.
    return count > 0 && mAMM >= 0 && mAMM < count && mSlot >= 0 && mSlot < tManager::kNumberOfSlots / count;
}

cChannel* cAMMStrip::LookUp() const
{
    if (!InShare())
    {
        return nullptr;
    }
    // mManager needs no test here: InShare is true only with a manager present.
    const sChannelStripKey key = mManager->GetChannelStripKeyFromAMMChannel(tManager::eAMMNumber(mAMM), UBYTE(mSlot));
    // A key of any other strip type gives null, which shows the slot as having no channel.
    cChannelManager* const channels = key.mChannelStripType == INPUT_CHANNEL ? Channels() : nullptr;
    return channels != nullptr ? channels->GetChannel(key) : nullptr;
}

void cAMMStrip::Refresh()
{
    cChannel* const channel = LookUp();
    // Signals only a real change, so a refresh of all strips does not disturb unchanged ones.
    if (channel != mChannel)
    {
        mChannel = channel;
        emit channelChanged();
    }
}

bool cAMMStrip::Assign(sChannelStripKey key)
{
    if (mManager == nullptr)
    {
        DEBUG_ERR_TRACE("AMM %d slot %d: no AMM manager; not assigned", mAMM + 1, mSlot);
        return false;
    }
    // The manager refuses, with its trace, a slot beyond the mixer's share; what it holds shows.
    const bool taken = InShare();
    mManager->SetAMMInput(tManager::eAMMNumber(mAMM), UBYTE(mSlot), key);
    mChannel = LookUp();
    // Emitted even if the channel is the same, so that a view already showing the user's choice
    // returns to what the manager holds.
    emit channelChanged();
    return taken;
}

bool cAMMStrip::setChannel(cChannel* channel)
{
    if (channel == nullptr)
    {
        DEBUG_ERR_TRACE("AMM %d slot %d: no channel to assign", mAMM + 1, mSlot);
        return false;
    }
    if (channel->GetChannelStripType() != INPUT_CHANNEL || !channel->IsVisible() || channel->IsStereo())
    {
        DEBUG_ERR_TRACE("AMM %d slot %d: only a visible mono input can be assigned, not %d:%d", mAMM + 1, mSlot,
                        int(channel->GetChannelStripType()), int(channel->GetIndex()));
        return false;
    }
    return Assign(channel->GetKey());
}

bool cAMMStrip::setSpacer()
{
    // A default-constructed key stands for no channel, and goes the same way as a real assignment.
    return Assign(sChannelStripKey());
}
