// How a block links its rotary driver for each behaviour: to the screen's
// channel selector (follow selected), to the send or priority of the current
// channel (dynamic links), or to the engine object of its fixed channel.
#include "TouchScreen/Forms/East/EastComponentBlock.h"

#include "Common/TouchScreen/FXUnits/FXSoftRotaryUtility.h"
#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "JVFXSystem/CPPHostCode/Common/FXProgramDefine.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "TouchScreen/Forms/East/EastBlockNames.h"
#include "TouchScreen/Forms/Routing/RoutingSendData.h"

#include <string>

using namespace nSoftRotary;

namespace
{
// Base of a run with one parameter per channel: LinkAMMPriority adds the channel number, so
// channel number 3 links to 0x1069.
constexpr UWORD kAMMPriorityParameter = 0x1066;
constexpr UWORD kSelectorPadParameter = 0x100B;
constexpr UWORD kSocketGainParameter = 0x1001;
constexpr UWORD kSocketPadParameter = 0x1004;
constexpr UWORD kAttenuatorParameter = 0x1000;
constexpr UWORD kStereoImageParameter = 0x1000;
constexpr UWORD kHPFParameter = 0x1001;
constexpr UWORD kLPFParameter = 0x1004;
constexpr UWORD kWedgeParameter = 0x1000;
constexpr UWORD kIEMParameter = 0x1002;
constexpr const char* kAMMObject = "AutoMicMixer";

// One row of a lookup table. The same control type can stand in both tables with different
// parameters, since the selector and the gate object number theirs separately.
struct sParameterOf
{
    eControlType mType;
    UWORD mParameter;
};
// The channel selector's parameter for each control that follows the selection through it.
constexpr sParameterOf kSelectorParameters[] = {
    {SRCT_GATE_ATTACK, 0x1022}, {SRCT_GATE_RELEASE, 0x1023}, {SRCT_GATE_HOLD, 0x1028},
    {SRCT_GATE_THRESHOLD, 0x1024}, {SRCT_GATE_DEPTH, 0x1027}, {SRCT_PRE_GAIN, 0x1008},
    {SRCT_PRE_TRIM, 0x1009}, {SRCT_PRE_WIDTH, 0x1001}, {SRCT_HPF_FREQ, 0x1003},
    {SRCT_LPF_FREQ, 0x1006},
};
// The gate intermediate's parameter of each gate control.
constexpr sParameterOf kGateParameters[] = {
    {SRCT_GATE_ATTACK, 0x1004}, {SRCT_GATE_RELEASE, 0x1007}, {SRCT_GATE_HOLD, 0x1005},
    {SRCT_GATE_THRESHOLD, 0x1001}, {SRCT_GATE_DEPTH, 0x1006},
};

// Linear search that stops at the first match. On a miss it returns false and leaves the output
// parameter as the caller set it.
template <size_t N>
bool FindParameter(const sParameterOf (&table)[N], eControlType type, UWORD& parameter)
{
    for (const sParameterOf& entry : table)
    {
        if (entry.mType == type)
        {
            parameter = entry.mParameter;
            return true;
        }
    }
    return false;
}

// True guarantees a non-null paired channel, so callers may dereference GetPairedChannel() without
// testing it again. The channel itself must not be null.
bool IsStereoInput(const cChannel* channel)
{
    return channel->isInput() && channel->IsStereo() && channel->GetPairedChannel() != nullptr;
}
} // namespace

std::string cEastComponentBlock::SelectorName() const
{
    return nEastBlockNames::LocalSurfacePrefix() + GetChannelSelectorName().Text();
}

// A block without a behaviour takes the same path as a locked one, so it too is linked to its
// source channel, a monitor mixer or an FX unit.
bool cEastComponentBlock::AttemptToLink(eControlType type, UBYTE index, UWORD unused)
{
    switch (mBlock.mBehaviour)
    {
    case SRBB_LOCKED:
    case SRBB_NO_BEHAVIOUR:
        return ChannelLockedLink(type, index, unused);
    case SRBB_FOLLOW_SEL:
        return FollowSelLink(type, index);
    case SRBB_FOLLOW_MIX:
        return FollowMixLink(type, index);
    }
    // Reached when the stored behaviour matches none of the cases, because each case returns.
    DEBUG_ERR_TRACE("AttemptToLink Unknown behaviour: %d", int(mBlock.mBehaviour));
    return false;
}

