// The gain from every channel into every bus, and the image gains that feed it.
#include "StageBox/Core/Mixer.h"

#include "Common/StageBox/FollowPanSettingsBase.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/DCALevelsAndMutes.h"
#include "StageBox/Core/FollowPanSettings.h"
#include "StageBox/Core/MixerDriver.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>

// ---------------------------------------------------------------- effective level

SWORD cMixer::ComputeEffectiveLevel(const sInputAttributes& record) const
{
    return EffectiveLevelOf(record, DCATermsOf(record));
}

// Gathers in one pass what the record's DCAs contribute to its level, mutes and listens. For a
// member of DCAs 1 and 9, the first read has bit 8 set, and 8 / 8 gives DCA 1; the second read
// starts at 8 and has the same bit set, which gives 8 + 1 = 9.
cMixer::sDCATerms cMixer::DCATermsOf(const sInputAttributes& record) const
{
    // Eight memberships read at once and only the groups the record is in visited: a channel is
    // in few of them.
    static_assert(kNumberOfDCAs % 8 == 0 && sizeof(bool) == 1, "the memberships read eight at a time");
    sDCATerms terms{0, false, false, {false, false}};
    for (UBYTE first = 0; first < kNumberOfDCAs; first = UBYTE(first + 8))
    {
        ULONGLONG in = 0;
        std::memcpy(&in, record.mInDCAGroup + first, sizeof(in));
        while (in != 0)
        {
            // A member's flag is the byte's lowest bit, so clearing the lowest set bit clears it.
            const UBYTE dca = UBYTE(first + __builtin_ctzll(in) / 8);
            in &= in - 1;
            terms.mLevelSum += mDCALevels[dca];
            terms.mMuted = terms.mMuted || mDCAMutes[dca];
            // Wider than mMuted: a DCA pulled down to off silences the level, but it does not mute
            // the pre-fader sends, which look at mMuted.
            terms.mSilenced = terms.mSilenced || mDCAMutes[dca] || mDCALevels[dca] <= kOff;
            terms.mListened[0] = terms.mListened[0] || mDCAPAFL[dca][0];
            terms.mListened[1] = terms.mListened[1] || mDCAPAFL[dca][1];
        }
    }
    return terms;
}

// The fader plus the levels of its DCAs, or off. A fader at off stays off however far a DCA is
// raised. A fader of 0 with DCA levels of 300 and -500 gives -200. The sum is made in int and
// capped at 32767, so several raised DCAs cannot wrap it round.
SWORD cMixer::EffectiveLevelOf(const sInputAttributes& record, const sDCATerms& terms) const
{
    const SWORD fader = record.mMainGain.mCurrentGain;
    if (fader <= kOff || terms.mSilenced)
    {
        return kOff;
    }
    const int level = fader + terms.mLevelSum;
    if (mDCA != nullptr && mDCA->GetSoloInPlaceState() == SOLO_IN_PLACE_ACTIVE)
    {
        const UBYTE soloBus = mDCA->GetSoloInPlacePAFLNumber();
        // While a solo is active, a channel without a mark on the solo bus is silent; if the solo
        // bus is out of range, so are all channels.
        if (soloBus >= kNumberOfPAFLBuses || !record.mPAFL[soloBus])
        {
            return kOff;
        }
    }
    if (level <= kOff)
    {
        return kOff;
    }
    return SWORD(std::min(level, 32767));
}

// Stores the level as the channel's total gain and informs the objects just when it has changed.
// It deals with this one channel, not with its partner.
SWORD cMixer::CalculateTotalMainGain(UBYTE channel)
{
    const SWORD level = ComputeEffectiveLevel(mAttributes[channel]);
    if (level != mAttributes[channel].mTotalGain)
    {
        mAttributes[channel].mTotalGain = level;
        InformObjectsOfNewTotalGain(channel);
    }
    return level;
}

// Does the work of CalculateTotalMainGain and MakeGainContext from a single walk through the DCAs,
// since the same terms give the level, the mute of the sends and the listens.
cMixer::sGainContext cMixer::RecomputeLevel(UBYTE channel)
{
    // Read through the const side and the total gain written uncounted: a DCA level's recompute
    // leaves the records' write count as it was.
    const sInputAttributes& r = std::as_const(mAttributes)[channel];
    const sDCATerms terms = DCATermsOf(r);
    const SWORD level = EffectiveLevelOf(r, terms);
    if (level != r.mTotalGain)
    {
        mAttributes.Uncounted(channel).mTotalGain = level;
        InformObjectsOfNewTotalGain(channel);
    }
    // As MakeGainContext has them.
    const bool silencedBySolo = mDCA != nullptr && mDCA->IsSilencedBySoloInPlace(r.mPAFL);
    return sGainContext{
        level, terms.mMuted || silencedBySolo, {r.mPAFL[0] || terms.mListened[0], r.mPAFL[1] || terms.mListened[1]}};
}

// ---------------------------------------------------------------- the gain of one bus

SWORD cMixer::CalculateGain(UBYTE channel, UBYTE bus, SWORD level) const
{
    // The range check for callers from outside; the overload below and FormOf index the records
    // and bus tables unchecked.
    if (channel >= mNumberOfChannels || bus >= kNumberOfMixes)
    {
        return kOff;
    }
    return CalculateGain(channel, bus, MakeGainContext(channel, level));
}

SWORD cMixer::CalculateGain(UBYTE channel, UBYTE bus, const sGainContext& context) const
{
    return GainOf(channel, bus, context);
}

