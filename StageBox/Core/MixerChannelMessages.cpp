// What the input and FX return mixers do alike with their messages: the status
// methods, new subscribers, pairs, the informs of a whole channel, the PAFL and
// all-channel switches and the MIDI entries, each read through the mixer's
// parameter blocks.
#include "StageBox/Core/Mixer.h"

#include "AES-Standards/Convert.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "StageBox/Core/MixerPanMessages.h"

// ---------------------------------------------------------------- reading messages

bool cMixer::HasPayload(const cJVNetMessage& message, UWORD needed) const
{
    return cAudioDriver::HasPayload(message, needed, GetName());
}

// The two references are outputs, filled by the shared pan message reader. Go by the returned bool
// before using them.
bool cMixer::ReadPanMessage(const cJVNetMessage& message, UBYTE& position, UWORD& frames) const
{
    return nMixerPanMessages::ReadPanMessage(message, GetName(), position, frames);
}

// Returns true once one of the status methods has been dealt with. False means that nothing was
// done with the message, so the caller still has to find a handler for it.
bool cMixer::HandleStatusMessage(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case M_ALL_SET_CURRENT_STORE:
        SetStatus(mAttributes, message, false, true, 0);
        return true;
    case M_ALL_GET_CURRENT_STORE:
        GetStatus(mAttributes, message);
        return true;
    case M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED:
        // Same call as for M_ALL_SET_CURRENT_STORE except for the fourth argument, which is false
        // here and true there. That flag is all that separates the two methods.
        SetStatus(mAttributes, message, false, false, 0);
        return true;
    case M_GET_SIP_STATUS:
        GetSIPStatus(mAttributes, message);
        return true;
    case M_SET_SIP_STATUS:
        SetSIPStatus(mAttributes, message, GetParameterBases().mSIPSafe);
        return true;
    default:
        return false;
    }
}

// ---------------------------------------------------------------- pairs

void cMixer::ResetAsPairSide(sInputAttributes& record, bool sipSafe)
{
    // The reset has to come first, since the lines below replace some of the values that it
    // leaves.
    record.Reset(mMixerConfiguration.mMainMixMode);
    // The flag arrives by value, so a caller can pass the record's own setting and have it outlast
    // the reset.
    record.mSIPSafe = sipSafe;
    record.mMainLeftGain = 0;
    record.mMainRightGain = 0;
    // The centre is turned off while left and right stay at 0, which agrees with the left/right
    // only mode set below.
    record.mMainCentreGain = kOff;
    record.mGroupLeftGain = 0;
    record.mGroupRightGain = 0;
    record.mLCRMode = LCR_MODE_LEFT_RIGHT_ONLY;
    for (UBYTE bus = 0; bus < kNumberOfMixes; ++bus)
    {
        record.mAuxPanLeftGain[bus] = 0;
        record.mAuxPanRightGain[bus] = 0;
        record.mMatrixPanLeftGain[bus] = 0;
        record.mMatrixPanRightGain[bus] = 0;
    }
}

// ---------------------------------------------------------------- informs

void cMixer::MuteChanged(UBYTE channel)
{
    // Tells what the record holds, so the new mute state must be stored before this is called.
    InformObjectsOfNewMuteSetting(channel, mAttributes[channel].mMute);
}

void cMixer::MutedByDCAChanged(UBYTE channel, bool muted)
{
    // The state comes from the caller and is not stored here. A new subscriber gets it worked out
    // afresh through IsChannelMutedByDCAOrSIP, so the caller should pass that same result.
    InformParameterUBYTE(UWORD(GetParameterBases().mMutedByDCAOrSIP + channel), BoolToUBYTE(muted));
}

void cMixer::InformObjectsOfNewRawGain(UBYTE channel, UBYTE bus)
{
    // Per-bus blocks run channel by channel: channel 2, bus 3 is at the block's start + 2 *
    // kNumberOfMixes + 3. FindOtherValue undoes this sum, so the two must change together.
    const UWORD method = UWORD(GetParameterBases().mRawGain + kNumberOfMixes * channel + bus);
    // The raw gain is worked out by a call, not read from a field, so that work is skipped when
    // nobody listens.
    if (HasSubscribers(method))
    {
        InformParameterUWORD(method, GainToUWORD(GetRawGain(channel, bus)));
    }
}

