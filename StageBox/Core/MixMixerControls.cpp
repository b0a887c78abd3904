/*
 * Applies control, MIDI, DCA, PAFL, gang and follow-pan changes to the mix records and turns the
 * result into gains. A typical setter checks its indexes, marks the change with a recall filter
 * flag, stores the value on the mix and on the right bus of a pair, and then recalculates. MIDI
 * and gang entry points build on those setters and then send the accepted value to the observers
 * through the Inform calls. PAFL and solo in place share the mPAFL flags, with the state held by
 * mDCA deciding which of the two meanings applies. Storing has to come before recalculating,
 * because the gain calculations take no new value as an argument.
 */
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/DCALevelsAndMutes.h"
#include "StageBox/Core/FollowPanSettings.h"
#include "StageBox/Core/MixMixer.h"
#include "StageBox/Core/MixMixerDriver.h"

#include <cstring>

// ---------------------------------------------------------------- record-level setters

void cMixMixer::SetMixGain(UBYTE mix, SWORD gain)
{
    if (!CheckMix(mix, "SetMixGain"))
    {
        return;
    }
    const bool pair = IsLeftOfPair(mix);
    // A repeated value ends here, before anything is marked or recalculated. For the left bus of a
    // pair both buses must already hold the gain, so a right bus that has drifted apart is still
    // brought back into line.
    if (mAttributes[mix].mMainGain.mCurrentGain == gain &&
        (!pair || mAttributes[mix + 1].mMainGain.mCurrentGain == gain))
    {
        return;
    }
    Mark(mix, sMixSceneSafeRecallFilter::LEVEL, true);
    // The bound is inclusive: mix 6 alone runs once, for 6, while a left bus 6 runs for 6 and 7.
    // The same loop shape is used for pairs in the other setters.
    for (UBYTE m = mix; m <= mix + (pair ? 1 : 0); ++m)
    {
        if (mAttributes[m].mMainGain.mCurrentGain != gain || mAttributes[m].mMainGain.mTargetGain != gain)
        {
            // The gain goes in without a fade, and the one-argument SetMixGain then works out the
            // bus's resulting main gain from the stored record.
            mAttributes[m].mMainGain.SetAtOnce(gain);
            SetMixGain(m);
        }
    }
    SetThisMixsGains(mix);
}

// Stores the mute on both buses of a pair and recalculates each main gain before the gains of the
// mix are set once at the end. Unlike SetMixGain, an unchanged value is not filtered out, so a
// repeated call marks and recalculates again.
void cMixMixer::SetMixMute(UBYTE mix, bool mute)
{
    if (!CheckMix(mix, "SetMixMute"))
    {
        return;
    }
    const bool pair = IsLeftOfPair(mix);
    Mark(mix, sMixSceneSafeRecallFilter::MUTE, true);
    for (UBYTE m = mix; m <= mix + (pair ? 1 : 0); ++m)
    {
        mAttributes[m].mMute = mute;
        SetMixGain(m);
    }
    SetThisMixsGains(mix);
}

namespace
{
// A pan or image value onto a cross-fade: at once without frames, else only the target and a step.
// Returns whether a ramp is left running.
bool MovePan(sPanXFade& pan, UWORD value, UWORD frames)
{
    // The target is stored first because the frame calculation below takes just the frame count
    // and has to find the destination in the cross-fade itself.
    pan.mTargetValue = value;
    if (frames == 0)
    {
        pan.SetAtOnce(value);
        return false;
    }
    // A count that would round to no fade at all jumps at once.
    pan.CalculateFrameDelta(frames);
    return pan.IsRamping();
}
} // namespace

// Shared path for both image controls, selected by a pointer to member. The records may be the
// mixer's own or another set, so pairing is looked up in the records passed in, and an
// out-of-range mix is dropped without a trace.
void cMixMixer::SetImageControl(sPanXFade sMixAttributes::*control, sMixAttributes* records, UBYTE mix,
                                UWORD value, UWORD frames)
{
    if (mix >= kNumberOfMixes)
    {
        return;
    }
    const bool pair = IsLeftOfPair(records, mix);
    // Changes are marked for mAttributes alone; editing another set of records must not make the
    // current mix look touched.
    if (records == mAttributes)
    {
        Mark(mix, sMixSceneSafeRecallFilter::PAN, true);
    }
    const bool ramping = MovePan(records[mix].*control, value, frames);
    if (pair)
    {
        // The right bus keeps its current value while the left one fades.
        (records[mix + 1].*control).mTargetValue = value;
        if (!ramping)
        {
            (records[mix + 1].*control).SetAtOnce(value);
        }
    }
    // The flag is OR-ed so that a value that jumps at once cannot cancel the notice of another
    // ramp still running. Records that are not live never raise it.
    mRampPending = mRampPending || (ramping && IsLive(records));
    // Gains are recalculated even when a ramp has just started, so they match the current value
    // the fade sets out from.
    SetImageControlGains(records, mix, true);
}

void cMixMixer::SetImageControl1(sMixAttributes* records, UBYTE mix, UWORD value, UWORD frames)
{
    SetImageControl(&sMixAttributes::mImageControl1, records, mix, value, frames);
}

void cMixMixer::SetImageControl2(sMixAttributes* records, UBYTE mix, UWORD value, UWORD frames)
{
    SetImageControl(&sMixAttributes::mImageControl2, records, mix, value, frames);
}

// A mode has nothing to fade, so it is copied to both buses of a pair and the image gains are
// recalculated at once.
void cMixMixer::SetLCRMode(sMixAttributes* records, UBYTE mix, eLCRMode mode)
{
    if (mix >= kNumberOfMixes)
    {
        return;
    }
    if (records == mAttributes)
    {
        Mark(mix, sMixSceneSafeRecallFilter::PAN, true);
    }
    records[mix].mLCRMode = mode;
    if (IsLeftOfPair(records, mix))
    {
        records[mix + 1].mLCRMode = mode;
    }
    SetImageControlGains(records, mix, true);
}

