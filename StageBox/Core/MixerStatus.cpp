// The whole-status message, the solo-in-place status and the cross-fade ramps.
#include "StageBox/Core/Mixer.h"

#include "AES-Standards/Convert.h"
#include "Common/SceneManager.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/MixerInform.h"

#include <algorithm>

namespace
{
typedef sInputSceneSafeRecallFilterBase tFlags;

// The eight kinds of bus item in a channel block, in the order of the block.
enum eStatusKind
{
    // The values index kItemBytes, mCounts and mFirstMix, so adding or moving a kind changes all
    // three tables and the message format with them.
    KIND_MONO_GROUP = 0,
    KIND_STEREO_GROUP,
    KIND_MONO_FX_SEND,
    KIND_MONO_AUX,
    KIND_STEREO_FX_SEND,
    KIND_STEREO_AUX,
    KIND_MONO_MATRIX,
    KIND_STEREO_MATRIX,
    NUMBER_OF_KINDS,
};

// A group is one on byte. A mono send is on, pre and a gain word, 1 + 1 + 2 = 4 bytes, and a
// stereo send adds a pan byte to make 5. WriteChannelBlock has to write exactly these sizes
// because ApplyChannelBlock steps by them.
constexpr int kItemBytes[NUMBER_OF_KINDS] = {1, 1, 4, 4, 5, 5, 4, 5};

// Offsets in the channel trailer.
enum eTrailerOffset
{
    // Counted in bytes from the end of the last bus item. A word takes two, so the main gain at 3
    // puts the first image control at 5. WriteChannelBlock writes the same sequence without using
    // these names, so the two must be changed together.
    TRAILER_MAIN_ON = 0,
    TRAILER_MAIN_MONO_ON = 1,
    TRAILER_MUTE = 2,
    TRAILER_MAIN_GAIN = 3,
    TRAILER_IMAGE_CONTROL_1 = 5,
    TRAILER_IMAGE_CONTROL_2 = 6,
    TRAILER_LCR_MODE = 7,
    TRAILER_DIVERGENCE = 8,
    TRAILER_LFE_SEND = 9,
    TRAILER_NON_LFE_LEVEL = 11,
    TRAILER_WEDGE_ON = 13,
    TRAILER_IEM_ON = 14,
    TRAILER_DCA = 15,
};

// How many mix numbers the main mix takes up, which the layout needs to find the matrices behind
// it. A value outside the listed modes counts as no buses.
int MainBusCount(nMixerConfig::eMainMixMode mode)
{
    switch (mode)
    {
    case nMixerConfig::NONE:
        return 0;
    case nMixerConfig::LR:
        return 2;
    case nMixerConfig::LRM_SUM:
    case nMixerConfig::LRM:
    case nMixerConfig::LCR:
    case nMixerConfig::LCR_PLUS:
        return 4;
    case nMixerConfig::SURR_5P1:
        return 6;
    }
    return 0;
}
} // namespace

// How many items of each kind a configuration has and, for the mixer's own,
// the mix number of the first.
struct cMixer::sStatusLayout
{
    // Adds up the buses in mix order, a stereo item taking two mix numbers. With 4 mono and 2
    // stereo groups, 2 mono FX sends, 4 mono auxes, 1 stereo FX send and 2 stereo auxes, the first
    // mixes are 0, 4, 8, 10, 14 and 16, and the auxes end before 20.
    explicit sStatusLayout(const sMixerConfigurationSettings& c)
    {
        mCounts[KIND_MONO_GROUP] = c.mNumberOfMonoGroups;
        mCounts[KIND_STEREO_GROUP] = c.mNumberOfStereoGroups;
        mCounts[KIND_MONO_FX_SEND] = c.mNumberOfMonoFXSends;
        mCounts[KIND_MONO_AUX] = c.mNumberOfMonoAuxes;
        mCounts[KIND_STEREO_FX_SEND] = c.mNumberOfStereoFXSends;
        mCounts[KIND_STEREO_AUX] = c.mNumberOfStereoAuxes;
        mCounts[KIND_MONO_MATRIX] = c.mNumberOfMonoMatrices;
        mCounts[KIND_STEREO_MATRIX] = c.mNumberOfStereoMatrices;
        int mix = 0;
        mFirstMix[KIND_MONO_GROUP] = mix;
        mix += c.mNumberOfMonoGroups;
        mFirstMix[KIND_STEREO_GROUP] = mix;
        mix += 2 * c.mNumberOfStereoGroups;
        mFirstMix[KIND_MONO_FX_SEND] = mix;
        mix += c.mNumberOfMonoFXSends;
        mFirstMix[KIND_MONO_AUX] = mix;
        mix += c.mNumberOfMonoAuxes;
        mFirstMix[KIND_STEREO_FX_SEND] = mix;
        mix += 2 * c.mNumberOfStereoFXSends;
        mFirstMix[KIND_STEREO_AUX] = mix;
        mix += 2 * c.mNumberOfStereoAuxes;
        // Main and PAFL buses have mix numbers but no items in the channel block. They are stepped
        // over here, or the matrices would be given their numbers: after 20 mixes, an LR main and
        // one PAFL put the first matrix at 24.
        mix += MainBusCount(c.mMainMixMode) + 2 * c.mNumberOfPAFLs;
        mFirstMix[KIND_MONO_MATRIX] = mix;
        mix += c.mNumberOfMonoMatrices;
        mFirstMix[KIND_STEREO_MATRIX] = mix;
    }

