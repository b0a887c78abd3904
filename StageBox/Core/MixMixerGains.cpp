/*
 * Works out the gains of the sends between mix buses and of the buses' own outputs, and hands them
 * to the driver. Pan, balance and image positions are first turned into gains kept in the
 * attribute records; CalculateGain then combines these with the send gain and the level from
 * CalculateTotalMainGain. SetRawGain stores a changed send, writes it and informs the objects that
 * depend on it. Send updates start from the left bus of a pair and take the right one along,
 * whereas SetMixGain serves a single bus. While mApplyingStatus is set, the recalculating methods
 * return at once.
 */
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/DCALevelsAndMutes.h"
#include "StageBox/Core/MixMixer.h"
#include "StageBox/Core/MixMixerDriver.h"

using nGainSum::AddGains;

// Naming the fields through member pointers lets SetSendPanGains serve aux and matrix sends with
// the same code.
const cMixMixer::sSendPanFields cMixMixer::kAuxPanFields = {
    &sMixAttributes::mAuxPan, &sMixAttributes::mAuxPanLeftGain, &sMixAttributes::mAuxPanRightGain,
    sMixSceneSafeRecallFilter::SEND_PAN};
const cMixMixer::sSendPanFields cMixMixer::kMatrixPanFields = {
    &sMixAttributes::mMatrixPan, &sMixAttributes::mMatrixPanLeftGain, &sMixAttributes::mMatrixPanRightGain,
    sMixSceneSafeRecallFilter::MATRIX_PAN};

// ---------------------------------------------------------------- levels

SWORD cMixMixer::CalculateTotalMainGain(UBYTE mix) const
{
    if (mix >= kNumberOfMixes)
    {
        return kOff;
    }
    const sMixAttributes& r = mAttributes[mix];
    // The bus's own mMute is not part of this result, because some sends ignore it; callers that
    // need it test it themselves.
    if (IsChannelMutedByDCAOrSIP(mix))
    {
        return kOff;
    }
    int level = r.mMainGain.mCurrentGain;
    // Leaves before the DCAs are added, so that a DCA level above 0 cannot lift a closed fader off
    // the floor.
    if (level <= kOff)
    {
        return kOff;
    }
    for (UBYTE k = 0; k < kNumberOfDCAs; ++k)
    {
        if (r.mInDCAGroup[k])
        {
            // Gains are logarithmic, so levels add up: a main gain of -1280 with one DCA at 512
            // gives -768.
            level = AddGains(level, mDCALevels[k]);
        }
    }
    return level <= kOff ? kOff : SWORD(level);
}

// One muted DCA among the bus's groups is enough. The bus's own mute is not looked at here.
bool cMixMixer::IsChannelMutedByDCAOrSIP(UBYTE mix) const
{
    if (mix >= kNumberOfMixes)
    {
        return false;
    }
    const sMixAttributes& r = mAttributes[mix];
    for (UBYTE k = 0; k < kNumberOfDCAs; ++k)
    {
        if (r.mInDCAGroup[k] && mDCAMutes[k])
        {
            return true;
        }
    }
    // Solo in place silences no output bus.
    return mDCA != nullptr && mix < mFirstMonoAux && mDCA->IsSilencedBySoloInPlace(r.mPAFL);
}

// ---------------------------------------------------------------- sends