namespace
{
// A form keeps what a bus gain is made of, apart from the channel's level: either a constant, or
// two terms to add to the level. When just the level moves, the kept forms need two additions a
// bus and none of the tests in FormOf.
constexpr cMixer::sGainForm kOffForm{true, nGainSum::kOff, 0};

cMixer::sGainForm Constant(SWORD gain)
{
    return cMixer::sGainForm{true, gain, 0};
}

// The level plus first, then plus second.
cMixer::sGainForm Following(SWORD first, SWORD second = 0)
{
    return cMixer::sGainForm{false, first, second};
}

// A stereo input into a mono bus is 6 dB down: the mixer's MonoSum as a second term.
SWORD MonoSumTerm(bool stereo)
{
    return stereo ? cMixer::kMonoSumGain : SWORD(0);
}

// A send into one side of a stereo aux or matrix: its level and pan gain, on
// top of the channel's level unless taken before the fader.
cMixer::sGainForm StereoSendForm(bool on, bool pre, SWORD send, SWORD pan)
{
    if (!on || send <= nGainSum::kOff || pan <= nGainSum::kOff)
    {
        return kOffForm;
    }
    return pre ? Constant(nGainSum::AddGains(send, pan)) : Following(send, pan);
}

// A send into a mono aux or matrix.
cMixer::sGainForm MonoSendForm(bool pre, SWORD send, bool stereo)
{
    if (pre)
    {
        // A constant form is not summed again later, so off is tested here and the mono reduction
        // added at once. The post-fader form below needs no test, since adding an off term gives
        // off.
        return Constant(send <= nGainSum::kOff ? nGainSum::kOff
                                               : stereo ? nGainSum::AddGains(send, cMixer::kMonoSumGain) : send);
    }
    return Following(send, MonoSumTerm(stereo));
}
} // namespace

// Defined before the loops below, which are the only callers, so that they inline it.
inline SWORD cMixer::GainOf(UBYTE channel, UBYTE bus, const sGainContext& context) const
{
    return ApplyForm(FormOf(channel, bus, context), context.mLevel);
}

// Turns the records, the bus layout and the context into a form without using the level itself.
// ChannelGainForms keeps the result, so whatever is read here has to be covered by the context, by
// sMixerGainKey or by kFormParts; otherwise a change to it would leave old forms in use.
cMixer::sGainForm cMixer::FormOf(UBYTE channel, UBYTE bus, const sGainContext& context) const
{
    const sInputAttributes& r = mAttributes[channel];
    const eMixType type = mMixTypes[bus];
    const bool leftBus = mBusSides[bus] == 1;
    // A stereo input's left side feeds left buses and its right side right ones, so the right
    // channel of a pair gets off on a left bus. A mono input feeds both sides, and a bus of side 0
    // takes either channel.
    const bool sideMismatch = r.mStereo && mBusSides[bus] != 0 && (r.mLeft != leftBus);
    // A pre-fader send does not use the effective level, so the sends test the
    // DCA mute and solo in place themselves.
    const bool sendMuted = r.mMute || context.mSendMuted;

    switch (type)
    {
    case MIX_TYPE_MONO_GROUP:
        // Testing the channel's own mute is enough for groups and mains: their forms follow the
        // level, which is already off under a DCA mute or another channel's solo.
        if (!r.mGroupOn[bus] || r.mMute)
        {
            return kOffForm;
        }
        return Following(0, MonoSumTerm(r.mStereo));

    case MIX_TYPE_STEREO_GROUP_LEFT:
    case MIX_TYPE_STEREO_GROUP_RIGHT:
        if (sideMismatch || !r.mGroupOn[bus] || r.mMute)
        {
            return kOffForm;
        }
        return Following(leftBus ? r.mGroupLeftGain : r.mGroupRightGain);

    case MIX_TYPE_MONO_AUX:
        if (!r.mAuxOn[bus] || sendMuted)
        {
            return kOffForm;
        }
        return MonoSendForm(r.mAuxPre[bus], r.mAuxGain[bus].mCurrentGain, r.mStereo);

    case MIX_TYPE_MONO_MATRIX:
        if (!r.mMatrixOn[bus] || sendMuted)
        {
            return kOffForm;
        }
        return MonoSendForm(r.mMatrixPre[bus], r.mMatrixGain[bus].mCurrentGain, r.mStereo);

    case MIX_TYPE_STEREO_AUX_LEFT:
    case MIX_TYPE_STEREO_AUX_RIGHT:
        if (sideMismatch || sendMuted)
        {
            return kOffForm;
        }
        // Both pan arrays are read at this bus's own index, which is why SetSendPanGains stores
        // the right gain one bus further on than the left.
        return StereoSendForm(r.mAuxOn[bus], r.mAuxPre[bus], r.mAuxGain[bus].mCurrentGain,
                              leftBus ? r.mAuxPanLeftGain[bus] : r.mAuxPanRightGain[bus]);

    case MIX_TYPE_STEREO_MATRIX_LEFT:
    case MIX_TYPE_STEREO_MATRIX_RIGHT:
        if (sideMismatch || sendMuted)
        {
            return kOffForm;
        }
        return StereoSendForm(r.mMatrixOn[bus], r.mMatrixPre[bus], r.mMatrixGain[bus].mCurrentGain,
                              leftBus ? r.mMatrixPanLeftGain[bus] : r.mMatrixPanRightGain[bus]);

    case MIX_TYPE_MAIN_L:
    case MIX_TYPE_MAIN_R:
        if (sideMismatch || r.mMute || !r.mMainOn)
        {
            return kOffForm;
        }
        return Following(leftBus ? r.mMainLeftGain : r.mMainRightGain);

    case MIX_TYPE_MAIN_C:
        if (r.mMute || !r.mMainOn)
        {
            return kOffForm;
        }
        // No side test: both channels of a pair feed the centre, each with the gain in its own
        // record.
        return Following(r.mMainCentreGain);

    case MIX_TYPE_MAIN_M:
        if (r.mMute || !r.mMainMonoOn)
        {
            return kOffForm;
        }
        return Following(0, MonoSumTerm(r.mStereo));

    case MIX_TYPE_MAIN_M_SUM:
        if (r.mMute || !r.mMainOn)
        {
            return kOffForm;
        }
        return Following(0, MonoSumTerm(r.mStereo));

    case MIX_TYPE_MAIN_LFE:
        if (r.mMute || !r.mMainOn)
        {
            return kOffForm;
        }
        return Following(r.mLFESend, MonoSumTerm(r.mStereo));

    case MIX_TYPE_MAIN_SURROUND_LEFT:
    case MIX_TYPE_MAIN_SURROUND_RIGHT:
        if (sideMismatch || r.mMute || !r.mMainOn)
        {
            return kOffForm;
        }
        return Following(leftBus ? r.mMainSurroundLeftGain : r.mMainSurroundRightGain);

    case MIX_TYPE_PAFL_LEFT:
    case MIX_TYPE_PAFL_RIGHT:
    {
        if (bus < mFirstPAFL)
        {
            return kOffForm;
        }
        // With the first PAFL bus at 50, buses 50 and 51 give 0 and buses 52 and 53 give 1.
        const UBYTE paflBus = UBYTE((bus - mFirstPAFL) / 2);
        // PAFL buses beyond the two the mixer keeps are laid out but never fed.
        if (paflBus >= GetNumberOfPAFLBuses())
        {
            return kOffForm;
        }
        // While solo in place holds this PAFL bus, armed or active, its marks stand for solos and
        // feed nothing into the bus.
        if (mDCA != nullptr && mDCA->GetSoloInPlaceState() != SOLO_IN_PLACE_OFF &&
            mDCA->GetSoloInPlacePAFLNumber() == paflBus)
        {
            return kOffForm;
        }
        if (mPAFLBusMuted[paflBus] || sideMismatch || !context.mListened[paflBus])
        {
            return kOffForm;
        }
        // Outside AFL mode the listen is a constant 0, which adds nothing and takes nothing away:
        // fader, mute and image do not touch it.
        if (!mAFLMode[paflBus])
        {
            return Constant(0);
        }
        if (r.mMute)
        {
            return kOffForm;
        }
        // In AFL mode the listen follows the level and the image, with the trim as second term.
        return Following(leftBus ? r.mPAFLLeftGain : r.mPAFLRightGain, mAFLTrim[paflBus]);
    }

    case MIX_TYPE_MONO_FX_SEND:
    case MIX_TYPE_STEREO_FX_SEND_LEFT:
    case MIX_TYPE_STEREO_FX_SEND_RIGHT:
    case MIX_TYPE_UNUSED:
        break;
    }
    // FX send and unused buses get nothing from this mixer.
    return kOffForm;
}