// Tells subscribers the settings of a channel as they now stand in its record, without changing
// any. With allMainControls false, the LCR mode, LFE send, non-LFE level and total gain are left
// out.
void cMixer::InformChannelSettings(UBYTE channel, bool allMainControls)
{
    const sInputAttributes& r = mAttributes[channel];
    InformObjectsOfNewMainGainSetting(channel, r.mMainGain.mCurrentGain);
    InformObjectsOfNewMainOnSetting(channel, r.mMainOn);
    InformObjectsOfNewMainMonoOnSetting(channel, r.mMainMonoOn);
    InformObjectsOfNewMuteSetting(channel, r.mMute);
    // This state is not a field of the record, so it is asked for anew here.
    MutedByDCAChanged(channel, IsChannelMutedByDCAOrSIP(channel));
    InformObjectsOfNewImageControl1Setting(channel, r.mImageControl1, 0);
    InformObjectsOfNewImageControl2Setting(channel, r.mImageControl2, 0);
    if (allMainControls)
    {
        InformObjectsOfNewLCRModeSetting(channel, r.mLCRMode);
    }
    // Only the part above the low eight bits is told: a stored 0x4080 goes out as 0x40.
    InformObjectsOfNewDivergenceSetting(channel, UBYTE(r.mDivergence >> 8));
    if (allMainControls)
    {
        InformObjectsOfNewLFESendSetting(channel, r.mLFESend);
        InformObjectsOfNewNonLFELevelSetting(channel, r.mNonLFELevel);
    }
    InformObjectsOfNewPAFLSetting(channel, 0, r.mPAFL[0]);
    InformObjectsOfNewPAFLSetting(channel, 1, r.mPAFL[1]);
    for (UBYTE bus = 0; bus < kNumberOfMixes; ++bus)
    {
        InformObjectsOfNewGroupOnSetting(channel, bus, r.mGroupOn[bus]);
    }
    for (UBYTE bus = 0; bus < kNumberOfMixes; ++bus)
    {
        InformObjectsOfNewAuxOnSetting(channel, bus, r.mAuxOn[bus]);
        InformObjectsOfNewAuxPreSetting(channel, bus, r.mAuxPre[bus]);
        InformObjectsOfNewAuxGainSetting(channel, bus, r.mAuxGain[bus].mCurrentGain);
        InformObjectsOfNewAuxPanSetting(channel, bus, r.mAuxPan[bus], 0);
    }
    for (UBYTE dca = 0; dca < kNumberOfDCAs; ++dca)
    {
        InformObjectsOfNewInDCAGroupSetting(channel, dca, r.mInDCAGroup[dca]);
    }
    if (allMainControls)
    {
        InformObjectsOfNewTotalGain(channel);
    }
    InformParameterUBYTE(UWORD(GetParameterBases().mSIPSafe + channel), BoolToUBYTE(r.mSIPSafe));
}

// ---------------------------------------------------------------- a new subscriber's current value