SWORD cMixMixer::CalculateGain(UBYTE a, UBYTE b, SWORD level) const
{
    // For group and PAFL sends, a is the source and b the destination. For matrix sends the order
    // is reversed: a is the matrix and b the bus feeding it. In both cases level is the total main
    // gain of the source, so swapping the arguments gives a different answer, not an error.
    if (a >= kNumberOfMixes || b >= kNumberOfMixes)
    {
        return kOff;
    }
    const eMixType destination = mAttributes[b].mMixType;
    // Tested before the source type, because a matrix can be listened to as well; with a matrix as
    // a, the last branch would otherwise treat the PAFL bus as a source feeding it.
    if (destination == MIX_TYPE_PAFL_LEFT || destination == MIX_TYPE_PAFL_RIGHT)
    {
        return PAFLSendGain(a, b, level);
    }
    const sMixAttributes& r = mAttributes[a];
    const eMixType source = r.mMixType;
    // Relies on the group types coming first in eMixType. The range tests on destination below
    // depend on the enum order in the same way.
    const bool group = source <= MIX_TYPE_STEREO_GROUP_RIGHT;
    // Both flags are false for a mono source, which is how it gets through to both sides of a
    // stereo destination.
    const bool leftSide = r.mStereo && r.mLeft;
    const bool rightSide = r.mStereo && !r.mLeft;
    if (group && destination >= MIX_TYPE_MONO_AUX && destination <= MIX_TYPE_STEREO_FX_SEND_RIGHT)
    {
        // The bus's own mute stops pre sends too, whereas DCA levels and mutes act only through
        // level and so reach post sends alone.
        if (!r.mAuxOn[b] || r.mMute)
        {
            return kOff;
        }
        SWORD g = r.mAuxGain[b].mCurrentGain;
        if (!r.mAuxPre[b])
        {
            // A post send of -768 from a group whose level is -1280 comes to -2048; set to pre, it
            // stays at -768.
            g = AddGains(g, level);
        }
        switch (destination)
        {
        case MIX_TYPE_MONO_AUX:
        case MIX_TYPE_MONO_FX_SEND:
            // Both sides of a stereo group go into the one mono bus, so each is trimmed by
            // kMonoSumGain.
            return r.mStereo ? AddGains(g, kMonoSumGain) : g;
        case MIX_TYPE_STEREO_AUX_LEFT:
        case MIX_TYPE_STEREO_FX_SEND_LEFT:
            // The right bus of a pair stays out of the left destination. For a pair the pan gains
            // hold a balance, for a mono group a pan, as set by SetSendPanGains.
            return rightSide ? kOff : AddGains(g, r.mAuxPanLeftGain[b]);
        default:
            return leftSide ? kOff : AddGains(g, r.mAuxPanRightGain[b]);
        }
    }
    if (group && destination >= MIX_TYPE_MAIN_L && destination <= MIX_TYPE_MAIN_SURROUND_RIGHT)
    {
        if (r.mMute || level <= kOff)
        {
            return kOff;
        }
        const bool mono = source == MIX_TYPE_MONO_GROUP;
        switch (destination)
        {
        case MIX_TYPE_MAIN_L:
            return r.mMainOn && !rightSide ? AddGains(level, r.mMainLeftGain) : kOff;
        case MIX_TYPE_MAIN_R:
            return r.mMainOn && !leftSide ? AddGains(level, r.mMainRightGain) : kOff;
        case MIX_TYPE_MAIN_C:
            return r.mMainOn ? AddGains(level, r.mMainCentreGain) : kOff;
        case MIX_TYPE_MAIN_M:
            // The mono main has an on switch of its own, mMainMonoOn; the other main buses, the
            // mono sum included, follow mMainOn.
            return r.mMainMonoOn ? AddGains(level, mono ? 0 : kMonoSumGain) : kOff;
        case MIX_TYPE_MAIN_M_SUM:
            return r.mMainOn ? AddGains(level, mono ? 0 : kMonoSumGain) : kOff;
        case MIX_TYPE_MAIN_LFE:
            // The LFE takes its own send level in place of an image gain, so panning does not
            // affect it.
            return r.mMainOn ? AddGains(level, r.mLFESend, mono ? 0 : kMonoSumGain) : kOff;
        case MIX_TYPE_MAIN_SURROUND_LEFT:
            return r.mMainOn && !rightSide ? AddGains(level, r.mMainSurroundLeftGain) : kOff;
        default:
            return r.mMainOn && !leftSide ? AddGains(level, r.mMainSurroundRightGain) : kOff;
        }
    }
    if (source >= MIX_TYPE_MONO_MATRIX && source <= MIX_TYPE_STEREO_MATRIX_RIGHT)
    {
        return MatrixSendGain(a, b, level);
    }
    return kOff;
}

