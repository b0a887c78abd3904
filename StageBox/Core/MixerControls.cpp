// The direct setters, the DCA controls and the PAFL, AFL and solo-in-place controls.
#include "StageBox/Core/Mixer.h"

#include "JVNet/Core/Trace.h"
#include "StageBox/Core/DCALevelsAndMutes.h"

namespace
{
// Short name for the item flags given to Mark. For items held per bus or per DCA the flag is a
// base number, and the bus or DCA index is added to it, as in GROUP_ASSIGN + bus.
typedef sInputSceneSafeRecallFilterBase tFlags;
}

// ---------------------------------------------------------------- per-channel items

void cMixer::SetMainGain(UBYTE channel, SWORD gain)
{
    // The setters share one order: refuse a channel out of range, store the value for the channel
    // and for the right side if it leads a pair, call Mark, then renew the gains. The store must
    // come before the renewal, because the gains are worked out from the records.
    if (!IsChannelInRange(channel, "main level"))
    {
        return;
    }
    mAttributes[channel].mMainGain.SetAtOnce(gain);
    if (IsLeftOfPair(channel))
    {
        // SetThisInputsGains takes a pair's level from the left side, but recomputes that go
        // channel by channel, such as RecomputeChannel, read the right side's own fader. With
        // unequal faders the pair's gains would depend on which path ran last.
        mAttributes[channel + 1].mMainGain.SetAtOnce(gain);
    }
    Mark(channel, tFlags::LEVEL);
    SetThisInputsGains(channel);
}

// Opens or shuts the channel's way into the main buses, apart from MIX_TYPE_MAIN_M, which FormOf
// ties to mMainMonoOn instead.
void cMixer::SetMainOnSwitch(UBYTE channel, bool on)
{
    if (!IsChannelInRange(channel, "main on"))
    {
        return;
    }
    mAttributes[channel].mMainOn = on;
    if (IsLeftOfPair(channel))
    {
        mAttributes[channel + 1].mMainOn = on;
    }
    Mark(channel, tFlags::MAIN_ON);
    SetThisInputsGains(channel);
}

// Marks MAIN_ON, the same flag as SetMainOnSwitch, so the flag alone does not tell which of the
// two switches has changed.
void cMixer::SetMainMonoOnSwitch(UBYTE channel, bool on)
{
    if (!IsChannelInRange(channel, "main mono on"))
    {
        return;
    }
    mAttributes[channel].mMainMonoOn = on;
    if (IsLeftOfPair(channel))
    {
        mAttributes[channel + 1].mMainMonoOn = on;
    }
    Mark(channel, tFlags::MAIN_ON);
    SetThisInputsGains(channel);
}

// The channel's own mute, held apart from DCA mutes and solo in place. FormOf tests it for the
// groups, the sends, the mains and a PAFL bus in AFL mode; a listen outside AFL mode still passes
// a muted channel.
void cMixer::SetMainMute(UBYTE channel, bool mute)
{
    if (!IsChannelInRange(channel, "mute"))
    {
        return;
    }
    mAttributes[channel].mMute = mute;
    if (IsLeftOfPair(channel))
    {
        mAttributes[channel + 1].mMute = mute;
    }
    Mark(channel, tFlags::MUTE);
    SetThisInputsGains(channel);
}

// With frames at 0 the value jumps and the stored image gains are renewed here. Otherwise the ramp
// is prepared and mRampPending raised, and the stored gains stay as they were. Neither way writes
// a bus gain: the buses take up new image gains at a later SetThisInputsGains or RecomputeChannel
// of the channel.
void cMixer::SetImageControl1(sInputAttributes* records, UBYTE channel, UWORD value, UWORD frames)
{
    // A right side is refused without a store, because it receives its value along with its left
    // side below.
    if (!IsChannelInRange(channel, "image control 1") || IsRightOfPair(records, channel))
    {
        return;
    }
    const bool pair = IsLeftOfPair(records, channel);
    for (sInputAttributes* record : {&records[channel], pair ? &records[channel + 1] : nullptr})
    {
        if (record == nullptr)
        {
            continue;
        }
        // CalculateFrameDelta is handed just the frame count, so the target has to be in the
        // record before it is called.
        record->mImageControl1.mTargetValue = value;
        if (frames != 0)
        {
            record->mImageControl1.CalculateFrameDelta(frames);
        }
        else
        {
            record->mImageControl1.SetAtOnce(value);
        }
    }
    Mark(channel, tFlags::PAN);
    if (frames != 0)
    {
        mRampPending = true;
    }
    else
    {
        SetImageControlGains(records, channel, pair);
    }
}

