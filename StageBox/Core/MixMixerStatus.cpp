/*
 * Saves the mixer's state as one block of bytes and applies such a block again, even when it comes
 * from a differently configured mixer. A block is a version byte, ten header bytes, then per entry
 * its aux sends, its matrix sends and a trailer of per-mix settings. GetStatus writes this order
 * and SetStatus walks it, finding the bus here for each stored entry and leaving the writing to
 * StoreSend and StoreTrailer, which respect the recall filters. When gCrossFadeTimeInFrames is not
 * zero, live levels and pans are given a fade, and ActionTick moves the ramps on while
 * mRampPending is set. The solo-safe flags travel in a separate, simpler block.
 */
#include "Common/SceneManager.h"
#include "Common/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/MixMixer.h"
#include "StageBox/Core/MixerInform.h"

#include <algorithm>
#include <vector>

namespace
{
// Where a status's entries lie, from the counts of its header.
struct sLayout
{
    // Expects a pointer to the counts, just past the version byte. The order must be the one in
    // which Header writes them.
    explicit sLayout(const UBYTE* header)
        : mG1(header[0]), mG2(header[1]), mF1(header[2]), mF2(header[3]), mA1(header[4]), mA2(header[5]),
          mX1(header[6]), mX2(header[7]), mL(header[8]), mLinked(header[9] != 0)
    {
    }
    // A stereo item counts once, because a pair is stored as a single entry.
    int Groups() const { return mG1 + mG2; }
    int Sends() const { return mF1 + mF2 + mA1 + mA2; }
    // The entries that have matrix sends. FX sends are missing here because they occur only as
    // destinations and have no entry of their own.
    int Outputs() const { return Groups() + mA1 + mA2 + mL; }
    int Matrices() const { return mX1 + mX2; }
    // Groups have a send to each FX send and aux, and every output has one to each matrix. With 2
    // mono groups, 1 mono aux, 1 main and 1 mono matrix there are 4 outputs and 1 matrix, so 5
    // trailers and 2 * 1 + 4 * 1 = 6 sends follow the header.
    ULONG Length() const
    {
        return cMixMixer::kStatusHeaderLength + ULONG(cMixMixer::kTrailerLength) * (Outputs() + Matrices()) +
               ULONG(cMixMixer::kSendLength) * (ULONG(Groups()) * Sends() + ULONG(Outputs()) * Matrices());
    }
    int mG1, mG2, mF1, mF2, mA1, mA2, mX1, mX2, mL;
    bool mLinked;
};

void Header(const sMixerConfigurationSettings& c, UBYTE mains, UBYTE* header)
{
    const UBYTE values[10] = {c.mNumberOfMonoGroups,   c.mNumberOfStereoGroups, c.mNumberOfMonoFXSends,
                              c.mNumberOfStereoFXSends, c.mNumberOfMonoAuxes,   c.mNumberOfStereoAuxes,
                              c.mNumberOfMonoMatrices, c.mNumberOfStereoMatrices, mains,
                              UBYTE(c.mStereoLRChannels ? 1 : 0)};
    std::copy(values, values + 10, header);
}

// Moves a level to a stored value: at once, or as a cross-fade over the last recall's frames.
bool MoveLevel(sGainXFade& level, SWORD value, bool fade)
{
    // A level at rest on the value is left alone, and the false result keeps the caller from
    // announcing it. A level still ramping is handled even if its target is the same, so that a
    // recall without a fade ends the ramp at once.
    if (level.mTargetGain == value && !level.IsRamping())
    {
        return false;
    }
    // The target is stored first, since the frame delta is worked out from the level's own fields.
    level.mTargetGain = value;
    if (fade)
    {
        level.CalculateFrameDelta();
    }
    else
    {
        level.SetAtOnce(value);
    }
    return true;
}
} // namespace

// Without the spare this is the number of main entries written to a status. With it, it is the
// bound SetStatus puts on main bus offsets. A linked LCR mixer writes 2 entries for offsets 0 and
// 2, so the bound has to be 3 for offset 2 to pass; linked 5.1 writes 4 entries reaching offset 4
// and takes 6.
UBYTE cMixMixer::GetNumberOfGetSetStatusMainsChannels(const sMixerConfigurationSettings& configuration,
                                                      bool withSpare)
{
    const bool linked = configuration.mStereoLRChannels;
    switch (configuration.mMainMixMode)
    {
    case nMixerConfig::NONE:
        return 0;
    case nMixerConfig::LR:
        return linked ? 1 : 2;
    case nMixerConfig::LRM_SUM:
    case nMixerConfig::LRM:
    case nMixerConfig::LCR:
    case nMixerConfig::LCR_PLUS:
        return UBYTE((linked ? 2 : 3) + (withSpare ? 1 : 0));
    case nMixerConfig::SURR_5P1:
        return linked ? (withSpare ? 6 : 4) : 6;
    }
    DEBUG_ERR_TRACE("Unhandled Main Mix Mode");
    return 0;
}

