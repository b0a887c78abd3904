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

bool cMixer::ReadPanMessage(const cJVNetMessage& message, UBYTE& position, UWORD& frames) const
{
    return nMixerPanMessages::ReadPanMessage(message, GetName(), position, frames);
}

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

// ---------------------------------------------------------------- pairs and start-up

void cMixer::ResetAsPairSide(sInputAttributes& record, bool sipSafe)
{
    record.Reset(mMixerConfiguration.mMainMixMode);
    record.mSIPSafe = sipSafe;
    record.mMainLeftGain = 0;
    record.mMainRightGain = 0;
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

void cMixer::ConfigureGainsOnStartUp()
{
    for (UBYTE channel = 0; channel < mNumberOfChannels; ++channel)
    {
        const sGainContext context = MakeGainContext(channel, CalculateTotalMainGain(channel));
        for (UBYTE bus = 0; bus < kNumberOfMixes; ++bus)
        {
            RawGainOf(channel, bus) = kOff;
            const SWORD gain = CalculateGain(channel, bus, context);
            if (gain != kOff)
            {
                SetRawGainAndInform(channel, bus, gain);
            }
        }
    }
}

// ---------------------------------------------------------------- informs

void cMixer::MuteChanged(UBYTE channel)
{
    InformObjectsOfNewMuteSetting(channel, mAttributes[channel].mMute);
}

void cMixer::MutedByDCAChanged(UBYTE channel, bool muted)
{
    InformParameterUBYTE(UWORD(GetParameterBases().mMutedByDCAOrSIP + channel), BoolToUBYTE(muted));
}

void cMixer::InformObjectsOfNewRawGain(UBYTE channel, UBYTE bus)
{
    const UWORD method = UWORD(GetParameterBases().mRawGain + kNumberOfMixes * channel + bus);
    if (HasSubscribers(method))
    {
        InformParameterUWORD(method, GainToUWORD(GetRawGain(channel, bus)));
    }
}

void cMixer::InformChannelSettings(UBYTE channel, bool allMainControls)
{
    const sInputAttributes& r = mAttributes[channel];
    InformObjectsOfNewMainGainSetting(channel, r.mMainGain.mCurrentGain);
    InformObjectsOfNewMainOnSetting(channel, r.mMainOn);
    InformObjectsOfNewMainMonoOnSetting(channel, r.mMainMonoOn);
    InformObjectsOfNewMuteSetting(channel, r.mMute);
    MutedByDCAChanged(channel, IsChannelMutedByDCAOrSIP(channel));
    InformObjectsOfNewImageControl1Setting(channel, r.mImageControl1, 0);
    InformObjectsOfNewImageControl2Setting(channel, r.mImageControl2, 0);
    if (allMainControls)
    {
        InformObjectsOfNewLCRModeSetting(channel, r.mLCRMode);
    }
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

bool cMixer::CurrentValue(UWORD m, UWORD& value, bool& word) const
{
    const sParameterBases& b = GetParameterBases();
    // A block the mixer does not have starts at 0 and holds nothing.
    const auto in = [m](UWORD block, UWORD count) { return block != 0 && m >= block && m < block + count; };
    const auto level = [&](SWORD gain) { value = GainToUWORD(gain); word = true; return true; };
    const auto flag = [&](bool on) { value = BoolToUBYTE(on); word = false; return true; };
    const auto position = [&](UWORD pan) { value = UWORD(pan >> 8); word = true; return true; };
    const UWORD perChannel = mNumberOfChannels;
    const UWORD perBus = UWORD(mNumberOfChannels * kNumberOfMixes);
    const auto record = [&](UWORD block) -> const sInputAttributes& { return mAttributes[m - block]; };
    const auto perBusRecord = [&](UWORD block) -> const sInputAttributes& {
        return mAttributes[(m - block) / kNumberOfMixes];
    };
    const auto busOf = [&](UWORD block) { return UWORD((m - block) % kNumberOfMixes); };
    if (in(b.mRawGain, perBus))
    {
        return level(GetRawGain(UBYTE((m - b.mRawGain) / kNumberOfMixes), UBYTE(busOf(b.mRawGain))));
    }
    if (in(b.mMainGain, perChannel))
    {
        return level(record(b.mMainGain).mMainGain.mCurrentGain);
    }
    if (in(b.mMainOn, perChannel))
    {
        return flag(record(b.mMainOn).mMainOn);
    }
    if (in(b.mMainMonoOn, perChannel))
    {
        return flag(record(b.mMainMonoOn).mMainMonoOn);
    }
    if (in(b.mMute, perChannel))
    {
        return flag(record(b.mMute).mMute);
    }
    if (in(b.mImageControl1, perChannel))
    {
        return position(record(b.mImageControl1).mImageControl1.mCurrentValue);
    }
    if (in(b.mImageControl2, perChannel))
    {
        return position(record(b.mImageControl2).mImageControl2.mCurrentValue);
    }
    if (in(b.mLCRMode, perChannel))
    {
        value = UBYTE(record(b.mLCRMode).mLCRMode);
        word = false;
        return true;
    }
    if (in(b.mDivergence, perChannel))
    {
        return position(record(b.mDivergence).mDivergence);
    }
    if (in(b.mLFESend, perChannel))
    {
        return level(record(b.mLFESend).mLFESend);
    }
    if (in(b.mNonLFELevel, perChannel))
    {
        return level(record(b.mNonLFELevel).mNonLFELevel);
    }
    if (in(b.mPAFL, 2 * perChannel) || in(b.mPAFLTwin, 2 * perChannel))
    {
        const UWORD i = UWORD(m - (m >= b.mPAFLTwin ? b.mPAFLTwin : b.mPAFL));
        return flag(mAttributes[i / 2].mPAFL[i % 2]);
    }
    if (in(b.mGroupOn, perBus))
    {
        return flag(perBusRecord(b.mGroupOn).mGroupOn[busOf(b.mGroupOn)]);
    }
    if (in(b.mAuxOn, perBus))
    {
        return flag(perBusRecord(b.mAuxOn).mAuxOn[busOf(b.mAuxOn)]);
    }
    if (in(b.mAuxPre, perBus))
    {
        return flag(perBusRecord(b.mAuxPre).mAuxPre[busOf(b.mAuxPre)]);
    }
    if (in(b.mAuxGain, perBus))
    {
        return level(perBusRecord(b.mAuxGain).mAuxGain[busOf(b.mAuxGain)].mCurrentGain);
    }
    if (in(b.mAuxPan, perBus))
    {
        return position(perBusRecord(b.mAuxPan).mAuxPan[busOf(b.mAuxPan)].mCurrentValue);
    }
    if (in(b.mDCAAssign, UWORD(mNumberOfChannels * kNumberOfDCAs)))
    {
        const UWORD i = UWORD(m - b.mDCAAssign);
        return flag(mAttributes[i / kNumberOfDCAs].mInDCAGroup[i % kNumberOfDCAs]);
    }
    if (in(b.mMutedByDCAOrSIP, perChannel))
    {
        return flag(IsChannelMutedByDCAOrSIP(UBYTE(m - b.mMutedByDCAOrSIP)));
    }
    if (in(b.mWedgeOn, perChannel))
    {
        return flag(record(b.mWedgeOn).mWedgeOn);
    }
    if (in(b.mIEMOn, perChannel))
    {
        return flag(record(b.mIEMOn).mIEMOn);
    }
    if (in(b.mMatrixOn, perBus))
    {
        return flag(perBusRecord(b.mMatrixOn).mMatrixOn[busOf(b.mMatrixOn)]);
    }
    if (in(b.mMatrixPre, perBus))
    {
        return flag(perBusRecord(b.mMatrixPre).mMatrixPre[busOf(b.mMatrixPre)]);
    }
    if (in(b.mMatrixGain, perBus))
    {
        return level(perBusRecord(b.mMatrixGain).mMatrixGain[busOf(b.mMatrixGain)].mCurrentGain);
    }
    if (in(b.mMatrixPan, perBus))
    {
        return position(perBusRecord(b.mMatrixPan).mMatrixPan[busOf(b.mMatrixPan)].mCurrentValue);
    }
    if (in(b.mTotalGain, perChannel))
    {
        return level(record(b.mTotalGain).mTotalGain);
    }
    if (in(b.mSIPSafe, perChannel))
    {
        return flag(record(b.mSIPSafe).mSIPSafe);
    }
    return false;
}

void cMixer::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    UWORD value = 0;
    bool word = false;
    if (!CurrentValue(sourceMethod, value, word))
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    if (word)
    {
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
    const UBYTE channel = UBYTE(index / 2);
    const UBYTE paflBus = UBYTE(index % 2);
    SetPAFLState(channel, paflBus, UBYTEToBool(message.GetDataBufferUBYTE(0)));
    // Subscribers see the state that resulted, which may not be the one asked for.
    message.SetDataBufferUBYTE(BoolToUBYTE(mAttributes[channel].mPAFL[paflBus]), 0);
    InformOtherObjects(message);
    cJVNetMessage other(message);
    other.mMethod = UWORD(otherBlock + index);
    InformOtherObjects(other);
}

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
            continue;
        }
        (this->*set)(channel, UBYTE(bus), value);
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
    channel = PairLeft(channel);
    SetMainGain(channel, UWORDToGain(level));
    InformParameterUWORD(UWORD(GetParameterBases().mMainGain + channel), level);
}