// Same steps as SetImageControl1. Calculate5P1Surround reads this control as the pan between front
// and surround; the gain code of the other main mix modes does not use it.
void cMixer::SetImageControl2(sInputAttributes* records, UBYTE channel, UWORD value, UWORD frames)
{
    if (!IsChannelInRange(channel, "image control 2") || IsRightOfPair(records, channel))
    {
        return;
    }
    const bool pair = IsLeftOfPair(records, channel);
    for (sInputAttributes* record : {&records[channel], pair ? &records[channel + 1] : nullptr})
    {
        if (record == nullptr)
        {
            continue;
        }
        record->mImageControl2.mTargetValue = value;
        if (frames != 0)
        {
            record->mImageControl2.CalculateFrameDelta(frames);
        }
        else
        {
            record->mImageControl2.SetAtOnce(value);
        }
    }
    Mark(channel, tFlags::PAN);
    if (frames != 0)
    {
        mRampPending = true;
    }
    else
    {
        SetImageControlGains(records, channel, pair);
    }
}

// On the right side of a pair the mode is stored and marked, but SetImageControlGains returns at
// once, since a pair's image gains are made from the left side. As with the image controls, the
// bus gains are not written here.
void cMixer::SetLCRMode(sInputAttributes* records, UBYTE channel, eLCRMode mode)
{
    if (!IsChannelInRange(channel, "LCR mode"))
    {
        return;
    }
    const bool pair = IsLeftOfPair(records, channel);
    records[channel].mLCRMode = mode;
    if (pair)
    {
        records[channel + 1].mLCRMode = mode;
    }
    Mark(channel, tFlags::PAN);
    SetImageControlGains(records, channel, pair);
}

// The value is used in LCR_MODE_DIVERGENCE under the LCR-plus and 5.1 mixes, where its high byte
// is a pan position. With recalculateImage false the old image gains stay in force until
// SetImageControlGains next runs for the channel.
void cMixer::SetMainDivergence(sInputAttributes* records, UBYTE channel, UWORD value, bool recalculateImage)
{
    if (!IsChannelInRange(channel, "divergence"))
    {
        return;
    }
    const bool pair = IsLeftOfPair(records, channel);
    records[channel].mDivergence = value;
    if (pair)
    {
        records[channel + 1].mDivergence = value;
    }
    Mark(channel, tFlags::PAN);
    if (recalculateImage)
    {
        SetImageControlGains(records, channel, pair);
    }
}

void cMixer::SetMainLFESend(UBYTE channel, SWORD gain)
{
    if (!IsChannelInRange(channel, "LFE send"))
    {
        return;
    }
    mAttributes[channel].mLFESend = gain;
    if (IsLeftOfPair(channel))
    {
        mAttributes[channel + 1].mLFESend = gain;
    }
    Mark(channel, tFlags::LEVEL);
    SetThisInputsGains(channel);
}

void cMixer::SetMainNonLFELevel(UBYTE channel, SWORD gain)
{
    if (!IsChannelInRange(channel, "non-LFE level"))
    {
        return;
    }
    mAttributes[channel].mNonLFELevel = gain;
    if (IsLeftOfPair(channel))
    {
        mAttributes[channel + 1].mNonLFELevel = gain;
    }
    Mark(channel, tFlags::LEVEL);
    // The non-LFE level is folded into the stored main and surround gains, not added when a bus
    // gain is made. Those gains must therefore be renewed before SetThisInputsGains reads them.
    // Outside 5.1 mode the call returns without a change.
    Calculate5P1Surround(mAttributes, channel);
    SetThisInputsGains(channel);
}

void cMixer::SetWedgeOnSwitch(UBYTE channel, bool on)
{
    if (!IsChannelInRange(channel, "wedge on"))
    {
        return;
    }
    mAttributes[channel].mWedgeOn = on;
    if (IsLeftOfPair(channel))
    {
        mAttributes[channel + 1].mWedgeOn = on;
    }
    // No gain is renewed, because FormOf reads neither the wedge nor the IEM flag.
    // ControlPAFLState hands both to ControlMonitorChannels when a listen on PAFL bus 0 is
    // switched on.
    Mark(channel, tFlags::WEDGE_IEM);
}