    static bool IsStereo(int kind)
    {
        return kind == KIND_STEREO_GROUP || kind == KIND_STEREO_FX_SEND || kind == KIND_STEREO_AUX ||
               kind == KIND_STEREO_MATRIX;
    }
    // The mix number of item i of a kind; 56 or more when it has none.
    int MixOf(int kind, int item) const { return mFirstMix[kind] + (IsStereo(kind) ? 2 * item : item); }

    // The size of one channel's items and trailer. 4 mono groups and 2 mono auxes, for example,
    // give 4 * 1 + 2 * 4 = 12 bytes ahead of the trailer. Surplus items without a mix are counted
    // too, which is why WriteChannelBlock pads them.
    ULONG BlockLength() const
    {
        ULONG length = kChannelTrailerLength;
        for (int kind = 0; kind < NUMBER_OF_KINDS; ++kind)
        {
            length += ULONG(kItemBytes[kind]) * ULONG(mCounts[kind]);
        }
        return length;
    }

    int mCounts[NUMBER_OF_KINDS];
    int mFirstMix[NUMBER_OF_KINDS];
};

ULONG cMixer::GetChannelBlockLength(const sMixerConfigurationSettings& configuration)
{
    return sStatusLayout(configuration).BlockLength();
}

// Worked out in ULONG and not narrowed here, so that GetStatus can still see a length too great
// for one message.
ULONG cMixer::GetStatusLength(const sMixerConfigurationSettings& configuration, UBYTE channels)
{
    return kStatusHeaderLength + ULONG(channels) * GetChannelBlockLength(configuration);
}

// ---------------------------------------------------------------- reading the status

void cMixer::WriteChannelBlock(const sInputAttributes& r, cJVNetMessage& message, int& position) const
{
    // The mixer's own configuration sets the items, the same one GetStatus packs into the header,
    // so a reader can find every item from the message alone.
    const sStatusLayout own(mMixerConfiguration);
    // Both writers move the caller's position on, which leaves it at the next channel's block when
    // this method returns.
    auto putByte = [&](UBYTE value) { message.SetDataBufferUBYTE(value, position++); };
    auto putWord = [&](SWORD value)
    {
        message.SetDataBufferSWORD(value, position);
        position += 2;
    };
    for (int kind = 0; kind < NUMBER_OF_KINDS; ++kind)
    {
        for (int item = 0; item < own.mCounts[kind]; ++item)
        {
            // For a stereo item this is the left mix. Its value stands for both sides, and
            // ApplyChannelBlock copies it to the right mix again.
            const int mix = own.MixOf(kind, item);
            if (mix >= kNumberOfMixes)
            {
                // A configuration of more buses than there are: its surplus reads as nothing.
                for (int i = 0; i < kItemBytes[kind]; ++i)
                {
                    putByte(0);
                }
                continue;
            }
            switch (kind)
            {
            case KIND_MONO_GROUP:
            case KIND_STEREO_GROUP:
                putByte(BoolToUBYTE(r.mGroupOn[mix]));
                break;
            case KIND_MONO_FX_SEND:
            case KIND_MONO_AUX:
            case KIND_STEREO_FX_SEND:
            case KIND_STEREO_AUX:
                putByte(BoolToUBYTE(r.mAuxOn[mix]));
                putByte(BoolToUBYTE(r.mAuxPre[mix]));
                // The gain and pan of this moment are written, not their targets, so a status read
                // during a cross-fade holds the values part of the way through.
                putWord(r.mAuxGain[mix].mCurrentGain);
                if (sStatusLayout::IsStereo(kind))
                {
                    putByte(r.mAuxPan[mix].GetCurrentPosition());
                }
                break;
            default:
                putByte(BoolToUBYTE(r.mMatrixOn[mix]));
                putByte(BoolToUBYTE(r.mMatrixPre[mix]));
                putWord(r.mMatrixGain[mix].mCurrentGain);
                if (sStatusLayout::IsStereo(kind))
                {
                    putByte(r.mMatrixPan[mix].GetCurrentPosition());
                }
                break;
            }
        }
    }
    putByte(BoolToUBYTE(r.mMainOn));
    putByte(BoolToUBYTE(r.mMainMonoOn));
    putByte(BoolToUBYTE(r.mMute));
    putWord(r.mMainGain.mCurrentGain);
    putByte(r.mImageControl1.GetCurrentPosition());
    putByte(r.mImageControl2.GetCurrentPosition());
    putByte(UBYTE(r.mLCRMode));
    // The divergence is kept with its position in the high byte; a stored 8192 goes out as 32.
    putByte(UBYTE(r.mDivergence >> 8));
    putWord(r.mLFESend);
    putWord(r.mNonLFELevel);
    putByte(BoolToUBYTE(r.mWedgeOn));
    putByte(BoolToUBYTE(r.mIEMOn));
    for (bool member : r.mInDCAGroup)
    {
        putByte(BoolToUBYTE(member));
    }
}

