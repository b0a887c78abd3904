#include "StageBox/Core/InputMixer.h"

#include "AES-Standards/Convert.h"
#include "Common/StageBox/InputStereoConfiguration.h"
#include "Common/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/DCALevelsAndMutes.h"
#include "StageBox/Core/FollowPanSettings.h"
#include "StageBox/Core/InputMixerDriver.h"
#include "StageBox/Core/InputToMatrixProxy.h"

namespace
{
constexpr UWORD kAutoMicMixerAssignment = 0x1001;
} // namespace

cInputMixer::cInputMixer(cInputMixerDriver* driver, cNonVolatileStorageManager& storage,
                         const sMixerConfigurationSettings& configuration,
                         const sInputConfigurationSettings& inputConfiguration, cDCALevelsAndMutes* dca,
                         cChannelGangingBase* ganging, const cStageBoxSceneSafesOrRecallFilter& sceneSafes,
                         const cStageBoxSceneSafesOrRecallFilter& updateFilter, cFollowPanSettings* followPanSettings)
    : cMixer("Input Mixer", kNumberOfParameters, storage, kNumberOfInputs, driver, configuration, dca, sceneSafes,
             updateFilter, followPanSettings),
      mMIDIManager(nullptr), mGanging(ganging), mInputConfiguration(inputConfiguration),
      mMatrixProxy(new cInputToMatrixProxy("Input to Matrix Proxy", this)), mInputMixerDriver(driver)
{
    if (mGanging != nullptr)
    {
        mGanging->mInputMixer = this;
    }
    if (mDCA != nullptr)
    {
        mDCA->mInputMixer = this;
    }
    if (mFollowPanSettings != nullptr)
    {
        mFollowPanSettings->RegisterListener(this);
    }
    ConfigureInputStereoStatus();
}

void cInputMixer::CreateAutoMicMixerAssignments()
{
    for (UWORD input = 0; input < kNumberOfInputs; ++input)
    {
        cAudioDriver::QueueLinkCommand("AutoMicMixer", UWORD(kAutoMicMixerAssignment + input), "Input Mixer",
                                       UWORD(AMM_ASSIGN + input), false, true, false);
    }
}

cInputMixer::~cInputMixer()
{
    mMatrixProxy.reset();
    if (mGanging != nullptr && mGanging->mInputMixer == this)
    {
        mGanging->mInputMixer = nullptr;
    }
    if (mDCA != nullptr && mDCA->mInputMixer == this)
    {
        mDCA->mInputMixer = nullptr;
    }
    if (IsRegistered())
    {
        Unregister();
    }
}

UBYTE cInputMixer::PairLeft(UBYTE input) const
{
    return mAttributes[input].mStereo ? UBYTE(input & ~1) : input;
}

// ---------------------------------------------------------------- pairs and configuration

void cInputMixer::SyncFollowPans(UWORD frames)
{
    cMixer::SyncFollowPans(frames, kNumberOfInputs);
}

void cInputMixer::ConfigureInputStereoStatus()
{
    for (UBYTE input = 0; input < kNumberOfInputs; ++input)
    {
        sInputAttributes& r = mAttributes[input];
        const bool pairFlag = mInputConfiguration.mIsStereo[input / 2];
        if (pairFlag)
        {
            if (!r.mStereo)
            {
                // A new right side takes its left side's solo-in-place safe flag.
                const bool sipSafe = mAttributes[input & ~1].mSIPSafe;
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
            }
            r.mStereo = true;
            r.mLeft = input % 2 == 0;
        }
        else
        {
            if (r.mStereo)
            {
                const bool sipSafe = r.mSIPSafe;
                const bool left = r.mLeft;
                r.Reset(mMixerConfiguration.mMainMixMode);
                r.mSIPSafe = sipSafe;
                r.mLeft = left;
            }
            r.mStereo = false;
        }
    }
}

void cInputMixer::NewInputStereoConfiguration()
{
    ConfigureInputStereoStatus();
    for (UBYTE input = 0; input < kNumberOfInputs; ++input)
    {
        if (mMixerConfiguration.mMainMixMode == nMixerConfig::LCR_PLUS)
        {
            CalculateLCRPlus(mAttributes, input);
        }
        else if (mMixerConfiguration.mMainMixMode == nMixerConfig::SURR_5P1)
        {
            Calculate5P1Surround(mAttributes, input);
        }
        RecomputeChannel(input);
    }
    InformObjectsOfNewSettings();
    if (mDCA != nullptr)
    {
        mDCA->SetPAFLActiveLEDS();
    }
}