void cMixer::SetIEMOnSwitch(UBYTE channel, bool on)
{
    if (!IsChannelInRange(channel, "IEM on"))
    {
        return;
    }
    mAttributes[channel].mIEMOn = on;
    if (IsLeftOfPair(channel))
    {
        mAttributes[channel + 1].mIEMOn = on;
    }
    Mark(channel, tFlags::WEDGE_IEM);
}

// ---------------------------------------------------------------- per-bus items

void cMixer::SetGroupSwitch(UBYTE channel, UBYTE bus, bool on)
{
    // A pair on a stereo bus has four entries to keep alike. With channels 4 and 5 a pair and
    // buses 10 and 11 a stereo group, switching 4 onto 10 sets both buses for both channels.
    // CalculateAndSetGains then feeds 4 into 10 and 5 into 11, and holds the crossings 4 to 11 and
    // 5 to 10 off.
    if (!IsChannelInRange(channel, "group routing") || !IsBusInRange(bus, "group routing"))
    {
        return;
    }
    const bool pair = IsLeftOfPair(channel);
    const bool stereoBus = IsStereoLeftBus(bus, MIX_TYPE_STEREO_GROUP_LEFT);
    for (UBYTE c = channel; c <= channel + (pair ? 1 : 0); ++c)
    {
        mAttributes[c].mGroupOn[bus] = on;
        if (stereoBus)
        {
            mAttributes[c].mGroupOn[bus + 1] = on;
        }
    }
    Mark(channel, UWORD(tFlags::GROUP_ASSIGN + bus));
    CalculateAndSetGains(channel, bus, pair, stereoBus);
}

void cMixer::SetAuxOnSwitch(UBYTE channel, UBYTE bus, bool on)
{
    if (!IsChannelInRange(channel, "send on") || !IsBusInRange(bus, "send on"))
    {
        return;
    }
    const bool pair = IsLeftOfPair(channel);
    const bool stereoBus = IsStereoLeftBus(bus, MIX_TYPE_STEREO_AUX_LEFT);
    for (UBYTE c = channel; c <= channel + (pair ? 1 : 0); ++c)
    {
        mAttributes[c].mAuxOn[bus] = on;
        if (stereoBus)
        {
            mAttributes[c].mAuxOn[bus + 1] = on;
        }
    }
    Mark(channel, UWORD(tFlags::SEND_ON + bus));
    CalculateAndSetGains(channel, bus, pair, stereoBus);
}

// A pre-fader send ignores the fader and the DCA levels but still obeys the channel mute, a DCA
// mute and solo in place. The change is marked as SEND_LEVEL, the flag that SetAuxGain uses too.
void cMixer::SetAuxPreSwitch(UBYTE channel, UBYTE bus, bool pre)
{
    if (!IsChannelInRange(channel, "send pre") || !IsBusInRange(bus, "send pre"))
    {
        return;
    }
    const bool pair = IsLeftOfPair(channel);
    const bool stereoBus = IsStereoLeftBus(bus, MIX_TYPE_STEREO_AUX_LEFT);
    for (UBYTE c = channel; c <= channel + (pair ? 1 : 0); ++c)
    {
        mAttributes[c].mAuxPre[bus] = pre;
        if (stereoBus)
        {
            mAttributes[c].mAuxPre[bus + 1] = pre;
        }
    }
    Mark(channel, UWORD(tFlags::SEND_LEVEL + bus));
    CalculateAndSetGains(channel, bus, pair, stereoBus);
}

void cMixer::SetAuxGain(UBYTE channel, UBYTE bus, SWORD gain)
{
    if (!IsChannelInRange(channel, "send level") || !IsBusInRange(bus, "send level"))
    {
        return;
    }
    const bool pair = IsLeftOfPair(channel);
    const bool stereoBus = IsStereoLeftBus(bus, MIX_TYPE_STEREO_AUX_LEFT);
    for (UBYTE c = channel; c <= channel + (pair ? 1 : 0); ++c)
    {
        mAttributes[c].mAuxGain[bus].SetAtOnce(gain);
        if (stereoBus)
        {
            mAttributes[c].mAuxGain[bus + 1].SetAtOnce(gain);
        }
    }
    Mark(channel, UWORD(tFlags::SEND_LEVEL + bus));
    CalculateAndSetGains(channel, bus, pair, stereoBus);
}