// Collects what FormOf reads from the mixer itself and not from a channel's record or context. A
// further mixer-wide setting read there has to be added here, or a change to it would go
// unnoticed.
void cMixer::MakeMixerGainKey(sMixerGainKey& key) const
{
    // The keys are compared byte by byte, so the padding has to be zeroed too. Without an mDCA the
    // two solo fields stay at 0.
    std::memset(&key, 0, sizeof(key));
    std::copy(mMixTypes, mMixTypes + kNumberOfMixes, key.mMixTypes);
    std::copy(mBusSides, mBusSides + kNumberOfMixes, key.mBusSides);
    key.mFirstPAFL = mFirstPAFL;
    key.mNumberOfPAFLBuses = GetNumberOfPAFLBuses();
    if (mDCA != nullptr)
    {
        key.mSoloInPlaceState = int(mDCA->GetSoloInPlaceState());
        key.mSoloInPlaceBus = mDCA->GetSoloInPlacePAFLNumber();
    }
    for (UBYTE paflBus = 0; paflBus < kNumberOfPAFLBuses; ++paflBus)
    {
        key.mPAFLBusMuted[paflBus] = mPAFLBusMuted[paflBus];
        key.mAFLMode[paflBus] = mAFLMode[paflBus];
        key.mAFLTrim[paflBus] = mAFLTrim[paflBus];
    }
}

// Has to run before ChannelGainForms: it creates the forms on first use and discards those of all
// channels once a mixer-wide setting has changed. A single comparison does for all settings, so
// the setters need not report what they touched.
void cMixer::CheckMixerGainKey()
{
    if (!mGainForms)
    {
        mGainForms.reset(new sChannelGainForms[mNumberOfChannels]());
        MakeMixerGainKey(mGainKey);
    }
    sMixerGainKey key;
    MakeMixerGainKey(key);
    if (std::memcmp(&key, &mGainKey, sizeof(key)) != 0)
    {
        mGainKey = key;
        for (UBYTE other = 0; other < mNumberOfChannels; ++other)
        {
            mGainForms[other].mValid = false;
        }
    }
}

namespace
{
using tRecord = cMixer::sInputAttributes;
// A run of bytes in the record, from mBegin up to but not including mEnd.
struct sRecordPart
{
    size_t mBegin;
    size_t mEnd;
};
// The parts of a channel's record that FormOf reads, each run of fields whole; a field added to what
// FormOf reads goes here too. Left out: the fader, the pans' ramps, the image controls, the LFE
// split, the wedge and IEM flags, the DCA memberships and the solo safe, which reach the forms only
// through the level and the context, or through the stored pan and image gains.
constexpr sRecordPart kFormParts[] = {
    {0, offsetof(tRecord, mAuxPan)},
    {offsetof(tRecord, mMatrixOn), offsetof(tRecord, mMatrixPan)},
    {offsetof(tRecord, mMainOn), offsetof(tRecord, mMainGain)},
    {offsetof(tRecord, mMainLeftGain), offsetof(tRecord, mImageControl1)},
    {offsetof(tRecord, mLFESend), offsetof(tRecord, mLFESend) + sizeof(SWORD)},
    {offsetof(tRecord, mPAFL), offsetof(tRecord, mPAFL) + sizeof(tRecord::mPAFL)},
    {offsetof(tRecord, mPAFLLeftGain), offsetof(tRecord, mInDCAGroup)},
};

// Compares raw bytes, padding included. That works because the kept record is a plain memory copy;
// a difference in padding could at worst cause forms to be built again needlessly.
bool SameFormParts(const tRecord& a, const tRecord& b)
{
    const UBYTE* left = reinterpret_cast<const UBYTE*>(&a);
    const UBYTE* right = reinterpret_cast<const UBYTE*>(&b);
    for (const sRecordPart& part : kFormParts)
    {
        if (std::memcmp(left + part.mBegin, right + part.mBegin, part.mEnd - part.mBegin) != 0)
        {
            return false;
        }
    }
    return true;
}
} // namespace

