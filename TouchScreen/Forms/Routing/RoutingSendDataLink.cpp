/*
 * Decides which mixer object and parameters a routing cell's switch, level, pre/post and pan
 * drive, and links or releases them. Link hands pairs with a DCA, monitor or mute group to
 * LinkAssignment, which uses a single on parameter, and other pairs to LinkSend. LinkSend picks
 * the object with ChooseSendObject, looks up the route and keeps it in mCached, from which the
 * later unlink works. The SetHas calls record which controls the cell offers.
 */
#include "TouchScreen/Forms/Routing/RoutingSendData.h"

#include "Common/TouchScreen/DCAManager.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/RoutingManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Trace.h"

#include <cstring>

namespace
{
// The stage box's main mix mode, as the channel manager took it with the configuration.
nMixerConfig::eMainMixMode CurrentMainMixMode()
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cChannelManager* const channels = holder != nullptr ? holder->GetChannelManager() : nullptr;
    // Without a holder or channel manager the mode numbered 0 is used.
    return channels != nullptr ? channels->GetMixerConfiguration().mMainMixMode : nMixerConfig::eMainMixMode(0);
}

// Channels whose sends are assignments: only an on switch, no level, pre/post or pan.
bool IsAssignmentOwner(const cChannel* channel)
{
    return channel->isDCA() || channel->isMonitor() || channel->isMuteGroup();
}

nPermissions::eUserPermissions AssignmentPermission(const cChannel* owner)
{
    if (owner->isDCA())
    {
        return nPermissions::DCA_ASSIGNMENTS;
    }
    return owner->isMuteGroup() ? nPermissions::MUTE_GROUP_ASSIGNMENT : nPermissions::CHANNEL_ASSIGNMENTS;
}

bool HasAnyParameter(const sRoutingParams& route)
{
    return route.mOnParam != 0 || route.mLevelParam != 0 || route.mPrePostParam != 0 || route.mPanParam != 0;
}

void CopyName(char* target, const char* name)
{
    // A null name becomes an empty one, which LinkSend takes as not routed. strncpy writes no
    // terminator when the name fills the space, hence the next line.
    std::strncpy(target, name != nullptr ? name : "", size_t(cRoutingSendData::kObjectNameCapacity) - 1);
    target[cRoutingSendData::kObjectNameCapacity - 1] = '\0';
}
} // namespace

void cRoutingSendData::Link(cChannel* linked, UBYTE remove)
{
    if (linked == nullptr || mChannel == nullptr)
    {
        DEBUG_ERR_TRACE("Routing cell %s linked without a channel", mListName.c_str());
        return;
    }
    setIsRoutingToSelf(linked == mChannel);
    // The linked channel is asked first, so where both ends are owners the linked one counts as
    // owner and the cell's channel as member.
    if (IsAssignmentOwner(linked))
    {
        LinkAssignment(mChannel, linked, remove);
    }
    else if (IsAssignmentOwner(mChannel))
    {
        LinkAssignment(linked, mChannel, remove);
    }
    else
    {
        LinkSend(linked, remove);
    }
}

void cRoutingSendData::LinkAssignment(cChannel* member, cChannel* owner, UBYTE remove)
{
    const UWORD parameter = cDCAManager::GetRoutingInfo(member, owner);
    mAssignPermission = AssignmentPermission(owner);
    if (parameter != 0 && mRoutingType != cRoutingType::None)
    {
        // The switch sits in the member's mixer, not the owner's: for an input in a DCA, the
        // input's.
        CopyName(mLinkedObjectName, member->GetMixerName());
        mSendOnDriver->Link(mLinkedObjectName, parameter, remove, 1, true);
    }
    SetHasAssign(parameter != 0);
    SetHasLevel(false);
    SetHasPrePost(false);
    SetHasPan(false);
}