// With recalculate false the divergence is stored and marked but the image gains stay as they
// were. A caller using that has to trigger the calculation itself once its other changes are in.
void cMixMixer::SetMainDivergence(sMixAttributes* records, UBYTE mix, UWORD value, bool recalculate)
{
    if (mix >= kNumberOfMixes)
    {
        return;
    }
    if (records == mAttributes)
    {
        Mark(mix, sMixSceneSafeRecallFilter::PAN, true);
    }
    records[mix].mDivergence = value;
    if (IsLeftOfPair(records, mix))
    {
        records[mix + 1].mDivergence = value;
    }
    if (recalculate)
    {
        SetImageControlGains(records, mix, true);
    }
}

void cMixMixer::SetMainLFESend(UBYTE mix, SWORD gain)
{
    if (!CheckMix(mix, "SetMainLFESend"))
    {
        return;
    }
    Mark(mix, sMixSceneSafeRecallFilter::LEVEL, true);
    mAttributes[mix].mLFESend = gain;
    if (IsLeftOfPair(mix))
    {
        mAttributes[mix + 1].mLFESend = gain;
    }
    SetThisMixsGains(mix);
}

void cMixMixer::SetMainNonLFELevel(UBYTE mix, SWORD gain)
{
    if (!CheckMix(mix, "SetMainNonLFELevel"))
    {
        return;
    }
    Mark(mix, sMixSceneSafeRecallFilter::LEVEL, true);
    mAttributes[mix].mNonLFELevel = gain;
    if (IsLeftOfPair(mix))
    {
        mAttributes[mix + 1].mNonLFELevel = gain;
    }
    // The non-LFE level feeds the 5.1 surround calculation, so that runs before the gains are set.
    // SetMainLFESend has no such step and goes straight to SetThisMixsGains.
    Calculate5P1Surround(mAttributes, mix);
    SetThisMixsGains(mix);
}

namespace
{
// A send field on the source (and its pair) for the destination (and its pair).
template <typename tValue, typename tStore>
void StoreSendField(cMixMixer::sMixAttributes* records, UBYTE mix, bool sourcePair, UBYTE destination,
                    bool destinationPair, tValue value, tStore store)
{
    // Writes every combination of source and destination bus. Source pair 4/5 into destination
    // pair 20/21 gives four writes: 4 to 20, 4 to 21, 5 to 20 and 5 to 21. With neither side
    // paired there is one.
    for (UBYTE m = mix; m <= mix + (sourcePair ? 1 : 0); ++m)
    {
        for (UBYTE d = destination; d <= destination + (destinationPair ? 1 : 0); ++d)
        {
            store(records[m], d, value);
        }
    }
}
} // namespace

// Common path of the on, pre and gain setters for aux and matrix sends. The store callable writes
// one field of one record, while the checks, the marking, the pairing and the single recalculation
// afterwards live here. The operation text goes to the index checks as the name of the caller.
template <typename tValue, typename tStore>
void cMixMixer::SetSendSetting(const char* operation, UBYTE mix, UBYTE destination, UWORD flag, bool matrix,
                               tValue value, tStore store)
{
    if (!CheckMix(mix, operation) || !CheckMix(destination, operation))
    {
        return;
    }
    // Send flags are numbered by destination: the base flag plus the destination index, so
    // destination 3 is marked as flag + 3.
    Mark(mix, UWORD(flag + destination), true);
    // A matrix takes the right bus of more kinds of source pair than an aux does.
    const bool sourcePair = matrix ? IsMatrixSourcePair(mix) : IsLeftOfPair(mix);
    StoreSendField(mAttributes, mix, sourcePair, destination, IsStereoDestinationLeft(destination), value, store);
    SetThisMixsGains(mix);
}

// Common path of the aux and matrix send pans. The fields argument supplies the pan array and the
// base change flag, so both kinds follow the same rules. Out-of-range indexes are ignored
// silently, and marks are set for mAttributes alone.
void cMixMixer::SetSendPan(const sSendPanFields& fields, sMixAttributes* records, UBYTE mix, UBYTE destination,
                           UWORD value, UWORD frames)
{
    if (mix >= kNumberOfMixes || destination >= kNumberOfMixes)
    {
        return;
    }
    if (records == mAttributes)
    {
        Mark(mix, UWORD(fields.mChangeFlag + destination), true);
    }
    // A fade that keeps running is noted in mRampPending, for live records only, and leaves before
    // the gain update. The gains are set here just for a value that has already arrived, which is
    // the case with frames at 0.
    if (MovePan((records[mix].*fields.mPan)[destination], value, frames))
    {
        mRampPending = mRampPending || IsLive(records);
        return;
    }
    if (IsLeftOfPair(records, mix))
    {
        (records[mix + 1].*fields.mPan)[destination].SetAtOnce(value);
    }
    SetSendPanGains(fields, records, mix, destination);
}

void cMixMixer::SetAuxOnSwitch(UBYTE mix, UBYTE destination, bool on)
{
    SetSendSetting("SetAuxOnSwitch", mix, destination, sMixSceneSafeRecallFilter::SEND_ON, false, on,
                   [](sMixAttributes& r, UBYTE d, bool v) { r.mAuxOn[d] = v; });
}

// The pre switch is marked under the same flag as the send level, not under the send-on flag, so a
// recall filter sees the two as one item.
void cMixMixer::SetAuxPreSwitch(UBYTE mix, UBYTE destination, bool pre)
{
    SetSendSetting("SetAuxPreSwitch", mix, destination, sMixSceneSafeRecallFilter::SEND_LEVEL, false, pre,
                   [](sMixAttributes& r, UBYTE d, bool v) { r.mAuxPre[d] = v; });
}