// Returns the channel's kept forms, building them again if the context or the parts of the record
// that FormOf reads have changed. On the DCA path the first move compares the record and notes the
// write count; while nothing is written to the records, the next move finds the same count and
// skips the comparison.
const cMixer::sChannelGainForms& cMixer::ChannelGainForms(UBYTE channel, const sGainContext& context,
                                                          bool byWriteCount)
{
    sChannelGainForms& kept = mGainForms[channel];
    const sInputAttributes& record = std::as_const(mAttributes)[channel];
    const ULONGLONG writes = mAttributes.Writes();
    // Any other path may run while a reference it holds is still to be written through, so only
    // the DCA path trusts, and sets, the count.
    const bool unwritten = byWriteCount && kept.mWritesKnown && kept.mWrites == writes;
    // Noted on every call, so a call from another path also withdraws the trust, and the next DCA
    // move compares the record once more.
    kept.mWritesKnown = byWriteCount;
    kept.mWrites = writes;
    if (kept.mValid && kept.mSendMuted == context.mSendMuted && kept.mListened[0] == context.mListened[0] &&
        kept.mListened[1] == context.mListened[1] && (unwritten || SameFormParts(kept.mRecord, record)))
    {
        return kept;
    }
    std::memcpy(&kept.mRecord, &record, sizeof(sInputAttributes));
    kept.mSendMuted = context.mSendMuted;
    kept.mListened[0] = context.mListened[0];
    kept.mListened[1] = context.mListened[1];
    for (UBYTE bus = 0; bus < kNumberOfMixes; ++bus)
    {
        const sGainForm form = FormOf(channel, bus, context);
        // Held as a mask of all ones or all zeros, by which ApplyForms can choose without a
        // branch.
        kept.mConstant[bus] = SWORD(form.mConstant ? -1 : 0);
        kept.mFirst[bus] = form.mFirst;
        kept.mSecond[bus] = form.mSecond;
    }
    kept.mValid = true;
    return kept;
}

namespace
{
// AddGains of two gains in 16-bit steps and without branches, so that the loop over the buses takes
// eight or more at a time: the wrapped sum, held at the end it passed when it overflowed, then off
// when either term or that sum is at or below off.
inline SWORD AddTerm(SWORD a, SWORD b)
{
    const UWORD wrapped = UWORD(UWORD(a) + UWORD(b));
    // All ones when both terms have one sign and the wrapped sum the other.
    const UWORD overflowed = UWORD(SWORD((UWORD(a) ^ wrapped) & (UWORD(b) ^ wrapped)) >> 15);
    // The end to hold at: 0x7FFF for a positive a, 0x8000 for a negative one. For 30000 + 10000
    // the wrapped sum reads as -25536, both terms differ from it in sign, and the result is 32767.
    const UWORD end = UWORD((UWORD(a) >> 15) + 0x7FFF);
    const SWORD sum = SWORD((end & overflowed) | (wrapped & UWORD(~overflowed)));
    // Single bars evaluate all three tests and so avoid the branches that a double bar may bring.
    const bool off = (a <= nGainSum::kOff) | (b <= nGainSum::kOff) | (sum <= nGainSum::kOff);
    return off ? nGainSum::kOff : sum;
}
} // namespace

// Works out a channel's gain for every bus from its forms, marks those that differ from the stored
// ones, then stores the new set. It returns the number of marks, which the driver call needs and
// which is 0 when nothing has to be written.
UBYTE cMixer::ApplyForms(const sChannelGainForms& forms, SWORD level, SWORD* stored, SWORD* gains, UBYTE* changed)
{
    static_assert(kNumberOfMixes == cMixerDriver::kNumberOfBuses, "a changed mark for every bus the driver reads");
    for (int bus = 0; bus < kNumberOfMixes; ++bus)
    {
        const SWORD following = AddTerm(AddTerm(level, forms.mFirst[bus]), forms.mSecond[bus]);
        const SWORD mask = forms.mConstant[bus];
        // A mask of -1 takes mFirst as it stands, a mask of 0 takes the level with both terms
        // added.
        gains[bus] = SWORD((forms.mFirst[bus] & mask) | (following & ~mask));
    }
    UBYTE count = 0;
    for (int bus = 0; bus < kNumberOfMixes; ++bus)
    {
        changed[bus] = UBYTE(stored[bus] != gains[bus] ? 1 : 0);
        count = UBYTE(count + changed[bus]);
    }
    // After the comparison, which needs the old gains, and before the driver and the objects hear
    // of the new ones.
    std::memcpy(stored, gains, sizeof(SWORD) * kNumberOfMixes);
    return count;
}

// ---------------------------------------------------------------- writing gains

inline void cMixer::StoreWriteAndInform(UBYTE channel, UBYTE bus, SWORD gain)
{
    SWORD& stored = RawGainOf(channel, bus);
    // An unchanged gain costs neither a driver write nor a notice. This relies on the stored gain
    // matching what the driver was last given; SetRawGainAlwaysAndInform is the way to write
    // regardless.
    if (stored == gain)
    {
        return;
    }
    stored = gain;
    if (mMixerDriver != nullptr)
    {
        mMixerDriver->SetMatrixGain(channel, bus, gain, 0);
    }
    InformObjectsOfNewRawGain(channel, bus);
}