namespace
{
using tBases = cMixer::sParameterBases;
using tRecord = cMixer::sInputAttributes;

// The blocks of one kind of value, each with its record field.
template <typename tField>
struct sChannelItem
{
    // Both are pointers to members, so the tables below hold no method numbers of their own. The
    // start of a block is looked up in the mixer being asked, which lets mixers with different
    // blocks share one table.
    UWORD tBases::*mBase;
    tField tRecord::*mField;
};
template <typename tField>
struct sBusItem
{
    UWORD tBases::*mBase;
    // Points to the whole per-bus array; the bus index is applied only after the record has been
    // found.
    tField (tRecord::*mField)[cMixer::kNumberOfMixes];
};

// An entry ties a block to the field it reports. The entries of one table share a field type,
// because that type picks the Told overload and so the form of the reply.
constexpr sChannelItem<bool> kChannelSwitches[] = {
    {&tBases::mMainOn, &tRecord::mMainOn}, {&tBases::mMainMonoOn, &tRecord::mMainMonoOn},
    {&tBases::mMute, &tRecord::mMute},     {&tBases::mWedgeOn, &tRecord::mWedgeOn},
    {&tBases::mIEMOn, &tRecord::mIEMOn},   {&tBases::mSIPSafe, &tRecord::mSIPSafe},
};
constexpr sChannelItem<sGainXFade> kChannelGains[] = {{&tBases::mMainGain, &tRecord::mMainGain}};
constexpr sChannelItem<SWORD> kChannelLevels[] = {
    {&tBases::mLFESend, &tRecord::mLFESend},
    {&tBases::mNonLFELevel, &tRecord::mNonLFELevel},
    {&tBases::mTotalGain, &tRecord::mTotalGain},
};
constexpr sChannelItem<sPanXFade> kChannelImages[] = {
    {&tBases::mImageControl1, &tRecord::mImageControl1},
    {&tBases::mImageControl2, &tRecord::mImageControl2},
};
constexpr sBusItem<bool> kBusSwitches[] = {
    {&tBases::mGroupOn, &tRecord::mGroupOn},     {&tBases::mAuxOn, &tRecord::mAuxOn},
    {&tBases::mAuxPre, &tRecord::mAuxPre},       {&tBases::mMatrixOn, &tRecord::mMatrixOn},
    {&tBases::mMatrixPre, &tRecord::mMatrixPre},
};
constexpr sBusItem<sGainXFade> kBusGains[] = {
    {&tBases::mAuxGain, &tRecord::mAuxGain},
    {&tBases::mMatrixGain, &tRecord::mMatrixGain},
};
constexpr sBusItem<sPanXFade> kBusPans[] = {
    {&tBases::mAuxPan, &tRecord::mAuxPan},
    {&tBases::mMatrixPan, &tRecord::mMatrixPan},
};

// The form a value is told in: a switch as a byte, a level or a pan position as a word.
struct sToldValue
{
    // Holds byte values too; UpdateNewObject narrows them again when mWord is false.
    UWORD mValue;
    bool mWord;
};

sToldValue Told(bool on)
{
    return sToldValue{BoolToUBYTE(on), false};
}

sToldValue Told(SWORD gain)
{
    return sToldValue{GainToUWORD(gain), true};
}

sToldValue Told(const sGainXFade& gain)
{
    // Only the current gain of the crossfade is told, in the same form as a plain level.
    return Told(gain.mCurrentGain);
}

sToldValue Told(const sPanXFade& pan)
{
    // The low eight bits are dropped, so 0x4080 is told as 0x40. It still travels as a word.
    return sToldValue{UWORD(pan.mCurrentValue >> 8), true};
}

// Whether the method is in the block; a block the mixer does not have starts at 0 and holds nothing.
bool InBlock(UWORD method, UWORD block, int count)
{
    // The end is exclusive: a block at 1000 with 32 entries holds 1000 to 1031. The sum is made as
    // an int, so a block near the top of the UWORD range does not wrap round.
    return block != 0 && method >= block && method < block + count;
}

// Looks for m in blocks with one method per channel, where the offset into the block is the
// channel. The output is written only on a match, so a failed search leaves it as it was for the
// next one.
template <typename tField, size_t tCount>
bool FindChannelValue(const cMixer& mixer, const sChannelItem<tField> (&items)[tCount], UWORD m, sToldValue& told)
{
    const tBases& bases = mixer.GetParameterBases();
    for (const sChannelItem<tField>& item : items)
    {
        const UWORD base = bases.*item.mBase;
        if (InBlock(m, base, mixer.GetNumberOfChannels()))
        {
            told = Told(mixer.GetAttributes(UBYTE(m - base)).*item.mField);
            return true;
        }
    }
    return false;
}

template <typename tField, size_t tCount>
bool FindBusValue(const cMixer& mixer, const sBusItem<tField> (&items)[tCount], UWORD m, sToldValue& told)
{
    const tBases& bases = mixer.GetParameterBases();
    for (const sBusItem<tField>& item : items)
    {
        const UWORD base = bases.*item.mBase;
        if (InBlock(m, base, mixer.GetNumberOfChannels() * cMixer::kNumberOfMixes))
        {
            // The offset splits into channel and bus by division and remainder. If there were 8
            // mixes, offset 19 would be channel 2, bus 3.
            const UWORD i = UWORD(m - base);
            const tRecord& record = mixer.GetAttributes(UBYTE(i / cMixer::kNumberOfMixes));
            told = Told((record.*item.mField)[i % cMixer::kNumberOfMixes]);
            return true;
        }
    }
    return false;
}

// The blocks that are not one field of the record per channel or per bus.
bool FindOtherValue(const cMixer& mixer, UWORD m, sToldValue& told)
{
    const tBases& b = mixer.GetParameterBases();
    const UWORD channels = mixer.GetNumberOfChannels();
    if (InBlock(m, b.mRawGain, channels * cMixer::kNumberOfMixes))
    {
        const UWORD i = UWORD(m - b.mRawGain);
        // Calls the same method as InformObjectsOfNewRawGain, so a new subscriber starts from the
        // value that later informs would give.
        told = Told(mixer.GetRawGain(UBYTE(i / cMixer::kNumberOfMixes), UBYTE(i % cMixer::kNumberOfMixes)));
    }
    else if (InBlock(m, b.mLCRMode, channels))
    {
        told = sToldValue{UBYTE(mixer.GetAttributes(UBYTE(m - b.mLCRMode)).mLCRMode), false};
    }
    else if (InBlock(m, b.mDivergence, channels))
    {
        told = sToldValue{UWORD(mixer.GetAttributes(UBYTE(m - b.mDivergence)).mDivergence >> 8), true};
    }
    else if (InBlock(m, b.mPAFL, 2 * channels) || InBlock(m, b.mPAFLTwin, 2 * channels))
    {
        const UWORD i = UWORD(m - (m >= b.mPAFLTwin ? b.mPAFLTwin : b.mPAFL));
        // PAFL blocks have two methods per channel, one for each PAFL bus: offset 5 is channel 2,
        // bus 1.
        told = Told(mixer.GetAttributes(UBYTE(i / 2)).mPAFL[i % 2]);
    }
    else if (InBlock(m, b.mDCAAssign, channels * cMixer::kNumberOfDCAs))
    {
        const UWORD i = UWORD(m - b.mDCAAssign);
        // Here the step per channel is kNumberOfDCAs, not kNumberOfMixes.
        told = Told(mixer.GetAttributes(UBYTE(i / cMixer::kNumberOfDCAs)).mInDCAGroup[i % cMixer::kNumberOfDCAs]);
    }
    else if (InBlock(m, b.mMutedByDCAOrSIP, channels))
    {
        told = Told(mixer.IsChannelMutedByDCAOrSIP(UBYTE(m - b.mMutedByDCAOrSIP)));
    }
    else
    {
        return false;
    }
    return true;
}
} // namespace