// Counts the mains without the spare, as GetStatus does for its header, so that the length matches
// what is written.
ULONG cMixMixer::GetStatusLength(const sMixerConfigurationSettings& configuration)
{
    UBYTE header[10];
    Header(configuration, GetNumberOfGetSetStatusMainsChannels(configuration, false), header);
    return sLayout(header).Length();
}

// The types that answer false have no entry in a status. FX sends still appear there as
// destinations of the groups' sends.
bool cMixMixer::IsMixTypeStoredOrRecalled(eMixType type)
{
    switch (type)
    {
    case MIX_TYPE_MONO_FX_SEND:
    case MIX_TYPE_STEREO_FX_SEND_LEFT:
    case MIX_TYPE_STEREO_FX_SEND_RIGHT:
    case MIX_TYPE_PAFL_LEFT:
    case MIX_TYPE_PAFL_RIGHT:
    case MIX_TYPE_UNUSED:
        return false;
    default:
        return true;
    }
}

// Gives the bus offset from the first main for a main entry of a message, or -1 for an entry with
// no place here. The answer depends on whether the left and right mains are linked in the message
// and on this mixer.
SBYTE cMixMixer::TranslateMainMixTypeNumber(UBYTE entry, bool messageLinked) const
{
    // In a linked message entry 0 stands for the pair at offsets 0 and 1, so entry 1 is already
    // offset 2.
    static constexpr SBYTE kLinked[] = {0, 2, 3, 4};
    // An unlinked message has both sides of a pair, but a linked mixer takes the left one for
    // both. Entries 1 and 5, the right sides, are therefore dropped.
    static constexpr SBYTE kOwnLinkedFromUnlinked[] = {0, -1, 2, 3, 4, -1};
    if (messageLinked)
    {
        if (entry < 4)
        {
            return kLinked[entry];
        }
    }
    else if (mMixerConfiguration.mStereoLRChannels)
    {
        if (entry < 6)
        {
            return kOwnLinkedFromUnlinked[entry];
        }
    }
    else
    {
        return SBYTE(entry);
    }
    DEBUG_ERR_TRACE("Unhandled Main Number");
    return -1;
}

// Outside the applying of an update the scene safes decide. While mApplyingStatus is set, either
// the recorded changes or the update's own filter takes their place, depending on
// mTrackingChanges.
const sMixSceneSafeRecallFilter& cMixMixer::GetMixSceneSafeRecallFilter(UBYTE mix) const
{
    // An out-of-range mix gets the filter of mix 0, so the returned reference is always to an
    // existing one.
    mix = mix < kNumberOfMixes ? mix : 0;
    if (!mApplyingStatus)
    {
        return mSceneSafes.GetMixSceneSafeRecallFilter(mix);
    }
    return mTrackingChanges ? mChangeRecords[mix] : mUpdateFilter.GetMixSceneSafeRecallFilter(mix);
}

// ---------------------------------------------------------------- reading a status

