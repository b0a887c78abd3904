#include "StageBox/Core/CustomController/ConfigManagerQRM.h"

#include "StageBox/Core/CustomController/SceneNames.h"

namespace CustomController
{
cConfigManagerQRM::cConfigManagerQRM(cUserProfileManager* userProfileManager, cQRMStageBoxSceneManager* sceneManager)
    : cNetObject(kName, kNumberOfParameters, true, false), mUserProfileManager(userProfileManager),
      mSceneManager(sceneManager), mSceneNames(std::make_unique<cSceneNames>(sceneManager))
{
    mSceneNames->ConnectToSceneManager();
}

cConfigManagerQRM::~cConfigManagerQRM()
{
    mSceneNames.reset();
    if (IsRegistered())
    {
        Unregister();
    }
}

void cConfigManagerQRM::NewMixerConfiguration(const sMixerConfigurationSettings&) {}

void cConfigManagerQRM::NewInputStereoConfiguration(const sInputConfigurationSettings&) {}
} // namespace CustomController