void cMixMixer::SetAuxGain(UBYTE mix, UBYTE destination, SWORD gain)
{
    // SetAtOnce makes this an immediate change; a send gain set this way leaves no fade behind.
    SetSendSetting("SetAuxGain", mix, destination, sMixSceneSafeRecallFilter::SEND_LEVEL, false, gain,
                   [](sMixAttributes& r, UBYTE d, SWORD v) { r.mAuxGain[d].SetAtOnce(v); });
}

void cMixMixer::SetAuxPan(sMixAttributes* records, UBYTE mix, UBYTE destination, UWORD value, UWORD frames)
{
    SetSendPan(kAuxPanFields, records, mix, destination, value, frames);
}

// Tells whether a matrix send setting on this mix also belongs to the next bus. Stereo group and
// stereo aux lefts qualify in any configuration; main left and surround left qualify only when
// mStereoLRChannels is set.
bool cMixMixer::IsMatrixSourcePair(UBYTE mix) const
{
    const eMixType type = GetMixType(mix);
    return type == MIX_TYPE_STEREO_GROUP_LEFT || type == MIX_TYPE_STEREO_AUX_LEFT ||
           ((type == MIX_TYPE_MAIN_L || type == MIX_TYPE_MAIN_SURROUND_LEFT) && mMixerConfiguration.mStereoLRChannels);
}

void cMixMixer::SetMatrixOnSwitch(UBYTE mix, UBYTE destination, bool on)
{
    SetSendSetting("SetMatrixOnSwitch", mix, destination, sMixSceneSafeRecallFilter::MATRIX_ON, true, on,
                   [](sMixAttributes& r, UBYTE d, bool v) { r.mMatrixOn[d] = v; });
}

void cMixMixer::SetMatrixPreSwitch(UBYTE mix, UBYTE destination, bool pre)
{
    SetSendSetting("SetMatrixPreSwitch", mix, destination, sMixSceneSafeRecallFilter::MATRIX_LEVEL, true, pre,
                   [](sMixAttributes& r, UBYTE d, bool v) { r.mMatrixPre[d] = v; });
}

void cMixMixer::SetMatrixGain(UBYTE mix, UBYTE destination, SWORD gain)
{
    SetSendSetting("SetMatrixGain", mix, destination, sMixSceneSafeRecallFilter::MATRIX_LEVEL, true, gain,
                   [](sMixAttributes& r, UBYTE d, SWORD v) { r.mMatrixGain[d].SetAtOnce(v); });
}

void cMixMixer::SetMatrixPan(sMixAttributes* records, UBYTE mix, UBYTE destination, UWORD value, UWORD frames)
{
    SetSendPan(kMatrixPanFields, records, mix, destination, value, frames);
}

// Adds a mix to a DCA or removes it. The membership is stored first so that the gain and the muted
// state are worked out from the new assignment, bus by bus for a pair. The PAFL LEDs are refreshed
// last, since membership can change which mixes a DCA's PAFL reaches.
void cMixMixer::SetDCAGroupAssign(UBYTE dca, UBYTE mix, bool assigned)
{
    if (!CheckMix(mix, "SetDCAGroupAssign") || dca >= kNumberOfDCAs)
    {
        DEBUG_ERR_TRACE("%s: DCA %d assignment refused", GetName(), int(dca));
        return;
    }
    Mark(mix, UWORD(sMixSceneSafeRecallFilter::DCA_MEMBERSHIP + dca), true);
    for (UBYTE m = mix; m <= mix + (IsLeftOfPair(mix) ? 1 : 0); ++m)
    {
        mAttributes[m].mInDCAGroup[dca] = assigned;
        SetMixGain(m);
        MutedByDCAChanged(m, IsChannelMutedByDCAOrSIP(m));
    }
    SetThisMixsGains(mix);
    if (mDCA != nullptr)
    {
        mDCA->SetPAFLActiveLEDS();
    }
}

void cMixMixer::SetSIPSafe(UBYTE mix, bool safe)
{
    if (!CheckMix(mix, "SetSIPSafe"))
    {
        return;
    }
    mAttributes[mix].mSIPSafe = safe;
    if (IsLeftOfPair(mix))
    {
        mAttributes[mix + 1].mSIPSafe = safe;
    }
    // While solo in place is active, a mix that becomes safe must also count as soloed, because
    // activation in ControlSIPState copies mSIPSafe into mPAFL. This gives a later change the same
    // effect, including the notice to observers.
    if (safe && mDCA != nullptr && mDCA->GetSoloInPlaceState() == SOLO_IN_PLACE_ACTIVE)
    {
        // The modulo keeps the bus number usable as an index into mPAFL, whatever number mDCA
        // reports.
        const UBYTE bus = mDCA->GetSoloInPlacePAFLNumber() % kNumberOfPAFLBuses;
        mAttributes[mix].mPAFL[bus] = true;
        InformPAFL(mix, bus, true);
        SetThisMixsGains(mix);
        MutedByDCAChanged(mix, IsChannelMutedByDCAOrSIP(mix));
    }
}

// ---------------------------------------------------------------- MIDI input

void cMixMixer::MIDISetMixGain(UBYTE mix, UWORD value)
{
    if (CheckMix(mix, "MIDISetMixGain"))
    {
        SetMixGain(mix, UWORDToGain(value));
        // Observers get the word as it was received, not one converted back from the stored gain,
        // so no rounding can creep into what they show.
        InformWord(UWORD(MAIN_GAIN + mix), value);
    }
}

void cMixMixer::MIDISetMixMute(UBYTE mix, bool mute)
{
    if (!CheckMix(mix, "MIDISetMixMute"))
    {
        return;
    }
    for (UBYTE m = mix; m <= mix + (IsLeftOfPair(mix) ? 1 : 0); ++m)
    {
        mAttributes[m].mMute = mute;
        SetMixGain(m);
    }
    SetThisMixsGains(mix);
    // One message goes out, under the number of the mix that was named, after both buses of a pair
    // have been updated.
    InformByte(UWORD(MUTE + mix), mute);
}