void cMixMixer::GetStatus(const sMixAttributes* attributes, const cJVNetMessage& request)
{
    // The length is worked out before anything is written, because the reply is sized once and
    // then filled by position. A status too long for a message is answered with a failure instead
    // of being cut short.
    const ULONG length = GetStatusLength(mMixerConfiguration);
    mReplyMessage.mConnectionId = request.mConnectionId;
    mReplyMessage.mDestination = request.mSource;
    if (!nMixerInform::StatusFitsAMessage(*this, length))
    {
        SendReply(request.mConnectionId, request.mSource, M_REPLY_FAIL);
        return;
    }
    const sMixerConfigurationSettings& c = mMixerConfiguration;
    mReplyMessage.SetLength(UWORD(length));
    UBYTE* data = mReplyMessage.GetDataBuffer();
    data[0] = kStatusVersion;
    Header(c, GetNumberOfGetSetStatusMainsChannels(false), data + 1);
    int position = kStatusHeaderLength;
    // Levels go in as two bytes. The raw data pointer and this call share the one running
    // position, so each write must advance it by its own size.
    const auto word = [&](SWORD value) {
        mReplyMessage.SetDataBufferUWORD(UWORD(value), UWORD(position));
        position += 2;
    };
    // Five bytes per send, in the order in which StoreSend reads them. Level and pan are the
    // present values, so a status taken during a fade holds the point reached.
    const auto send = [&](bool on, bool pre, SWORD gain, const sPanXFade& pan) {
        data[position++] = on ? 1 : 0;
        data[position++] = pre ? 1 : 0;
        word(gain);
        data[position++] = pan.GetCurrentPosition();
    };
    // Bus numbers of the entries, held to the last bus for a configuration too big for the buses.
    std::vector<UBYTE> entries;
    const auto add = [&entries](int mix) { entries.push_back(UBYTE(std::min(mix, kNumberOfMixes - 1))); };
    for (int i = 0; i < c.mNumberOfMonoGroups; ++i)
    {
        add(i);
    }
    for (int i = 0; i < c.mNumberOfStereoGroups; ++i)
    {
        // A pair is represented by its left bus, hence the step of 2: with 4 mono groups the
        // second stereo group is bus 4 + 2 = 6.
        add(c.mNumberOfMonoGroups + 2 * i);
    }
    // Marks the end of the groups in the list. Entries before this point get aux sends, and
    // entries before the outputs mark below get matrix sends.
    const size_t groups = entries.size();
    for (int i = 0; i < c.mNumberOfMonoAuxes; ++i)
    {
        add(mFirstMonoAux + i);
    }
    for (int i = 0; i < c.mNumberOfStereoAuxes; ++i)
    {
        add(mFirstStereoAux + 2 * i);
    }
    // Bus offsets of the linked mains, the same as in TranslateMainMixTypeNumber. The two tables
    // must agree, or a status would come back onto other buses.
    static constexpr UBYTE kLinkedMains[] = {0, 2, 3, 4};
    for (UBYTE i = 0; i < GetNumberOfGetSetStatusMainsChannels(false); ++i)
    {
        add(mFirstMain + (c.mStereoLRChannels ? kLinkedMains[i % 4] : i));
    }
    const size_t outputs = entries.size();
    for (int i = 0; i < c.mNumberOfMonoMatrices; ++i)
    {
        add(mFirstMonoMatrix + i);
    }
    for (int i = 0; i < c.mNumberOfStereoMatrices; ++i)
    {
        add(mFirstMonoMatrix + c.mNumberOfMonoMatrices + 2 * i);
    }
    std::vector<UBYTE> sendDestinations;
    // One run covers mono FX sends and mono auxes, which relies on the auxes lying directly behind
    // the FX sends on the buses. The stereo run below relies on the same for its pairs.
    for (int i = 0; i < c.mNumberOfMonoFXSends + c.mNumberOfMonoAuxes; ++i)
    {
        sendDestinations.push_back(UBYTE(std::min(mFirstMonoFXSend + i, kNumberOfMixes - 1)));
    }
    for (int i = 0; i < c.mNumberOfStereoFXSends + c.mNumberOfStereoAuxes; ++i)
    {
        sendDestinations.push_back(UBYTE(std::min(mFirstStereoFXSend + 2 * i, kNumberOfMixes - 1)));
    }
    // The matrices are both entries with a trailer and the destinations of the matrix sends.
    std::vector<UBYTE> matrixDestinations(entries.begin() + long(outputs), entries.end());
    for (size_t e = 0; e < entries.size(); ++e)
    {
        const sMixAttributes& r = attributes[entries[e]];
        for (UBYTE d : e < groups ? sendDestinations : std::vector<UBYTE>())
        {
            send(r.mAuxOn[d], r.mAuxPre[d], r.mAuxGain[d].mCurrentGain, r.mAuxPan[d]);
        }
        for (UBYTE d : e < outputs ? matrixDestinations : std::vector<UBYTE>())
        {
            send(r.mMatrixOn[d], r.mMatrixPre[d], r.mMatrixGain[d].mCurrentGain, r.mMatrixPan[d]);
        }
        // The trailer. StoreTrailer reads it by fixed offsets, 0 for this byte up to 15 for the
        // IEM switch and 16 onwards for the DCAs, so a field added or moved here shifts them
        // there.
        data[position++] = r.mMainOn ? 1 : 0;
        data[position++] = r.mMainMonoOn ? 1 : 0;
        data[position++] = r.mMute ? 1 : 0;
        word(r.mMainGain.mCurrentGain);
        data[position++] = r.mImageControl1.GetCurrentPosition();
        data[position++] = r.mImageControl2.GetCurrentPosition();
        data[position++] = UBYTE(r.mLCRMode);
        data[position++] = UBYTE(r.mDivergence >> 8);
        word(r.mLFESend);
        word(r.mNonLFELevel);
        data[position++] = r.mOutputBalance;
        data[position++] = r.mWedgeOn ? 1 : 0;
        data[position++] = r.mIEMOn ? 1 : 0;
        for (bool member : r.mInDCAGroup)
        {
            data[position++] = member ? 1 : 0;
        }
    }
    mReplyMessage.mMethod = M_REPLY_OK;
    SyscallSendMessage(mReplyMessage);
}

// ---------------------------------------------------------------- applying a status