void cMixer::GetStatus(const sInputAttributes* attributes, const cJVNetMessage& request)
{
    const ULONG length = GetStatusLength(mMixerConfiguration, mNumberOfChannels);
    mReplyMessage.mConnectionId = request.mConnectionId;
    mReplyMessage.mDestination = request.mSource;
    // This has to come before the length is narrowed to a UWORD below, which would cut off the
    // high bits of a longer status and leave a message too short for its blocks.
    if (!nMixerInform::StatusFitsAMessage(*this, length))
    {
        SendReply(request.mConnectionId, request.mSource, M_REPLY_FAIL);
        return;
    }
    mReplyMessage.SetLength(UWORD(length));
    mReplyMessage.SetDataBufferUBYTE(kStatusVersion, 0);
    // The configuration follows the version byte, and the channel blocks start at
    // kStatusHeaderLength whatever the configuration holds.
    mMixerConfiguration.PackJVNetMessage(mReplyMessage, 1);
    int position = kStatusHeaderLength;
    // Right-hand channels of pairs are written as well, so that a block's place depends on the
    // channel number alone.
    for (UBYTE channel = 0; channel < mNumberOfChannels; ++channel)
    {
        WriteChannelBlock(attributes[channel], mReplyMessage, position);
    }
    mReplyMessage.mMethod = M_REPLY_OK;
    SyscallSendMessage(mReplyMessage);
}

// ---------------------------------------------------------------- applying a status

int cMixer::SetStatus(sInputAttributes* attributes, const cJVNetMessage& message, bool noInform, bool ignoreFilters,
                      int offset)
{
    // An update that tells no one is applied at once: with no frames, ApplyChannelBlock starts no
    // ramp. The global is cleared, not a local copy, so it stays zero after the return.
    if (noInform)
    {
        gCrossFadeTimeInFrames = 0;
    }
    const int length = message.GetLength();
    // Only the version byte is needed at this point. The header length is checked after the
    // version, because it is only meaningful for the layout this version uses.
    if (offset < 0 || offset + 1 > length)
    {
        DEBUG_ERR_TRACE("%s: no status at offset %d of a message of %d bytes", GetName(), offset, length);
        return 0;
    }
    const UBYTE version = message.GetDataBufferUBYTE(offset);
    if (version != kStatusVersion)
    {
        DEBUG_ERR_TRACE("Version number mismatch");
        return 0;
    }
    if (offset + kStatusHeaderLength > length)
    {
        DEBUG_ERR_TRACE("%s: status header needs %d bytes at offset %d, the message holds %d", GetName(),
                        int(kStatusHeaderLength), offset, length);
        return 0;
    }
    sMixerConfigurationSettings configuration;
    configuration.UnpackJVNetMessage(message, UWORD(offset + 1));
    // Laid out from the message's configuration, which may have other bus counts than this mixer.
    // It gives the block size in the message, while ApplyChannelBlock takes the mix numbers from
    // the mixer's own layout.
    const sStatusLayout messageLayout(configuration);
    const ULONG blockLength = messageLayout.BlockLength();
    // The mixer's own channel count is used, so the message must hold a block for each of them.
    // Bytes beyond those blocks are accepted, and the returned position points at the first of
    // them.
    const ULONG needed = kStatusHeaderLength + ULONG(mNumberOfChannels) * blockLength;
    // Refused whole, before anything is changed, when the data ends before its counts say.
    if (ULONG(offset) + needed > ULONG(length))
    {
        DEBUG_ERR_TRACE("%s: status needs %lu bytes at offset %d, the message holds %d", GetName(),
                        static_cast<unsigned long>(needed), offset, length);
        return 0;
    }
    mReplyMessage.mConnectionId = 0xFFFF;
    mReplyMessage.mDestination = 0xFFFF;
    int position = offset + kStatusHeaderLength;
    // Channels go in rising order, so the left of a pair has already written its partner's values
    // when the right channel's gains are calculated below.
    for (UBYTE channel = 0; channel < mNumberOfChannels; ++channel)
    {
        ApplyChannelBlock(attributes, message, position, channel, messageLayout, noInform, ignoreFilters);
        // The step is made here, from the block length, because ApplyChannelBlock has its own copy
        // of the position and returns early for a right-hand channel.
        position += int(blockLength);
        if (!noInform)
        {
            const sGainContext context = MakeGainContext(channel, CalculateTotalMainGain(channel));
            // Every bus is recalculated once the whole block is in, since one gain can depend on
            // several of the items just applied.
            for (UBYTE bus = 0; bus < kNumberOfMixes; ++bus)
            {
                SetRawGainAndInform(channel, bus, CalculateGain(channel, bus, context));
            }
        }
    }
    // A scene-store update works on a copy and tells no one, so its pans are left alone.
    if (!noInform)
    {
        SyncFollowPans(gCrossFadeTimeInFrames);
    }
    // Just past the last block, so it is above zero on success and cannot be confused with the
    // zero of a refusal.
    return position;
}