// The bus given is the left one of a stereo aux: the pan is kept at its index, while the gains
// made from it go to bus and bus + 1. With noRecalculation the pan gains are still renewed, but
// the bus gains are not. A ramp returns before that, so the switch has no effect on it.
void cMixer::SetAuxPan(sInputAttributes* records, UBYTE channel, UBYTE bus, UWORD value, UWORD frames,
                       bool noRecalculation)
{
    if (!IsChannelInRange(channel, "send pan") || !IsBusInRange(bus, "send pan"))
    {
        return;
    }
    const bool pair = IsLeftOfPair(records, channel);
    for (sInputAttributes* record : {&records[channel], pair ? &records[channel + 1] : nullptr})
    {
        if (record == nullptr)
        {
            continue;
        }
        record->mAuxPan[bus].mTargetValue = value;
        if (frames != 0)
        {
            record->mAuxPan[bus].CalculateFrameDelta(frames);
        }
        else
        {
            record->mAuxPan[bus].SetAtOnce(value);
        }
    }
    Mark(channel, UWORD(tFlags::SEND_PAN + bus));
    if (frames != 0)
    {
        mRampPending = true;
        return;
    }
    SetAuxPanGains(records, channel, bus, pair, !noRecalculation);
}

void cMixer::SetMatrixOnSwitch(UBYTE channel, UBYTE bus, bool on)
{
    if (!IsChannelInRange(channel, "matrix on") || !IsBusInRange(bus, "matrix on"))
    {
        return;
    }
    const bool pair = IsLeftOfPair(channel);
    const bool stereoBus = IsStereoLeftBus(bus, MIX_TYPE_STEREO_MATRIX_LEFT);
    for (UBYTE c = channel; c <= channel + (pair ? 1 : 0); ++c)
    {
        mAttributes[c].mMatrixOn[bus] = on;
        if (stereoBus)
        {
            mAttributes[c].mMatrixOn[bus + 1] = on;
        }
    }
    Mark(channel, UWORD(tFlags::MATRIX_ON + bus));
    CalculateAndSetGains(channel, bus, pair, stereoBus);
}

void cMixer::SetMatrixPreSwitch(UBYTE channel, UBYTE bus, bool pre)
{
    if (!IsChannelInRange(channel, "matrix pre") || !IsBusInRange(bus, "matrix pre"))
    {
        return;
    }
    const bool pair = IsLeftOfPair(channel);
    const bool stereoBus = IsStereoLeftBus(bus, MIX_TYPE_STEREO_MATRIX_LEFT);
    for (UBYTE c = channel; c <= channel + (pair ? 1 : 0); ++c)
    {
        mAttributes[c].mMatrixPre[bus] = pre;
        if (stereoBus)
        {
            mAttributes[c].mMatrixPre[bus + 1] = pre;
        }
    }
    Mark(channel, UWORD(tFlags::MATRIX_LEVEL + bus));
    CalculateAndSetGains(channel, bus, pair, stereoBus);
}

void cMixer::SetMatrixGain(UBYTE channel, UBYTE bus, SWORD gain)
{
    if (!IsChannelInRange(channel, "matrix level") || !IsBusInRange(bus, "matrix level"))
    {
        return;
    }
    const bool pair = IsLeftOfPair(channel);
    const bool stereoBus = IsStereoLeftBus(bus, MIX_TYPE_STEREO_MATRIX_LEFT);
    for (UBYTE c = channel; c <= channel + (pair ? 1 : 0); ++c)
    {
        mAttributes[c].mMatrixGain[bus].SetAtOnce(gain);
        if (stereoBus)
        {
            mAttributes[c].mMatrixGain[bus + 1].SetAtOnce(gain);
        }
    }
    Mark(channel, UWORD(tFlags::MATRIX_LEVEL + bus));
    CalculateAndSetGains(channel, bus, pair, stereoBus);
}