int cMixMixer::SetStatus(sMixAttributes* attributes, const cJVNetMessage& message, bool ignoreFilters, int offset)
{
    // The block may start anywhere in the message. The function returns the position just behind
    // it, so a caller can go on reading there, and 0 when the block was refused.
    const int length = message.GetLength();
    if (offset < 0 || offset + 1 > length)
    {
        DEBUG_ERR_TRACE("%s: no status at offset %d of a message of %d bytes", GetName(), offset, length);
        return 0;
    }
    const UBYTE version = message.GetDataBufferUBYTE(UWORD(offset));
    // Older versions are accepted and read with the same layout; only newer ones are refused.
    if (version > kStatusVersion)
    {
        DEBUG_ERR_TRACE("%s : Version number mismatch: Expected %d, got %d", "SetStatus", int(kStatusVersion),
                        int(version));
        return 0;
    }
    if (offset + kStatusHeaderLength > length)
    {
        DEBUG_ERR_TRACE("%s: status header needs %d bytes, the message holds %d", GetName(),
                        int(kStatusHeaderLength), length - offset);
        return 0;
    }
    const UBYTE* data = message.GetDataBuffer() + offset;
    // These are the sender's counts. They alone decide how the data is walked, while this mixer's
    // own configuration decides where an entry goes.
    const sLayout in(data + 1);
    if (ULONG(offset) + in.Length() > ULONG(length))
    {
        // Refused whole, before anything is changed, when the data ends before its counts say.
        DEBUG_ERR_TRACE("%s: status needs %lu bytes, the message holds %d", GetName(),
                        static_cast<unsigned long>(in.Length()), length - offset);
        return 0;
    }
    // An update applied under this flag must land at once. Clearing the global fade length does
    // that for both store functions, as they read it from there.
    if (mApplyingStatus)
    {
        gCrossFadeTimeInFrames = 0;
    }
    const sMixerConfigurationSettings& c = mMixerConfiguration;
    const UBYTE ownMains = GetNumberOfGetSetStatusMainsChannels(true);
    int position = kStatusHeaderLength;
    // Every stored entry is walked, including those with no bus here, because the position has to
    // move past their bytes for the next entry to be read correctly.
    for (int e = 0; e < in.Outputs() + in.Matrices(); ++e)
    {
        // The bus at hand for entry e, and whether it is stored as a pair; none passes the entry over.
        int mix = -1;
        bool stereo = false;
        bool copyToRight = false;
        if (e < in.mG1)
        {
            mix = e < c.mNumberOfMonoGroups ? e : -1;
        }
        else if (e < in.Groups())
        {
            const int i = e - in.mG1;
            // The index within the stereo groups comes from the message's counts, the bus from our
            // own. With 4 mono groups in the message and 2 here, entry 5 is stereo group 1 and
            // goes to bus 2 + 2 = 4.
            mix = i < c.mNumberOfStereoGroups ? c.mNumberOfMonoGroups + 2 * i : -1;
            stereo = true;
        }
        else if (e < in.Groups() + in.mA1)
        {
            const int i = e - in.Groups();
            mix = i < c.mNumberOfMonoAuxes ? mFirstMonoAux + i : -1;
        }
        else if (e < in.Groups() + in.mA1 + in.mA2)
        {
            const int i = e - in.Groups() - in.mA1;
            mix = i < c.mNumberOfStereoAuxes ? mFirstStereoAux + 2 * i : -1;
            stereo = true;
        }
        else if (e < in.Outputs())
        {
            const SBYTE t = TranslateMainMixTypeNumber(UBYTE(e - in.Groups() - in.mA1 - in.mA2), in.mLinked);
            mix = t >= 0 && t < ownMains ? mFirstMain + t : -1;
            // Offsets 0 and 4 are the left sides of the main pairs. If the mains are linked here,
            // the entry is stored as a pair.
            if (t == 0 || t == 4)
            {
                stereo = c.mStereoLRChannels;
                // A linked message on an unlinked mixer has one entry for two separate buses, so
                // its contents are stored a second time on the bus to the right.
                copyToRight = !c.mStereoLRChannels && in.mLinked;
            }
        }
        else if (e < in.Outputs() + in.mX1)
        {
            const int i = e - in.Outputs();
            mix = i < c.mNumberOfMonoMatrices ? mFirstMonoMatrix + i : -1;
        }
        else
        {
            const int i = e - in.Outputs() - in.mX1;
            mix = i < c.mNumberOfStereoMatrices ? mFirstMonoMatrix + c.mNumberOfMonoMatrices + 2 * i : -1;
            stereo = true;
        }
        if (mix >= kNumberOfMixes)
        {
            mix = -1;
        }
        // Only groups have these sends. They come as mono FX, mono aux, stereo FX, stereo aux,
        // which is not the order of the header's counts but that of GetStatus's destination list.
        for (int i = 0; e < in.Groups() && i < in.Sends(); ++i, position += kSendLength)
        {
            int d = -1;
            bool stereoDestination = false;
            if (i < in.mF1)
            {
                d = i < c.mNumberOfMonoFXSends ? mFirstMonoFXSend + i : -1;
            }
            else if (i < in.mF1 + in.mA1)
            {
                d = i - in.mF1 < c.mNumberOfMonoAuxes ? mFirstMonoAux + i - in.mF1 : -1;
            }
            else if (i < in.mF1 + in.mA1 + in.mF2)
            {
                const int s = i - in.mF1 - in.mA1;
                d = s < c.mNumberOfStereoFXSends ? mFirstStereoFXSend + 2 * s : -1;
                stereoDestination = true;
            }
            else
            {
                const int s = i - in.mF1 - in.mA1 - in.mF2;
                d = s < c.mNumberOfStereoAuxes ? mFirstStereoAux + 2 * s : -1;
                stereoDestination = true;
            }
            if (mix >= 0 && d >= 0 && d < kNumberOfMixes)
            {
                StoreSend(attributes, UBYTE(mix), stereo, UBYTE(d), stereoDestination, false, data + position,
                          ignoreFilters);
            }
        }
        // Groups, auxes and mains all have matrix sends; the matrix entries themselves go straight
        // to their trailer.
        for (int j = 0; e < in.Outputs() && j < in.Matrices(); ++j, position += kSendLength)
        {
            int d = -1;
            if (j < in.mX1)
            {
                d = j < c.mNumberOfMonoMatrices ? mFirstMonoMatrix + j : -1;
            }
            else if (j - in.mX1 < c.mNumberOfStereoMatrices)
            {
                d = mFirstMonoMatrix + c.mNumberOfMonoMatrices + 2 * (j - in.mX1);
            }
            if (mix >= 0 && d >= 0 && d < kNumberOfMixes)
            {
                StoreSend(attributes, UBYTE(mix), stereo, UBYTE(d), d + 1 < kNumberOfMixes && j >= in.mX1, true,
                          data + position, ignoreFilters);
                // Only the matrix sends and the trailer need this second copy, since mains have no
                // aux sends.
                if (copyToRight)
                {
                    StoreSend(attributes, UBYTE(mix + 1), false, UBYTE(d), j >= in.mX1, true, data + position,
                              ignoreFilters);
                }
            }
        }
        if (mix >= 0)
        {
            StoreTrailer(attributes, UBYTE(mix), stereo, data + position, ignoreFilters);
            if (copyToRight && mix + 1 < kNumberOfMixes)
            {
                StoreTrailer(attributes, UBYTE(mix + 1), false, data + position, ignoreFilters);
            }
        }
        // Advanced outside the test, so the trailer of an entry without a bus is skipped too.
        position += kTrailerLength;
    }
    // The store functions change settings, not the mix's gains, so these are recomputed once after
    // the last entry. This is left out when the array is not the live one or while mApplyingStatus
    // is set.
    if (!mApplyingStatus && attributes == mAttributes)
    {
        for (UBYTE mix = 0; mix < kNumberOfMixes; ++mix)
        {
            SetThisMixsGains(mix);
            if (mAttributes[mix].mMixType != MIX_TYPE_PAFL_LEFT && mAttributes[mix].mMixType != MIX_TYPE_PAFL_RIGHT)
            {
                SetMixGain(mix);
            }
        }
        // The sends that follow an image pan were not taken from the status. They are lined up
        // with the recalled images here, over the same fade length.
        SyncFollowPans(gCrossFadeTimeInFrames);
    }
    return offset + position;
}