// The level belongs to source, the bus feeding the matrix. The send's switch, gain and pan are
// also kept in the source's record, indexed by the matrix bus.
SWORD cMixMixer::MatrixSendGain(UBYTE matrix, UBYTE source, SWORD level) const
{
    const sMixAttributes& r = mAttributes[source];
    const eMixType type = mAttributes[matrix].mMixType;
    const eMixType kind = r.mMixType;
    const bool mains = kind >= MIX_TYPE_MAIN_L && kind <= MIX_TYPE_MAIN_SURROUND_RIGHT;
    if (!r.mMatrixOn[matrix])
    {
        return kOff;
    }
    const bool post = !r.mMatrixPre[matrix];
    if (type == MIX_TYPE_MONO_MATRIX)
    {
        SWORD g = r.mMatrixGain[matrix].mCurrentGain;
        if (post)
        {
            // Mute and level act on a post send only. A pre send into a matrix carries on while
            // its source is muted, unlike a pre aux send in CalculateGain.
            g = r.mMute ? kOff : AddGains(level, g);
        }
        return r.mStereo ? AddGains(g, kMonoSumGain) : g;
    }
    const bool left = type == MIX_TYPE_STEREO_MATRIX_LEFT;
    // A side of a stereo matrix takes mono groups and auxes plus the matching side of stereo ones.
    // The mains all pass here, since whether their sides are kept apart depends on the
    // configuration and is decided further down.
    const bool allowed = mains || kind == MIX_TYPE_MONO_GROUP || kind == MIX_TYPE_MONO_AUX ||
                         kind == (left ? MIX_TYPE_STEREO_GROUP_LEFT : MIX_TYPE_STEREO_GROUP_RIGHT) ||
                         kind == (left ? MIX_TYPE_STEREO_AUX_LEFT : MIX_TYPE_STEREO_AUX_RIGHT);
    if (!allowed)
    {
        return kOff;
    }
    SWORD g = AddGains(r.mMatrixGain[matrix].mCurrentGain,
                       left ? r.mMatrixPanLeftGain[matrix] : r.mMatrixPanRightGain[matrix]);
    if (post)
    {
        g = r.mMute ? kOff : AddGains(level, g);
    }
    // With stereo LR, main R and surround right stay out of the left matrix, and main L and
    // surround left out of the right one. Without it, L and R are separate sources that can be
    // panned across both sides.
    if (mMixerConfiguration.mStereoLRChannels &&
        (left ? (kind == MIX_TYPE_MAIN_R || kind == MIX_TYPE_MAIN_SURROUND_RIGHT)
              : (kind == MIX_TYPE_MAIN_L || kind == MIX_TYPE_MAIN_SURROUND_LEFT)))
    {
        return kOff;
    }
    return g;
}

// The listen mode is chosen per PAFL bus and separately for the buses below mFirstMonoAux and for
// those from there on.
bool cMixMixer::AFLModeFor(UBYTE mix, UBYTE paflBus) const
{
    return mix < mFirstMonoAux ? mInputAFLMode[paflBus] : mOutputAFLMode[paflBus];
}

// Listening to a DCA counts as listening to each bus assigned to it, even if the bus's own mPAFL
// is off.
bool cMixMixer::InDCAWithPAFL(UBYTE mix, UBYTE paflBus) const
{
    for (UBYTE k = 0; k < kNumberOfDCAs; ++k)
    {
        if (mAttributes[mix].mInDCAGroup[k] && mDCAPAFL[k][paflBus])
        {
            return true;
        }
    }
    return false;
}