void cRoutingSendData::ChooseSendObject(cChannel* linked)
{
    // The default suits a cell on the sending channel: an input's cell beside an aux uses the
    // input's mixer. The aux's cell beside that input has type Input and takes the linked
    // channel's mixer, so both reach the same object.
    const char* name = mChannel->GetMixerName();
    if (mChannel->IsFXSend() && linked->IsGroup())
    {
        name = linked->GetMixerName();
    }
    else if (mRoutingType == cRoutingType::Input)
    {
        name = mChannel->IsMatrix() && linked->isInput() ? linked->GetInputToMatrixProxyName()
                                                          : linked->GetMixerName();
    }
    else if (mRoutingType == cRoutingType::Matrix && mChannel->isInput())
    {
        name = mChannel->GetInputToMatrixProxyName();
    }
    CopyName(mLinkedObjectName, name);
}

void cRoutingSendData::LinkSend(cChannel* linked, UBYTE remove)
{
    mAssignPermission = nPermissions::CHANNEL_ASSIGNMENTS;
    if (remove != 0 && !mCached.mValid)
    {
        // Never linked: nothing to release.
        return;
    }
    // Only a link looks up the route. An unlink uses the stored name and numbers, so a main mix
    // mode changed in between cannot make it release other parameters. A second link overwrites
    // them, so unlink first.
    if (remove == 0)
    {
        ChooseSendObject(linked);
        // The sending end first. The FX send's cell beside a group reads the pair the other way;
        // a pair with no send that way is tried the other way round, so a cell finds its send
        // whichever end it stands for.
        const bool cellFirst = mChannel->IsFXSend() && linked->IsGroup();
        const nMixerConfig::eMainMixMode mode = CurrentMainMixMode();
        sRoutingParams route = cellFirst ? cRoutingManager::GetRoutingInfo(mChannel, linked, mode)
                                         : cRoutingManager::GetRoutingInfo(linked, mChannel, mode);
        if (!HasAnyParameter(route))
        {
            route = cellFirst ? cRoutingManager::GetRoutingInfo(linked, mChannel, mode)
                              : cRoutingManager::GetRoutingInfo(mChannel, linked, mode);
        }
        mCached.mOnParam = route.mOnParam;
        mCached.mLevelParam = route.mLevelParam;
        mCached.mPrePostParam = route.mPrePostParam;
        mCached.mPanParam = route.mPanParam;
        mCached.mSendIndex = UWORD(route.mIndexType);
        mCached.mValid = true;
        // Type None or an empty name leaves the entry valid but not routed: the SetHas flags go
        // false and the later unlink releases nothing.
        mCached.mRouted = mRoutingType != cRoutingType::None && mLinkedObjectName[0] != '\0';
    }
    // An unlink releases what the link made, whatever the type has become since.
    const bool routed = mCached.mRouted;
    if (routed && mCached.mLevelParam != 0)
    {
        mLevelDriver->Link(mLinkedObjectName, mCached.mLevelParam, remove, true);
    }
    SetHasLevel(routed && mCached.mLevelParam != 0);
    if (routed && mCached.mOnParam != 0)
    {
        mSendOnDriver->Link(mLinkedObjectName, mCached.mOnParam, remove, 1, true);
    }
    SetHasAssign(routed && mCached.mOnParam != 0);
    if (routed && mCached.mPrePostParam != 0)
    {
        mPrePostDriver->Link(mLinkedObjectName, mCached.mPrePostParam, remove, 1, true);
    }
    SetHasPrePost(routed && mCached.mPrePostParam != 0);
    // A pan only where the send ends in a stereo mix or a main (a mono main too).
    const cChannel* const destination = mRoutingType == cRoutingType::Input ? mChannel : linked;
    // A mono mix that is no main gets no pan even if the route names a pan parameter.
    const bool pan = routed && mCached.mPanParam != 0 && (destination->IsStereo() || destination->IsMain());
    if (pan)
    {
        mPanDriver->Link(mLinkedObjectName, mCached.mPanParam, remove, true);
    }
    SetHasPan(pan);
    if (remove != 0)
    {
        // Makes a second unlink return early.
        mCached.mValid = false;
    }
}

cChannel* cRoutingSendData::ImageChannel(cChannel* linked) const
{
    // The image belongs to the sending end: the linked channel on an Input cell, otherwise the
    // cell's own.
    return mRoutingType == cRoutingType::Input ? linked : mChannel;
}
