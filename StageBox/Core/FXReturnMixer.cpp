// The FX return mixer: construction, pairs, informs, new subscribers and MIDI.
#include "StageBox/Core/FXReturnMixer.h"

#include "Common/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/DCALevelsAndMutes.h"
#include "StageBox/Core/FXReturnMixerDriver.h"
#include "StageBox/Core/FollowPanSettings.h"

cFXMixer::cFXMixer(cFXMixerDriver* driver, cNonVolatileStorageManager& storage,
                   const sMixerConfigurationSettings& configuration, cDCALevelsAndMutes* dca,
                   const cStageBoxSceneSafesOrRecallFilter& sceneSafes,
                   const cStageBoxSceneSafesOrRecallFilter& updateFilter, cFollowPanSettings* followPanSettings)
    : cMixer("FX Return Mixer", kNumberOfParameters, storage, kNumberOfChannels, driver, configuration, dca,
             sceneSafes, updateFilter, followPanSettings),
      mMIDIManager(nullptr)
{
    if (mDCA != nullptr)
    {
        mDCA->mFXMixer = this;
    }
    if (mFollowPanSettings != nullptr)
    {
        mFollowPanSettings->RegisterListener(this);
    }
    ConfigureInputStereoStatus();
}

cFXMixer::~cFXMixer()
{
    if (mDCA != nullptr && mDCA->mFXMixer == this)
    {
        mDCA->mFXMixer = nullptr;
    }
    if (IsRegistered())
    {
        Unregister();
    }
}