SWORD cMixMixer::PAFLSendGain(UBYTE a, UBYTE b, SWORD level) const
{
    if (b < mFirstPAFL)
    {
        return kOff;
    }
    // PAFL buses lie in left and right pairs from mFirstPAFL, so offsets 0 and 1 are PAFL bus 0,
    // and offsets 2 and 3 are PAFL bus 1.
    const UBYTE n = UBYTE((b - mFirstPAFL) / 2);
    if (n >= kNumberOfPAFLBuses || mPAFLBusMuted[n])
    {
        return kOff;
    }
    const sMixAttributes& r = mAttributes[a];
    const bool leftBus = mAttributes[b].mMixType == MIX_TYPE_PAFL_LEFT;
    SWORD g;
    // Without the default main the bus carries what has been selected for listening; with it, the
    // target range of mixes set for this PAFL bus.
    if (!mDefaultMainPAFL[n])
    {
        if (r.mStereo && (leftBus ? !r.mLeft : r.mLeft))
        {
            return kOff;
        }
        if (!r.mPAFL[n] && !InDCAWithPAFL(a, n))
        {
            return kOff;
        }
        // A pre-fader listen goes out at gain 0. Returning here keeps the fader, the mute, the
        // image and the output balance out of it.
        if (!AFLModeFor(a, n))
        {
            return 0;
        }
        if (r.mMute)
        {
            return kOff;
        }
        // Only groups have an image to reproduce on the listening bus; other sources go in at
        // their plain level.
        const bool imaged = r.mMixType == MIX_TYPE_MONO_GROUP ||
                            r.mMixType == (leftBus ? MIX_TYPE_STEREO_GROUP_LEFT : MIX_TYPE_STEREO_GROUP_RIGHT);
        g = imaged ? AddGains(level, leftBus ? r.mPAFLLeftGain : r.mPAFLRightGain) : level;
    }
    else
    {
        // The target range excludes its end: first 40 with a count of 2 covers mixes 40 and 41.
        const int first = mTargetPAFLFirstMix[n];
        if (a < first || a >= first + mTargetPAFLChannelCount[n] || r.mMute || level <= kOff)
        {
            return kOff;
        }
        const int j = a - first;
        // The gain tables hold kNumberOfTargetBuses rows, so a longer target range must not index
        // past them.
        if (j >= kNumberOfTargetBuses)
        {
            return kOff;
        }
        g = AddGains(level, leftBus ? mMainPAFLLeftGains[j][n] : mMainPAFLRightGains[j][n]);
    }
    return AddGains(g, leftBus ? r.mOutputBalanceLeftGain : r.mOutputBalanceRightGain);
}