void cInputMixer::ConfigureGainsOnStartUp()
{
    for (UBYTE input = 0; input < kNumberOfInputs; ++input)
    {
        const sGainContext context = MakeGainContext(input, CalculateTotalMainGain(input));
        for (UBYTE bus = 0; bus < kNumberOfMixes; ++bus)
        {
            RawGainOf(input, bus) = kOff;
            const SWORD gain = CalculateGain(input, bus, context);
            if (gain != kOff)
            {
                SetRawGainAndInform(input, bus, gain);
            }
        }
    }
}

const sInputSceneSafeRecallFilterBase&
cInputMixer::GetSceneSafesRecallFilters(const cStageBoxSceneSafesOrRecallFilter& filters, UBYTE channel) const
{
    return filters.GetInputSceneSafeRecallFilter(channel);
}

// ---------------------------------------------------------------- gains written again

void cInputMixer::SetRawGain(cJVNetMessage& message)
{
    const UWORD index = UWORD(message.mMethod - RAW_GAIN);
    cMixer::SetRawGain(UBYTE(index / kNumberOfMixes), UBYTE(index % kNumberOfMixes),
                       UWORDToGain(message.GetDataBufferUWORD(0)));
}

void cInputMixer::RefreshGainsForNewSourcePoint(UBYTE bus)
{
    if (!IsBusInRange(bus, "source point"))
    {
        return;
    }
    for (UBYTE input = 0; input < kNumberOfInputs; ++input)
    {
        mMixerDriver->SetMatrixGain(input, bus, GetRawGain(input, bus), 0);
    }
}

void cInputMixer::RefreshGainsForSpecificInput(UBYTE channel, UBYTE bus)
{
    if (!IsChannelInRange(channel, "source point") || !IsBusInRange(bus, "source point"))
    {
        return;
    }
    mMixerDriver->SetMatrixGain(channel, bus, GetRawGain(channel, bus), 0);
}

// ---------------------------------------------------------------- informs

void cInputMixer::MuteChanged(UBYTE channel)
{
    InformObjectsOfNewMuteSetting(channel, mAttributes[channel].mMute);
}

void cInputMixer::MutedByDCAChanged(UBYTE channel, bool muted)
{
    InformParameterUBYTE(UWORD(MUTED_BY_DCA_OR_SIP + channel), BoolToUBYTE(muted));
}

void cInputMixer::InformObjectsOfNewRawGain(UBYTE channel, UBYTE bus)
{
    const UWORD method = UWORD(RAW_GAIN + kNumberOfMixes * channel + bus);
    if (HasSubscribers(method))
    {
        InformParameterUWORD(method, GainToUWORD(GetRawGain(channel, bus)));
    }
}

void cInputMixer::InformObjectsOfNewRawGains(UBYTE channel, const cMixerDriver::sBusGain* gains, UBYTE count)
{
    const UWORD first = UWORD(RAW_GAIN + kNumberOfMixes * channel);
    if (!HasSubscribersInRange(first, kNumberOfMixes))
    {
        return;
    }
    for (UBYTE i = 0; i < count; ++i)
    {
        const UWORD method = UWORD(first + gains[i].mBus);
        if (HasSubscribers(method))
        {
            InformParameterUWORD(method, GainToUWORD(gains[i].mGain));
        }
    }
}

void cInputMixer::InformObjectsOfNewTotalGain(UBYTE channel)
{
    InformParameterUWORD(UWORD(TOTAL_GAIN + channel), GainToUWORD(mAttributes[channel].mTotalGain));
}

void cInputMixer::InformObjectsOfNewMatrixOnSetting(UBYTE channel, UBYTE mix, bool on)
{
    mMatrixProxy->InformObjectsOfNewMatrixOnSetting(channel, mix, on);
}

void cInputMixer::InformObjectsOfNewMatrixPreSetting(UBYTE channel, UBYTE mix, bool pre)
{
    mMatrixProxy->InformObjectsOfNewMatrixPreSetting(channel, mix, pre);
}

void cInputMixer::InformObjectsOfNewMatrixGainSetting(UBYTE channel, UBYTE mix, SWORD gain)
{
    mMatrixProxy->InformObjectsOfNewMatrixGainSetting(channel, mix, gain);
}