// Stores one send from its five bytes, on both sides of a stereo source and a stereo destination.
// The filter is the one of the source mix and has a flag per destination; for pairs the left
// numbers decide for both sides.
void cMixMixer::StoreSend(sMixAttributes* attributes, UBYTE source, bool stereoSource, UBYTE destination,
                          bool stereoDestination, bool matrix, const UBYTE* data, bool ignoreFilters)
{
    const sMixSceneSafeRecallFilter& guard = GetMixSceneSafeRecallFilter(source);
    const auto guarded = [&](UWORD flag) { return !ignoreFilters && guard.IsSet(flag + destination); };
    const bool on = data[0] != 0;
    const bool pre = data[1] != 0;
    // The level is a signed value with its high byte first: 0xFF and 0x38 make 0xFF38, which is
    // -200.
    const SWORD gain = SWORD(UWORD(data[2]) << 8 | UWORD(data[3]));
    const UBYTE pan = data[4];
    const bool live = IsLive(attributes);
    // Only the live array fades. Any other array of attributes takes its values at once.
    const bool fade = live && gCrossFadeTimeInFrames != 0;
    // The message may call the source stereo, but the right side is written only if the bus here
    // really is the left of a pair.
    const bool pair = stereoSource && IsLeftOfPair(attributes, source);
    const UWORD onFlag = matrix ? sMixSceneSafeRecallFilter::MATRIX_ON : sMixSceneSafeRecallFilter::SEND_ON;
    const UWORD levelFlag = matrix ? sMixSceneSafeRecallFilter::MATRIX_LEVEL : sMixSceneSafeRecallFilter::SEND_LEVEL;
    const UWORD panFlag = matrix ? sMixSceneSafeRecallFilter::MATRIX_PAN : sMixSceneSafeRecallFilter::SEND_PAN;
    const UWORD base = matrix ? MATRIX_ON : AUX_ON;
    const UWORD preBase = matrix ? MATRIX_PRE : AUX_PRE;
    const UWORD gainBase = matrix ? MATRIX_GAIN : AUX_GAIN;
    for (UBYTE s = source; s <= source + (pair ? 1 : 0); ++s)
    {
        for (UBYTE d = destination; d <= destination + (stereoDestination ? 1 : 0) && d < kNumberOfMixes; ++d)
        {
            sMixAttributes& r = attributes[s];
            bool& onField = matrix ? r.mMatrixOn[d] : r.mAuxOn[d];
            bool& preField = matrix ? r.mMatrixPre[d] : r.mAuxPre[d];
            sGainXFade& level = matrix ? r.mMatrixGain[d] : r.mAuxGain[d];
            if (!guarded(onFlag) && onField != on)
            {
                onField = on;
                InformByte(UWORD(base + 56 * s + d), on);
            }
            // The pre switch is guarded together with the level, not with the on switch.
            if (!guarded(levelFlag) && preField != pre)
            {
                preField = pre;
                InformByte(UWORD(preBase + 56 * s + d), pre);
            }
            if (!guarded(levelFlag) && MoveLevel(level, gain, fade))
            {
                // ActionTick does nothing until this is set, so a fade begun here without it would
                // never move. It is only ever raised here; ActionTick lowers it.
                mRampPending = mRampPending || fade;
                InformGain(UWORD(gainBase + 56 * s + d), level.mCurrentGain);
            }
        }
    }
    // The pan is stored once for the pair, through its left numbers. A position out of range is
    // dropped, while the switches and the level above stay stored.
    if (guarded(panFlag) || pan > kPanLastPosition)
    {
        return;
    }
    const UWORD value = UWORD(pan << 8);
    const UWORD frames = live ? gCrossFadeTimeInFrames : 0;
    sPanXFade& current = matrix ? attributes[source].mMatrixPan[destination] : attributes[source].mAuxPan[destination];
    // Compared with the target and not the present value, so a fade already heading there is not
    // started afresh.
    if (current.mTargetValue == value)
    {
        return;
    }
    // A send that follows its source's image gets its position from that image, so the stored one
    // is ignored.
    if (CanSourceMixNumberHaveFollowPan(source) && IsMixNumberFollowPanOn(source, destination))
    {
        return;
    }
    if (matrix && !stereoDestination)
    {
        current.mTargetValue = value;
    }
    else if (matrix)
    {
        SetMatrixPan(attributes, source, destination, value, frames);
    }
    else
    {
        SetAuxPan(attributes, source, destination, value, frames);
    }
    InformPan(UWORD((matrix ? MATRIX_PAN : AUX_PAN) + 56 * source + destination), current, frames);
}