// As StoreWriteAndInform, but the objects are not told.
void cMixer::SetRawGain(UBYTE channel, UBYTE bus, SWORD gain)
{
    SWORD& stored = RawGainOf(channel, bus);
    if (stored == gain)
    {
        return;
    }
    stored = gain;
    if (mMixerDriver != nullptr)
    {
        mMixerDriver->SetMatrixGain(channel, bus, gain, 0);
    }
}

void cMixer::SetRawGainAndInform(UBYTE channel, UBYTE bus, SWORD gain)
{
    StoreWriteAndInform(channel, bus, gain);
}

void cMixer::SetRawGainAlwaysAndInform(UBYTE channel, UBYTE bus, SWORD gain)
{
    RawGainOf(channel, bus) = gain;
    if (mMixerDriver != nullptr)
    {
        mMixerDriver->SetMatrixGain(channel, bus, gain, 0);
    }
    InformObjectsOfNewRawGain(channel, bus);
}

// Renews every bus of the channel and, for the left of a pair, of its right side. Both get the
// level of the left side, while their switches, image gains and listens come from their own
// records. Given a right side, it renews that channel alone.
void cMixer::SetThisInputsGains(UBYTE channel)
{
    if (channel >= mNumberOfChannels)
    {
        return;
    }
    const SWORD level = CalculateTotalMainGain(channel);
    const bool pair = IsLeftOfPair(channel);
    const sGainContext context = MakeGainContext(channel, level);
    const sGainContext partnerContext = pair ? MakeGainContext(UBYTE(channel + 1), level) : context;
    for (UBYTE bus = 0; bus < kNumberOfMixes; ++bus)
    {
        StoreWriteAndInform(channel, bus, GainOf(channel, bus, context));
        if (pair)
        {
            StoreWriteAndInform(UBYTE(channel + 1), bus, GainOf(UBYTE(channel + 1), bus, partnerContext));
        }
    }
}

// Renews this one channel through the kept forms. Unlike SetThisInputsGains it leaves the partner
// alone, so a caller with a pair has to visit both sides.
void cMixer::RecomputeChannel(UBYTE channel)
{
    CheckMixerGainKey();
    RecomputeChannelGains(channel);
}

void cMixer::RecomputeDCAMembers(UBYTE dca)
{
    // Nothing a member's recompute does changes the mixer's own state, so one check serves all.
    CheckMixerGainKey();
    // Reading through a const reference keeps the write count still. Counted accesses here would
    // make each member compare its record again.
    const cChannelRecords& records = mAttributes;
    for (UBYTE channel = 0; channel < mNumberOfChannels; ++channel)
    {
        if (records[channel].mInDCAGroup[dca])
        {
            RecomputeChannelGains(channel, true);
        }
    }
}

void cMixer::RecomputeChannelGains(UBYTE channel, bool byWriteCount)
{
    // The changed gains are stored, then written to the driver in one go, then told.
    const sGainContext context = RecomputeLevel(channel);
    SWORD gains[kNumberOfMixes];
    UBYTE changed[kNumberOfMixes];
    // ApplyForms takes the address of bus 0 and goes on from there, so the raw gains of one
    // channel have to lie side by side in bus order.
    const UBYTE count =
        ApplyForms(ChannelGainForms(channel, context, byWriteCount), context.mLevel, &RawGainOf(channel, 0), gains, changed);
    if (count == 0)
    {
        return;
    }
    if (mMixerDriver != nullptr)
    {
        mMixerDriver->SetChangedMatrixGains(channel, gains, changed, count);
    }
    InformObjectsOfNewRawGains(channel, changed);
}

void cMixer::InformObjectsOfNewRawGains(UBYTE channel, const UBYTE* changed)
{
    for (UBYTE bus = 0; bus < kNumberOfMixes; ++bus)
    {
        if (changed[bus] != 0)
        {
            InformObjectsOfNewRawGain(channel, bus);
        }
    }
}

// For changes that bear on one listen alone: just the two buses of the PAFL bus are written.
// Callers that loop over all channels pass withPartner as false, since they come to the right side
// themselves.
void cMixer::RecomputePAFLGains(UBYTE channel, UBYTE paflBus, bool withPartner)
{
    const SWORD level = CalculateTotalMainGain(channel);
    const bool pair = withPartner && IsLeftOfPair(channel);
    for (UBYTE bus = GetPAFLMix(paflBus); bus < GetPAFLMix(paflBus) + 2 && bus < kNumberOfMixes; ++bus)
    {
        SetRawGainAndInform(channel, bus, CalculateGain(channel, bus, level));
        if (pair)
        {
            SetRawGainAndInform(UBYTE(channel + 1), bus, CalculateGain(UBYTE(channel + 1), bus, level));
        }
    }
}

// Renews one send or assignment for up to two channels and two buses. A stereo input on a stereo
// bus goes straight across, a mono input feeds both sides, and both sides of a stereo input feed a
// mono bus. The level is the left channel's throughout.
void cMixer::CalculateAndSetGains(UBYTE channel, UBYTE bus, bool stereoInput, bool stereoBus)
{
    if (channel >= mNumberOfChannels || bus >= kNumberOfMixes)
    {
        return;
    }
    // Narrowed first, so that the partner and the right bus are touched only where they exist.
    stereoInput = stereoInput && channel + 1 < mNumberOfChannels;
    stereoBus = stereoBus && bus + 1 < kNumberOfMixes;
    const UBYTE partner = UBYTE(channel + 1);
    const UBYTE rightBus = UBYTE(bus + 1);
    const SWORD level = CalculateTotalMainGain(channel);
    SetRawGainAndInform(channel, bus, CalculateGain(channel, bus, level));
    if (stereoBus && stereoInput)
    {
        SetRawGainAndInform(partner, rightBus, CalculateGain(partner, rightBus, level));
        // The crossings are written as off outright, which also clears gains left from when the
        // input or the bus was not stereo.
        SetRawGainAndInform(partner, bus, kOff);
        SetRawGainAndInform(channel, rightBus, kOff);
    }
    else if (stereoBus)
    {
        SetRawGainAndInform(channel, rightBus, CalculateGain(channel, rightBus, level));
    }
    else if (stereoInput)
    {
        SetRawGainAndInform(partner, bus, CalculateGain(partner, bus, level));
    }
}