void cInputMixer::InformObjectsOfNewMatrixPanSetting(UBYTE channel, UBYTE mix, const sPanXFade& pan, UWORD frames)
{
    mMatrixProxy->InformObjectsOfNewMatrixPanSetting(channel, mix, pan, frames);
}

void cInputMixer::InformObjectsOfNewSettings()
{
    for (UBYTE input = 0; input < kNumberOfInputs; ++input)
    {
        const sInputAttributes& r = mAttributes[input];
        if (IsRightOfPair(input))
        {
            continue;
        }
        InformObjectsOfNewMainGainSetting(input, r.mMainGain.mCurrentGain);
        InformObjectsOfNewMainOnSetting(input, r.mMainOn);
        InformObjectsOfNewMainMonoOnSetting(input, r.mMainMonoOn);
        InformObjectsOfNewMuteSetting(input, r.mMute);
        MutedByDCAChanged(input, IsChannelMutedByDCAOrSIP(input));
        InformObjectsOfNewImageControl1Setting(input, r.mImageControl1, 0);
        InformObjectsOfNewImageControl2Setting(input, r.mImageControl2, 0);
        InformObjectsOfNewLCRModeSetting(input, r.mLCRMode);
        InformObjectsOfNewDivergenceSetting(input, UBYTE(r.mDivergence >> 8));
        InformObjectsOfNewLFESendSetting(input, r.mLFESend);
        InformObjectsOfNewNonLFELevelSetting(input, r.mNonLFELevel);
        InformObjectsOfNewPAFLSetting(input, 0, r.mPAFL[0]);
        InformObjectsOfNewPAFLSetting(input, 1, r.mPAFL[1]);
        for (UBYTE bus = 0; bus < kNumberOfMixes; ++bus)
        {
            InformObjectsOfNewGroupOnSetting(input, bus, r.mGroupOn[bus]);
        }
        for (UBYTE bus = 0; bus < kNumberOfMixes; ++bus)
        {
            InformObjectsOfNewAuxOnSetting(input, bus, r.mAuxOn[bus]);
            InformObjectsOfNewAuxPreSetting(input, bus, r.mAuxPre[bus]);
            InformObjectsOfNewAuxGainSetting(input, bus, r.mAuxGain[bus].mCurrentGain);
            InformObjectsOfNewAuxPanSetting(input, bus, r.mAuxPan[bus], 0);
        }
        for (UBYTE dca = 0; dca < kNumberOfDCAs; ++dca)
        {
            InformObjectsOfNewInDCAGroupSetting(input, dca, r.mInDCAGroup[dca]);
        }
        InformObjectsOfNewTotalGain(input);
        InformParameterUBYTE(UWORD(SIP_SAFE + input), BoolToUBYTE(r.mSIPSafe));
    }
}

// ---------------------------------------------------------------- a new subscriber's current value