void cMixMixer::MIDISetMainOnSwitch(UBYTE mix, bool on)
{
    if (!CheckMix(mix, "MIDISetMainOnSwitch"))
    {
        return;
    }
    // The main-on switch is stored bus by bus and followed by SetMixGain, so the main gain of each
    // bus reflects the switch before the mix's gains are set.
    for (UBYTE m = mix; m <= mix + (IsLeftOfPair(mix) ? 1 : 0); ++m)
    {
        mAttributes[m].mMainOn = on;
        SetMixGain(m);
    }
    SetThisMixsGains(mix);
    InformByte(UWORD(MAIN_ON + mix), on);
}

void cMixMixer::MIDISetDCAGroupAssign(UBYTE dca, UBYTE mix, bool assigned)
{
    if (CheckMix(mix, "MIDISetDCAGroupAssign") && dca < kNumberOfDCAs)
    {
        SetDCAGroupAssign(dca, mix, assigned);
        // Assignments are numbered in blocks of 56 per DCA: DCA 1 with mix 5 gives offset 56 + 5 =
        // 61. The blocks stay apart only as long as mix numbers remain below 56.
        InformByte(UWORD(DCA_ASSIGN + 56 * dca + mix), assigned);
    }
}

void cMixMixer::MIDISetAuxGain(UBYTE mix, UBYTE destination, UWORD value)
{
    if (CheckMix(mix, "MIDISetAuxGain") && CheckMix(destination, "MIDISetAuxGain"))
    {
        SetAuxGain(mix, destination, UWORDToGain(value));
        // Sends use blocks of 56 per source mix: source 3 into destination 10 gives offset 168 +
        // 10 = 178. MIDISetMatrixGain and the Sync methods number their sends in the same way.
        InformWord(UWORD(AUX_GAIN + 56 * mix + destination), value);
    }
}

void cMixMixer::MIDISetMatrixGain(UBYTE mix, UBYTE destination, UWORD value)
{
    if (CheckMix(mix, "MIDISetMatrixGain") && CheckMix(destination, "MIDISetMatrixGain"))
    {
        SetMatrixGain(mix, destination, UWORDToGain(value));
        InformWord(UWORD(MATRIX_GAIN + 56 * mix + destination), value);
    }
}

// ---------------------------------------------------------------- DCA object

void cMixMixer::SetDCAGroupGain(UBYTE dca, SWORD level)
{
    if (dca >= kNumberOfDCAs)
    {
        DEBUG_ERR_TRACE("%s: DCA %d out of range", GetName(), int(dca));
        return;
    }
    // The level is stored before the loop, since the recalculations receive nothing but the mix
    // number. Mixes outside the group are skipped and keep their gains.
    mDCALevels[dca] = level;
    for (UBYTE m = 0; m < kNumberOfMixes; ++m)
    {
        if (mAttributes[m].mInDCAGroup[dca])
        {
            SetMixGain(m);
            SetThisMixsGains(m);
        }
    }
}

void cMixMixer::SetDCAGroupMute(UBYTE dca, bool mute)
{
    if (dca >= kNumberOfDCAs)
    {
        DEBUG_ERR_TRACE("%s: DCA %d out of range", GetName(), int(dca));
        return;
    }
    // Works like SetDCAGroupGain, but a mute also alters what members report as muted, so
    // MutedByDCAChanged is called for each of them as well.
    mDCAMutes[dca] = mute;
    for (UBYTE m = 0; m < kNumberOfMixes; ++m)
    {
        if (mAttributes[m].mInDCAGroup[dca])
        {
            SetMixGain(m);
            SetThisMixsGains(m);
            MutedByDCAChanged(m, IsChannelMutedByDCAOrSIP(m));
        }
    }
}

void cMixMixer::SetDCAGroupPAFLState(UBYTE dca, UBYTE paflBus, bool on)
{
    if (dca >= kNumberOfDCAs || !CheckPAFLBus(paflBus))
    {
        return;
    }
    // The DCA's PAFL is kept apart from the members' own mPAFL flags; IsPAFLActive combines the
    // two. Releasing the DCA therefore leaves a member on if it was also selected by itself.
    mDCAPAFL[dca][paflBus] = on;
    for (UBYTE m = 0; m < kNumberOfMixes; ++m)
    {
        if (mAttributes[m].mInDCAGroup[dca])
        {
            RecomputePAFLSends(m, paflBus);
        }
    }
}

void cMixMixer::SetOutputAFLMode(bool afl, UBYTE paflBus)
{
    if (paflBus >= kNumberOfPAFLBuses)
    {
        return;
    }
    mOutputAFLMode[paflBus] = afl;
    // Outputs are the mixes from mFirstMonoAux upwards, and the groups lie below it. This mode
    // concerns the former; SetInputAFLMode covers the rest, so together they reach every mix once.
    for (UBYTE m = mFirstMonoAux; m < kNumberOfMixes; ++m)
    {
        RecomputePAFLSends(m, paflBus);
    }
}

void cMixMixer::SetInputAFLMode(bool afl, UBYTE paflBus)
{
    if (paflBus >= kNumberOfPAFLBuses)
    {
        return;
    }
    mInputAFLMode[paflBus] = afl;
    for (UBYTE m = 0; m < mFirstMonoAux; ++m)
    {
        RecomputePAFLSends(m, paflBus);
    }
}

void cMixMixer::SetDefaultMainPAFL(UBYTE paflBus, bool on)
{
    if (paflBus >= kNumberOfPAFLBuses)
    {
        return;
    }
    mDefaultMainPAFL[paflBus] = on;
    // The default main PAFL can alter any mix's sends, so the whole bus is recalculated, not one
    // range as in the AFL mode setters.
    RecomputeAllPAFLSends(paflBus);
}

void cMixMixer::MutePAFLBuss(bool mute, UBYTE paflBus)
{
    if (!CheckPAFLBus(paflBus))
    {
        return;
    }
    mPAFLBusMuted[paflBus] = mute;
    RecomputeAllPAFLSends(paflBus);
}