// Refreshes the sends that depend on this bus's level. Called with the right bus of a stereo group
// or aux, it reaches neither the group sends nor the matrix sends, so callers should pass the left
// one.
void cMixMixer::SetThisMixsGains(UBYTE m)
{
    if (m >= kNumberOfMixes || mApplyingStatus)
    {
        return;
    }
    const SWORD level = CalculateTotalMainGain(m);
    const sMixAttributes& r = mAttributes[m];
    const eMixType type = r.mMixType;
    const bool pair = IsLeftOfPair(m);
    if (type == MIX_TYPE_MONO_GROUP || type == MIX_TYPE_STEREO_GROUP_LEFT)
    {
        const UBYTE mains = mMixerConfiguration.GetNumberOfActiveMainMixChannels();
        // Both sides of a pair use the left bus's level, which keeps them matched.
        for (UBYTE source = m; source <= m + (pair ? 1 : 0); ++source)
        {
            for (UBYTE i = 0; i < mains && mFirstMain + i < kNumberOfMixes; ++i)
            {
                SetRawGain(source, UBYTE(mFirstMain + i), CalculateGain(source, UBYTE(mFirstMain + i), level));
            }
            for (UBYTE d = mFirstMonoFXSend; d < mFirstMain && d < kNumberOfMixes; ++d)
            {
                SetRawGain(source, d, CalculateGain(source, d, level));
            }
        }
    }
    bool matrixPair = false;
    bool sendsToMatrices = true;
    switch (type)
    {
    case MIX_TYPE_MAIN_L:
    case MIX_TYPE_MAIN_SURROUND_LEFT:
        // Main L takes the next bus along only when L and R are run as a stereo pair; otherwise R
        // is handled by a call of its own with its own level.
        matrixPair = mMixerConfiguration.mStereoLRChannels;
        break;
    case MIX_TYPE_STEREO_GROUP_LEFT:
    case MIX_TYPE_STEREO_AUX_LEFT:
        matrixPair = true;
        break;
    case MIX_TYPE_MONO_GROUP:
    case MIX_TYPE_MONO_AUX:
    case MIX_TYPE_MAIN_C:
    case MIX_TYPE_MAIN_M:
    case MIX_TYPE_MAIN_M_SUM:
    case MIX_TYPE_MAIN_LFE:
    case MIX_TYPE_MAIN_R:
    case MIX_TYPE_MAIN_SURROUND_RIGHT:
        break;
    default:
        sendsToMatrices = false;
        break;
    }
    if (sendsToMatrices)
    {
        for (UBYTE source = m; source <= m + (matrixPair && m + 1 < kNumberOfMixes ? 1 : 0); ++source)
        {
            for (UBYTE d = mFirstMonoMatrix; d < kNumberOfMixes; ++d)
            {
                SetRawGain(source, d, CalculateGain(d, source, level));
            }
        }
    }
    for (UBYTE n = 0; n < GetNumberOfPAFLBuses(); ++n)
    {
        const bool listened = AFLModeFor(m, n) && (r.mPAFL[n] || InDCAWithPAFL(m, n));
        const bool target = mDefaultMainPAFL[n] && m >= mTargetPAFLFirstMix[n] &&
                            m < mTargetPAFLFirstMix[n] + mTargetPAFLChannelCount[n];
        if (listened || target)
        {
            RecomputePAFLSends(m, n);
        }
    }
}

// Takes a mono bus or the left of a pair, whose level then serves both sides. It does not ask
// whether the mix is being listened to: PAFLSendGain returns kOff if it is not, so this also
// clears a send after listening ends.
void cMixMixer::RecomputePAFLSends(UBYTE mix, UBYTE paflBus)
{
    if (mApplyingStatus || mix >= kNumberOfMixes || paflBus >= GetNumberOfPAFLBuses())
    {
        return;
    }
    const SWORD level = CalculateTotalMainGain(mix);
    const UBYTE first = UBYTE(mFirstPAFL + 2 * paflBus);
    for (UBYTE source = mix; source <= mix + (IsLeftOfPair(mix) ? 1 : 0); ++source)
    {
        for (UBYTE bus = first; bus < first + 2 && bus < kNumberOfMixes; ++bus)
        {
            SetRawGain(source, bus, CalculateGain(source, bus, level));
        }
    }
}

void cMixMixer::RecomputeAllPAFLSends(UBYTE paflBus)
{
    for (UBYTE mix = 0; mix < kNumberOfMixes; ++mix)
    {
        // The right of a pair is done with its left. A call for it alone would replace that result
        // with one based on the right bus's own level.
        if (!(mAttributes[mix].mStereo && !mAttributes[mix].mLeft))
        {
            RecomputePAFLSends(mix, paflBus);
        }
    }
}

void cMixMixer::SetMixGain(UBYTE mix)
{
    if (mix >= kNumberOfMixes || mApplyingStatus)
    {
        return;
    }
    const sMixAttributes& r = mAttributes[mix];
    // The mute is added here because CalculateTotalMainGain leaves it out.
    SWORD gain = r.mMute ? kOff : CalculateTotalMainGain(mix);
    if (r.mStereo)
    {
        // Each side reads the balance gain from its own record, so after a balance change both
        // buses of the pair need a call.
        gain = AddGains(gain, r.mLeft ? r.mOutputBalanceLeftGain : r.mOutputBalanceRightGain);
    }
    if (mDriver != nullptr)
    {
        mDriver->SetMixGain(mix, gain);
    }
}