// Sends and priority need a real channel, so they go to the dynamic path with mSelectedChannel.
// The other controls link to the selector object, whose name does not depend on mSelectedChannel,
// so ChangeChannel has no link to move for them.
bool cEastComponentBlock::FollowSelLink(eControlType type, UBYTE index)
{
    if (type == SRCT_UNUSED)
    {
        // An unused control has nothing to link and counts as success.
        return true;
    }
    if (type == SRCT_SEND_LEVELS || type == SRCT_AMM_PRIORITY)
    {
        return CreateDynamicFollowSelLink(type, index, 0);
    }
    UWORD parameter = 0;
    if (mRotaryDriver == nullptr || !FindParameter(kSelectorParameters, type, parameter))
    {
        return false;
    }
    const std::string selector = SelectorName();
    mRotaryDriver->Link(selector.c_str(), parameter, 0, true);
    // Gain also brings the pad along: the listener is attached to the same selector object, so
    // gain and pad refer to the same channel.
    if (type == SRCT_PRE_GAIN && mPadListener != nullptr)
    {
        mPadListener->Link(selector.c_str(), kSelectorPadParameter, 0, 1, false);
    }
    return true;
}

bool cEastComponentBlock::FollowMixLink(eControlType type, UBYTE index)
{
    Q_UNUSED(index);
    if (type != SRCT_SEND_LEVELS)
    {
        DEBUG_ERR_TRACE("SoftRotaryControlType: %d FollowMixLink is NYI/Invalid", int(type));
        return false;
    }
    return mMixChannel != nullptr && LinkSendTo(mMixChannel);
}

// Shared by the locked, follow-selected and follow-mix paths. A pair is represented by its first
// channel. Success sets mSendLinked, which the unlinking code tests before it removes anything.
bool cEastComponentBlock::LinkSendTo(cChannel* channel)
{
    cChannel* const first = FirstOfPair(channel);
    if (mSendData == nullptr || first == nullptr || first->GetChannelStripType() == NO_CHANNEL ||
        first->GetChannelType() == cChannel::MIDI_CHANNEL)
    {
        return false;
    }
    // The send data takes its routing type from the channel before it is linked to it, so keep
    // these two calls in this order.
    mSendData->SetRoutingTypeFromChannel(first, true);
    mSendData->Link(first, 0);
    mSendLinked = true;
    return true;
}

// The controls that do not belong to an ordinary channel strip object are handled first: priority,
// sends, FX parameters and monitors. What is left goes to LinkToChannelObject with the first
// channel of the source pair.
bool cEastComponentBlock::ChannelLockedLink(eControlType type, UBYTE index, UWORD unused)
{
    Q_UNUSED(index);
    Q_UNUSED(unused);
    if (type == SRCT_AMM_PRIORITY)
    {
        cChannel* const channel = SourceChannel();
        // Priority exists here for mono inputs; a stereo or non-input source is refused before
        // LinkAMMPriority dereferences it.
        if (channel == nullptr || !channel->isInput() || channel->IsStereo())
        {
            return false;
        }
        return LinkAMMPriority(channel);
    }
    if (type == SRCT_SEND_LEVELS)
    {
        return SourceChannel() != nullptr && LinkSendTo(SourceChannel());
    }
    if (IsFXControl(type))
    {
        // The offset from SRCT_FX_PARAMETER_0 is the slot in the program, so SRCT_FX_PARAMETER_0 +
        // 2 asks for slot 2. A slot the program lacks falls through to the channel code, which has
        // no case for it and returns false.
        const sJVFXCCParameter parameter =
            cFXSoftRotaryUtility::GetSoftRotaryFXParameter(mFXProgramType, UBYTE(type - SRCT_FX_PARAMETER_0));
        if (cFXSoftRotaryUtility::ParameterExists(parameter))
        {
            return LinkFXParameter(parameter);
        }
    }
    if (type == SRCT_MON_WEDGE || type == SRCT_MON_IEM)
    {
        const bool wedge = type == SRCT_MON_WEDGE;
        cChannel* const monitor = FindChannel({wedge ? MONO_WEDGE_CHANNEL : STEREO_IEM_CHANNEL, 0});
        // A missing monitor channel yields a null mixer name, so the test below covers a missing
        // channel, a null name and an empty name together.
        const char* const mixer = monitor != nullptr ? monitor->GetMixerName() : nullptr;
        if (mRotaryDriver == nullptr || mixer == nullptr || mixer[0] == '\0')
        {
            return false;
        }
        mRotaryDriver->Link(mixer, wedge ? kWedgeParameter : kIEMParameter, 0, true);
        return true;
    }
    cChannel* const channel = FirstOfPair(SourceChannel());
    if (channel == nullptr)
    {
        return false;
    }
    // Visibility is decided before linking and does not depend on the link's result.
    SetControlVisibility(CouldControlBeConnected());
    return LinkToChannelObject(type, channel);
}