// ---------------------------------------------------------------- image gains

void cMixer::ImageGains(SWORD& left, SWORD& right, UBYTE position, bool stereo) const
{
    // A stereo input already has two sides, so its position sets the balance between them; a mono
    // input is panned across both.
    if (stereo)
    {
        mPanLookup.GetBalanceGains(left, right, position);
    }
    else
    {
        mPanLookup.GetPanGains(left, right, position);
    }
}

// Groups and listens have two sides and no centre, so they share one plain left and right image
// whatever the main mix does.
void cMixer::SetPAFLAndGroupImageGains(sInputAttributes& record, SWORD left, SWORD right)
{
    record.mPAFLLeftGain = left;
    record.mGroupLeftGain = left;
    record.mPAFLRightGain = right;
    record.mGroupRightGain = right;
}

void cMixer::LCRPanning(const sInputAttributes& record, SWORD& left, SWORD& centre, SWORD& right) const
{
    // Left of the centre the position pans between L and C, right of it between C and R.
    const UWORD value = record.mImageControl1.mCurrentValue;
    // The upper bits are the position. A value of 0x1000 gives 32 and pans between left and centre
    // with right off; 0x24FF, the last value on this side, gives 73.
    if (value <= 0x24FF)
    {
        mPanLookup.GetPanGains(left, centre, UBYTE(value >> 7));
        right = kOff;
    }
    else
    {
        // Starts the count afresh for the half between centre and right, and is held at 255 so
        // that it fits the table's byte.
        const int position = (value >> 7) - kPanLastPosition;
        mPanLookup.GetPanGains(centre, right, UBYTE(std::min(position, 255)));
        left = kOff;
    }
}

// Left, centre and right for the mixes that have a centre beside the surround or plus buses. The
// mode either pans through the centre, spreads the centre into both sides by the divergence, or
// leaves the centre off.
void cMixer::LCRPlusMains(const sInputAttributes& record, bool stereo, SWORD& left, SWORD& centre, SWORD& right) const
{
    const UBYTE position = record.mImageControl1.GetCurrentPosition();
    switch (record.mLCRMode)
    {
    case LCR_MODE_PAN_THROUGH_CENTRE:
        LCRPanning(record, left, centre, right);
        break;
    case LCR_MODE_DIVERGENCE:
    {
        SWORD divergence = kOff;
        // The high byte is the position: 0x2000 gives 32. What is panned away from the centre is
        // then added to left and right alike, on top of their own image gains.
        mPanLookup.GetPanGains(centre, divergence, UBYTE(record.mDivergence >> 8));
        ImageGains(left, right, position, stereo);
        left = AddGains(left, divergence);
        right = AddGains(right, divergence);
        break;
    }
    default:
        ImageGains(left, right, position, stereo);
        centre = kOff;
        break;
    }
}

// Turns the image controls into the gains kept in the record, by way of the main mix mode. No bus
// is written, so a caller that wants to hear the change has to renew the bus gains afterwards.
void cMixer::SetImageControlGains(sInputAttributes* records, UBYTE channel, bool stereo)
{
    if (channel >= mNumberOfChannels)
    {
        return;
    }
    sInputAttributes& r = records[channel];
    // A right side's image gains are made with its left side's.
    if (IsRightOfPair(records, channel))
    {
        return;
    }
    // The partner's record is touched only if the channel really leads a pair, whatever the caller
    // passed.
    stereo = stereo && IsLeftOfPair(records, channel);
    sInputAttributes* partner = stereo ? &records[channel + 1] : nullptr;
    const UBYTE position = r.mImageControl1.GetCurrentPosition();

    switch (mMixerConfiguration.mMainMixMode)
    {
    case nMixerConfig::NONE:
    case nMixerConfig::LR:
    case nMixerConfig::LRM_SUM:
    case nMixerConfig::LRM:
    {
        SWORD left = r.mMainLeftGain;
        SWORD right = r.mMainRightGain;
        ImageGains(left, right, position, stereo);
        r.mMainLeftGain = left;
        r.mMainRightGain = right;
        SetPAFLAndGroupImageGains(r, left, right);
        if (partner != nullptr)
        {
            SWORD partnerLeft = partner->mMainLeftGain;
            SWORD partnerRight = partner->mMainRightGain;
            // In this mode and in LCR each side is balanced by its own image control, unlike
            // LCR-plus and 5.1, which copy the left side's result.
            ImageGains(partnerLeft, partnerRight, partner->mImageControl1.GetCurrentPosition(), true);
            partner->mMainLeftGain = partnerLeft;
            partner->mMainRightGain = partnerRight;
            SetPAFLAndGroupImageGains(*partner, partnerLeft, partnerRight);
        }
        return;
    }
    case nMixerConfig::LCR:
    {
        if (partner != nullptr)
        {
            for (sInputAttributes* record : {&r, partner})
            {
                SWORD left = record->mMainLeftGain;
                SWORD right = record->mMainRightGain;
                ImageGains(left, right, record->mImageControl1.GetCurrentPosition(), true);
                record->mMainLeftGain = left;
                record->mMainRightGain = right;
                SetPAFLAndGroupImageGains(*record, left, right);
            }
            return;
        }
        SWORD left = r.mMainLeftGain;
        SWORD right = r.mMainRightGain;
        SWORD centre = r.mMainCentreGain;
        if (r.mLCRMode == LCR_MODE_LEFT_RIGHT_ONLY)
        {
            ImageGains(left, right, position, false);
            centre = kOff;
        }
        else
        {
            LCRPanning(r, left, centre, right);
        }
        r.mMainLeftGain = left;
        r.mMainRightGain = right;
        r.mMainCentreGain = centre;
        SWORD paflLeft = r.mPAFLLeftGain;
        SWORD paflRight = r.mPAFLRightGain;
        // The listens and groups are panned between left and right, without the detour through the
        // centre that the mains may have taken.
        ImageGains(paflLeft, paflRight, position, false);
        SetPAFLAndGroupImageGains(r, paflLeft, paflRight);
        return;
    }
    case nMixerConfig::SURR_5P1:
        Calculate5P1Surround(records, channel);
        return;
    case nMixerConfig::LCR_PLUS:
        CalculateLCRPlus(records, channel);
        return;
    }
    // Reached with a mode outside the enumeration, since each case returns.
    DEBUG_ERR_TRACE("Unknown Main Mix Mode");
}