void cMixMixer::WriteSendCoefficient(UBYTE source, UBYTE destination, SWORD gain)
{
    if (mDriver != nullptr)
    {
        mDriver->SetMatrixGain(source, destination, gain);
    }
}

void cMixMixer::SetRawGain(UBYTE source, UBYTE destination, SWORD gain)
{
    // Unchanged sends are skipped to save writes. A change that leaves the gain as it was, such as
    // a new tap point in the driver, does not get past this test; SetRawGainAlways does the write
    // regardless.
    if (source < kNumberOfMixes && destination < kNumberOfMixes && mRawGains[source][destination] != gain)
    {
        SetRawGainAlways(source, destination, gain);
    }
}

void cMixMixer::SetRawGainAlways(UBYTE source, UBYTE destination, SWORD gain)
{
    if (source >= kNumberOfMixes || destination >= kNumberOfMixes)
    {
        DEBUG_ERR_TRACE("%s: send from %d to %d refused", GetName(), int(source), int(destination));
        return;
    }
    // Stored before the write and the notification, so that objects told of the change find the
    // new gain. Values below kOff are kept as kOff.
    mRawGains[source][destination] = gain <= kOff ? kOff : gain;
    WriteSendCoefficient(source, destination, mRawGains[source][destination]);
    InformObjectsOfNewRawGain(source, destination);
}

// ---------------------------------------------------------------- image and pan gains

void cMixMixer::LR(UBYTE position, bool stereo, SWORD& left, SWORD& right) const
{
    GAIN l = left;
    GAIN r = right;
    const bool valid = stereo ? mPanLookup.GetBalanceGains(l, r, position) : mPanLookup.GetPanGains(l, r, position);
    // If the lookup rejects the position, left and right keep the values they came in with, so
    // callers must pass in initialised gains.
    if (valid)
    {
        left = SWORD(l);
        right = SWORD(r);
    }
}

void cMixMixer::MonoLCR(UWORD value, SWORD& left, SWORD& centre, SWORD& right) const
{
    // The position at twice the resolution: L through C to R, the pan law over each half.
    if (value >= kCentrePan)
    {
        // A value of 14208 gives 111 - 74 = 37, the middle of the 0 to 74 range and so halfway
        // between centre and right. The cap keeps values beyond the right end at 74.
        LR(UBYTE(std::min((value >> 7) - 74, 74)), false, centre, right);
        left = kOff;
    }
    else
    {
        LR(UBYTE(value >> 7), false, left, centre);
        right = kOff;
    }
}

void cMixMixer::SetImageControlGains(sMixAttributes* records, UBYTE mix, bool stereoPair)
{
    if (mix >= kNumberOfMixes)
    {
        return;
    }
    // In the LR and LCR modes each side of a pair is worked out from its own image control. The
    // surround and LCR plus methods instead compute the left and copy it, and find out for
    // themselves whether there is a pair.
    const bool pair = stereoPair && IsLeftOfPair(records, mix);
    switch (mMixerConfiguration.mMainMixMode)
    {
    case nMixerConfig::NONE:
        return;
    case nMixerConfig::LR:
    case nMixerConfig::LRM_SUM:
    case nMixerConfig::LRM:
    case nMixerConfig::LCR:
        for (UBYTE m = mix; m <= mix + (pair ? 1 : 0); ++m)
        {
            sMixAttributes& r = records[m];
            const UBYTE p1 = r.mImageControl1.GetCurrentPosition();
            // The listening bus has only two sides, so its image is a plain pan or balance
            // whatever the main mode does with the centre.
            LR(p1, r.mStereo, r.mPAFLLeftGain, r.mPAFLRightGain);
            if (mMixerConfiguration.mMainMixMode != nMixerConfig::LCR)
            {
                LR(p1, r.mStereo, r.mMainLeftGain, r.mMainRightGain);
            }
            else if (r.mStereo)
            {
                LR(p1, true, r.mMainLeftGain, r.mMainRightGain);
                // A stereo pair is balanced between left and right and puts nothing into the
                // centre.
                r.mMainCentreGain = kOff;
            }
            else
            {
                MonoLCR(r.mImageControl1.mCurrentValue, r.mMainLeftGain, r.mMainCentreGain, r.mMainRightGain);
            }
        }
        return;
    case nMixerConfig::SURR_5P1:
        Calculate5P1Surround(records, mix);
        return;
    case nMixerConfig::LCR_PLUS:
        CalculateLCRPlus(records, mix);
        return;
    }
    DEBUG_ERR_TRACE("Unknown Main Mix Mode");
}