void cMixer::ApplyChannelBlock(sInputAttributes* attributes, const cJVNetMessage& message, int position, UBYTE n,
                               const sStatusLayout& messageLayout, bool noInform, bool ignoreFilters)
{
    // Each item below is applied by the same steps: leave it if it is guarded or unchanged, store
    // it in this channel and its partner, then mark and inform unless noInform is set. Only the
    // left channel of a pair is informed about.
    sInputAttributes& a = attributes[n];
    // A right-hand channel takes every value from its left-hand partner.
    if (a.mStereo && !a.mLeft)
    {
        return;
    }
    const bool pair = IsLeftOfPair(attributes, n);
    sInputAttributes* partner = pair ? &attributes[n + 1] : nullptr;
    // With the filters ignored there is no guard and every item may change. Otherwise the filter
    // looked up depends on noInform as well as on the channel.
    const sInputSceneSafeRecallFilterBase* guard =
        ignoreFilters ? nullptr : &GetInputSceneSafeRecallFilterBase(noInform, n);
    const UWORD frames = gCrossFadeTimeInFrames;
    // Made again from the mixer's own configuration, because a bus can have a different mix number
    // here than in the mixer that wrote the status.
    const sStatusLayout own(mMixerConfiguration);

    // A set flag protects the item: its value in the message is passed over and the present one
    // stays.
    auto guarded = [&](UWORD flag) { return guard != nullptr && guard->IsSet(flag); };
    // Records that the item changed, for channel n only. An update without informs leaves the
    // change records as they were.
    auto mark = [&](UWORD flag)
    {
        if (!noInform)
        {
            mChangeRecords[n].mFlags[flag] = true;
        }
    };
    // The target is stored first because CalculateFrameDelta is given only the frames and has to
    // find the distance in the level itself. Setting mRampPending lets ActionTick run; without it
    // the level would stay where it is.
    auto setLevel = [&](sGainXFade& level, SWORD value)
    {
        level.mTargetGain = value;
        if (frames == 0)
        {
            level.SetAtOnce(value);
        }
        else
        {
            level.CalculateFrameDelta(frames);
            mRampPending = true;
        }
    };
    auto applySwitch = [&](bool(sInputAttributes::*field)[kNumberOfMixes], int mix, bool stereo, UWORD flag, UBYTE byte,
                           void (cMixer::*inform)(UBYTE, UBYTE, bool))
    {
        const bool value = UBYTEToBool(byte);
        // Only the left channel's entry for this mix is compared. When it already has the value,
        // the partner and the right mix are not looked at.
        if (guarded(flag) || (a.*field)[mix] == value)
        {
            return;
        }
        for (sInputAttributes* record : {&a, partner})
        {
            if (record != nullptr)
            {
                (record->*field)[mix] = value;
                // A stereo pair of mixes that starts on the last mix number has no second half in
                // the array, so the bound keeps the write inside it.
                if (stereo && mix + 1 < kNumberOfMixes)
                {
                    (record->*field)[mix + 1] = value;
                }
            }
        }
        if (!noInform)
        {
            mark(flag);
            (this->*inform)(n, UBYTE(mix), value);
        }
    };
    auto applyLevel = [&](sGainXFade(sInputAttributes::*field)[kNumberOfMixes], int mix, bool stereo, UWORD flag,
                          SWORD value, void (cMixer::*inform)(UBYTE, UBYTE, SWORD))
    {
        // Compared with the target, not the current gain, so that repeating a level during its
        // cross-fade neither restarts the ramp nor informs again.
        if (guarded(flag) || (a.*field)[mix].mTargetGain == value)
        {
            return;
        }
        for (sInputAttributes* record : {&a, partner})
        {
            if (record != nullptr)
            {
                setLevel((record->*field)[mix], value);
                if (stereo && mix + 1 < kNumberOfMixes)
                {
                    setLevel((record->*field)[mix + 1], value);
                }
            }
        }
        if (!noInform)
        {
            mark(flag);
            (this->*inform)(n, UBYTE(mix), value);
        }
    };
    // A position past the end of the pan tables drops that one item, which keeps its old value,
    // and the rest of the status is still applied. Callers test the guard first, so a protected
    // item is not traced.
    auto positionInRange = [&](UBYTE byte, const char* item)
    {
        if (byte <= kPanLastPosition)
        {
            return true;
        }
        DEBUG_ERR_TRACE("%s: status position %d of the %s of channel %d dropped", GetName(), int(byte), item, int(n));
        return false;
    };

    // An aux send and a matrix send carry the same items; only their fields, flags and informs differ.
    struct sSendItems
    {
        bool (sInputAttributes::*mOn)[kNumberOfMixes];
        bool (sInputAttributes::*mPre)[kNumberOfMixes];
        sGainXFade (sInputAttributes::*mGain)[kNumberOfMixes];
        sPanXFade (sInputAttributes::*mPan)[kNumberOfMixes];
        UWORD mOnFlag;
        // Guards the pre switch as well as the gain: applySend passes this flag for both.
        UWORD mLevelFlag;
        UWORD mPanFlag;
        const char* mPanItem;
        void (cMixer::*mInformOn)(UBYTE, UBYTE, bool);
        void (cMixer::*mInformPre)(UBYTE, UBYTE, bool);
        void (cMixer::*mInformGain)(UBYTE, UBYTE, SWORD);
        void (cMixer::*mSetPan)(sInputAttributes*, UBYTE, UBYTE, UWORD, UWORD, bool);
        void (cMixer::*mInformPan)(UBYTE, UBYTE, const sPanXFade&, UWORD);
    };
    // The two tables hold only member pointers, flag bases and a trace name, nothing of a channel
    // or a call, so one static copy serves every block. The mix number is added to each flag base
    // when it is used.
    static const sSendItems kAuxSend = {
        &sInputAttributes::mAuxOn, &sInputAttributes::mAuxPre, &sInputAttributes::mAuxGain,
        &sInputAttributes::mAuxPan, tFlags::SEND_ON, tFlags::SEND_LEVEL, tFlags::SEND_PAN, "send pan",
        &cMixer::InformObjectsOfNewAuxOnSetting, &cMixer::InformObjectsOfNewAuxPreSetting,
        &cMixer::InformObjectsOfNewAuxGainSetting, &cMixer::SetAuxPan, &cMixer::InformObjectsOfNewAuxPanSetting};
    static const sSendItems kMatrixSend = {
        &sInputAttributes::mMatrixOn, &sInputAttributes::mMatrixPre, &sInputAttributes::mMatrixGain,
        &sInputAttributes::mMatrixPan, tFlags::MATRIX_ON, tFlags::MATRIX_LEVEL, tFlags::MATRIX_PAN, "matrix pan",
        &cMixer::InformObjectsOfNewMatrixOnSetting, &cMixer::InformObjectsOfNewMatrixPreSetting,
        &cMixer::InformObjectsOfNewMatrixGainSetting, &cMixer::SetMatrixPan,
        &cMixer::InformObjectsOfNewMatrixPanSetting};
    // The send's bytes are on at 0, pre at 1, the gain word at 2 and, for a stereo mix only, pan
    // at 4. The pan byte of a mono send does not exist, and reading it would take the next item's
    // first byte.
    auto applySend = [&](const sSendItems& send, int mix, bool stereo, int offset)
    {
        applySwitch(send.mOn, mix, stereo, UWORD(send.mOnFlag + mix), message.GetDataBufferUBYTE(offset),
                    send.mInformOn);
        applySwitch(send.mPre, mix, stereo, UWORD(send.mLevelFlag + mix), message.GetDataBufferUBYTE(offset + 1),
                    send.mInformPre);
        applyLevel(send.mGain, mix, stereo, UWORD(send.mLevelFlag + mix), message.GetDataBufferSWORD(offset + 2),
                   send.mInformGain);
        // A mix with follow pan on does not take its pan from the message; SetStatus calls
        // SyncFollowPans once all the channels are in.
        if (stereo && !guarded(UWORD(send.mPanFlag + mix)) && !IsMixNumberFollowPanOn(UBYTE(mix)))
        {
            const UBYTE pan = message.GetDataBufferUBYTE(offset + 4);
            // Pan targets hold the position in the high byte, so position 10 is compared and set
            // as 2560.
            if (positionInRange(pan, send.mPanItem) && (a.*send.mPan)[mix].mTargetValue != UWORD(pan << 8))
            {
                (this->*send.mSetPan)(attributes, n, UBYTE(mix), UWORD(pan << 8), frames, noInform);
                if (!noInform)
                {
                    (this->*send.mInformPan)(n, UBYTE(mix), (a.*send.mPan)[mix], frames);
                }
            }
        }
    };

    int at = position;
    for (int kind = 0; kind < NUMBER_OF_KINDS; ++kind)
    {
        const bool stereo = sStatusLayout::IsStereo(kind);
        // The loop runs over the message's items and steps on even when one is skipped, which
        // keeps later items and the trailer in place. If the message has 8 mono groups and the
        // mixer 4, the last four bytes are passed over and the first stereo group is read at byte
        // 8 but applied to mix 4.
        for (int item = 0; item < messageLayout.mCounts[kind]; ++item, at += kItemBytes[kind])
        {
            const int mix = own.MixOf(kind, item);
            // An item this mixer has no bus for is ignored. Without the first test, the fifth mono
            // group of the example would land on the mix of the first stereo group. Buses the
            // message does not mention keep their settings.
            if (item >= own.mCounts[kind] || mix >= kNumberOfMixes)
            {
                continue;
            }
            switch (kind)
            {
            case KIND_MONO_GROUP:
            case KIND_STEREO_GROUP:
                applySwitch(&sInputAttributes::mGroupOn, mix, stereo, UWORD(tFlags::GROUP_ASSIGN + mix),
                            message.GetDataBufferUBYTE(at), &cMixer::InformObjectsOfNewGroupOnSetting);
                break;
            case KIND_MONO_FX_SEND:
            case KIND_MONO_AUX:
            case KIND_STEREO_FX_SEND:
            case KIND_STEREO_AUX:
                applySend(kAuxSend, mix, stereo, at);
                break;
            default:
                applySend(kMatrixSend, mix, stereo, at);
                break;
            }
        }
    }

    // The trailer, in the order its items are applied.
    const int trailer = at;
    // The trailer is found from where the item loop stopped, that is by the message's counts. The
    // mixer's own counts would give the wrong place whenever the two configurations differ.
    auto byteAt = [&](int offsetInTrailer) { return message.GetDataBufferUBYTE(trailer + offsetInTrailer); };
    auto wordAt = [&](int offsetInTrailer) { return message.GetDataBufferSWORD(trailer + offsetInTrailer); };
    // The form for switches a channel has once, not once per mix; the partner simply takes the
    // same value.
    auto applyFlag = [&](bool sInputAttributes::*field, UWORD flag, bool value, void (cMixer::*inform)(UBYTE, bool))
    {
        if (guarded(flag) || a.*field == value)
        {
            return;
        }
        a.*field = value;
        if (partner != nullptr)
        {
            partner->*field = value;
        }
        if (!noInform)
        {
            mark(flag);
            (this->*inform)(n, value);
        }
    };
    auto applyWord = [&](SWORD sInputAttributes::*field, UWORD flag, SWORD value, void (cMixer::*inform)(UBYTE, SWORD))
    {
        if (guarded(flag) || a.*field == value)
        {
            return false;
        }
        a.*field = value;
        if (partner != nullptr)
        {
            partner->*field = value;
        }
        if (!noInform)
        {
            mark(flag);
            (this->*inform)(n, value);
        }
        return true;
    };

    applyFlag(&sInputAttributes::mMainOn, tFlags::MAIN_ON, UBYTEToBool(byteAt(TRAILER_MAIN_ON)),
              &cMixer::InformObjectsOfNewMainOnSetting);
    // Shares its flag with the main switch above, so guarding one guards both.
    applyFlag(&sInputAttributes::mMainMonoOn, tFlags::MAIN_ON, UBYTEToBool(byteAt(TRAILER_MAIN_MONO_ON)),
              &cMixer::InformObjectsOfNewMainMonoOnSetting);
    applyFlag(&sInputAttributes::mMute, tFlags::MUTE, UBYTEToBool(byteAt(TRAILER_MUTE)),
              &cMixer::InformObjectsOfNewMuteSetting);

    const SWORD mainGain = wordAt(TRAILER_MAIN_GAIN);
    if (!guarded(tFlags::LEVEL) && a.mMainGain.mTargetGain != mainGain)
    {
        // The main level is the one item whose change a recall does not mark.
        setLevel(a.mMainGain, mainGain);
        if (partner != nullptr)
        {
            setLevel(partner->mMainGain, mainGain);
        }
        if (!noInform)
        {
            InformObjectsOfNewMainGainSetting(n, mainGain);
        }
    }

    // Remembered for the divergence step further down, which must work the image gains out again
    // after a new mode even if the divergence itself is the same.
    bool lcrModeChanged = false;
    const eLCRMode lcrMode = eLCRMode(byteAt(TRAILER_LCR_MODE));
    if (!guarded(tFlags::PAN) && a.mLCRMode != lcrMode)
    {
        a.mLCRMode = lcrMode;
        if (partner != nullptr)
        {
            partner->mLCRMode = lcrMode;
        }
        lcrModeChanged = true;
        if (!noInform)
        {
            InformObjectsOfNewLCRModeSetting(n, lcrMode);
        }
    }

    applyWord(&sInputAttributes::mLFESend, tFlags::LEVEL, wordAt(TRAILER_LFE_SEND),
              &cMixer::InformObjectsOfNewLFESendSetting);
    // Not done through applyWord because the surround gains have to be recalculated between
    // storing the level and informing about it.
    if (!guarded(tFlags::LEVEL) && a.mNonLFELevel != wordAt(TRAILER_NON_LFE_LEVEL))
    {
        a.mNonLFELevel = wordAt(TRAILER_NON_LFE_LEVEL);
        if (partner != nullptr)
        {
            partner->mNonLFELevel = a.mNonLFELevel;
        }
        Calculate5P1Surround(attributes, n);
        if (!noInform)
        {
            mark(tFlags::LEVEL);
            InformObjectsOfNewNonLFELevelSetting(n, a.mNonLFELevel);
        }
    }
    applyFlag(&sInputAttributes::mWedgeOn, tFlags::WEDGE_IEM, UBYTEToBool(byteAt(TRAILER_WEDGE_ON)),
              &cMixer::InformObjectsOfNewWedgeSetting);
    applyFlag(&sInputAttributes::mIEMOn, tFlags::WEDGE_IEM, UBYTEToBool(byteAt(TRAILER_IEM_ON)),
              &cMixer::InformObjectsOfNewIEMSetting);

    // Sets one image control on the channel and its partner. Both get the same target and the same
    // frames, and RampChannel later steps the left one and copies it across.
    auto applyImage =
        [&](sPanXFade sInputAttributes::*field, UBYTE position, void (cMixer::*inform)(UBYTE, const sPanXFade&, UWORD))
    {
        const UWORD value = UWORD(position << 8);
        if (guarded(tFlags::PAN) || !positionInRange(position, "image control") || (a.*field).mTargetValue == value)
        {
            return;
        }
        for (sInputAttributes* record : {&a, partner})
        {
            if (record == nullptr)
            {
                continue;
            }
            (record->*field).mTargetValue = value;
            if (frames == 0)
            {
                (record->*field).SetAtOnce(value);
            }
            else
            {
                (record->*field).CalculateFrameDelta(frames);
            }
        }
        // Without a glide the gains must follow the new position now. With one, RampChannel
        // calculates them after each step, so here it is enough to have the ramp picked up.
        if (frames == 0)
        {
            SetImageControlGains(attributes, n, pair);
        }
        else
        {
            mRampPending = true;
        }
        if (!noInform)
        {
            // While mApplyingStatus is set the change is still informed but not marked.
            if (!mApplyingStatus)
            {
                mark(tFlags::PAN);
            }
            (this->*inform)(n, a.*field, frames);
        }
    };
    applyImage(&sInputAttributes::mImageControl1, byteAt(TRAILER_IMAGE_CONTROL_1),
               &cMixer::InformObjectsOfNewImageControl1Setting);
    applyImage(&sInputAttributes::mImageControl2, byteAt(TRAILER_IMAGE_CONTROL_2),
               &cMixer::InformObjectsOfNewImageControl2Setting);

    // After the image controls, so that the image gains left reflect the new LCR
    // mode, divergence and image controls together.
    const UBYTE divergence = byteAt(TRAILER_DIVERGENCE);
    if (!guarded(tFlags::PAN) && positionInRange(divergence, "divergence") &&
        (lcrModeChanged || a.mDivergence != UWORD(divergence << 8)))
    {
        // Stored with the position in the high byte, so 32 becomes 8192. The partner is given the
        // stored word and needs no second conversion.
        a.mDivergence = UWORD(divergence << 8);
        if (partner != nullptr)
        {
            partner->mDivergence = a.mDivergence;
        }
        // Done with or without a glide, since the divergence itself has no ramp and takes its new
        // value at once.
        SetImageControlGains(attributes, n, pair);
        if (frames != 0)
        {
            mRampPending = true;
        }
        else if (!noInform)
        {
            mark(tFlags::PAN);
            InformObjectsOfNewDivergenceSetting(n, divergence);
        }
    }

    // One byte and one flag for each DCA, so membership of a single group can be guarded while the
    // others are recalled.
    for (UBYTE dca = 0; dca < kNumberOfDCAs; ++dca)
    {
        const UWORD flag = UWORD(tFlags::DCA_MEMBERSHIP + dca);
        const bool value = UBYTEToBool(byteAt(TRAILER_DCA + dca));
        if (guarded(flag) || a.mInDCAGroup[dca] == value)
        {
            continue;
        }
        a.mInDCAGroup[dca] = value;
        // The partner is compared on its own because it may already be a member. Its change is
        // marked under its own number, n + 1, which mark cannot do.
        if (partner != nullptr && partner->mInDCAGroup[dca] != value)
        {
            partner->mInDCAGroup[dca] = value;
            if (!noInform)
            {
                mChangeRecords[n + 1].mFlags[flag] = true;
            }
        }
        if (!noInform)
        {
            mark(flag);
            InformObjectsOfNewInDCAGroupSetting(n, dca, value);
            // Comes after the membership is stored, so that the mute state handed on is the one
            // with the new membership.
            MutedByDCAChanged(n, IsChannelMutedByDCAOrSIP(n));
        }
    }
}