// Stores the per-mix settings of one entry. Switches, levels and DCA memberships are written on
// each side of a pair, the pan items once through the left mix. The filter of the left mix guards
// both sides.
void cMixMixer::StoreTrailer(sMixAttributes* attributes, UBYTE mix, bool stereo, const UBYTE* data, bool ignoreFilters)
{
    const sMixSceneSafeRecallFilter& guard = GetMixSceneSafeRecallFilter(mix);
    const auto guarded = [&](UWORD flag) { return !ignoreFilters && guard.IsSet(flag); };
    const auto word = [data](int at) { return SWORD(UWORD(data[at]) << 8 | UWORD(data[at + 1])); };
    const bool live = IsLive(attributes);
    const bool fade = live && gCrossFadeTimeInFrames != 0;
    const bool pair = stereo && IsLeftOfPair(attributes, mix);
    const UBYTE last = UBYTE(mix + (pair ? 1 : 0));
    bool imageChanged = false;
    for (UBYTE m = mix; m <= last; ++m)
    {
        sMixAttributes& r = attributes[m];
        if (!guarded(sMixSceneSafeRecallFilter::MAIN_ON))
        {
            if (r.mMainOn != (data[0] != 0))
            {
                r.mMainOn = data[0] != 0;
                InformByte(UWORD(MAIN_ON + m), r.mMainOn);
            }
            if (r.mMainMonoOn != (data[1] != 0))
            {
                r.mMainMonoOn = data[1] != 0;
                InformByte(UWORD(MAIN_MONO_ON + m), r.mMainMonoOn);
            }
        }
        if (!guarded(sMixSceneSafeRecallFilter::MUTE) && r.mMute != (data[2] != 0))
        {
            r.mMute = data[2] != 0;
            InformByte(UWORD(MUTE + m), r.mMute);
        }
        // One flag guards the main gain and both LFE-related levels.
        if (!guarded(sMixSceneSafeRecallFilter::LEVEL))
        {
            if (MoveLevel(r.mMainGain, word(3), fade))
            {
                mRampPending = mRampPending || fade;
                InformGain(UWORD(MAIN_GAIN + m), r.mMainGain.mCurrentGain);
            }
            if (r.mLFESend != word(9))
            {
                r.mLFESend = word(9);
                InformGain(UWORD(LFE_SEND + m), r.mLFESend);
            }
            if (r.mNonLFELevel != word(11))
            {
                r.mNonLFELevel = word(11);
                // Only noted here, so that the surround gains are computed once, after both sides
                // and the pan items have been stored.
                imageChanged = true;
                InformGain(UWORD(NON_LFE_LEVEL + m), r.mNonLFELevel);
            }
        }
        for (UBYTE k = 0; k < kNumberOfDCAs; ++k)
        {
            const bool member = data[16 + k] != 0;
            // Each DCA has its own flag, so one membership can be kept while the others are
            // recalled.
            if (!guarded(UWORD(sMixSceneSafeRecallFilter::DCA_MEMBERSHIP + k)) && r.mInDCAGroup[k] != member)
            {
                r.mInDCAGroup[k] = member;
                InformByte(UWORD(DCA_ASSIGN + 56 * k + m), member);
                if (live)
                {
                    // Joining or leaving a DCA can change whether the mix is muted by it. That
                    // matters for the live array only.
                    MutedByDCAChanged(m, IsChannelMutedByDCAOrSIP(m));
                }
            }
        }
        if (!guarded(sMixSceneSafeRecallFilter::WEDGE_IEM))
        {
            r.mWedgeOn = data[14] != 0;
            r.mIEMOn = data[15] != 0;
        }
    }
    if (!guarded(sMixSceneSafeRecallFilter::PAN))
    {
        sMixAttributes& r = attributes[mix];
        const UWORD frames = live ? gCrossFadeTimeInFrames : 0;
        // Image positions beyond the last one are pulled back to it, unlike those of the sends,
        // which are dropped.
        const UBYTE p1 = std::min<UBYTE>(data[5], kPanLastPosition);
        const UBYTE p2 = std::min<UBYTE>(data[6], kPanLastPosition);
        if (r.mImageControl1.mTargetValue != UWORD(p1 << 8))
        {
            SetImageControl1(attributes, mix, UWORD(p1 << 8), frames);
            InformPan(UWORD(IMAGE_CONTROL_1 + mix), r.mImageControl1, frames);
        }
        if (r.mImageControl2.mTargetValue != UWORD(p2 << 8))
        {
            SetImageControl2(attributes, mix, UWORD(p2 << 8), frames);
            InformPan(UWORD(IMAGE_CONTROL_2 + mix), r.mImageControl2, frames);
        }
        // Limited before the cast, which keeps the mode within its enumeration.
        const eLCRMode mode = eLCRMode(std::min<UBYTE>(data[7], LCR_MODE_DIVERGENCE));
        const UWORD divergence = UWORD(std::min<UBYTE>(data[8], kPanLastPosition) << 8);
        // Mode and divergence are stored together when either differs. Only the high byte of the
        // divergence is compared, since that is all a status carries.
        if (mode != r.mLCRMode || (r.mDivergence >> 8) != (divergence >> 8))
        {
            SetLCRMode(attributes, mix, mode);
            SetMainDivergence(attributes, mix, divergence, true);
            InformByteValue(UWORD(LCR_MODE + mix), UBYTE(mode));
            if (frames == 0)
            {
                InformWord(UWORD(DIVERGENCE + mix), UWORD(divergence >> 8));
            }
        }
        // The balance applies to entries stored as a pair only. A linked main split over two
        // unlinked buses arrives with stereo false and leaves it alone.
        if (stereo && data[13] <= kPanLastPosition && r.mOutputBalance != data[13])
        {
            SetOutputBalance(attributes, mix, data[13]);
            InformWord(UWORD(OUTPUT_BALANCE + mix), data[13]);
        }
    }
    if (imageChanged)
    {
        Calculate5P1Surround(attributes, mix);
    }
}