// Translates the program's parameter type and subtype into an index, then asks the unit for the
// object, range and value that belong to this index.
bool cEastComponentBlock::LinkFXParameter(const sJVFXCCParameter& parameter)
{
    cFXUnit* const unit = FXUnit();
    if (unit == nullptr || mRotaryDriver == nullptr)
    {
        return false;
    }
    const UWORD index = cFXProgramDefine::GetParameterIndex(eJVFXProgramType(mFXProgramType), parameter.mType,
                                                            parameter.mSubType);
    const std::string object = unit->GetFXCCNameToLinkTo(index);
    if (object.empty())
    {
        return false;
    }
    // The range is linked ahead of the value, so the driver has its limits by the time the value
    // link is made.
    mRotaryDriver->LinkRange(object.c_str(), unit->GetFXCCRangeParamToLinkTo(index), 0);
    mRotaryDriver->Link(object.c_str(), unit->GetFXCCValueParamToLinkTo(index), 0, true);
    return true;
}

// True means that the control type is handled here, not that a link was made: a high-pass control
// on a non-input channel, for example, returns true without linking. False means no driver, a gate
// control on a non-input, or a type without a case.
bool cEastComponentBlock::LinkToChannelObject(eControlType type, cChannel* channel)
{
    if (mRotaryDriver == nullptr)
    {
        return false;
    }
    UWORD parameter = 0;
    if (FindParameter(kGateParameters, type, parameter))
    {
        if (!channel->isInput())
        {
            DEBUG_ERR_TRACE("SoftRotaryControlType: %d  for ChannelStripType: %d cant be linked", int(type),
                            int(mBlock.mSource.mChannelStripType));
            return false;
        }
        // Channel numbers count from zero and object names from one, padded to two digits: number
        // 0 gives "Gate, Input Channel 01 - Intermediate" after the prefix.
        const std::string gate = nEastBlockNames::Format(nEastBlockNames::StageBoxPrefix(),
                                                         "Gate, Input Channel %02d - Intermediate",
                                                         int(channel->GetChannelNumber()) + 1);
        mRotaryDriver->Link(gate.c_str(), parameter, 0, true);
        return true;
    }
    // Non-null just for a stereo input with a partner, which makes it the single test for pair
    // handling in the cases below.
    cChannel* const paired = IsStereoInput(channel) ? channel->GetPairedChannel() : nullptr;
    switch (type)
    {
    case SRCT_PRE_GAIN:
        if (channel->HasPreamp())
        {
            // Kept in a local because constData() points into this array, and both the gain and
            // the pad link use the pointer.
            const QByteArray socket = channel->GetPreampName().toLatin1();
            mRotaryDriver->Link(socket.constData(), kSocketGainParameter, 0, true);
            if (mPadListener != nullptr)
            {
                mPadListener->Link(socket.constData(), kSocketPadParameter, 0, 1, false);
            }
            // Each side of a pair has its own preamp, so the partner is tested separately and
            // joins through a reverse link after the main one.
            if (paired != nullptr && paired->HasPreamp())
            {
                mRotaryDriver->ReverseLink(paired->GetPreampName().toLatin1().constData(),
                                           kSocketGainParameter, 0, false);
            }
        }
        return true;
    case SRCT_PRE_TRIM:
        mRotaryDriver->Link(channel->GetDigitalAttenuatorName().toLatin1().constData(), kAttenuatorParameter, 0,
                            true);
        if (paired != nullptr)
        {
            mRotaryDriver->ReverseLink(paired->GetDigitalAttenuatorName().toLatin1().constData(), kAttenuatorParameter,
                                       0, false);
        }
        return true;
    case SRCT_PRE_WIDTH:
        // Width needs two sides, so a mono channel or a non-input gets no link.
        if (paired != nullptr)
        {
            mRotaryDriver->Link(channel->GetStereoImageAudioObjectName().toLatin1().constData(),
                                kStereoImageParameter, 0, true);
        }
        return true;
    case SRCT_HPF_FREQ:
        if (channel->isInput())
        {
            mRotaryDriver->Link(channel->GetHPFIntermediateName(), kHPFParameter, 0, true);
        }
        return true;
    case SRCT_LPF_FREQ:
        if (channel->isInput())
        {
            mRotaryDriver->Link(channel->GetLPFIntermediateName(), kLPFParameter, 0, true);
        }
        return true;
    default:
        return false;
    }
}

