#include "StageBox/Core/CustomController/ConfigManagerQRM.h"

namespace CustomController
{
cConfigManagerQRM::cConfigManagerQRM(cUserProfileManager* userProfileManager, cQRMStageBoxSceneManager* sceneManager)
    : cNetObject(kName, kNumberOfParameters, true, false), mUserProfileManager(userProfileManager),
      mSceneManager(sceneManager)
{
}

cConfigManagerQRM::~cConfigManagerQRM()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cConfigManagerQRM::NewMixerConfiguration(const sMixerConfigurationSettings&) {}

void cConfigManagerQRM::NewInputStereoConfiguration(const sInputConfigurationSettings&) {}
} // namespace CustomController
