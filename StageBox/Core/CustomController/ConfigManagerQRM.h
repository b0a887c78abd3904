#pragma once

// The mix engine's custom-controller configuration server: the server of
// CustomController/Global under "Custom Controller Config Manager", answering
// its user questions from the engine's user profiles and its scene names from
// the engine's scene manager, whose recalled-scene and header-changed
// parameters it links to its own. It also keeps the scene names its controls
// link to ("Custom Controller Scene Names") and the interface that follows the
// automatic mic mixers' count ("Custom Controller Config Manager Param
// Interface"), and resolves the runners' control paths to engine parameters
// from its own copies of the engine's configurations. When one of them
// changes it resolves every subscribed path under the old and the new state
// and sends a change message to each subscriber whose answer differs. Created by the engine
// box under the message-poll lock and owned by it; the audio core passes it
// configuration changes on the syscall thread; no lock of its own.
#include "Common/StageBox/InputStereoConfiguration.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "CustomController/Global/ConfigManager.h"
#include "JVNet/Core/Types.h"

#include <memory>
#include <string>
#include <vector>

class cQRMStageBoxSceneManager;
class cUserProfileManager;

namespace CustomController
{
class cAssignmentHelper;
class cConfigManagerParamInterface;
class cSceneNames;
class cTapTempoInterface;

class cConfigManagerQRM : public cConfigManager
{
public:
    static constexpr UWORD kNumberOfUserProfiles = 10;
    static constexpr UBYTE kNumberOfFXUnits = 16;
    // The scene manager's parameters that reach parameters 0 and 1 here.
    static constexpr UWORD kSceneManagerLastRecalledParameter = 0x100D;
    static constexpr UWORD kSceneManagerHeaderChangedParameter = 0x100C;
    // The object behind "taptempo" paths.
    static constexpr const char* kTapTempoInterfaceName = "Custom Controller Tap Tempo Interface";
    // The strip word the resolver hands ToChannelStripType: "mon" names no strip in a path.
    static constexpr UBYTE kNoMonitorKind = 255;

    // Either manager may be null: no users, every scene name empty.
    cConfigManagerQRM(cUserProfileManager* userProfileManager, cQRMStageBoxSceneManager* sceneManager);
    ~cConfigManagerQRM() override;

    // The engine's configuration is already the new one: the copies and the helper follow it, and
    // each subscriber whose path now answers otherwise than under previous is sent the new answer.
    void NewMixerConfiguration(const sMixerConfigurationSettings& previous);
    void NewInputStereoConfiguration(const sInputConfigurationSettings& previous);
    // From the tap tempo interface, which holds fxUnit's new program: its local tap paths relink.
    void NewFXUnitConfiguration(UBYTE fxUnit);

    std::string UserName(UWORD index) override;
    // The stored hash as decimal text: the clear password is never held.
    std::string UserPassword(UWORD index) override;
    bool UserHasPassword(UWORD index) override;
    bool UserIsActive(UWORD index) override;
    int NumberOfUserProfiles() const override { return kNumberOfUserProfiles; }
    std::string GetSceneName(UWORD sceneNumber) const override;
    // The resolver below with this manager's copies.
    void GetNetObjectNameAndParameter(const std::string& path, UWORD& result, tParamTargets& targets) override;

    // From the parameter interface: the automatic mic mixers' count now; "amminout" paths relink.
    void NumberOfAMMsChanged(UBYTE numberOfAMMs);
    UBYTE GetNumberOfAMMs() const { return mNumberOfAMMs; }
    cConfigManagerParamInterface* GetParamInterface() const { return mParamInterface.get(); }
    cTapTempoInterface* GetTapTempoInterface() const { return mTapTempoInterface.get(); }
    const std::vector<bool>& GetFXUnitHasTapTempo() const { return mFXUnitHasTapTempo; }

    cSceneNames* GetSceneNames() const { return mSceneNames.get(); }
    const cAssignmentHelper& GetAssignmentHelper() const { return *mAssignmentHelper; }
    const sMixerConfigurationSettings& GetMixerConfiguration() const { return mMixerConfiguration; }
    const sInputConfigurationSettings& GetInputConfiguration() const { return mInputConfiguration; }

    // ---- the request-path resolver: stateless, so it can answer under an old and a new state.

    // result 0 and the path's targets, or result 1 with whatever the path's family had appended and
    // then one empty target (empty name, parameter 0). fxUnitHasTapTempo holds one flag per FX unit.
    static void GetNetObjectNameAndParameter(const std::string& path, const sMixerConfigurationSettings& mixerConfig,
                                             const sInputConfigurationSettings& inputConfig,
                                             const std::vector<bool>& fxUnitHasTapTempo,
                                             const cAssignmentHelper& assignmentHelper, const cSceneNames& sceneNames,
                                             UWORD& result, tParamTargets& targets, UBYTE numberOfAMMs);
    // A number word: 1 to 5 decimal digits; -1 for anything else.
    static int ToPositiveInt(const std::string& word);
    // A strip word's type; "mon" is a wedge for monitorKind 0, an IEM for 1, else no strip.
    static eChannelStripType ToChannelStripType(const std::string& word, UBYTE monitorKind);
    // The metering repeater's method of a mix-strip meter path (point, strip, number and an optional
    // side from word 1). result 1 for an unknown point or strip; unchanged for a number out of range.
    static void GetMixMeteringParameter(const std::vector<std::string>& words, UWORD& result, UWORD& parameter,
                                        const sMixerConfigurationSettings& mixerConfig);
    // "Compressor, <strip> Channel <nn> <side>" of a mix strip; name holds at least 64 characters.
    // An unknown strip or a number out of range gives the "Unused" name and result 1.
    static void GetMixCompressorName(const std::string& stripWord, char* name, int number, UWORD& result,
                                     const sMixerConfigurationSettings& mixerConfig);
    // The published vocabulary: 917 patterns, "\d+" standing for a number word and a blank for a
    // meter point the resolver does not read. Built on first use; the resolver does not read it.
    static const std::vector<std::string>& AllObjectRequestRegExpStrs();

private:
    // The resolver's inputs that a change can move; the helper's copies follow the configurations.
    struct sResolverState
    {
        const sMixerConfigurationSettings& mMixer;
        const sInputConfigurationSettings& mInput;
        const std::vector<bool>& mFXUnitHasTapTempo;
        UBYTE mNumberOfAMMs;
    };
    // Each subscription resolved under before and after, the helper switched to each state's
    // configurations first and left on after's; a change message for each answer that differs. A
    // configuration differs between the states when they name different objects.
    void SendChangedAnswers(const sResolverState& before, const sResolverState& after);
    void SwitchAssignmentHelper(const sResolverState& state, bool mixer, bool input);

    cUserProfileManager* mUserProfileManager;
    cQRMStageBoxSceneManager* mSceneManager;
    sMixerConfigurationSettings mMixerConfiguration;
    sInputConfigurationSettings mInputConfiguration;
    std::unique_ptr<cAssignmentHelper> mAssignmentHelper;
    std::unique_ptr<cTapTempoInterface> mTapTempoInterface;
    // Flag u: FX unit u's program has a tap delay. None until the units report their programs.
    std::vector<bool> mFXUnitHasTapTempo;
    std::unique_ptr<cSceneNames> mSceneNames;
    std::unique_ptr<cConfigManagerParamInterface> mParamInterface;
    UBYTE mNumberOfAMMs = 4;
};
} // namespace CustomController
