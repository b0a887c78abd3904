#pragma once

// The mix engine's custom-controller configuration server: the server of
// CustomController/Global under "Custom Controller Config Manager", answering
// its user questions from the engine's user profiles and its scene names from
// the engine's scene manager, whose recalled-scene and header-changed
// parameters it links to its own. It also keeps the scene names its controls
// link to ("Custom Controller Scene Names") and the interface that follows the
// automatic mic mixers' count ("Custom Controller Config Manager Param
// Interface"). Control paths resolve to nothing until the engine's resolver
// answers them. Created by the engine box under
// the message-poll lock and owned by it; the audio core passes it
// configuration changes on the syscall thread; no lock of its own.
#include "CustomController/Global/ConfigManager.h"
#include "JVNet/Core/Types.h"

#include <memory>
#include <string>

class cQRMStageBoxSceneManager;
class cUserProfileManager;
struct sInputConfigurationSettings;
struct sMixerConfigurationSettings;

namespace CustomController
{
class cConfigManagerParamInterface;
class cSceneNames;

class cConfigManagerQRM : public cConfigManager
{
public:
    static constexpr UWORD kNumberOfUserProfiles = 10;
    // The scene manager's parameters that reach parameters 0 and 1 here.
    static constexpr UWORD kSceneManagerLastRecalledParameter = 0x100D;
    static constexpr UWORD kSceneManagerHeaderChangedParameter = 0x100C;

    // Either manager may be null: no users, every scene name empty.
    cConfigManagerQRM(cUserProfileManager* userProfileManager, cQRMStageBoxSceneManager* sceneManager);
    ~cConfigManagerQRM() override;

    // Nothing is linked to a target yet, so nothing moves.
    void NewMixerConfiguration(const sMixerConfigurationSettings& previous);
    void NewInputStereoConfiguration(const sInputConfigurationSettings& previous);

    std::string UserName(UWORD index) override;
    // The stored hash as decimal text: the clear password is never held.
    std::string UserPassword(UWORD index) override;
    bool UserHasPassword(UWORD index) override;
    bool UserIsActive(UWORD index) override;
    int NumberOfUserProfiles() const override { return kNumberOfUserProfiles; }
    std::string GetSceneName(UWORD sceneNumber) const override;
    void GetNetObjectNameAndParameter(const std::string& path, UWORD& result, tParamTargets& targets) override;

    // From the parameter interface: the automatic mic mixers' count now.
    void NumberOfAMMsChanged(UBYTE numberOfAMMs);
    UBYTE GetNumberOfAMMs() const { return mNumberOfAMMs; }
    cConfigManagerParamInterface* GetParamInterface() const { return mParamInterface.get(); }

    cSceneNames* GetSceneNames() const { return mSceneNames.get(); }

private:
    cUserProfileManager* mUserProfileManager;
    cQRMStageBoxSceneManager* mSceneManager;
    std::unique_ptr<cSceneNames> mSceneNames;
    std::unique_ptr<cConfigManagerParamInterface> mParamInterface;
    UBYTE mNumberOfAMMs = 0;
};
} // namespace CustomController