// ---------------------------------------------------------------- solo-in-place status

void cMixer::GetSIPStatus(const sInputAttributes* attributes, const cJVNetMessage& request)
{
    // The version byte and one byte for each channel: 48 channels make 49 bytes, with channel 0 at
    // byte 1.
    mReplyMessage.SetLength(UWORD(1 + mNumberOfChannels));
    mReplyMessage.SetDataBufferUBYTE(kStatusVersion, 0);
    for (UBYTE channel = 0; channel < mNumberOfChannels; ++channel)
    {
        mReplyMessage.SetDataBufferUBYTE(BoolToUBYTE(attributes[channel].mSIPSafe), 1 + channel);
    }
    mReplyMessage.mConnectionId = request.mConnectionId;
    mReplyMessage.mDestination = request.mSource;
    mReplyMessage.mMethod = M_REPLY_OK;
    SyscallSendMessage(mReplyMessage);
}

void cMixer::SetSIPStatus(sInputAttributes* attributes, const cJVNetMessage& message, UWORD base)
{
    // Checked for all channels before the first is changed, so a short message leaves every
    // setting alone.
    if (message.GetLength() < 1 + mNumberOfChannels)
    {
        DEBUG_ERR_TRACE("%s: solo-in-place status needs %d bytes, the message holds %d", GetName(),
                        1 + mNumberOfChannels, int(message.GetLength()));
        return;
    }
    const UBYTE version = message.GetDataBufferUBYTE(0);
    if (version != kStatusVersion)
    {
        DEBUG_ERR_TRACE("Version number mismatch: %d", int(version));
        return;
    }
    for (UBYTE channel = 0; channel < mNumberOfChannels; ++channel)
    {
        const bool safe = UBYTEToBool(message.GetDataBufferUBYTE(1 + channel));
        // Only a changed channel is informed, under the parameter number base + channel. Pairs get
        // no special treatment here: each channel has its own byte.
        if (safe != attributes[channel].mSIPSafe)
        {
            attributes[channel].mSIPSafe = safe;
            InformParameterUBYTE(UWORD(base + channel), BoolToUBYTE(safe));
        }
    }
}