// Finds the value that belongs to a method number by trying each table in turn; the first match
// ends the search. When nothing matches, the result is false, value is 0 and word is false.
bool cMixer::CurrentValue(UWORD m, UWORD& value, bool& word) const
{
    sToldValue told{0, false};
    const bool found =
        FindChannelValue(*this, kChannelSwitches, m, told) || FindChannelValue(*this, kChannelGains, m, told) ||
        FindChannelValue(*this, kChannelLevels, m, told) || FindChannelValue(*this, kChannelImages, m, told) ||
        FindBusValue(*this, kBusSwitches, m, told) || FindBusValue(*this, kBusGains, m, told) ||
        FindBusValue(*this, kBusPans, m, told) || FindOtherValue(*this, m, told);
    value = told.mValue;
    word = told.mWord;
    return found;
}

void cMixer::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    UWORD value = 0;
    bool word = false;
    if (!CurrentValue(sourceMethod, value, word))
    {
        // Methods outside the parameter blocks are left to the base class.
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    if (word)
    {
        // mReplyMessage is a member that is used again for each reply, so both branches must set
        // the length. Without that, a byte sent after a word could keep the length of 2.
        mReplyMessage.SetLength(2);
        mReplyMessage.SetDataBufferUWORD(value, 0);
    }
    else
    {
        mReplyMessage.SetLength(1);
        mReplyMessage.SetDataBufferUBYTE(UBYTE(value), 0);
    }
    mReplyMessage.mConnectionId = connectionId;
    mReplyMessage.mDestination = handle;
    // The reply goes out under the method the subscriber named for itself; sourceMethod only
    // served to find the value.
    mReplyMessage.mMethod = destinationMethod;
    SyscallSendMessage(mReplyMessage);
}

// ---------------------------------------------------------------- switches from messages