// Takes down the mixes' PAFLs on one bus. With force, observers are told "off" even for mixes that
// were not on, which brings their displays back in step. With recompute, the sends come from the
// normal calculation; without it, they are written directly as off.
void cMixMixer::CancelPAFLs(UBYTE paflBus, bool force, bool recompute)
{
    if (!CheckPAFLBus(paflBus))
    {
        return;
    }
    std::memset(mDCAPAFL, 0, sizeof(mDCAPAFL));
    // A PAFL bus occupies two neighbouring mix buses: PAFL bus 0 starts at mFirstPAFL, and PAFL
    // bus 1 uses mFirstPAFL + 2 and + 3.
    const UBYTE first = UBYTE(mFirstPAFL + 2 * paflBus);
    for (UBYTE m = 0; m < kNumberOfMixes; ++m)
    {
        if (mAttributes[m].mPAFL[paflBus] || force)
        {
            mAttributes[m].mPAFL[paflBus] = false;
            InformPAFL(m, paflBus, false);
        }
        if (recompute)
        {
            // mPAFL has been cleared by now, so the muted state and the gains are both worked out
            // without this mix's own PAFL.
            MutedByDCAChanged(m, IsChannelMutedByDCAOrSIP(m));
            SetThisMixsGains(m);
            // The recomputation passes over sends into buses no longer listened to, so they are taken down here.
            RecomputePAFLSends(m, paflBus);
            continue;
        }
        // The second condition stops the pair of buses from running past the end of the mixes when
        // the last PAFL bus lies close to it.
        for (UBYTE bus = first; bus < first + 2 && bus < kNumberOfMixes; ++bus)
        {
            if (force)
            {
                SetRawGainAlways(m, bus, kOff);
            }
            else
            {
                SetRawGain(m, bus, kOff);
            }
        }
    }
}

// Remembers which outputs have PAFL on and switches those off until RestoreMixPAFLS. Calling it
// twice in a row loses the selection, since the second call stashes the flags that the first one
// cleared.
void cMixMixer::StashAndClearMixPAFLS(UBYTE paflBus)
{
    if (paflBus >= kNumberOfPAFLBuses)
    {
        return;
    }
    for (UBYTE m = mFirstMonoAux; m < kNumberOfMixes; ++m)
    {
        // Every output is stashed, including those that are off, so nothing from an earlier stash
        // survives to be restored.
        mStashedPAFL[m][paflBus] = mAttributes[m].mPAFL[paflBus];
        if (mStashedPAFL[m][paflBus])
        {
            mAttributes[m].mPAFL[paflBus] = false;
            InformPAFL(m, paflBus, false);
            RecomputePAFLSends(m, paflBus);
        }
    }
}

void cMixMixer::RestoreMixPAFLS(UBYTE paflBus)
{
    if (paflBus >= kNumberOfPAFLBuses)
    {
        return;
    }
    for (UBYTE m = mFirstMonoAux; m < kNumberOfMixes; ++m)
    {
        // The stash is copied back but not emptied. Observers are informed and sends recalculated
        // for the mixes that were on, the same ones StashAndClearMixPAFLS switched off.
        mAttributes[m].mPAFL[paflBus] = mStashedPAFL[m][paflBus];
        if (mStashedPAFL[m][paflBus])
        {
            // PAFL bus 0 also steers the monitor channels, so they are given the mix's wedge and
            // IEM flags just as when a PAFL is switched on in ControlPAFLState.
            if (paflBus == 0 && mDCA != nullptr)
            {
                mDCA->ControlMonitorChannels(mAttributes[m].mWedgeOn, mAttributes[m].mIEMOn);
            }
            InformPAFL(m, paflBus, true);
            RecomputePAFLSends(m, paflBus);
        }
    }
}

// ---------------------------------------------------------------- PAFL and solo in place

void cMixMixer::SetPAFLState(UBYTE mix, UBYTE paflBus, bool on)
{
    // A request for the state the mix already has stops here, so pressing an active PAFL again
    // cannot cancel others or set off solo in place.
    if (!CheckMix(mix, "SetPAFLState") || !CheckPAFLBus(paflBus) || mAttributes[mix].mPAFL[paflBus] == on)
    {
        return;
    }
    // The press counts as solo in place only if that mode is armed or active and this is the bus
    // it uses. Without mDCA the ordinary PAFL path is taken, which is why ControlSIPState can use
    // mDCA without testing it.
    if (mDCA != nullptr && mDCA->GetSoloInPlaceState() != SOLO_IN_PLACE_OFF &&
        mDCA->GetSoloInPlacePAFLNumber() == paflBus)
    {
        ControlSIPState(mix, paflBus, on);
    }
    else
    {
        ControlPAFLState(mix, paflBus, on);
    }
}

void cMixMixer::ControlPAFLState(UBYTE mix, UBYTE paflBus, bool on)
{
    // Switching on first clears competing PAFLs, with different arguments for outputs and inputs.
    // It happens before mPAFL is stored below, so a cancel that reaches this mixer cannot take
    // down the selection being made. Switching off cancels nothing.
    if (on && mDCA != nullptr)
    {
        if (paflBus == 0)
        {
            mDCA->ControlMonitorChannels(mAttributes[mix].mWedgeOn, mAttributes[mix].mIEMOn);
        }
        if (IsOutput(mix))
        {
            mDCA->CancelPAFLOverride(paflBus);
            mDCA->CancelPAFLs(false, paflBus);
        }
        else
        {
            mDCA->CancelPAFLs(true, paflBus);
        }
    }
    // Both buses of a pair carry the flag, and it is in place before the LEDs and the sends are
    // updated from it.
    mAttributes[mix].mPAFL[paflBus] = on;
    if (IsLeftOfPair(mix))
    {
        mAttributes[mix + 1].mPAFL[paflBus] = on;
    }
    if (mDCA != nullptr)
    {
        mDCA->SetPAFLActiveLEDS(paflBus);
    }
    RecomputePAFLSends(mix, paflBus);
}