// ---------------------------------------------------------------- cross-fade ramps

bool cMixer::RampSendLevel(sGainXFade* levels, sGainXFade* partnerLevels, UBYTE bus)
{
    // The return value says whether a step was made, which is what keeps ActionTick running. A
    // level at rest is not copied to the partner.
    if (!levels[bus].IsRamping())
    {
        return false;
    }
    levels[bus].RampGain();
    if (partnerLevels != nullptr)
    {
        // The whole ramp is copied, not only the gain, so the partner has the same target and step
        // and cannot drift from the left channel.
        partnerLevels[bus] = levels[bus];
    }
    return true;
}

// Makes one step of every ramp of a channel and, for a pair, of its partner. stepped is set when
// something moved but never cleared, so the caller has to pass it in as false.
void cMixer::RampChannel(UBYTE channel, bool& stepped)
{
    sInputAttributes& r = mAttributes[channel];
    const bool pair = IsLeftOfPair(channel);
    sInputAttributes* partner = pair ? &mAttributes[channel + 1] : nullptr;

    if (r.mMainGain.IsRamping())
    {
        r.mMainGain.RampGain();
        if (partner != nullptr)
        {
            partner->mMainGain = r.mMainGain;
        }
        stepped = true;
    }
    for (sPanXFade sInputAttributes::*field : {&sInputAttributes::mImageControl1, &sInputAttributes::mImageControl2})
    {
        if (!(r.*field).IsRamping())
        {
            continue;
        }
        (r.*field).RampPan();
        if (partner != nullptr)
        {
            partner->*field = r.*field;
        }
        // The position alone changes no gain, so the image gains are worked out after every step.
        // The partner must already have its copy, as both records of the pair are handed over.
        SetImageControlGains(mAttributes, channel, pair);
        if (field == &sInputAttributes::mImageControl1)
        {
            // Told after each step with zero frames, so that a listener gets the position just
            // reached and not another glide to it.
            InformObjectsOfNewImageControl1Setting(channel, r.*field, 0);
        }
        else
        {
            InformObjectsOfNewImageControl2Setting(channel, r.*field, 0);
        }
        stepped = true;
    }
    for (UBYTE bus = 0; bus < kNumberOfMixes; ++bus)
    {
        // The level is stepped for the left and the right mix separately, since applyLevel gave
        // each its own ramp.
        switch (mMixTypes[bus])
        {
        case MIX_TYPE_MONO_AUX:
        case MIX_TYPE_STEREO_AUX_LEFT:
        case MIX_TYPE_STEREO_AUX_RIGHT:
            stepped |= RampSendLevel(r.mAuxGain, partner != nullptr ? partner->mAuxGain : nullptr, bus);
            // The pan of a stereo bus is kept under its left mix number, so the right mix has no
            // pan to step.
            if (mMixTypes[bus] == MIX_TYPE_STEREO_AUX_LEFT && r.mAuxPan[bus].IsRamping())
            {
                r.mAuxPan[bus].RampPan();
                if (partner != nullptr)
                {
                    partner->mAuxPan[bus] = r.mAuxPan[bus];
                }
                SetAuxPanGains(mAttributes, channel, bus, pair, true);
                InformObjectsOfNewAuxPanSetting(channel, bus, r.mAuxPan[bus], 0);
                stepped = true;
            }
            break;
        case MIX_TYPE_MONO_MATRIX:
        case MIX_TYPE_STEREO_MATRIX_LEFT:
        case MIX_TYPE_STEREO_MATRIX_RIGHT:
            stepped |= RampSendLevel(r.mMatrixGain, partner != nullptr ? partner->mMatrixGain : nullptr, bus);
            if (mMixTypes[bus] == MIX_TYPE_STEREO_MATRIX_LEFT && r.mMatrixPan[bus].IsRamping())
            {
                r.mMatrixPan[bus].RampPan();
                if (partner != nullptr)
                {
                    partner->mMatrixPan[bus] = r.mMatrixPan[bus];
                }
                SetMatrixPanGains(mAttributes, channel, bus, pair, true);
                InformObjectsOfNewMatrixPanSetting(channel, bus, r.mMatrixPan[bus], 0);
                stepped = true;
            }
            break;
        // Buses of other types have no send level or pan here to ramp.
        default:
            break;
        }
    }
}

// Moves all cross-fades on. Any code that starts a ramp has to set mRampPending, or the tick
// returns at once and the ramp stands still.
void cMixer::ActionTick()
{
    if (!mRampPending)
    {
        return;
    }
    // Counts 4, 3, 2, 1, so that three calls return here and the fourth makes a step. It counts
    // only while a ramp is pending and otherwise keeps its value.
    if (--mRampDivider != 0)
    {
        return;
    }
    mRampDivider = 4;
    bool anyStepped = false;
    for (UBYTE channel = 0; channel < mNumberOfChannels; ++channel)
    {
        // RampChannel has stepped this channel along with its left partner. Doing it again would
        // move the pair twice in one tick.
        if (IsRightOfPair(channel))
        {
            continue;
        }
        bool stepped = false;
        RampChannel(channel, stepped);
        if (stepped)
        {
            // Done once after all the channel's ramps have stepped, so that the bus gains are
            // calculated from one consistent set of levels and pans.
            SetThisInputsGains(channel);
            anyStepped = true;
        }
    }
    // Stays set for as long as a pass moves something. The first pass that finds every ramp at
    // rest clears it, and later ticks cost only the test at the top.
    mRampPending = anyStepped;
}
