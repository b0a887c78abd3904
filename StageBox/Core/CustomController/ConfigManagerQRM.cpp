#include "StageBox/Core/CustomController/ConfigManagerQRM.h"

#include "Common/Misc/FileLocations.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Encryption.h"
#include "JVNet/Core/UserProfile.h"
#include "StageBox/Core/CustomController/AssignmentHelper.h"
#include "StageBox/Core/CustomController/ConfigManagerParamInterface.h"
#include "StageBox/Core/CustomController/SceneNames.h"
#include "StageBox/Core/QRMStageBoxSceneManager.h"
#include "StageBox/Core/UserProfileManager.h"
#include "StageBox/Core/VXIdentification.h"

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
    mSceneNames = std::make_unique<cSceneNames>(sceneManager);
    mParamInterface = std::make_unique<cConfigManagerParamInterface>(cConfigManagerParamInterface::kName, this);
    cAudioDriver::QueueLinkCommand(cQRMStageBoxSceneManager::kName, kSceneManagerLastRecalledParameter, kName,
                                   M_LAST_SCENE_RECALLED, false, true, false);
    cAudioDriver::QueueLinkCommand(cQRMStageBoxSceneManager::kName, kSceneManagerHeaderChangedParameter, kName,
                                   M_SCENE_HEADER_CHANGED, false, false, false);
    mSceneNames->ConnectToSceneManager();
}

cConfigManagerQRM::~cConfigManagerQRM()
{
    mAssignmentHelper.reset();
    mSceneNames.reset();
    mParamInterface.reset();
}

void cConfigManagerQRM::GetNetObjectNameAndParameter(const std::string& path, UWORD& result, tParamTargets& targets)
{
    GetNetObjectNameAndParameter(path, mMixerConfiguration, mInputConfiguration, mFXUnitHasTapTempo,
                                 *mAssignmentHelper, *mSceneNames, result, targets, mNumberOfAMMs);
}

void cConfigManagerQRM::NumberOfAMMsChanged(UBYTE numberOfAMMs)
{
    mNumberOfAMMs = numberOfAMMs;
}

void cConfigManagerQRM::NewMixerConfiguration(const sMixerConfigurationSettings&)
{
    if (gVXIdentification == nullptr)
    {
        return;
    }
    mMixerConfiguration = gVXIdentification->GetMixerConfiguration();
    mAssignmentHelper->MixerConfigurationChanged(mMixerConfiguration);
}

void cConfigManagerQRM::NewInputStereoConfiguration(const sInputConfigurationSettings&)
{
    if (gVXIdentification == nullptr)
    {
        return;
    }
    mInputConfiguration = gVXIdentification->GetInputStereoConfiguration();
    mAssignmentHelper->InputConfigurationChanged(mInputConfiguration);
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
