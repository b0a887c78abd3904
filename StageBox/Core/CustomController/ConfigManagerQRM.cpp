#include "StageBox/Core/CustomController/ConfigManagerQRM.h"

#include "Common/Misc/FileLocations.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Encryption.h"
#include "JVNet/Core/Trace.h"
#include "JVNet/Core/UserProfile.h"
#include "StageBox/Core/CustomController/AssignmentHelper.h"
#include "StageBox/Core/CustomController/ConfigManagerParamInterface.h"
#include "StageBox/Core/CustomController/SceneNames.h"
#include "StageBox/Core/CustomController/TapTempoInterface.h"
#include "StageBox/Core/QRMStageBoxSceneManager.h"
#include "StageBox/Core/UserProfileManager.h"
#include "StageBox/Core/VXIdentification.h"

#include <set>

namespace CustomController
{
cConfigManagerQRM::cConfigManagerQRM(cUserProfileManager* userProfileManager, cQRMStageBoxSceneManager* sceneManager)
    : cConfigManager(0xFFFF, cFileLocations::CustomControllerConfigPath(),
                     &cFileLocations::mCustomControllerConfigFileMutex),
      mUserProfileManager(userProfileManager), mSceneManager(sceneManager),
      mMixerConfiguration(gVXIdentification != nullptr ? gVXIdentification->GetMixerConfiguration()
                                                       : sMixerConfigurationSettings()),
      mInputConfiguration(gVXIdentification != nullptr ? gVXIdentification->GetInputStereoConfiguration()
                                                       : sInputConfigurationSettings()),
      mAssignmentHelper(std::make_unique<cAssignmentHelper>(mMixerConfiguration, mInputConfiguration)),
      mFXUnitHasTapTempo(kNumberOfFXUnits, false)
{
    // Its links bring every unit's program, and with it the flags above.
    mTapTempoInterface = std::make_unique<cTapTempoInterface>(kTapTempoInterfaceName, this);
    cAudioDriver::QueueLinkCommand(cQRMStageBoxSceneManager::kName, kSceneManagerLastRecalledParameter, kName,
                                   M_LAST_SCENE_RECALLED, false, true, false);
    cAudioDriver::QueueLinkCommand(cQRMStageBoxSceneManager::kName, kSceneManagerHeaderChangedParameter, kName,
                                   M_SCENE_HEADER_CHANGED, false, false, false);
    mSceneNames = std::make_unique<cSceneNames>(sceneManager);
    mSceneNames->ConnectToSceneManager();
    mParamInterface = std::make_unique<cConfigManagerParamInterface>(cConfigManagerParamInterface::kName, this);
}

cConfigManagerQRM::~cConfigManagerQRM()
{
    mAssignmentHelper.reset();
    mTapTempoInterface.reset();
    mSceneNames.reset();
    mParamInterface.reset();
}

void cConfigManagerQRM::GetNetObjectNameAndParameter(const std::string& path, UWORD& result, tParamTargets& targets)
{
    GetNetObjectNameAndParameter(path, mMixerConfiguration, mInputConfiguration, mFXUnitHasTapTempo,
                                 *mAssignmentHelper, *mSceneNames, result, targets, mNumberOfAMMs);
}

void cConfigManagerQRM::SwitchAssignmentHelper(const sResolverState& state, bool mixer, bool input)
{
    if (mixer)
    {
        mAssignmentHelper->MixerConfigurationChanged(state.mMixer);
    }
    if (input)
    {
        mAssignmentHelper->InputConfigurationChanged(state.mInput);
    }
}

void cConfigManagerQRM::SendChangedAnswers(const sResolverState& before, const sResolverState& after)
{
    // A copy, walked in its order: nothing that sending does can move the walk.
    const std::set<sParamChangeInformItem> subscriptions = GetParamChangeInformList();
    // Only a configuration that differs between the states moves the helper's copy.
    const bool mixer = &before.mMixer != &after.mMixer;
    const bool input = &before.mInput != &after.mInput;
    tParamTargets oldTargets;
    tParamTargets newTargets;
    for (const sParamChangeInformItem& item : subscriptions)
    {
        UWORD oldResult = 1;
        UWORD newResult = 1;
        SwitchAssignmentHelper(before, mixer, input);
        GetNetObjectNameAndParameter(item.mPath, before.mMixer, before.mInput, before.mFXUnitHasTapTempo,
                                     *mAssignmentHelper, *mSceneNames, oldResult, oldTargets, before.mNumberOfAMMs);
        SwitchAssignmentHelper(after, mixer, input);
        GetNetObjectNameAndParameter(item.mPath, after.mMixer, after.mInput, after.mFXUnitHasTapTempo,
                                     *mAssignmentHelper, *mSceneNames, newResult, newTargets, after.mNumberOfAMMs);
        if (oldResult != newResult || oldTargets != newTargets)
        {
            SendNameParamChangeMessage(item, newResult, newTargets);
        }
    }
    SwitchAssignmentHelper(after, mixer, input);
}

void cConfigManagerQRM::NumberOfAMMsChanged(UBYTE numberOfAMMs)
{
    if (numberOfAMMs == mNumberOfAMMs)
    {
        return;
    }
    const UBYTE previous = mNumberOfAMMs;
    mNumberOfAMMs = numberOfAMMs;
    SendChangedAnswers({mMixerConfiguration, mInputConfiguration, mFXUnitHasTapTempo, previous},
                       {mMixerConfiguration, mInputConfiguration, mFXUnitHasTapTempo, mNumberOfAMMs});
}

void cConfigManagerQRM::NewFXUnitConfiguration(UBYTE fxUnit)
{
    if (fxUnit >= kNumberOfFXUnits || mTapTempoInterface == nullptr)
    {
        DEBUG_ERR_TRACE("Invalid FX unit %d", int(fxUnit));
        return;
    }
    const std::vector<bool> previous = mFXUnitHasTapTempo;
    mFXUnitHasTapTempo[fxUnit] = mTapTempoInterface->FXUnitHasTapTempoParam(fxUnit);
    SendChangedAnswers({mMixerConfiguration, mInputConfiguration, previous, mNumberOfAMMs},
                       {mMixerConfiguration, mInputConfiguration, mFXUnitHasTapTempo, mNumberOfAMMs});
}

void cConfigManagerQRM::NewMixerConfiguration(const sMixerConfigurationSettings& previous)
{
    if (gVXIdentification == nullptr)
    {
        DEBUG_ERR_TRACE("No engine identification: the mixer configuration is not followed");
        return;
    }
    // previous may be the engine's own object, so it is held before the copy moves.
    const sMixerConfigurationSettings before = previous;
    mMixerConfiguration = gVXIdentification->GetMixerConfiguration();
    if (GetParamChangeInformList().empty())
    {
        mAssignmentHelper->MixerConfigurationChanged(mMixerConfiguration);
        return;
    }
    SendChangedAnswers({before, mInputConfiguration, mFXUnitHasTapTempo, mNumberOfAMMs},
                       {mMixerConfiguration, mInputConfiguration, mFXUnitHasTapTempo, mNumberOfAMMs});
}

void cConfigManagerQRM::NewInputStereoConfiguration(const sInputConfigurationSettings& previous)
{
    if (gVXIdentification == nullptr)
    {
        DEBUG_ERR_TRACE("No engine identification: the input stereo configuration is not followed");
        return;
    }
    const sInputConfigurationSettings before = previous;
    mInputConfiguration = gVXIdentification->GetInputStereoConfiguration();
    if (GetParamChangeInformList().empty())
    {
        mAssignmentHelper->InputConfigurationChanged(mInputConfiguration);
        return;
    }
    SendChangedAnswers({mMixerConfiguration, before, mFXUnitHasTapTempo, mNumberOfAMMs},
                       {mMixerConfiguration, mInputConfiguration, mFXUnitHasTapTempo, mNumberOfAMMs});
}

std::string cConfigManagerQRM::UserName(UWORD index)
{
    return mUserProfileManager != nullptr ? mUserProfileManager->GetUserProfile(index).GetUserName() : "";
}

std::string cConfigManagerQRM::UserPassword(UWORD index)
{
    const ULONG hash = mUserProfileManager != nullptr ? mUserProfileManager->GetUserProfile(index).GetPasswordHash()
                                                      : cEncryption::BlankPasswordHash();
    return std::to_string(hash);
}

bool cConfigManagerQRM::UserHasPassword(UWORD index)
{
    return mUserProfileManager != nullptr &&
           mUserProfileManager->GetUserProfile(index).GetPasswordHash() != cEncryption::BlankPasswordHash();
}

bool cConfigManagerQRM::UserIsActive(UWORD index)
{
    return mUserProfileManager != nullptr && mUserProfileManager->GetUserProfile(index).IsActive();
}

std::string cConfigManagerQRM::GetSceneName(UWORD sceneNumber) const
{
    return mSceneManager != nullptr ? mSceneManager->GetSceneName(sceneNumber).toStdString() : std::string();
}
} // namespace CustomController