void cMixer::SetPAFLFromMessage(cJVNetMessage& message, UWORD index, UWORD otherBlock)
{
    if (!HasPayload(message, 1))
    {
        return;
    }
    // The index counts from the start of the PAFL block, two per channel: index 7 is channel 3,
    // bus 1.
    const UBYTE channel = UBYTE(index / 2);
    const UBYTE paflBus = UBYTE(index % 2);
    SetPAFLState(channel, paflBus, UBYTEToBool(message.GetDataBufferUBYTE(0)));
    // Subscribers see the state that resulted, which may not be the one asked for.
    message.SetDataBufferUBYTE(BoolToUBYTE(mAttributes[channel].mPAFL[paflBus]), 0);
    InformOtherObjects(message);
    // Copied after the payload was rewritten, so subscribers of the other block get the same
    // resulting state under the matching method.
    cJVNetMessage other(message);
    other.mMethod = UWORD(otherBlock + index);
    InformOtherObjects(other);
}

// Sets one bus switch to the same value on all channels, with field and set naming the same
// switch. False means the payload was too short and nothing changed; true is also returned when
// every channel already had the value.
bool cMixer::SetAllSwitch(const cJVNetMessage& message, UWORD bus, UWORD perChannelBlock,
                          bool (sInputAttributes::*field)[kNumberOfMixes], void (cMixer::*set)(UBYTE, UBYTE, bool))
{
    if (!HasPayload(message, 1))
    {
        return false;
    }
    const bool value = UBYTEToBool(message.GetDataBufferUBYTE(0));
    for (UBYTE channel = 0; channel < mNumberOfChannels; ++channel)
    {
        // The right side of a pair follows its left one and so matches when reached.
        if ((mAttributes[channel].*field)[bus] == value)
        {
            // A channel that already matches is neither set again nor informed about from here.
            continue;
        }
        (this->*set)(channel, UBYTE(bus), value);
        // The request's own data is the switch value, so it is passed on under the channel's
        // method number.
        InformParameterWithData(UWORD(perChannelBlock + kNumberOfMixes * channel + bus), message);
    }
    return true;
}

// ---------------------------------------------------------------- MIDI

void cMixer::ApplyMIDIMainGain(UBYTE channel, UWORD level, const char* operation)
{
    if (!IsChannelInRange(channel, operation))
    {
        return;
    }
    // The range check comes first, as PairLeft needs a valid channel. From here on both the
    // setting and the inform use the left side of a pair.
    channel = PairLeft(channel);
    SetMainGain(channel, UWORDToGain(level));
    // Subscribers get the level as it came in, not one converted back from the stored gain.
    InformParameterUWORD(UWORD(GetParameterBases().mMainGain + channel), level);
}

void cMixer::ApplyMIDIAuxGain(UBYTE channel, UBYTE bus, UWORD level, const char* operation)
{
    // The bus is checked as well because it is added to the method number below: one that is too
    // high would land on the next channel's entry.
    if (!IsChannelInRange(channel, operation) || !IsBusInRange(bus, operation))
    {
        return;
    }
    channel = PairLeft(channel);
    SetAuxGain(channel, bus, UWORDToGain(level));
    InformParameterUWORD(UWORD(GetParameterBases().mAuxGain + kNumberOfMixes * channel + bus), level);
}

// The shared path for per-channel switches: set stores the value and inform tells it, so both must
// be given for the same switch. The inform carries the requested state and does not read the
// record back.
void cMixer::ApplyMIDIChannelSwitch(UBYTE channel, bool on, const char* operation, void (cMixer::*set)(UBYTE, bool),
                                    void (cMixer::*inform)(UBYTE, bool))
{
    if (!IsChannelInRange(channel, operation))
    {
        return;
    }
    channel = PairLeft(channel);
    (this->*set)(channel, on);
    (this->*inform)(channel, on);
}

// Unlike the other MIDI entries, this one does not move to the left side of a pair: the channel is
// used as given for both calls.
void cMixer::ApplyMIDIDCAGroupAssign(UBYTE dca, UBYTE channel, bool assigned, const char* operation)
{
    if (!IsChannelInRange(channel, operation) || !IsDCAInRange(dca, operation))
    {
        return;
    }
    SetDCAGroupAssign(dca, channel, assigned);
    // Takes the channel before the DCA, the reverse of SetDCAGroupAssign. Both are UBYTE, so the
    // compiler would not notice a swap.
    InformObjectsOfNewInDCAGroupSetting(channel, dca, assigned);
}
