// A block's permission, connectability and visibility, and how it follows
// changes of user, channel, mix, preamp, automatic mic mixer and FX program.
#include "TouchScreen/Forms/East/EastComponentBlock.h"

#include "Common/TouchScreen/FXUnits/FXSoftRotaryUtility.h"
#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/UIAutoMicMixerManager.h"
#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "TouchScreen/Forms/East/EastBlockNames.h"
#include "TouchScreen/Forms/Routing/RoutingSendData.h"
#include "TouchScreen/Forms/Setup/SoftRotaryFunctionLookup.h"

using namespace nSoftRotary;

namespace
{
bool IsInputChannel(const cChannel* channel)
{
    return channel != nullptr && channel->isInput();
}
} // namespace

// A locked block answers from its configured strip type and needs no channel pointer. The
// following behaviours need a current channel, and without one the answer is false.
bool cEastComponentBlock::IsBlockChannelInput() const
{
    switch (mBlock.mBehaviour)
    {
    case SRBB_LOCKED:
        return mBlock.mSource.mChannelStripType == INPUT_CHANNEL;
    case SRBB_FOLLOW_SEL:
        return IsInputChannel(mSelectedChannel);
    case SRBB_FOLLOW_MIX:
        return IsInputChannel(mMixChannel);
    default:
        return false;
    }
}

// Picks one permission from the control type and asks the profile manager about it. For compressor
// and preamp controls the choice also depends on the channel: compressor threshold work on an
// input needs INPUT_DYNAMICS, on a mix MIX_COMPRESSOR.
bool cEastComponentBlock::ComputePermission() const
{
    const eControlType type = mBlock.mControlType;
    const bool input = IsBlockChannelInput();
    nPermissions::eUserPermissions permission;
    if (IsGateControl(type))
    {
        permission = nPermissions::INPUT_DYNAMICS;
    }
    else if (IsCompressorControl(type))
    {
        permission = input ? nPermissions::INPUT_DYNAMICS : nPermissions::MIX_COMPRESSOR;
    }
    else if (type >= SRCT_PRE_GAIN && type <= SRCT_PRE_WIDTH)
    {
        // A range test on the enum, so it relies on the preamp controls staying next to each
        // other; a type inserted between the two ends would inherit this permission.
        permission = input ? nPermissions::INPUT_PREAMP : nPermissions::MIX_EXT_IN;
    }
    else if (type == SRCT_HPF_FREQ || type == SRCT_LPF_FREQ)
    {
        permission = nPermissions::INPUT_FILTERING;
    }
    else if (type == SRCT_AMM_PRIORITY)
    {
        permission = nPermissions::AMM_CONTROLS;
    }
    else if (IsFXControl(type))
    {
        permission = nPermissions::RACK_FX_PARAMETERS;
    }
    else if (type == SRCT_SEND_LEVELS || type == SRCT_MON_IEM || type == SRCT_MON_WEDGE)
    {
        // Sends and monitor levels are open to each user, so the profile manager is not asked.
        return true;
    }
    else
    {
        // Unused, the placeholders and any type outside the list.
        return false;
    }
    cUIUserProfileManager* const profiles = Profiles();
    // Without a profile manager every permission counts as granted, as for the widgets.
    return profiles == nullptr || profiles->GetCurrentUserPermission(permission);
}

void cEastComponentBlock::UpdatePermission()
{
    const bool permitted = ComputePermission();
    if (permitted != mPermitted)
    {
        mPermitted = permitted;
        emit permittedChanged();
    }
}

// Works on the change, not on the state: if the permission is the same as before, neither links
// nor LED are touched. Losing it turns the LED off and unlinks the surface controls with 255;
// gaining it links them again with 0.
void cEastComponentBlock::CheckPermisionsAndLinks()
{
    const bool before = mPermitted;
    UpdatePermission();
    if (mPermitted == before)
    {
        return;
    }
    if (!mPermitted)
    {
        mColourDriver->setValue(RGB_LED_OFF);
        LinkRotaryToSurfaceControls(255);
        return;
    }
    if (nEastBlockNames::LocalObjectsEnabled())
    {
        LinkRotaryToSurfaceControls(0);
    }
    // A hidden block keeps its LED off.
    SetColourForState();
    emit rotaryColourChanged();
}

// Both flags must hold for a lit LED. Call this after changing either of them, because it reads
// the members.
void cEastComponentBlock::SetColourForState()
{
    mColourDriver->setValue(mControlVisible && mPermitted
                                ? int(cSoftRotaryFunctionLookup::GetColourFromControlType(GetEffectiveControl()))
                                : int(RGB_LED_OFF));
}