// ---------------------------------------------------------------- solo-in-place status

void cMixMixer::GetSIPStatus(const cJVNetMessage& request)
{
    mReplyMessage.mConnectionId = request.mConnectionId;
    mReplyMessage.mDestination = request.mSource;
    mReplyMessage.SetLength(kSIPStatusLength);
    mReplyMessage.SetDataBufferUBYTE(kStatusVersion, 0);
    for (UBYTE mix = 0; mix < kNumberOfMixes; ++mix)
    {
        // Byte 0 is the version, so mix n is at byte 1 + n.
        mReplyMessage.SetDataBufferUBYTE(mAttributes[mix].mSIPSafe ? 1 : 0, UWORD(1 + mix));
    }
    mReplyMessage.mMethod = M_REPLY_OK;
    SyscallSendMessage(mReplyMessage);
}

void cMixMixer::SetSIPStatus(const cJVNetMessage& message)
{
    // The version must match exactly here, while SetStatus also takes older ones. The length test
    // comes first because an empty message has no version byte; the trace shows -1 for it.
    if (message.GetLength() < 1 || message.GetDataBufferUBYTE(0) != kStatusVersion)
    {
        DEBUG_ERR_TRACE("Version number mismatch: %d",
                        message.GetLength() < 1 ? -1 : int(message.GetDataBufferUBYTE(0)));
        return;
    }
    // Checked for the full length before the loop, so a short message changes no flag at all.
    if (message.GetLength() < kSIPStatusLength)
    {
        DEBUG_ERR_TRACE("%s: solo-safe status needs %d bytes, the message holds %d", GetName(), int(kSIPStatusLength),
                        int(message.GetLength()));
        return;
    }
    for (UBYTE mix = 0; mix < kNumberOfMixes; ++mix)
    {
        const bool safe = message.GetDataBufferUBYTE(UWORD(1 + mix)) != 0;
        // Only flags that change are written and announced.
        if (mAttributes[mix].mSIPSafe != safe)
        {
            mAttributes[mix].mSIPSafe = safe;
            InformByte(UWORD(SIP_SAFE + mix), safe);
        }
    }
}