// Handles a PAFL press while its bus serves solo in place. The first press on an input moves the
// state from armed to active; releasing the last relevant one moves it back to armed. It must be
// called with mDCA set, as SetPAFLState ensures.
void cMixMixer::ControlSIPState(UBYTE mix, UBYTE paflBus, bool on)
{
    if (IsOutput(mix))
    {
        // Outputs take no part in solo in place. The refusal is reported as "off" so that a
        // control which has already lit up goes back.
        InformPAFL(mix, paflBus, false);
        return;
    }
    if (on && mDCA->GetSoloInPlaceState() == SOLO_IN_PLACE_ARMED)
    {
        mDCA->SetSoloInPlaceState(SOLO_IN_PLACE_ACTIVE, this);
        // On activation the safe inputs start as soloed and the others as not. Observers hear only
        // about flags that actually change.
        for (UBYTE i = 0; i < mFirstMonoAux; ++i)
        {
            if (mAttributes[i].mPAFL[paflBus] != mAttributes[i].mSIPSafe)
            {
                mAttributes[i].mPAFL[paflBus] = mAttributes[i].mSIPSafe;
                InformPAFL(i, paflBus, mAttributes[i].mSIPSafe);
            }
        }
        // This is a second loop because mute and gain results should be worked out once all the
        // flags have settled. The pressed mix is left out, as its own flag is stored further down
        // and it is recalculated at the end.
        for (UBYTE i = 0; i < mFirstMonoAux; ++i)
        {
            if (i != mix)
            {
                SetThisMixsGains(i);
                MutedByDCAChanged(i, IsChannelMutedByDCAOrSIP(i));
            }
        }
    }
    mAttributes[mix].mPAFL[paflBus] = on;
    if (IsLeftOfPair(mix))
    {
        mAttributes[mix + 1].mPAFL[paflBus] = on;
    }
    mDCA->SetPAFLActiveLEDS(paflBus);
    if (mDCA->GetSoloInPlaceState() == SOLO_IN_PLACE_ACTIVE && !on)
    {
        // A non-safe mix asks whether any solo in place selection remains; a safe one asks about
        // any PAFL on the bus. Say input 0 is safe and input 3 is soloed: releasing 3 leaves only
        // the safe one, so once mDCA reports no active solo the state returns to armed and input
        // 0's flag is cleared too.
        const bool nothingLeft =
            mAttributes[mix].mSIPSafe ? !mDCA->GetGlobalPAFLActive(paflBus) : !mDCA->GetGlobalSIPActive();
        if (nothingLeft)
        {
            // The state changes before the loop so that the inputs are recalculated as no longer
            // muted by solo in place.
            mDCA->SetSoloInPlaceState(SOLO_IN_PLACE_ARMED, this);
            for (UBYTE i = 0; i < mFirstMonoAux; ++i)
            {
                if (mAttributes[i].mPAFL[paflBus])
                {
                    mAttributes[i].mPAFL[paflBus] = false;
                    InformPAFL(i, paflBus, false);
                }
                SetThisMixsGains(i);
                MutedByDCAChanged(i, IsChannelMutedByDCAOrSIP(i));
            }
        }
    }
    MutedByDCAChanged(mix, IsChannelMutedByDCAOrSIP(mix));
    SetThisMixsGains(mix);
}

// Rebuilds the flags of the solo in place bus from the state in mDCA. While active, inputs take
// their safe setting and outputs are off; in any other state all are off. Every mix is reported
// and recalculated, changed or not.
void cMixMixer::SoloInPlaceStateChanged()
{
    if (mDCA == nullptr)
    {
        return;
    }
    const bool active = mDCA->GetSoloInPlaceState() == SOLO_IN_PLACE_ACTIVE;
    const UBYTE bus = mDCA->GetSoloInPlacePAFLNumber() % kNumberOfPAFLBuses;
    for (UBYTE m = 0; m < kNumberOfMixes; ++m)
    {
        mAttributes[m].mPAFL[bus] = active && m < mFirstMonoAux ? mAttributes[m].mSIPSafe : false;
        InformPAFL(m, bus, mAttributes[m].mPAFL[bus]);
        SetThisMixsGains(m);
        MutedByDCAChanged(m, IsChannelMutedByDCAOrSIP(m));
    }
}

// True if the mix was selected itself or through a DCA it belongs to. The range checks come first,
// so bad indexes give false without touching the array.
bool cMixMixer::IsPAFLActive(UBYTE mix, UBYTE paflBus) const
{
    return mix < kNumberOfMixes && paflBus < kNumberOfPAFLBuses &&
           (mAttributes[mix].mPAFL[paflBus] || InDCAWithPAFL(mix, paflBus));
}

// Despite its name this looks at the outputs, from mFirstMonoAux upwards; GetGroupPAFLActive asks
// the same about the mixes below.
bool cMixMixer::GetGlobalPAFLActive(UBYTE paflBus) const
{
    for (UBYTE m = mFirstMonoAux; m < kNumberOfMixes; ++m)
    {
        if (IsPAFLActive(m, paflBus))
        {
            return true;
        }
    }
    return false;
}

bool cMixMixer::GetGroupPAFLActive(UBYTE paflBus) const
{
    for (UBYTE m = 0; m < mFirstMonoAux; ++m)
    {
        if (IsPAFLActive(m, paflBus))
        {
            return true;
        }
    }
    return false;
}

bool cMixMixer::GetGlobalSIPActive() const
{
    if (mDCA == nullptr)
    {
        return false;
    }
    const UBYTE bus = mDCA->GetSoloInPlacePAFLNumber() % kNumberOfPAFLBuses;
    for (UBYTE m = 0; m < kNumberOfMixes; ++m)
    {
        // Safe mixes carry the flag merely because solo in place is active, so they do not count
        // as a selection.
        if (mAttributes[m].mPAFL[bus] && !mAttributes[m].mSIPSafe)
        {
            return true;
        }
    }
    return false;
}