// Answers whether the control makes sense for the current channel, whatever the user's permission.
// The order matters: cases that need no channel come first, and everything after the null test may
// dereference it.
bool cEastComponentBlock::CouldControlBeConnected() const
{
    const eControlType type = GetEffectiveControl();
    if (mBlock.mBehaviour == SRBB_NO_BEHAVIOUR)
    {
        return type != SRCT_UNUSED;
    }
    cChannel* const channel = BehaviourChannel();
    // FX parameters depend on the loaded program, so they are settled before the channel test and
    // work without a channel.
    if (IsFXControl(type))
    {
        return cFXSoftRotaryUtility::ParameterExists(
            cFXSoftRotaryUtility::GetSoftRotaryFXParameter(mFXProgramType, UBYTE(type - SRCT_FX_PARAMETER_0)));
    }
    if (channel == nullptr || channel->GetChannelStripType() == NO_CHANNEL)
    {
        return false;
    }
    if (type == SRCT_UNUSED)
    {
        return false;
    }
    if (IsGateControl(type))
    {
        return channel->HasGate();
    }
    // Controls tied to one compressor type are tested before the general case, so that HasComp()
    // alone cannot decide them. With a type other than the ducker, hold and depth are not
    // connectable.
    if (type == SRCT_COMP_HOLD || type == SRCT_COMP_DEPTH)
    {
        return channel->HasComp() && mCompressorType == kCompressorDucker;
    }
    if (type == SRCT_COMP_LEVEL_AMP_R37)
    {
        return channel->HasComp() && mCompressorType == kCompressorLevelAmp;
    }
    if (IsCompressorControl(type))
    {
        return channel->HasComp();
    }
    switch (type)
    {
    case SRCT_SEND_LEVELS:
        return channel->GetChannelType() != cChannel::MIDI_CHANNEL && mSendData != nullptr && mSendData->hasLevel();
    case SRCT_PRE_GAIN:
        return channel->HasChannelTypeGotPreamp() && channel->HasPreamp();
    case SRCT_PRE_TRIM:
        return !channel->IsFXSend() && channel->GetChannelType() != cChannel::FX_RETURN_CHANNEL &&
               channel->GetChannelType() != cChannel::DCA_CHANNEL &&
               channel->GetChannelType() != cChannel::MONITOR_CHANNEL;
    case SRCT_PRE_WIDTH:
        return channel->HasStereoImage();
    case SRCT_HPF_FREQ:
    case SRCT_LPF_FREQ:
        return channel->isInput();
    case SRCT_AMM_PRIORITY:
    {
        // Three conditions must hold: a manager exists, the channel is assigned to one of its
        // mixers, and NOM mode is off.
        cUIAutoMicMixerManager* const amm = AMMManager();
        return amm != nullptr && amm->GetAMMNumberFromChannelStrip(channel->GetKey()) != cUIAutoMicMixerManager::NO_AMM &&
               !amm->GetIsNOMMode();
    }
    case SRCT_FX_NOTUSED:
    case SRCT_MON_IEM:
    case SRCT_MON_WEDGE:
        return true;
    default:
        // The filter, dry, wet and direct-out placeholders.
        return type >= SRCT_GATE_LPF && type <= SRCT_DIRECT_OUT;
    }
}

// Acts only on a change, which keeps repeated calls cheap and free of signals. The flag is stored
// before the colour is computed, because SetColourForState reads it.
void cEastComponentBlock::SetControlVisibility(bool visible)
{
    if (visible == mControlVisible)
    {
        return;
    }
    mControlVisible = visible;
    emit controlVisibleChanged();
    SetColourForState();
    emit rotaryColourChanged();
}

void cEastComponentBlock::ConnectPreampListener(bool connectIt)
{
    // Dropping the old connection first, even when connecting, keeps at most one alive; otherwise
    // one preamp change would call the slot several times.
    QObject::disconnect(mPreampConnection);
    if (!connectIt)
    {
        return;
    }
    cChannel* channel = nullptr;
    if (mBlock.mBehaviour == SRBB_LOCKED)
    {
        cChannel* const source = SourceChannel();
        // A locked stereo block listens to the partner of its source channel, and a mono one to
        // the source itself.
        channel = source != nullptr && source->IsStereo() && source->GetPairedChannel() != nullptr
                      ? source->GetPairedChannel()
                      : source;
    }
    else
    {
        channel = mSelectedChannel;
    }
    if (channel != nullptr)
    {
        mPreampConnection =
            connect(channel, &cChannel::HasPreampChanged, this, &cEastComponentBlock::PreampStateChanged);
    }
}

// Moves a follow-selected block to a new channel. Whatever refers to the old channel is undone
// while mSelectedChannel still holds it; permission, links, name and visibility follow once the
// pointer has changed.
void cEastComponentBlock::ChangeChannel(cChannel* channel)
{
    if (mBlock.mBehaviour != SRBB_FOLLOW_SEL)
    {
        return;
    }
    const eControlType type = mBlock.mControlType;
    DisconnectChannelNameConnection();
    if (mRotaryDriver != nullptr)
    {
        if (type == SRCT_AMM_PRIORITY)
        {
            // The 255 makes this a move: the old priority link is removed and the new channel
            // linked at once. If there was no old link, nothing happens here and the call further
            // down makes the first one.
            CreateAMMPriorityLink(channel, 0, 255);
        }
        else if (type == SRCT_SEND_LEVELS && mSendData != nullptr && mSendLinked)
        {
            // Must run before mSelectedChannel is replaced, or the unlink would name the new
            // channel.
            mSendData->Link(FirstOfPair(mSelectedChannel), 255);
            mSendLinked = false;
        }
    }
    if (type == SRCT_PRE_GAIN)
    {
        ConnectPreampListener(false);
    }
    mSelectedChannel = channel;
    // Needs the new pointer, since the permission may differ between an input and a mix.
    CheckPermisionsAndLinks();
    if (type == SRCT_PRE_GAIN)
    {
        ConnectPreampListener(true);
    }
    // The priority link has moved above; linking it again would link the same parameter twice.
    if (mRotaryDriver != nullptr && !(type == SRCT_AMM_PRIORITY && mAMMLinked))
    {
        CreateDynamicFollowSelLink(type, 0, 0);
    }
    SetChannelNameInfo();
    SetControlVisibility(CouldControlBeConnected());
}