// ---------------------------------------------------------------- ramps

void cMixMixer::ActionTick()
{
    // Keeps the tick cheap while nothing fades.
    if (!mRampPending)
    {
        return;
    }
    // With the divider at 4, three calls return here and the fourth does the work, so ramps take
    // one step in four ticks.
    if (--mRampDivider > 0)
    {
        return;
    }
    mRampDivider = 4;
    bool stepped = false;
    for (UBYTE mix = 0; mix < kNumberOfMixes; ++mix)
    {
        // The right side of a pair is passed over because RampMix moves it along with the left;
        // stepping it here as well would move it twice.
        if (!(mAttributes[mix].mStereo && !mAttributes[mix].mLeft))
        {
            // The call has to stand left of the ||. The other way round, the first mix that
            // stepped would keep all later ones from being ramped.
            stepped = RampMix(mix) || stepped;
        }
    }
    // Falls to false only after a pass in which nothing moved, so the last step of a fade is
    // followed by one idle pass.
    mRampPending = stepped;
}

// Moves every ramp of one mix by a step and reports whether any moved. A right side is given the
// left's result instead of a ramp step of its own, so the two cannot drift apart.
bool cMixMixer::RampMix(UBYTE mix)
{
    sMixAttributes& r = mAttributes[mix];
    const bool pair = IsLeftOfPair(mix);
    bool stepped = false;
    if (r.mMainGain.IsRamping())
    {
        r.mMainGain.RampGain();
        if (pair)
        {
            mAttributes[mix + 1].mMainGain.SetAtOnce(r.mMainGain.mCurrentGain);
            mAttributes[mix + 1].mMainGain.mTargetGain = r.mMainGain.mTargetGain;
        }
        stepped = true;
    }
    for (UWORD base : {UWORD(IMAGE_CONTROL_1), UWORD(IMAGE_CONTROL_2)})
    {
        sPanXFade& image = base == IMAGE_CONTROL_1 ? r.mImageControl1 : r.mImageControl2;
        if (image.IsRamping())
        {
            image.RampPan();
            if (pair)
            {
                (base == IMAGE_CONTROL_1 ? mAttributes[mix + 1].mImageControl1 : mAttributes[mix + 1].mImageControl2)
                    .mCurrentValue = image.mCurrentValue;
            }
            // The gains are worked out from the position, so this has to follow the step and the
            // copy to the right side.
            SetImageControlGains(mAttributes, mix, true);
            InformPan(UWORD(base + mix), image, 0);
            stepped = true;
        }
    }
    for (UBYTE d = 0; d < kNumberOfMixes; ++d)
    {
        for (bool matrix : {false, true})
        {
            // Mixes other than groups have no aux sends, only matrix sends.
            if (!matrix && !IsGroup(mix))
            {
                continue;
            }
            sGainXFade& level = matrix ? r.mMatrixGain[d] : r.mAuxGain[d];
            if (level.IsRamping())
            {
                level.RampGain();
                if (pair)
                {
                    (matrix ? mAttributes[mix + 1].mMatrixGain[d] : mAttributes[mix + 1].mAuxGain[d]) = level;
                }
                stepped = true;
            }
            sPanXFade& pan = matrix ? r.mMatrixPan[d] : r.mAuxPan[d];
            if (pan.IsRamping())
            {
                pan.RampPan();
                if (pair)
                {
                    (matrix ? mAttributes[mix + 1].mMatrixPan[d] : mAttributes[mix + 1].mAuxPan[d]).mCurrentValue =
                        pan.mCurrentValue;
                }
                if (matrix)
                {
                    // Turns the new position into the send's pan gains before the mix's gains are
                    // recomputed at the end.
                    SetMatrixPanGains(mAttributes, mix, d);
                }
                else
                {
                    SetAuxPanGains(mAttributes, mix, d);
                }
                InformPan(UWORD((matrix ? MATRIX_PAN : AUX_PAN) + 56 * mix + d), pan, 0);
                stepped = true;
            }
        }
    }
    // Recomputed once per mix after all its ramps have moved, not after each one: a mix with a
    // moving fader and ten moving sends needs a single pass.
    if (stepped)
    {
        SetMixGain(mix);
        if (pair)
        {
            SetMixGain(UBYTE(mix + 1));
        }
        SetThisMixsGains(mix);
    }
    return stepped;
}