void cFXMixer::ConfigureGainsOnStartUp()
{
    for (UBYTE channel = 0; channel < kNumberOfChannels; ++channel)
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

UBYTE cFXMixer::PairLeft(UBYTE channel) const
{
    return mAttributes[channel].mStereo ? UBYTE(channel & ~1) : channel;
}

// ---------------------------------------------------------------- pairs and configuration

void cFXMixer::SyncFollowPans(UWORD frames)
{
    cMixer::SyncFollowPans(frames, kNumberOfChannels);
}

void cFXMixer::ConfigureInputStereoStatus()
{
    // Every FX return is a pair; a side not yet marked so starts from the defaults.
    for (UBYTE channel = 0; channel < kNumberOfChannels; ++channel)
    {
        sInputAttributes& r = mAttributes[channel];
        if (r.mStereo)
        {
            continue;
        }
        const bool sipSafe = r.mSIPSafe;
        r.Reset(mMixerConfiguration.mMainMixMode);
        r.mSIPSafe = sipSafe;
        r.mMainLeftGain = 0;
        r.mMainRightGain = 0;
        r.mMainCentreGain = kOff;
        r.mGroupLeftGain = 0;
        r.mGroupRightGain = 0;
        r.mLCRMode = LCR_MODE_LEFT_RIGHT_ONLY;
        for (UBYTE bus = 0; bus < kNumberOfMixes; ++bus)
        {
            r.mAuxPanLeftGain[bus] = 0;
            r.mAuxPanRightGain[bus] = 0;
            r.mMatrixPanLeftGain[bus] = 0;
            r.mMatrixPanRightGain[bus] = 0;
        }
        r.mStereo = true;
        r.mLeft = channel % 2 == 0;
    }
}

const sInputSceneSafeRecallFilterBase&
cFXMixer::GetSceneSafesRecallFilters(const cStageBoxSceneSafesOrRecallFilter& filters, UBYTE channel) const
{
    return filters.GetFXReturnSceneSafeRecallFilter(channel);
}

// ---------------------------------------------------------------- informs

void cFXMixer::MuteChanged(UBYTE channel)
{
    InformObjectsOfNewMuteSetting(channel, mAttributes[channel].mMute);
}

void cFXMixer::MutedByDCAChanged(UBYTE channel, bool muted)
{
    InformParameterUBYTE(UWORD(MUTED_BY_DCA_OR_SIP + channel), BoolToUBYTE(muted));
}

void cFXMixer::InformObjectsOfNewRawGain(UBYTE channel, UBYTE bus)
{
    const UWORD method = UWORD(RAW_GAIN + kNumberOfMixes * channel + bus);
    if (HasSubscribers(method))
    {
        InformParameterUWORD(method, GainToUWORD(GetRawGain(channel, bus)));
    }
}

void cFXMixer::InformObjectsOfNewSettings()
{
    // The right sides follow their left ones and are not reported.
    for (UBYTE channel = 0; channel < kNumberOfChannels; channel = UBYTE(channel + 2))
    {
        const sInputAttributes& r = mAttributes[channel];
        InformObjectsOfNewMainGainSetting(channel, r.mMainGain.mCurrentGain);
        InformObjectsOfNewMainOnSetting(channel, r.mMainOn);
        InformObjectsOfNewMainMonoOnSetting(channel, r.mMainMonoOn);
        InformObjectsOfNewMuteSetting(channel, r.mMute);
        MutedByDCAChanged(channel, IsChannelMutedByDCAOrSIP(channel));
        InformObjectsOfNewImageControl1Setting(channel, r.mImageControl1, 0);
        InformObjectsOfNewImageControl2Setting(channel, r.mImageControl2, 0);
        InformObjectsOfNewDivergenceSetting(channel, UBYTE(r.mDivergence >> 8));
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
        InformParameterUBYTE(UWORD(SIP_SAFE + channel), BoolToUBYTE(r.mSIPSafe));
    }
}

// ---------------------------------------------------------------- a new subscriber's current value

bool cFXMixer::CurrentValue(UWORD m, UWORD& value, bool& word) const
{
    const auto in = [m](UWORD block, UWORD count) { return m >= block && m < block + count; };
    const auto level = [&](SWORD gain) { value = GainToUWORD(gain); word = true; return true; };
    const auto flag = [&](bool on) { value = BoolToUBYTE(on); word = false; return true; };
    const auto position = [&](UWORD pan) { value = UWORD(pan >> 8); word = true; return true; };
    const UWORD perBus = UWORD(kNumberOfChannels * kNumberOfMixes);
    const auto perBusRecord = [&](UWORD block) -> const sInputAttributes& {
        return mAttributes[(m - block) / kNumberOfMixes];
    };
    const auto busOf = [&](UWORD block) { return UWORD((m - block) % kNumberOfMixes); };
    if (in(RAW_GAIN, perBus))
    {
        return level(GetRawGain(UBYTE((m - RAW_GAIN) / kNumberOfMixes), UBYTE(busOf(RAW_GAIN))));
    }
    if (in(MAIN_GAIN, kNumberOfChannels))
    {
        return level(mAttributes[m - MAIN_GAIN].mMainGain.mCurrentGain);
    }
    if (in(MAIN_ON, kNumberOfChannels))
    {
        return flag(mAttributes[m - MAIN_ON].mMainOn);
    }
    if (in(MAIN_MONO_ON, kNumberOfChannels))
    {
        return flag(mAttributes[m - MAIN_MONO_ON].mMainMonoOn);
    }
    if (in(MUTE, kNumberOfChannels))
    {
        return flag(mAttributes[m - MUTE].mMute);
    }
    if (in(IMAGE_CONTROL_1, kNumberOfChannels))
    {
        return position(mAttributes[m - IMAGE_CONTROL_1].mImageControl1.mCurrentValue);
    }
    if (in(IMAGE_CONTROL_2, kNumberOfChannels))
    {
        return position(mAttributes[m - IMAGE_CONTROL_2].mImageControl2.mCurrentValue);
    }
    if (in(LCR_MODE, kNumberOfChannels))
    {
        value = UBYTE(mAttributes[m - LCR_MODE].mLCRMode);
        word = false;
        return true;
    }
    if (in(DIVERGENCE, kNumberOfChannels))
    {
        return position(mAttributes[m - DIVERGENCE].mDivergence);
    }
    if (in(LFE_SEND, kNumberOfChannels))
    {
        return level(mAttributes[m - LFE_SEND].mLFESend);
    }
    if (in(NON_LFE_LEVEL, kNumberOfChannels))
    {
        return level(mAttributes[m - NON_LFE_LEVEL].mNonLFELevel);
    }
    if (in(PAFL, 2 * kNumberOfChannels) || in(PAFL_TWIN, 2 * kNumberOfChannels))
    {
        const UWORD i = UWORD(m - (m >= PAFL_TWIN ? PAFL_TWIN : PAFL));
        return flag(mAttributes[i / 2].mPAFL[i % 2]);
    }
    if (in(GROUP_ON, perBus))
    {
        return flag(perBusRecord(GROUP_ON).mGroupOn[busOf(GROUP_ON)]);
    }
    if (in(AUX_ON, perBus))
    {
        return flag(perBusRecord(AUX_ON).mAuxOn[busOf(AUX_ON)]);
    }
    if (in(AUX_PRE, perBus))
    {
        return flag(perBusRecord(AUX_PRE).mAuxPre[busOf(AUX_PRE)]);
    }
    if (in(AUX_GAIN, perBus))
    {
        return level(perBusRecord(AUX_GAIN).mAuxGain[busOf(AUX_GAIN)].mCurrentGain);
    }
    if (in(AUX_PAN, perBus))
    {
        return position(perBusRecord(AUX_PAN).mAuxPan[busOf(AUX_PAN)].mCurrentValue);
    }
    if (in(DCA_ASSIGN, UWORD(kNumberOfChannels * kNumberOfDCAs)))
    {
        const UWORD i = UWORD(m - DCA_ASSIGN);
        return flag(mAttributes[i / kNumberOfDCAs].mInDCAGroup[i % kNumberOfDCAs]);
    }
    if (in(MUTED_BY_DCA_OR_SIP, kNumberOfChannels))
    {
        return flag(IsChannelMutedByDCAOrSIP(UBYTE(m - MUTED_BY_DCA_OR_SIP)));
    }
    if (in(WEDGE_ON, kNumberOfChannels))
    {
        return flag(mAttributes[m - WEDGE_ON].mWedgeOn);
    }
    if (in(IEM_ON, kNumberOfChannels))
    {
        return flag(mAttributes[m - IEM_ON].mIEMOn);
    }
    if (in(MATRIX_ON, perBus))
    {
        return flag(perBusRecord(MATRIX_ON).mMatrixOn[busOf(MATRIX_ON)]);
    }
    if (in(MATRIX_PRE, perBus))
    {
        return flag(perBusRecord(MATRIX_PRE).mMatrixPre[busOf(MATRIX_PRE)]);
    }
    if (in(MATRIX_GAIN, perBus))
    {
        return level(perBusRecord(MATRIX_GAIN).mMatrixGain[busOf(MATRIX_GAIN)].mCurrentGain);
    }
    if (in(MATRIX_PAN, perBus))
    {
        return position(perBusRecord(MATRIX_PAN).mMatrixPan[busOf(MATRIX_PAN)].mCurrentValue);
    }
    if (in(SIP_SAFE, kNumberOfChannels))
    {
        return flag(mAttributes[m - SIP_SAFE].mSIPSafe);
    }
    return false;
}

void cFXMixer::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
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

// ---------------------------------------------------------------- MIDI

void cFXMixer::MIDISetMainGain(UBYTE channel, UWORD level)
{
    if (!IsChannelInRange(channel, "MIDI main gain"))
    {
        return;
    }
    channel = PairLeft(channel);
    cMixer::SetMainGain(channel, UWORDToGain(level));
    InformParameterUWORD(UWORD(MAIN_GAIN + channel), level);
}

void cFXMixer::MIDISetAuxGain(UBYTE channel, UBYTE bus, UWORD level)
{
    if (!IsChannelInRange(channel, "MIDI send gain") || !IsBusInRange(bus, "MIDI send gain"))
    {
        return;
    }
    channel = PairLeft(channel);
    cMixer::SetAuxGain(channel, bus, UWORDToGain(level));
    InformParameterUWORD(UWORD(AUX_GAIN + kNumberOfMixes * channel + bus), level);
}

void cFXMixer::MIDISetMainMute(UBYTE channel, bool mute)
{
    if (!IsChannelInRange(channel, "MIDI mute"))
    {
        return;
    }
    channel = PairLeft(channel);
    cMixer::SetMainMute(channel, mute);
    InformParameterUBYTE(UWORD(MUTE + channel), BoolToUBYTE(mute));
}

void cFXMixer::MIDISetMainOnSwitch(UBYTE channel, bool on)
{
    if (!IsChannelInRange(channel, "MIDI main on"))
    {
        return;
    }
    channel = PairLeft(channel);
    cMixer::SetMainOnSwitch(channel, on);
    InformParameterUBYTE(UWORD(MAIN_ON + channel), BoolToUBYTE(on));
}

void cFXMixer::MIDISetDCAGroupAssign(UBYTE dca, UBYTE channel, bool assigned)
{
    if (!IsChannelInRange(channel, "MIDI DCA assignment") || !IsDCAInRange(dca, "MIDI DCA assignment"))
    {
        return;
    }
    cMixer::SetDCAGroupAssign(dca, channel, assigned);
    InformParameterUBYTE(UWORD(DCA_ASSIGN + kNumberOfDCAs * channel + dca), BoolToUBYTE(assigned));
}