// The DCA range test sits in the loop condition, so an invalid DCA ends the loop at once and gives
// false. This one stops at the groups, while AreAnyMixesInDCAGroup searches all mixes.
bool cMixMixer::AreAnyGroupsInDCAGroup(UBYTE dca) const
{
    for (UBYTE m = 0; m < mFirstMonoAux && dca < kNumberOfDCAs; ++m)
    {
        if (mAttributes[m].mInDCAGroup[dca])
        {
            return true;
        }
    }
    return false;
}

bool cMixMixer::AreAnyMixesInDCAGroup(UBYTE dca) const
{
    for (UBYTE m = 0; m < kNumberOfMixes && dca < kNumberOfDCAs; ++m)
    {
        if (mAttributes[m].mInDCAGroup[dca])
        {
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------- gangs

void cMixMixer::SyncMainGain(UBYTE master, UBYTE member)
{
    if (CheckMix(master, "SyncMainGain") && CheckMix(member, "SyncMainGain"))
    {
        // The member takes the master's current gain, not its target, and the value reported is
        // read back from the member after the setter has run.
        SetMixGain(member, mAttributes[master].mMainGain.mCurrentGain);
        InformGain(UWORD(MAIN_GAIN + member), mAttributes[member].mMainGain.mCurrentGain);
    }
}

void cMixMixer::SyncMainMute(UBYTE master, UBYTE member)
{
    if (CheckMix(master, "SyncMainMute") && CheckMix(member, "SyncMainMute"))
    {
        SetMixMute(member, mAttributes[master].mMute);
        InformByte(UWORD(MUTE + member), mAttributes[member].mMute);
    }
}

void cMixMixer::SyncImageControl1(UBYTE master, UBYTE member)
{
    if (CheckMix(master, "SyncImageControl1") && CheckMix(member, "SyncImageControl1"))
    {
        // Zero frames makes the member jump. If the master is in the middle of a fade, the member
        // gets the value reached so far.
        SetImageControl1(mAttributes, member, mAttributes[master].mImageControl1.mCurrentValue, 0);
        SetThisMixsGains(member);
        InformPan(UWORD(IMAGE_CONTROL_1 + member), mAttributes[member].mImageControl1, 0);
    }
}

void cMixMixer::SyncImageControl2(UBYTE master, UBYTE member)
{
    if (CheckMix(master, "SyncImageControl2") && CheckMix(member, "SyncImageControl2"))
    {
        SetImageControl2(mAttributes, member, mAttributes[master].mImageControl2.mCurrentValue, 0);
        SetThisMixsGains(member);
        InformPan(UWORD(IMAGE_CONTROL_2 + member), mAttributes[member].mImageControl2, 0);
    }
}

void cMixMixer::SyncMainDivergence(UBYTE master, UBYTE member)
{
    if (CheckMix(master, "SyncMainDivergence") && CheckMix(member, "SyncMainDivergence"))
    {
        SetMainDivergence(mAttributes, member, mAttributes[master].mDivergence, true);
        SetThisMixsGains(member);
        // Observers receive the upper byte of the divergence: a stored 0x4A00 is sent as 0x4A.
        InformWord(UWORD(DIVERGENCE + member), UWORD(mAttributes[member].mDivergence >> 8));
    }
}

void cMixMixer::SyncMainRouting(UBYTE master, UBYTE member)
{
    if (!CheckMix(master, "SyncMainRouting") || !CheckMix(member, "SyncMainRouting"))
    {
        return;
    }
    const sMixAttributes& from = mAttributes[master];
    // The right bus is written only for a stereo group, and the bounds test keeps member + 1
    // inside the array.
    const bool stereoGroup = mAttributes[member].mMixType == MIX_TYPE_STEREO_GROUP_LEFT && member + 1 < kNumberOfMixes;
    for (UBYTE m = member; m <= member + (stereoGroup ? 1 : 0); ++m)
    {
        mAttributes[m].mMainOn = from.mMainOn;
        mAttributes[m].mMainMonoOn = from.mMainMonoOn;
    }
    InformByte(UWORD(MAIN_ON + member), from.mMainOn);
    InformByte(UWORD(MAIN_MONO_ON + member), from.mMainMonoOn);
    // The LFE send and non-LFE level are copied in the 5.1 main mode only; in other modes the
    // member keeps its own values.
    if (mMixerConfiguration.mMainMixMode == nMixerConfig::SURR_5P1)
    {
        SetMainLFESend(member, from.mLFESend);
        SetMainNonLFELevel(member, from.mNonLFELevel);
        InformGain(UWORD(LFE_SEND + member), from.mLFESend);
        InformGain(UWORD(NON_LFE_LEVEL + member), from.mNonLFELevel);
    }
    // Ascending order matters. For a stereo destination 8/9, pass 8 writes both buses and pass 9
    // then writes the master's own value for 9, so the right bus ends up matching the master.
    for (UBYTE d = 0; d < kNumberOfMixes; ++d)
    {
        SetAuxOnSwitch(member, d, from.mAuxOn[d]);
        SetAuxPreSwitch(member, d, from.mAuxPre[d]);
        SetAuxGain(member, d, from.mAuxGain[d].mCurrentGain);
        InformByte(UWORD(AUX_ON + 56 * member + d), from.mAuxOn[d]);
        InformByte(UWORD(AUX_PRE + 56 * member + d), from.mAuxPre[d]);
        InformGain(UWORD(AUX_GAIN + 56 * member + d), from.mAuxGain[d].mCurrentGain);
    }
    for (UBYTE k = 0; k < kNumberOfDCAs; ++k)
    {
        SetDCAGroupAssign(k, member, from.mInDCAGroup[k]);
        InformByte(UWORD(DCA_ASSIGN + 56 * k + member), from.mInDCAGroup[k]);
    }
    // The main-on flags above were stored directly, without a setter, and this call takes them
    // into the gains.
    SetThisMixsGains(member);
}

void cMixMixer::SyncMatrix(UBYTE master, UBYTE member)
{
    if (!CheckMix(master, "SyncMatrix") || !CheckMix(member, "SyncMatrix"))
    {
        return;
    }
    const sMixAttributes& from = mAttributes[master];
    // Destinations start at the first matrix. No closing recalculation is needed, because each of
    // the three setters already sets the member's gains.
    for (UBYTE d = mFirstMonoMatrix; d < kNumberOfMixes; ++d)
    {
        SetMatrixOnSwitch(member, d, from.mMatrixOn[d]);
        SetMatrixPreSwitch(member, d, from.mMatrixPre[d]);
        SetMatrixGain(member, d, from.mMatrixGain[d].mCurrentGain);
        InformByte(UWORD(MATRIX_ON + 56 * member + d), from.mMatrixOn[d]);
        InformByte(UWORD(MATRIX_PRE + 56 * member + d), from.mMatrixPre[d]);
        InformGain(UWORD(MATRIX_GAIN + 56 * member + d), from.mMatrixGain[d].mCurrentGain);
    }
}

void cMixMixer::SyncAuxPans(UBYTE master, UBYTE member)
{
    if (!CheckMix(master, "SyncAuxPans") || !CheckMix(member, "SyncAuxPans"))
    {
        return;
    }
    // Pans are copied for every second destination, the first bus of each two, unlike the switches
    // and gains, which go bus by bus.
    for (UBYTE d = 0; d < kNumberOfMixes; d += 2)
    {
        SetAuxPan(mAttributes, member, d, mAttributes[master].mAuxPan[d].mCurrentValue, 0);
        InformObjectsOfNewAuxPanSetting(member, d, mAttributes[member].mAuxPan[d], 0);
    }
}

void cMixMixer::SyncMatrixPans(UBYTE master, UBYTE member)
{
    if (!CheckMix(master, "SyncMatrixPans") || !CheckMix(member, "SyncMatrixPans"))
    {
        return;
    }
    for (UBYTE d = mFirstMonoMatrix; d < kNumberOfMixes; d += 2)
    {
        SetMatrixPan(mAttributes, member, d, mAttributes[master].mMatrixPan[d].mCurrentValue, 0);
        InformObjectsOfNewMatrixPanSetting(member, d, mAttributes[member].mMatrixPan[d], 0);
    }
}

// ---------------------------------------------------------------- follow pan

bool cMixMixer::CanSourceMixNumberHaveFollowPan(UBYTE mix) const
{
    const eChannelStripType type = mMixerConfiguration.GetChannelStripTypeFromMixNumber(mix);
    return type == MONO_GROUP_CHANNEL || type == STEREO_GROUP_CHANNEL;
}

bool cMixMixer::IsMixNumberFollowPanOn(UBYTE mix, UBYTE destination) const
{
    if (mFollowPanSettings == nullptr || mix >= kNumberOfMixes || !CanSourceMixNumberHaveFollowPan(mix))
    {
        return false;
    }
    // The first setting whose strip maps to this destination decides, even when its follow switch
    // is off; later entries for the same destination are not looked at.
    for (const sFollowPanSetting& setting : mFollowPanSettings->GetSettings())
    {
        if (mMixerConfiguration.GetNumberOfMixChannel(setting.mChannelStripKey) == destination)
        {
            return setting.mFollow;
        }
    }
    return false;
}

// Copies a group's image position to the pans of the sends set to follow it. The right bus of a
// stereo group is turned away, since its left bus does the work for both.
void cMixMixer::UpdateFollowPan(UBYTE mix, const sPanXFade& image, UWORD frames)
{
    if (mFollowPanSettings == nullptr || mix >= kNumberOfMixes || !IsGroup(mix) ||
        (mAttributes[mix].mStereo && !mAttributes[mix].mLeft))
    {
        return;
    }
    for (const sFollowPanSetting& setting : mFollowPanSettings->GetSettings())
    {
        if (!setting.mFollow)
        {
            continue;
        }
        // During a fade the sends aim at the image's final value over the same number of frames,
        // so they arrive together. Without a fade the current value is the right one.
        UWORD value = frames != 0 ? image.mTargetValue : image.mCurrentValue;
        if (setting.mInvert)
        {
            // Mirrors the value within 0 to 0x4A00: 0x1000 becomes 0x3A00 and 0x4A00 becomes 0.
            // Larger values give 0, as the subtraction would otherwise go negative and wrap to a
            // large UWORD.
            value = UWORD(value <= 0x4A00 ? 0x4A00 - value : 0);
        }
        const UBYTE d = mMixerConfiguration.GetNumberOfMixChannel(setting.mChannelStripKey);
        const eChannelStripType type = setting.mChannelStripKey.mChannelStripType;
        // A strip without a valid mix number is skipped here, since d indexes the pan arrays in
        // the Inform calls below.
        if (d >= kNumberOfMixes)
        {
            continue;
        }
        // FX sends are handled as aux sends and share the same pan array.
        if (type == STEREO_AUX_CHANNEL || type == STEREO_FX_SEND_CHANNEL)
        {
            SetAuxPan(mAttributes, mix, d, value, frames);
            InformObjectsOfNewAuxPanSetting(mix, d, mAttributes[mix].mAuxPan[d], frames);
        }
        else if (type == STEREO_MATRIX_CHANNEL)
        {
            SetMatrixPan(mAttributes, mix, d, value, frames);
            InformObjectsOfNewMatrixPanSetting(mix, d, mAttributes[mix].mMatrixPan[d], frames);
        }
        else
        {
            DEBUG_ERR_TRACE("Unexpected mix type");
        }
    }
}

void cMixMixer::SyncFollowPans(UWORD frames)
{
    for (UBYTE mix = 0; mix < kNumberOfMixes; ++mix)
    {
        // All mixes are offered; UpdateFollowPan itself drops those that are not groups and the
        // right buses of stereo ones.
        UpdateFollowPan(mix, mAttributes[mix].mImageControl1, frames);
    }
}