void cInputMixer::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod)
{
    enum eForm
    {
        FORM_NONE,
        FORM_LEVEL,
        FORM_SWITCH,
        FORM_POSITION,
        FORM_BYTE,
    };
    eForm form = FORM_NONE;
    UWORD value = 0;
    auto level = [&](SWORD gain)
    {
        form = FORM_LEVEL;
        value = GainToUWORD(gain);
    };
    auto flag = [&](bool on)
    {
        form = FORM_SWITCH;
        value = BoolToUBYTE(on);
    };
    auto position = [&](UWORD pan)
    {
        form = FORM_POSITION;
        value = UWORD(pan >> 8);
    };
    const UWORD m = sourceMethod;
    auto in = [&](UWORD block, UWORD count) { return m >= block && m < block + count; };
    const UWORD perInput = UWORD(kNumberOfInputs);
    const UWORD perBus = UWORD(kNumberOfInputs * kNumberOfMixes);
    if (in(RAW_GAIN, perBus))
    {
        const UWORD i = UWORD(m - RAW_GAIN);
        level(GetRawGain(UBYTE(i / kNumberOfMixes), UBYTE(i % kNumberOfMixes)));
    }
    else if (in(MAIN_GAIN, perInput))
    {
        level(mAttributes[m - MAIN_GAIN].mMainGain.mCurrentGain);
    }
    else if (in(MAIN_ON, perInput))
    {
        flag(mAttributes[m - MAIN_ON].mMainOn);
    }
    else if (in(MAIN_MONO_ON, perInput))
    {
        flag(mAttributes[m - MAIN_MONO_ON].mMainMonoOn);
    }
    else if (in(MUTE, perInput))
    {
        flag(mAttributes[m - MUTE].mMute);
    }
    else if (in(IMAGE_CONTROL_1, perInput))
    {
        position(mAttributes[m - IMAGE_CONTROL_1].mImageControl1.mCurrentValue);
    }
    else if (in(IMAGE_CONTROL_2, perInput))
    {
        position(mAttributes[m - IMAGE_CONTROL_2].mImageControl2.mCurrentValue);
    }
    else if (in(LCR_MODE, perInput))
    {
        form = FORM_BYTE;
        value = UBYTE(mAttributes[m - LCR_MODE].mLCRMode);
    }
    else if (in(DIVERGENCE, perInput))
    {
        position(mAttributes[m - DIVERGENCE].mDivergence);
    }
    else if (in(LFE_SEND, perInput))
    {
        level(mAttributes[m - LFE_SEND].mLFESend);
    }
    else if (in(NON_LFE_LEVEL, perInput))
    {
        level(mAttributes[m - NON_LFE_LEVEL].mNonLFELevel);
    }
    else if (in(PAFL, 2 * perInput) || in(PAFL_TWIN, 2 * perInput))
    {
        const UWORD i = UWORD(m - (m >= PAFL_TWIN ? PAFL_TWIN : PAFL));
        flag(mAttributes[i / 2].mPAFL[i % 2]);
    }
    else if (in(GROUP_ON, perBus))
    {
        const UWORD i = UWORD(m - GROUP_ON);
        flag(mAttributes[i / kNumberOfMixes].mGroupOn[i % kNumberOfMixes]);
    }
    else if (in(AUX_ON, perBus))
    {
        const UWORD i = UWORD(m - AUX_ON);
        flag(mAttributes[i / kNumberOfMixes].mAuxOn[i % kNumberOfMixes]);
    }
    else if (in(AUX_PRE, perBus))
    {
        const UWORD i = UWORD(m - AUX_PRE);
        flag(mAttributes[i / kNumberOfMixes].mAuxPre[i % kNumberOfMixes]);
    }
    else if (in(AUX_GAIN, perBus))
    {
        const UWORD i = UWORD(m - AUX_GAIN);
        level(mAttributes[i / kNumberOfMixes].mAuxGain[i % kNumberOfMixes].mCurrentGain);
    }
    else if (in(AUX_PAN, perBus))
    {
        const UWORD i = UWORD(m - AUX_PAN);
        position(mAttributes[i / kNumberOfMixes].mAuxPan[i % kNumberOfMixes].mCurrentValue);
    }
    else if (in(DCA_ASSIGN, UWORD(kNumberOfInputs * kNumberOfDCAs)))
    {
        const UWORD i = UWORD(m - DCA_ASSIGN);
        flag(mAttributes[i / kNumberOfDCAs].mInDCAGroup[i % kNumberOfDCAs]);
    }
    else if (in(MUTED_BY_DCA_OR_SIP, perInput))
    {
        flag(IsChannelMutedByDCAOrSIP(UBYTE(m - MUTED_BY_DCA_OR_SIP)));
    }
    else if (in(WEDGE_ON, perInput))
    {
        flag(mAttributes[m - WEDGE_ON].mWedgeOn);
    }
    else if (in(IEM_ON, perInput))
    {
        flag(mAttributes[m - IEM_ON].mIEMOn);
    }
    else if (in(TOTAL_GAIN, perInput))
    {
        level(mAttributes[m - TOTAL_GAIN].mTotalGain);
    }
    else if (in(SIP_SAFE, perInput))
    {
        flag(mAttributes[m - SIP_SAFE].mSIPSafe);
    }
    if (form == FORM_NONE)
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    if (form == FORM_SWITCH || form == FORM_BYTE)
    {
        mReplyMessage.SetLength(1);
        mReplyMessage.SetDataBufferUBYTE(UBYTE(value), 0);
    }
    else
    {
        mReplyMessage.SetLength(2);
        mReplyMessage.SetDataBufferUWORD(value, 0);
    }
    mReplyMessage.mConnectionId = connectionId;
    mReplyMessage.mDestination = handle;
    mReplyMessage.mMethod = destinationMethod;
    SyscallSendMessage(mReplyMessage);
}