namespace
{
// The image gains of the left of a pair onto its right; the surround gains only where they were computed.
void CopyImageGains(const cMixMixer::sMixAttributes& left, cMixMixer::sMixAttributes& right, bool surround)
{
    right.mMainLeftGain = left.mMainLeftGain;
    right.mMainRightGain = left.mMainRightGain;
    right.mMainCentreGain = left.mMainCentreGain;
    if (surround)
    {
        right.mMainSurroundLeftGain = left.mMainSurroundLeftGain;
        right.mMainSurroundRightGain = left.mMainSurroundRightGain;
    }
    right.mPAFLLeftGain = left.mPAFLLeftGain;
    right.mPAFLRightGain = left.mPAFLRightGain;
}
} // namespace

void cMixMixer::FrontLCR(const sMixAttributes& r, bool stereo, SWORD& left, SWORD& centre, SWORD& right) const
{
    // LR can leave its outputs alone and the plain mode does not set a centre at all, so
    // everything starts at off.
    left = kOff;
    centre = kOff;
    right = kOff;
    if (r.mLCRMode == LCR_MODE_PAN_THROUGH_CENTRE)
    {
        MonoLCR(r.mImageControl1.mCurrentValue, left, centre, right);
        return;
    }
    LR(r.mImageControl1.GetCurrentPosition(), stereo, left, right);
    if (r.mLCRMode == LCR_MODE_DIVERGENCE)
    {
        SWORD x = kOff;
        // The divergence pans between the centre and the two sides: the higher it is, the less
        // goes to the centre and the more to left and right. Here the centre does not depend on
        // the image position.
        LR(UBYTE(r.mDivergence >> 8), false, centre, x);
        left = AddGains(left, x);
        right = AddGains(right, x);
    }
}

void cMixMixer::Calculate5P1Surround(sMixAttributes* records, UBYTE mix)
{
    if (mix >= kNumberOfMixes)
    {
        return;
    }
    sMixAttributes& r = records[mix];
    const bool stereo = IsLeftOfPair(records, mix);
    SWORD left;
    SWORD centre;
    SWORD right;
    FrontLCR(r, stereo, left, centre, right);
    SWORD front = kOff;
    SWORD back = kOff;
    // The second image control pans from front to back, and its two gains are then added to the
    // left, centre and right gains.
    LR(r.mImageControl2.GetCurrentPosition(), false, front, back);
    // With front at -768, left at -512 and a non-LFE level of -256, main left becomes -1536.
    const auto share = [&r](SWORD s, SWORD x) { return AddGains(s, x, r.mNonLFELevel); };
    r.mMainLeftGain = share(front, left);
    r.mMainRightGain = share(front, right);
    r.mMainCentreGain = share(front, centre);
    // Worked out again without the centre, since FrontLCR may have moved part of the signal there.
    // The surrounds have no centre, and the PAFL image uses the same plain pair without the front
    // and back share.
    LR(r.mImageControl1.GetCurrentPosition(), stereo, left, right);
    r.mMainSurroundLeftGain = share(back, left);
    r.mMainSurroundRightGain = share(back, right);
    r.mPAFLLeftGain = left;
    r.mPAFLRightGain = right;
    if (stereo)
    {
        CopyImageGains(r, records[mix + 1], true);
    }
}