// The pair's gains are made once from the left side's controls and copied to the right side, so
// both records hold the same image. In another mode, or on a right side, nothing is changed.
void cMixer::CalculateLCRPlus(sInputAttributes* records, UBYTE channel)
{
    if (mMixerConfiguration.mMainMixMode != nMixerConfig::LCR_PLUS || channel >= mNumberOfChannels ||
        IsRightOfPair(records, channel))
    {
        return;
    }
    sInputAttributes& r = records[channel];
    const bool stereo = IsLeftOfPair(records, channel);
    SWORD left = r.mMainLeftGain;
    SWORD centre = r.mMainCentreGain;
    SWORD right = r.mMainRightGain;
    LCRPlusMains(r, stereo, left, centre, right);
    r.mMainLeftGain = left;
    r.mMainRightGain = right;
    r.mMainCentreGain = centre;
    SWORD imageLeft = r.mPAFLLeftGain;
    SWORD imageRight = r.mPAFLRightGain;
    ImageGains(imageLeft, imageRight, r.mImageControl1.GetCurrentPosition(), stereo);
    SetPAFLAndGroupImageGains(r, imageLeft, imageRight);
    if (stereo)
    {
        sInputAttributes& partner = records[channel + 1];
        partner.mMainLeftGain = left;
        partner.mMainRightGain = right;
        partner.mMainCentreGain = centre;
        SetPAFLAndGroupImageGains(partner, imageLeft, imageRight);
    }
}

// Main and surround gains for 5.1. Image control 1 sets left, centre and right, control 2 the
// share of front and back, and the non-LFE level is added to all five. With left at -100, front at
// -300 and non-LFE at 50, the left gain becomes -350. SetMainNonLFELevel calls this directly in
// whatever mode, hence the test.
void cMixer::Calculate5P1Surround(sInputAttributes* records, UBYTE channel)
{
    if (mMixerConfiguration.mMainMixMode != nMixerConfig::SURR_5P1 || channel >= mNumberOfChannels ||
        IsRightOfPair(records, channel))
    {
        return;
    }
    sInputAttributes& r = records[channel];
    const bool stereo = IsLeftOfPair(records, channel);
    SWORD left = r.mMainLeftGain;
    SWORD centre = r.mMainCentreGain;
    SWORD right = r.mMainRightGain;
    LCRPlusMains(r, stereo, left, centre, right);
    SWORD front = kOff;
    SWORD back = kOff;
    mPanLookup.GetPanGains(front, back, r.mImageControl2.GetCurrentPosition());
    const SWORD nonLFE = r.mNonLFELevel;
    r.mMainLeftGain = AddGains(left, front, nonLFE);
    r.mMainRightGain = AddGains(right, front, nonLFE);
    r.mMainCentreGain = AddGains(centre, front, nonLFE);
    SWORD imageLeft = r.mPAFLLeftGain;
    SWORD imageRight = r.mPAFLRightGain;
    ImageGains(imageLeft, imageRight, r.mImageControl1.GetCurrentPosition(), stereo);
    // The surrounds start from the plain image, so neither the centre panning nor the divergence
    // reaches them.
    r.mMainSurroundLeftGain = AddGains(imageLeft, back, nonLFE);
    r.mMainSurroundRightGain = AddGains(imageRight, back, nonLFE);
    SetPAFLAndGroupImageGains(r, imageLeft, imageRight);
    if (stereo)
    {
        sInputAttributes& partner = records[channel + 1];
        partner.mMainLeftGain = r.mMainLeftGain;
        partner.mMainRightGain = r.mMainRightGain;
        partner.mMainCentreGain = r.mMainCentreGain;
        partner.mMainSurroundLeftGain = r.mMainSurroundLeftGain;
        partner.mMainSurroundRightGain = r.mMainSurroundRightGain;
        SetPAFLAndGroupImageGains(partner, imageLeft, imageRight);
    }
}

// ---------------------------------------------------------------- send pans

void cMixer::SetAuxPanGains(sInputAttributes* records, UBYTE channel, UBYTE bus, bool stereo, bool recalculate)
{
    SetSendPanGains(records, channel, bus, stereo, recalculate, &sInputAttributes::mAuxPanLeftGain,
                    &sInputAttributes::mAuxPanRightGain, &sInputAttributes::mAuxPan, MIX_TYPE_STEREO_AUX_LEFT);
}

void cMixer::SetMatrixPanGains(sInputAttributes* records, UBYTE channel, UBYTE bus, bool stereo, bool recalculate)
{
    SetSendPanGains(records, channel, bus, stereo, recalculate, &sInputAttributes::mMatrixPanLeftGain,
                    &sInputAttributes::mMatrixPanRightGain, &sInputAttributes::mMatrixPan, MIX_TYPE_STEREO_MATRIX_LEFT);
}