// Same steps as SetAuxPan on the matrix fields; both end in SetSendPanGains.
void cMixer::SetMatrixPan(sInputAttributes* records, UBYTE channel, UBYTE bus, UWORD value, UWORD frames,
                          bool noRecalculation)
{
    if (!IsChannelInRange(channel, "matrix pan") || !IsBusInRange(bus, "matrix pan"))
    {
        return;
    }
    // A stereo matrix is panned on its first bus, which lies where its block starts, odd or even.
    if (mMixTypes[bus] == MIX_TYPE_STEREO_MATRIX_RIGHT || (bus % 2 != 0 && mMixTypes[bus] != MIX_TYPE_STEREO_MATRIX_LEFT))
    {
        DEBUG_ERR_TRACE("Warning - this fn requires the mix number to be even");
    }
    const bool pair = IsLeftOfPair(records, channel);
    for (sInputAttributes* record : {&records[channel], pair ? &records[channel + 1] : nullptr})
    {
        if (record == nullptr)
        {
            continue;
        }
        record->mMatrixPan[bus].mTargetValue = value;
        if (frames != 0)
        {
            record->mMatrixPan[bus].CalculateFrameDelta(frames);
        }
        else
        {
            record->mMatrixPan[bus].SetAtOnce(value);
        }
    }
    Mark(channel, UWORD(tFlags::MATRIX_PAN + bus));
    if (frames != 0)
    {
        mRampPending = true;
        return;
    }
    SetMatrixPanGains(records, channel, bus, pair, !noRecalculation);
}

void cMixer::SetDCAGroupAssign(UBYTE dca, UBYTE channel, bool assigned)
{
    if (!IsDCAInRange(dca, "DCA membership") || !IsChannelInRange(channel, "DCA membership"))
    {
        return;
    }
    const bool pair = IsLeftOfPair(channel);
    mAttributes[channel].mInDCAGroup[dca] = assigned;
    if (pair)
    {
        mAttributes[channel + 1].mInDCAGroup[dca] = assigned;
    }
    Mark(channel, UWORD(tFlags::DCA_MEMBERSHIP + dca));
    // Membership bears on the level, on the mute of the sends and on the listens, so the full set
    // of buses is renewed.
    SetThisInputsGains(channel);
    if (mDCA != nullptr)
    {
        mDCA->SetPAFLActiveLEDS();
    }
    // Comes after the store, since IsChannelMutedByDCAOrSIP reads the memberships. Joining a muted
    // DCA reports true; leaving the last muted one reports false, unless solo in place silences
    // the channel.
    MutedByDCAChanged(channel, IsChannelMutedByDCAOrSIP(channel));
    if (pair)
    {
        MutedByDCAChanged(UBYTE(channel + 1), IsChannelMutedByDCAOrSIP(UBYTE(channel + 1)));
    }
}

// ---------------------------------------------------------------- DCA controls

void cMixer::SetDCAGroupGain(UBYTE dca, SWORD level)
{
    if (!IsDCAInRange(dca, "DCA level"))
    {
        return;
    }
    mDCALevels[dca] = level;
    // A level is not a mute, even at off, so no MutedByDCAChanged follows here as it does in
    // SetDCAGroupMute.
    RecomputeDCAMembers(dca);
}

void cMixer::SetDCAGroupMute(UBYTE dca, bool mute)
{
    if (!IsDCAInRange(dca, "DCA mute"))
    {
        return;
    }
    mDCAMutes[dca] = mute;
    // The loop meets both sides of a pair through their own memberships, so RecomputeChannel,
    // which leaves the partner alone, is enough. The mute is stored beforehand because both calls
    // below read it.
    for (UBYTE channel = 0; channel < mNumberOfChannels; ++channel)
    {
        if (mAttributes[channel].mInDCAGroup[dca])
        {
            RecomputeChannel(channel);
            MutedByDCAChanged(channel, IsChannelMutedByDCAOrSIP(channel));
        }
    }
}

// The listen is kept with the DCA and not in the members' mPAFL, so switching it off leaves a
// member's own listen running.
void cMixer::SetDCAGroupPAFLState(UBYTE dca, UBYTE paflBus, bool on)
{
    if (!IsDCAInRange(dca, "DCA PAFL") || paflBus >= GetNumberOfPAFLBuses())
    {
        return;
    }
    mDCAPAFL[dca][paflBus] = on;
    for (UBYTE channel = 0; channel < mNumberOfChannels; ++channel)
    {
        if (mAttributes[channel].mInDCAGroup[dca])
        {
            RecomputePAFLGains(channel, paflBus, false);
        }
    }
}

