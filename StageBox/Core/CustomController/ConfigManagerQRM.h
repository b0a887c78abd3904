#pragma once

// The custom-controller configuration server of the mix engine, the net
// object "Custom Controller Config Manager": remote controller applications
// log in to it, fetch or upload their XML layout and ask which engine
// parameter a control stands for. So far it stands under its name with its
// three parameters, and keeps the scene names its controls link to
// ("Custom Controller Scene Names"); the server, its worker and the relinking on
// configuration changes come with the custom-controller feature. Created by
// the engine box under the message-poll lock and owned by it; the audio core
// passes it configuration changes on the syscall thread; no lock.
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <memory>

class cQRMStageBoxSceneManager;
class cUserProfileManager;
struct sInputConfigurationSettings;
struct sMixerConfigurationSettings;

namespace CustomController
{
class cSceneNames;

class cConfigManagerQRM : public cNetObject
{
public:
    static constexpr const char* kName = "Custom Controller Config Manager";
    static constexpr UWORD kNumberOfParameters = 3;

    cConfigManagerQRM(cUserProfileManager* userProfileManager, cQRMStageBoxSceneManager* sceneManager);
    ~cConfigManagerQRM() override;

    // Registered for ticks; no upload or download is in flight yet, so a tick has nothing to do.
    void ActionTick() override {}

    // Nothing is linked to a target yet, so nothing moves.
    void NewMixerConfiguration(const sMixerConfigurationSettings& previous);
    void NewInputStereoConfiguration(const sInputConfigurationSettings& previous);

    cSceneNames* GetSceneNames() const { return mSceneNames.get(); }

private:
    [[maybe_unused]] cUserProfileManager* mUserProfileManager;
    [[maybe_unused]] cQRMStageBoxSceneManager* mSceneManager;
    std::unique_ptr<cSceneNames> mSceneNames;
};
} // namespace CustomController