// A non-zero remove value only takes the link away and does not link the given channel. The
// channel passed then must be the one that was linked, so callers unlink before they replace their
// channel pointer.
bool cEastComponentBlock::CreateSendLevelLink(cChannel* channel, UBYTE index, UBYTE remove)
{
    Q_UNUSED(index);
    if (mSendData == nullptr)
    {
        return false;
    }
    if (remove != 0)
    {
        // Without this test a second removal would send an unlink for a send that is not linked.
        if (!mSendLinked || channel == nullptr)
        {
            return false;
        }
        mSendData->Link(FirstOfPair(channel), remove);
        mSendLinked = false;
        return true;
    }
    return channel != nullptr && LinkSendTo(channel);
}

// Covers the two controls that must be relinked when the selection changes. Other types return
// false, which is the normal result for controls that follow through the selector.
bool cEastComponentBlock::CreateDynamicFollowSelLink(eControlType type, UBYTE index, UBYTE remove)
{
    if (type == SRCT_AMM_PRIORITY)
    {
        return CreateAMMPriorityLink(mSelectedChannel, index, remove);
    }
    if (type == SRCT_SEND_LEVELS)
    {
        return CreateSendLevelLink(mSelectedChannel, index, remove);
    }
    return false;
}

bool cEastComponentBlock::CreateDynamicFollowMixLink(eControlType type, UBYTE index, UBYTE remove)
{
    return type == SRCT_SEND_LEVELS && CreateSendLevelLink(mMixChannel, index, remove);
}

// Removes the link by the remembered parameter, not by a channel, so it still works after the
// selected channel has changed. Calling it again does nothing, since the flag is cleared.
void cEastComponentBlock::UnlinkAMMPriority()
{
    if (!mAMMLinked || mRotaryDriver == nullptr)
    {
        return;
    }
    const std::string amm = nEastBlockNames::StageBoxPrefix() + kAMMObject;
    mRotaryDriver->Link(amm.c_str(), mAMMParameter, 255, true);
    mAMMLinked = false;
}

// The channel must not be null; both callers check this first. The parameter is stored because
// UnlinkAMMPriority needs the same value later.
bool cEastComponentBlock::LinkAMMPriority(cChannel* channel)
{
    if (mRotaryDriver == nullptr || channel->GetChannelStripType() == NO_CHANNEL)
    {
        return false;
    }
    const std::string amm = nEastBlockNames::StageBoxPrefix() + kAMMObject;
    mAMMParameter = UWORD(kAMMPriorityParameter + channel->GetChannelNumber());
    mRotaryDriver->Link(amm.c_str(), mAMMParameter, 0, true);
    mAMMLinked = true;
    return true;
}

// Unlike CreateSendLevelLink, a non-zero remove value means move: the old link is dropped and the
// given channel is linked in the same call. If nothing was linked, it returns false without
// linking the new channel, and the caller has to call again with zero.
bool cEastComponentBlock::CreateAMMPriorityLink(cChannel* channel, UBYTE index, UBYTE remove)
{
    Q_UNUSED(index);
    if (remove != 0)
    {
        if (!mAMMLinked)
        {
            return false;
        }
        // The old link goes first, whatever the new channel is: a channel that cannot take the
        // link must not leave the rotary driving the old channel's priority.
        UnlinkAMMPriority();
    }
    if (channel == nullptr || !channel->isInput() || channel->IsStereo())
    {
        return false;
    }
    return LinkAMMPriority(channel);
}