void cMixMixer::CalculateLCRPlus(sMixAttributes* records, UBYTE mix)
{
    if (mix >= kNumberOfMixes)
    {
        return;
    }
    sMixAttributes& r = records[mix];
    const bool stereo = IsLeftOfPair(records, mix);
    SWORD left;
    SWORD centre;
    SWORD right;
    FrontLCR(r, stereo, left, centre, right);
    r.mMainLeftGain = left;
    r.mMainRightGain = right;
    r.mMainCentreGain = centre;
    LR(r.mImageControl1.GetCurrentPosition(), stereo, r.mPAFLLeftGain, r.mPAFLRightGain);
    if (stereo)
    {
        // Passes false because no surround gains are computed in this mode; the right record keeps
        // the ones it has.
        CopyImageGains(r, records[mix + 1], false);
    }
}

void cMixMixer::SetSendPanGains(const sSendPanFields& fields, sMixAttributes* records, UBYTE mix,
                                UBYTE destination)
{
    if (mix >= kNumberOfMixes || destination >= kNumberOfMixes)
    {
        return;
    }
    // The pan position is kept at the left bus of a stereo destination. Its right gain goes to the
    // next index because CalculateGain and MatrixSendGain look it up under the right bus's own
    // number.
    sMixAttributes& r = records[mix];
    const bool pair = IsLeftOfPair(records, mix);
    // The right gain is kept at the right bus of a stereo destination.
    const UBYTE right = IsStereoDestinationLeft(destination) ? UBYTE(destination + 1) : destination;
    LR((r.*fields.mPan)[destination].GetCurrentPosition(), pair, (r.*fields.mLeftGain)[destination],
       (r.*fields.mRightGain)[right]);
    // The right source needs its own copy, since the send calculation reads the pan gains from the
    // record of the bus that is sending.
    if (pair)
    {
        (records[mix + 1].*fields.mLeftGain)[destination] = (r.*fields.mLeftGain)[destination];
        (records[mix + 1].*fields.mRightGain)[right] = (r.*fields.mRightGain)[right];
    }
    // Records other than the live ones are only filled in; recalculating sends for them would act
    // on the live attributes, which have not changed.
    if (IsLive(records))
    {
        SetThisMixsGains(mix);
    }
}

void cMixMixer::SetAuxPanGains(sMixAttributes* records, UBYTE mix, UBYTE destination)
{
    SetSendPanGains(kAuxPanFields, records, mix, destination);
}

void cMixMixer::SetMatrixPanGains(sMixAttributes* records, UBYTE mix, UBYTE destination)
{
    SetSendPanGains(kMatrixPanFields, records, mix, destination);
}

void cMixMixer::GetMixBussNumberFromMixOutputNumberAndStereo(UBYTE mix, UBYTE& bus, bool& stereo) const
{
    bus = mix;
    stereo = IsMatrixSourcePair(mix);
}

// Expects the left bus of a pair: the left gain goes into its record and the right gain into the
// next one. Nothing is written to the driver here, so the new balance is heard only once
// SetMixGain has run for both buses.
void cMixMixer::SetOutputBalance(sMixAttributes* records, UBYTE mix, UBYTE position)
{
    if (mix >= kNumberOfMixes)
    {
        return;
    }
    if (position > kPanLastPosition)
    {
        DEBUG_ERR_TRACE("%s: output balance %d of mix %d refused", GetName(), int(position), int(mix));
        return;
    }
    records[mix].mOutputBalance = position;
    // The present gains are passed in so that they survive if the lookup rejects the position. The
    // last bus has no neighbour, so its right gain is a dummy that is dropped.
    SWORD left = records[mix].mOutputBalanceLeftGain;
    SWORD right = mix + 1 < kNumberOfMixes ? records[mix + 1].mOutputBalanceRightGain : SWORD(0);
    LR(position, true, left, right);
    records[mix].mOutputBalanceLeftGain = left;
    if (mix + 1 < kNumberOfMixes)
    {
        records[mix + 1].mOutputBalanceRightGain = right;
    }
}