bool cMixer::AreAnyInputsInDCAGroup(UBYTE dca) const
{
    if (dca >= kNumberOfDCAs)
    {
        return false;
    }
    for (UBYTE channel = 0; channel < mNumberOfChannels; ++channel)
    {
        if (mAttributes[channel].mInDCAGroup[dca])
        {
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------- PAFL and solo in place

bool cMixer::IsPAFLActive(UBYTE channel, UBYTE paflBus) const
{
    // A channel is heard through its own mark or through a DCA it belongs to, so mPAFL alone does
    // not answer the question.
    if (channel >= mNumberOfChannels || paflBus >= kNumberOfPAFLBuses)
    {
        return false;
    }
    const sInputAttributes& r = mAttributes[channel];
    if (r.mPAFL[paflBus])
    {
        return true;
    }
    for (UBYTE dca = 0; dca < kNumberOfDCAs; ++dca)
    {
        if (r.mInDCAGroup[dca] && mDCAPAFL[dca][paflBus])
        {
            return true;
        }
    }
    return false;
}

bool cMixer::GetGlobalPAFLActive(UBYTE paflBus) const
{
    if (paflBus >= kNumberOfPAFLBuses)
    {
        return false;
    }
    for (UBYTE channel = 0; channel < mNumberOfChannels; ++channel)
    {
        if (mAttributes[channel].mPAFL[paflBus])
        {
            return true;
        }
    }
    for (UBYTE dca = 0; dca < kNumberOfDCAs; ++dca)
    {
        // A listen on a DCA without members feeds nothing into the bus and does not count.
        if (mDCAPAFL[dca][paflBus] && AreAnyInputsInDCAGroup(dca))
        {
            return true;
        }
    }
    return false;
}

bool cMixer::GetGlobalSIPActive() const
{
    if (mDCA == nullptr)
    {
        return false;
    }
    const UBYTE soloBus = mDCA->GetSoloInPlacePAFLNumber();
    if (soloBus >= kNumberOfPAFLBuses)
    {
        return false;
    }
    for (UBYTE channel = 0; channel < mNumberOfChannels; ++channel)
    {
        // Solo-safe channels are marked for as long as a solo is active, whether or not somebody
        // soloed them. Counting them would make the solo look active for ever once it had begun.
        if (!mAttributes[channel].mSIPSafe && mAttributes[channel].mPAFL[soloBus])
        {
            return true;
        }
    }
    return false;
}

void cMixer::SetPAFLState(UBYTE channel, UBYTE paflBus, bool on)
{
    // A call that changes nothing ends here, so pressing on twice does not cancel the other
    // listens.
    if (!IsChannelInRange(channel, "PAFL") || paflBus >= GetNumberOfPAFLBuses() ||
        mAttributes[channel].mPAFL[paflBus] == on)
    {
        return;
    }
    // While solo in place is armed or active on this bus, the same mark means a solo and takes the
    // other path.
    if (mDCA != nullptr && mDCA->GetSoloInPlaceState() != SOLO_IN_PLACE_OFF &&
        mDCA->GetSoloInPlacePAFLNumber() == paflBus)
    {
        ControlSIPState(channel, paflBus, on);
    }
    else
    {
        ControlPAFLState(channel, paflBus, on);
    }
}

void cMixer::ControlPAFLState(UBYTE channel, UBYTE paflBus, bool on)
{
    if (!IsChannelInRange(channel, "PAFL") || paflBus >= GetNumberOfPAFLBuses())
    {
        return;
    }
    if (on && mDCA != nullptr)
    {
        // May clear this mixer's listens on the bus, through CancelPAFLs.
        mDCA->CancelPAFLs(true, paflBus);
        if (paflBus == 0)
        {
            mDCA->ControlMonitorChannels(mAttributes[channel].mWedgeOn, mAttributes[channel].mIEMOn);
        }
    }
    // Set after the cancelling above, which could otherwise wipe the mark just made.
    mAttributes[channel].mPAFL[paflBus] = on;
    if (IsLeftOfPair(channel))
    {
        mAttributes[channel + 1].mPAFL[paflBus] = on;
    }
    if (mDCA != nullptr)
    {
        mDCA->SetPAFLActiveLEDS(paflBus);
    }
    RecomputePAFLGains(channel, paflBus, true);
}

// Solo in place silences the other channels instead of feeding a listen bus. Say channels 0 to 3
// are mono, 2 is solo-safe and the state is armed. Soloing 0 makes the state active, marks 2,
// shuts 1 and 3, then marks and renews 0. If nothing else is soloed, releasing 0 takes the state
// back to armed, clears the mark on 2 and gives the channels their gains back.
void cMixer::ControlSIPState(UBYTE channel, UBYTE paflBus, bool on)
{
    if (!IsChannelInRange(channel, "solo in place") || paflBus >= GetNumberOfPAFLBuses() || mDCA == nullptr)
    {
        return;
    }
    if (on && mDCA->GetSoloInPlaceState() == SOLO_IN_PLACE_ARMED)
    {
        // The state comes first, because the gains renewed below are silenced according to it.
        mDCA->SetSoloInPlaceState(SOLO_IN_PLACE_ACTIVE, this);
        // The solo-safe channels count as soloed and stay audible.
        for (UBYTE other = 0; other < mNumberOfChannels; ++other)
        {
            sInputAttributes& r = mAttributes[other];
            if (r.mPAFL[paflBus] != r.mSIPSafe)
            {
                r.mPAFL[paflBus] = r.mSIPSafe;
                InformObjectsOfNewPAFLSetting(other, paflBus, r.mSIPSafe);
            }
        }
        // A second loop, so that the marks are settled on every channel before a gain is made from
        // them. The channel being soloed is left out: its own mark follows below and its gains
        // come last.
        for (UBYTE other = 0; other < mNumberOfChannels; ++other)
        {
            if (other != channel)
            {
                SetThisInputsGains(other);
                MutedByDCAChanged(other, IsChannelMutedByDCAOrSIP(other));
            }
        }
    }
    mAttributes[channel].mPAFL[paflBus] = on;
    if (IsLeftOfPair(channel))
    {
        mAttributes[channel + 1].mPAFL[paflBus] = on;
    }
    mDCA->SetPAFLActiveLEDS(paflBus);
    // Unless the solo is active the marks silence nobody, and there are no gains to renew.
    if (mDCA->GetSoloInPlaceState() != SOLO_IN_PLACE_ACTIVE)
    {
        return;
    }
    const bool safe = mAttributes[channel].mSIPSafe;
    // Decides whether this release ends the solo. After an unsafe channel the SIP query is asked,
    // since the marks of the safe channels would keep the PAFL query true; after a safe one, a
    // mark left on the bus is enough to go on.
    if (!on && ((!safe && !mDCA->GetGlobalSIPActive()) || (safe && !mDCA->GetGlobalPAFLActive(paflBus))))
    {
        mDCA->SetSoloInPlaceState(SOLO_IN_PLACE_ARMED, this);
        for (UBYTE other = 0; other < mNumberOfChannels; ++other)
        {
            if (mAttributes[other].mPAFL[paflBus])
            {
                mAttributes[other].mPAFL[paflBus] = false;
                InformObjectsOfNewPAFLSetting(other, paflBus, false);
            }
            SetThisInputsGains(other);
            MutedByDCAChanged(other, IsChannelMutedByDCAOrSIP(other));
        }
    }
    MutedByDCAChanged(channel, IsChannelMutedByDCAOrSIP(channel));
    SetThisInputsGains(channel);
}

// With recalculate every bus of a channel is renewed, which an active solo needs because a mark
// there decides the channel's whole level. Without it just the two buses of the listen are shut.
// The force switch clears and informs even where no mark was set and, without recalculate, writes
// off to the driver even if off is already stored.
void cMixer::CancelPAFLs(UBYTE paflBus, bool force, bool recalculate)
{
    if (paflBus >= GetNumberOfPAFLBuses())
    {
        return;
    }
    for (UBYTE dca = 0; dca < kNumberOfDCAs; ++dca)
    {
        mDCAPAFL[dca][0] = mDCAPAFL[dca][1] = false;
    }
    for (UBYTE channel = 0; channel < mNumberOfChannels; ++channel)
    {
        if (mAttributes[channel].mPAFL[paflBus] || force)
        {
            mAttributes[channel].mPAFL[paflBus] = false;
            InformObjectsOfNewPAFLSetting(channel, paflBus, false);
        }
        if (recalculate)
        {
            MutedByDCAChanged(channel, IsChannelMutedByDCAOrSIP(channel));
            SetThisInputsGains(channel);
            continue;
        }
        for (UBYTE bus = GetPAFLMix(paflBus); bus < GetPAFLMix(paflBus) + 2 && bus < kNumberOfMixes; ++bus)
        {
            if (force)
            {
                SetRawGainAlwaysAndInform(channel, bus, kOff);
            }
            else
            {
                SetRawGainAndInform(channel, bus, kOff);
            }
        }
    }
}

void cMixer::SetAFLMode(bool afl, UBYTE paflBus)
{
    if (!IsPAFLBusInRange(paflBus, "AFL mode"))
    {
        return;
    }
    // Stored even when the mixer does not feed this bus at present; the gains are renewed for a
    // bus in use.
    mAFLMode[paflBus] = afl;
    if (paflBus >= GetNumberOfPAFLBuses())
    {
        return;
    }
    for (UBYTE channel = 0; channel < mNumberOfChannels; ++channel)
    {
        RecomputePAFLGains(channel, paflBus, false);
    }
}

void cMixer::SetAFLTrim(SWORD trim, UBYTE paflBus)
{
    if (!IsPAFLBusInRange(paflBus, "AFL trim"))
    {
        return;
    }
    mAFLTrim[paflBus] = trim;
    // Outside AFL mode a listen has a fixed gain and FormOf does not read the trim, so there is
    // nothing to renew. The stored trim takes effect when SetAFLMode turns the mode on.
    if (!mAFLMode[paflBus] || paflBus >= GetNumberOfPAFLBuses())
    {
        return;
    }
    for (UBYTE channel = 0; channel < mNumberOfChannels; ++channel)
    {
        RecomputePAFLGains(channel, paflBus, false);
    }
}

void cMixer::MutePAFLBuss(bool mute, UBYTE paflBus)
{
    if (paflBus >= GetNumberOfPAFLBuses())
    {
        return;
    }
    // Stored before the loop: unmuting reads it through FormOf, and while set it keeps later
    // recomputes at off. The listen marks are not touched, so unmuting brings the same listens
    // back.
    mPAFLBusMuted[paflBus] = mute;
    for (UBYTE channel = 0; channel < mNumberOfChannels; ++channel)
    {
        if (!mute)
        {
            RecomputePAFLGains(channel, paflBus, false);
            continue;
        }
        for (UBYTE bus = GetPAFLMix(paflBus); bus < GetPAFLMix(paflBus) + 2 && bus < kNumberOfMixes; ++bus)
        {
            SetRawGainAndInform(channel, bus, kOff);
        }
    }
}

void cMixer::SetSIPSafe(UBYTE channel, bool safe)
{
    if (!IsChannelInRange(channel, "solo-in-place safe"))
    {
        return;
    }
    mAttributes[channel].mSIPSafe = safe;
    if (IsLeftOfPair(channel))
    {
        mAttributes[channel + 1].mSIPSafe = safe;
    }
    // Clearing the flag leaves a running solo as it is. Setting it during one marks the channel as
    // soloed at once, because EffectiveLevelOf looks at the mark and not at mSIPSafe, and would
    // otherwise keep the channel silent.
    if (!safe || mDCA == nullptr || mDCA->GetSoloInPlaceState() != SOLO_IN_PLACE_ACTIVE)
    {
        return;
    }
    const UBYTE soloBus = mDCA->GetSoloInPlacePAFLNumber();
    if (soloBus >= kNumberOfPAFLBuses)
    {
        return;
    }
    mAttributes[channel].mPAFL[soloBus] = true;
    InformObjectsOfNewPAFLSetting(channel, soloBus, true);
    SetThisInputsGains(channel);
    MutedByDCAChanged(channel, IsChannelMutedByDCAOrSIP(channel));
}

void cMixer::SoloInPlaceStateChanged()
{
    const bool active = mDCA != nullptr && mDCA->GetSoloInPlaceState() == SOLO_IN_PLACE_ACTIVE;
    const UBYTE soloBus = mDCA != nullptr ? mDCA->GetSoloInPlacePAFLNumber() : 0;
    for (UBYTE channel = 0; channel < mNumberOfChannels; ++channel)
    {
        if (soloBus < kNumberOfPAFLBuses)
        {
            // The marks start afresh with each change of state: while active the solo-safe
            // channels hold one, otherwise none does. They are set before the gains are renewed,
            // since the level is worked out from state and mark together.
            const bool soloed = active && mAttributes[channel].mSIPSafe;
            mAttributes[channel].mPAFL[soloBus] = soloed;
            InformObjectsOfNewPAFLSetting(channel, soloBus, soloed);
        }
        SetThisInputsGains(channel);
        MutedByDCAChanged(channel, IsChannelMutedByDCAOrSIP(channel));
    }
}