// The follow-mix counterpart of ChangeChannel, with the same order: unlink the old mix's send,
// replace the pointer, link the new one. A null channel leaves the block unlinked.
void cEastComponentBlock::MixChannelChanged(cChannel* channel)
{
    if (mBlock.mBehaviour != SRBB_FOLLOW_MIX)
    {
        return;
    }
    const bool send = mBlock.mControlType == SRCT_SEND_LEVELS && mRotaryDriver != nullptr;
    DisconnectChannelNameConnection();
    if (send && mSendData != nullptr && mSendLinked)
    {
        mSendData->Link(FirstOfPair(mMixChannel), 255);
        mSendLinked = false;
    }
    mMixChannel = channel;
    SetControlVisibility(CouldControlBeConnected());
    if (send && channel != nullptr)
    {
        LinkSendTo(channel);
    }
    SetChannelNameInfo();
    // Evaluated again because LinkSendTo has given mSendData a new routing type, and hasLevel() on
    // that object is part of the answer.
    SetControlVisibility(CouldControlBeConnected());
}

// Repeats the link for the current channel, because a locked gain control is linked to a socket
// only while HasPreamp() is true. A follow-mix block just refreshes its visibility.
void cEastComponentBlock::PreampStateChanged()
{
    if (mBlock.mBehaviour == SRBB_FOLLOW_SEL)
    {
        FollowSelLink(mBlock.mControlType, mBlockIndex);
    }
    else if (mBlock.mBehaviour == SRBB_LOCKED)
    {
        ChannelLockedLink(mBlock.mControlType, mBlockIndex, 0);
    }
    SetControlVisibility(CouldControlBeConnected());
}

// The mode affects only whether the control is shown; an existing priority link stays as it is.
void cEastComponentBlock::UpdateAMMNOMMode()
{
    SetControlVisibility(CouldControlBeConnected());
}

// Refreshes links after a change of mixer assignment, while the control is connectable and
// permitted. A linked priority is moved with 255, which removes and relinks it; a block without
// one gets a plain link with 0. Visibility is updated in either case.
void cEastComponentBlock::UpdateAMMChannels()
{
    if (CouldControlBeConnected() && mPermitted)
    {
        const eControlType type = mBlock.mControlType;
        if (mAMMLinked)
        {
            if (mBlock.mBehaviour == SRBB_FOLLOW_SEL && type == SRCT_AMM_PRIORITY)
            {
                CreateAMMPriorityLink(mSelectedChannel, 0, 255);
            }
            else if (mBlock.mBehaviour == SRBB_FOLLOW_SEL && type == SRCT_SEND_LEVELS)
            {
                if (mSendData != nullptr && mSendLinked)
                {
                    mSendData->Link(FirstOfPair(mSelectedChannel), 255);
                    mSendLinked = false;
                }
            }
            else if (mBlock.mBehaviour == SRBB_LOCKED)
            {
                CreateAMMPriorityLink(SourceChannel(), 0, 255);
            }
        }
        else if (mBlock.mBehaviour == SRBB_FOLLOW_SEL)
        {
            CreateDynamicFollowSelLink(type, mBlockIndex, 0);
        }
        else if (mBlock.mBehaviour == SRBB_LOCKED)
        {
            ChannelLockedLink(type, mBlockIndex, 0);
        }
    }
    SetControlVisibility(CouldControlBeConnected());
}

// Ignores other units and blocks without an FX control. The driver is rebuilt for the new program,
// and the steps depend on each other: AttemptToLink works on mRotaryDriver, so the new driver must
// exist by then.
void cEastComponentBlock::FXProgramTypeChanged(cFXUnit* unit)
{
    if (mDestroyed || !IsFXControl(mBlock.mControlType) || unit == nullptr || unit->GetIndex() != mBlock.mFXUnit)
    {
        return;
    }
    WaitForSystemBuilder();
    ReleaseRotaryDriver();
    CreateFXRotaryDriver(mBlock.mControlType);
    AttemptToLink(mBlock.mControlType, mBlockIndex, 0);
    // The FX link above is attempted regardless of permission; the physical rotary is attached
    // only for a permitted user.
    if (mPermitted)
    {
        LinkRotaryToSurfaceControls(0);
    }
    RenewControlLabel();
    SetChannelNameInfo();
    SetControlVisibility(CouldControlBeConnected());
}