// One routine for aux and matrix sends, told by member pointers which fields to use. For bus 8 the
// left gain is stored at 8 and the right gain at 9, where FormOf looks for them. Both sides of a
// pair get the gains made from the left side's pan.
void cMixer::SetSendPanGains(sInputAttributes* records, UBYTE channel, UBYTE bus, bool stereo, bool recalculate,
                             SWORD (sInputAttributes::*leftGains)[kNumberOfMixes],
                             SWORD (sInputAttributes::*rightGains)[kNumberOfMixes],
                             sPanXFade (sInputAttributes::*pans)[kNumberOfMixes], eMixType leftType)
{
    if (channel >= mNumberOfChannels || bus >= kNumberOfMixes)
    {
        return;
    }
    stereo = stereo && IsLeftOfPair(records, channel);
    sInputAttributes& r = records[channel];
    SWORD left = (r.*leftGains)[bus];
    SWORD right = bus + 1 < kNumberOfMixes ? (r.*rightGains)[bus + 1] : kOff;
    ImageGains(left, right, (r.*pans)[bus].GetCurrentPosition(), stereo);
    for (sInputAttributes* record : {&r, stereo ? &records[channel + 1] : nullptr})
    {
        if (record == nullptr)
        {
            continue;
        }
        (record->*leftGains)[bus] = left;
        // The last bus cannot be the left of a stereo destination.
        if (bus + 1 < kNumberOfMixes)
        {
            (record->*rightGains)[bus + 1] = right;
        }
    }
    if (recalculate)
    {
        CalculateAndSetGains(channel, bus, stereo, IsStereoLeftBus(bus, leftType));
    }
}

// ---------------------------------------------------------------- follow pan

const sFollowPanSetting* cMixer::FindFollowPanSetting(UBYTE bus) const
{
    if (mFollowPanSettings == nullptr)
    {
        return nullptr;
    }
    // The first setting whose strip maps to this bus is returned, and null if there is none.
    for (const sFollowPanSetting& setting : mFollowPanSettings->GetSettings())
    {
        if (mMixerConfiguration.GetNumberOfMixChannel(setting.mChannelStripKey) == bus)
        {
            return &setting;
        }
    }
    return nullptr;
}

bool cMixer::IsMixNumberFollowPanOn(UBYTE bus) const
{
    const sFollowPanSetting* setting = FindFollowPanSetting(bus);
    return setting != nullptr && setting->mFollow;
}

// Carries a channel's main pan over to the stereo sends that follow it. A right side is skipped,
// because the pan setters copy the left side's value to it.
void cMixer::UpdateFollowPan(UBYTE channel, const sPanXFade& pan, UWORD frames)
{
    if (channel >= mNumberOfChannels || IsRightOfPair(channel) || mFollowPanSettings == nullptr)
    {
        return;
    }
    for (const sFollowPanSetting& setting : mFollowPanSettings->GetSettings())
    {
        if (!setting.mFollow)
        {
            continue;
        }
        // With frames given, the send is to end where the main pan will end and ramp there over as
        // many frames; without, it jumps to where the pan stands now.
        int value = frames != 0 ? pan.mTargetValue : pan.mCurrentValue;
        if (setting.mInvert)
        {
            // Mirrors the position: 0 becomes hard right and hard right becomes 0. A value beyond
            // hard right would turn negative, and is held at 0 before it is narrowed to UWORD.
            value = std::max(int(kHardRightPan) - value, 0);
        }
        const UBYTE bus = mMixerConfiguration.GetNumberOfMixChannel(setting.mChannelStripKey);
        if (bus >= kNumberOfMixes)
        {
            DEBUG_ERR_TRACE("%s: follow-pan entry of type %d, number %d names no bus", GetName(),
                            int(setting.mChannelStripKey.mChannelStripType),
                            int(setting.mChannelStripKey.mChannelStripTypeNumber));
            continue;
        }
        switch (setting.mChannelStripKey.mChannelStripType)
        {
        case STEREO_AUX_CHANNEL:
        case STEREO_FX_SEND_CHANNEL:
            // Passing false has the bus gains renewed too when the pan jumps. The objects are
            // informed afterwards, from the record that the setter has just written.
            SetAuxPan(mAttributes, channel, bus, UWORD(value), frames, false);
            InformObjectsOfNewAuxPanSetting(channel, bus, mAttributes[channel].mAuxPan[bus], frames);
            break;
        case STEREO_MATRIX_CHANNEL:
            SetMatrixPan(mAttributes, channel, bus, UWORD(value), frames, false);
            InformObjectsOfNewMatrixPanSetting(channel, bus, mAttributes[channel].mMatrixPan[bus], frames);
            break;
        default:
            DEBUG_ERR_TRACE("Unexpected mix type");
            break;
        }
    }
}

void cMixer::SyncFollowPans(UWORD frames, UWORD channels)
{
    for (UWORD channel = 0; channel < channels && channel < mNumberOfChannels; ++channel)
    {
        UpdateFollowPan(UBYTE(channel), mAttributes[channel].mImageControl1, frames);
    }
}

// ---------------------------------------------------------------- queries

bool cMixer::GetInputMute(UBYTE channel) const
{
    return channel < mNumberOfChannels && mAttributes[channel].mMute;
}

// Tells of mutes from outside the channel: its own mute is left out, and so is a DCA pulled down
// to off, which silences the level without counting as a mute.
bool cMixer::IsChannelMutedByDCAOrSIP(UBYTE channel) const
{
    if (channel >= mNumberOfChannels)
    {
        return false;
    }
    const sInputAttributes& r = mAttributes[channel];
    for (UBYTE dca = 0; dca < kNumberOfDCAs; ++dca)
    {
        if (r.mInDCAGroup[dca] && mDCAMutes[dca])
        {
            return true;
        }
    }
    return mDCA != nullptr && mDCA->IsSilencedBySoloInPlace(r.mPAFL);
}

bool cMixer::IsChannelMuted(UBYTE channel) const
{
    return GetInputMute(channel) || IsChannelMutedByDCAOrSIP(channel);
}
