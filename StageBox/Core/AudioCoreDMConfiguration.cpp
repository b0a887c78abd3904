// Configuration changes, from the identification on the syscall thread once it
// has stored the new configuration: each is passed on, in a fixed order, to
// the engine objects that exist.
#include "StageBox/Core/AudioCoreDM.h"
#include "StageBox/Core/ChannelMapperUSBDriver.h"

#include "StageBox/Core/CustomController/ConfigManagerQRM.h"
#include "StageBox/Core/DCALevelsAndMutes.h"
#include "StageBox/Core/FPGAMixer.h"
#include "StageBox/Core/FollowPanSettings.h"
#include "StageBox/Core/InputChannel.h"
#include "StageBox/Core/InputMixerDriver.h"
#include "StageBox/Core/MixChannel.h"
#include "StageBox/Core/MixMixerDriver.h"
#include "StageBox/Core/MonitorManager.h"
#include "StageBox/Core/MonitorManagerDriver.h"
#include "StageBox/Core/RTAControlDriver.h"
#include "StageBox/Core/RoleManager.h"
#include "StageBox/Core/SceneSafeManager.h"
#include "StageBox/Core/SourceSelectorController.h"

namespace
{
constexpr UBYTE kNumberOfFXPAFLChannels = 4;
} // namespace

void cAudioCoreDM::NewMixerConfiguration(const sMixerConfigurationSettings& previous)
{
    const sMixerConfigurationSettings& configuration = MixerConfiguration();
    mFPGAMixer->SetBusCounts(BusCountsOf(configuration));
    mFPGAMixer->BuildFPGAMixConfig();
    mInputMixerDriver->NewMixerConfiguration();
    mMixMixerDriver->NewMixerConfiguration();
    for (UBYTE channel = 0; channel < kNumberOfFXPAFLChannels; ++channel)
    {
        mFPGAMixer->AttachFXPAFLChannel(channel);
    }
    mDCALevelsAndMutes->SetPAFLActiveLEDS();
    mMonitorManagerDriver->GetMonitorManager()->ClearAllMonitorSource();
    // The mix channels, their send source selects and intermediates keep the layout they were built
    // with: laying them out again needs them to take the same storage blocks as the first time.
    for (std::unique_ptr<cInputChannel>& channel : mInputChannels)
    {
        channel->NewMixerConfiguration();
    }
    PassMixerConfigurationToChannelMapper();
    mSceneSafeManager->NewMixerConfiguration();
    mRoleManager->NewMixerConfiguration();
    mFollowPanSettings->RepopulateUsingMixerConfig(configuration);
    mRTAControlDriver->NewMixerConfiguration();
    for (std::unique_ptr<cSourceSelectorController>& controller : mSourceSelectorControllers)
    {
        controller->NewMixerConfiguration();
    }
    if (mCustomController != nullptr)
    {
        mCustomController->NewMixerConfiguration(previous);
    }
}

void cAudioCoreDM::NewInputStereoConfiguration(const sInputConfigurationSettings& previous)
{
    DestroyInputIntermediates();
    for (UBYTE pair = 0; pair < kNumberOfInputPairs; ++pair)
    {
        if (previous.mIsStereo[pair])
        {
            LinkInputDattens(UBYTE(2 * pair), kRemoveLinks);
            LinkProcessingOrderingSelects(UBYTE(2 * pair), kRemoveLinks);
        }
    }
    for (UBYTE pair = 0; pair < kNumberOfInputPairs; ++pair)
    {
        mInputChannels[2 * pair]->SetStereoMode(IsStereoPair(pair), true);
        mInputChannels[2 * pair + 1]->SetStereoMode(IsStereoPair(pair), true);
    }
    // Makes the links of the pairs that are stereo now.
    CreateInputIntermediates();
    mInputMixerDriver->NewInputStereoConfiguration();
    mChannelMapperDriver->NewInputStereoConfiguration();
    mRTAControlDriver->NewInputStereoConfiguration();
    for (std::unique_ptr<cInputChannel>& channel : mInputChannels)
    {
        channel->NewInputStereoConfiguration();
    }
    for (std::unique_ptr<cMixChannel>& channel : mMixChannels)
    {
        if (channel)
        {
            channel->NewInputStereoConfiguration();
        }
    }
    for (UBYTE pair = 0; pair < kNumberOfInputPairs; ++pair)
    {
        cInputChannel& left = *mInputChannels[2 * pair];
        cInputChannel& right = *mInputChannels[2 * pair + 1];
        const bool changed = previous.mIsStereo[pair] != IsStereoPair(pair);
        if (changed)
        {
            right.SetAudioObjectsAllowInformOtherObjects(!IsStereoPair(pair));
        }
        left.UpdateSidecChainSources(changed);
        right.UpdateSidecChainSources(changed);
    }
    ResetPreAmpOptionsOfChangedPairs(previous);
    // A new pair starts from its defaults; a pair that parts keeps its settings.
    for (UBYTE pair = 0; pair < kNumberOfInputPairs; ++pair)
    {
        if (!previous.mIsStereo[pair] && IsStereoPair(pair))
        {
            mInputChannels[2 * pair]->Reset();
            mInputChannels[2 * pair + 1]->Reset();
        }
    }
    for (std::unique_ptr<cSourceSelectorController>& controller : mSourceSelectorControllers)
    {
        controller->NewInputStereoConfiguration();
    }
    if (mCustomController != nullptr)
    {
        mCustomController->NewInputStereoConfiguration(previous);
    }
}

void cAudioCoreDM::PassMixerConfigurationToChannelMapper()
{
    // The mapper re-routes every mix-numbered section and tells the channels of their inserts.
    mChannelMapperDriver->NewMixerConfiguration();
}