void cMixer::ApplyMIDIAuxGain(UBYTE channel, UBYTE bus, UWORD level, const char* operation)
{
    if (!IsChannelInRange(channel, operation) || !IsBusInRange(bus, operation))
    {
        return;
    }
    channel = PairLeft(channel);
    SetAuxGain(channel, bus, UWORDToGain(level));
    InformParameterUWORD(UWORD(GetParameterBases().mAuxGain + kNumberOfMixes * channel + bus), level);
}

void cMixer::ApplyMIDIMainMute(UBYTE channel, bool mute, const char* operation)
{
    if (!IsChannelInRange(channel, operation))
    {
        return;
    }
    channel = PairLeft(channel);
    SetMainMute(channel, mute);
    InformObjectsOfNewMuteSetting(channel, mute);
}

void cMixer::ApplyMIDIMainOnSwitch(UBYTE channel, bool on, const char* operation)
{
    if (!IsChannelInRange(channel, operation))
    {
        return;
    }
    channel = PairLeft(channel);
    SetMainOnSwitch(channel, on);
    InformObjectsOfNewMainOnSetting(channel, on);
}

void cMixer::ApplyMIDIDCAGroupAssign(UBYTE dca, UBYTE channel, bool assigned, const char* operation)
{
    if (!IsChannelInRange(channel, operation) || !IsDCAInRange(dca, operation))
    {
        return;
    }
    SetDCAGroupAssign(dca, channel, assigned);
    InformObjectsOfNewInDCAGroupSetting(channel, dca, assigned);
}
