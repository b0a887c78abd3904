#pragma once

// The audio core device manager builds and owns the engine's audio objects in
// one fixed order (the steps of kSteps in AudioCoreDM.cpp): the names and
// colours of every strip type, the processor handles over the FDSP command
// path, the mixers' drivers with the DCA, gang and follow-pan objects, the
// monitor side and signal generator, the 96 input channels, the 56 mix
// channels with their send source selects, the network intermediates of both,
// and the twenty source selectors. The mix layout follows the identification's
// mixer configuration and the input intermediates its input stereo
// configuration; both are read from the identification, never copied.
// Created and deleted by the engine box on the GUI thread under the
// message-poll lock; its configuration changes arrive from the identification
// on the syscall thread. No lock of its own. The USB manager, the storage, the
// identification and the scene manager's filter set must outlive it.
#include "Common/StageBox/InputStereoConfiguration.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Common/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include "JVNet/Core/Types.h"
#include "Common/KessrinStatusManager.h"
#include "Common/PersonalMixerAudioCore.h"
#include "StageBox/Core/ExpansionModule.h"
#include "StageBox/Core/VXIdentification.h"

#include <QtGlobal>

#include <array>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_set>

namespace CustomController
{
class cConfigManagerQRM;
}
class cAESConfiguratorDriver;
class cAESModeSelectorDriver;
class cAutoMicMixer;
class cChannelGangingBase;
class cChannelMapper;
class cChannelMapperUSBDriver;
class cDigitalInputSetupDriver;
class cDigitalOutputSetupDriver;
class cStageBoxInputDriver;
class cKessrinStatusManager;
class cChannelSelectorManager;
class cExternalDeviceController;
class cExternalDeviceManager;
class cFXGlobalTapTempo;
class cFXManagerDriver;
class cMeterLevelTodBConvertLookup;
class cPZDigiOutModeShowHelper;
class cMixFPGAHSLinkStatusDriver;
class cPZDriver;
class cPortBPlusKessrinDriver;
class cPortBPlusManager;
class cPortBSocketType;
class cRTAControlDriver;
class cRoleManager;
class cSceneSafeManager;
class cSennheiserMediaControlDeviceController;
class cSennheiserMediaControlManager;
class cMeteringDriver;
class cMeteringSourcesGlobal;
class cTouchScreenMeteringRepeater;
class cZerodBInput;
class cDCALevelsAndMutes;
class cFXChannel;
class cFXRouterDriver;
class cTrelonFDSPFx;
class cPEQAttributesNetObject;
class cPreAmpOptionManager;
class cDigitalAttenuatorDriver;
class cFPGADelayUnit;
class cFPGADynProc;
class cDynamicsManager;
class cFPGAFxChannelProc;
class cFPGAInputProc;
class cFPGAMixProc;
class cFPGAMixer;
class cFPGAMonitorProc;
class cFXMixerDriver;
class cFXSendMixerDriver;
class cGlobalGainTrackingManager;
class cFollowPanSettings;
class cDelaySettings;
class cDirectOutputGlobal;
class cInputChannel;
class cInputMixerDriver;
class cMainPAFLGains;
class cMixChannel;
class cMixMixerDriver;
class cMonitorManagerDriver;
class cMonitorMixerDriver;
class cNameColourManager;
class cNetObject;
class cNonVolatileStorageManager;
class cParametricEQDriver;
class cParametricEQIntermediate;
class cSendSourceSelectDriver;
class cSignalGeneratorDriver;
class cSourceSelectorController;
class cUSBDriverFDSP;
class cUSBManager;
class cVXBoxStorageLayout;
struct sFPGAMixerBusCounts;

// The expander status managers the channel mapper asks: the PZ port's and the
// two port-B slots'; any may be null, and they must outlive the audio core.
// With them, the PZ link's source address: the board's MAC, 0 without a device.
struct sAudioCoreExpanderStatusManagers
{
    cKessrinStatusManager* mPZPort = nullptr;
    cKessrinStatusManager* mPortB[2] = {nullptr, nullptr};
    ULONGLONG mPZSourceMAC = 0;
};

class cAudioCoreDM : public cVXIdentificationAudioCore, public cPersonalMixerAudioCore
{
public:
    static constexpr UBYTE kNumberOfInputs = 96;
    static constexpr UBYTE kNumberOfInputPairs = 48;
    static constexpr UBYTE kNumberOfMixes = 56;
    static constexpr UBYTE kNumberOfFXReturns = 16;
    static constexpr UBYTE kNumberOfSourceSelectControllers = 20;
    static constexpr UBYTE kNumberOfTalkToPAFLAttenuators = 2;
    static constexpr UBYTE kNumberOfPortBSlots = 2;
    static constexpr UBYTE kNumberOfFXChannels = 16;
    static constexpr UBYTE kMaximumFXDSPs = 4;
    // A first reset mix that resets none.
    static constexpr UBYTE kNoMixReset = kNumberOfMixes;
    // The remove flag of the link operations.
    static constexpr UBYTE kMakeLinks = 0;
    static constexpr UBYTE kRemoveLinks = 255;

    // The name and colour managers, in kEngineNameColourManagers order (one per strip type).
    enum eNameColourManager : UBYTE
    {
        NAMES_INPUT = 0,
        NAMES_MONO_GROUP,
        NAMES_STEREO_GROUP,
        NAMES_MONO_AUX,
        NAMES_STEREO_AUX,
        NAMES_MONO_FX_SEND,
        NAMES_STEREO_FX_SEND,
        NAMES_MAIN,
        NAMES_MONO_MATRIX,
        NAMES_STEREO_MATRIX,
        NAMES_FX_RETURN,
        NAMES_DCA,
        NAMES_MONITOR,
        NUMBER_OF_NAME_COLOUR_MANAGERS,
    };
    // The intermediates of a mix, each kept by the mix number of its (left) mix.
    enum eMixIntermediate : UBYTE
    {
        MIX_PARAMETRIC_EQ = 0,
        MIX_GRAPHIC_EQ,
        MIX_COMPRESSOR,
        MIX_COMPRESSOR_SIDE_CHAIN_SELECT,
        MIX_INSERT,
        MIX_DELAY,
        NUMBER_OF_MIX_INTERMEDIATES,
    };
    // The intermediates of an input, each kept by the number of its (left) input.
    enum eInputIntermediate : UBYTE
    {
        INPUT_VIRTUAL_SOUND_CHECK = 0,
        INPUT_STEREO_IMAGE, // stereo pairs only
        INPUT_PREAMP_MODEL,
        INPUT_HIGH_PASS_FILTER,
        INPUT_LOW_PASS_FILTER,
        INPUT_GATE_SIDE_CHAIN_FILTER,
        INPUT_GATE,
        INPUT_INSERT_1,
        INPUT_INSERT_2,
        INPUT_PARAMETRIC_EQ,
        INPUT_COMPRESSOR,
        INPUT_GATE_SIDE_CHAIN_SELECT,
        INPUT_COMPRESSOR_SIDE_CHAIN_SELECT,
        INPUT_DELAY,
        NUMBER_OF_INPUT_INTERMEDIATES,
    };

    // Builds every engine object in order. fxBoardType is the box's FX board
    // (2 without a device), expansionModule the module it found; layout, when
    // given, is marked after each object that may take storage. Creates
    // gMeterTodBLookup, which goes with the audio core.
    using sExpanderStatusManagers = sAudioCoreExpanderStatusManagers;
    cAudioCoreDM(cUSBManager& usb, cNonVolatileStorageManager& storage, cVXIdentification& identification,
                 const cStageBoxSceneSafesOrRecallFilter& sceneFilter, UBYTE fxBoardType,
                 eExpansionModuleType expansionModule, cVXBoxStorageLayout* layout,
                 const sExpanderStatusManagers& expanders = sExpanderStatusManagers());
    // Deletes what was built, in the order of DestroyAudioCoreObjects, then the
    // "Zero dB Mic-Pre" object, the meter-to-dB lookup and the dynamics processor.
    ~cAudioCoreDM() override;

    cAudioCoreDM(const cAudioCoreDM&) = delete;
    cAudioCoreDM& operator=(const cAudioCoreDM&) = delete;

    // Once everything else of the box exists: the option cards' net objects.
    void CreateNetObjects(cNonVolatileStorageManager& storage);
    // The box's custom-controller manager, built after the audio core; it hears of configuration changes
    // last. The box deletes it before the audio core; null is allowed.
    void SetCustomControllerManager(CustomController::cConfigManagerQRM* manager) { mCustomController = manager; }

    // ---- configuration changes, from the identification on the syscall thread
    // The mix channels, their send source selects and intermediates are built
    // again for the configuration now held, in the blocks of storage the first
    // ones took; mixes below FirstChangedMix keep their settings. The objects
    // that exist are told before and after, in a fixed order.
    void NewMixerConfiguration(const sMixerConfigurationSettings& previous) override;
    // Re-creates the mix channels from the first changed mix on and resets the
    // send source selects from that mix's send bus on (none when it has none).
    void CreateAndResetMixChannels(const sMixerConfigurationSettings& previous);
    // The first mix whose meaning changed, counting mono and stereo groups,
    // mono and stereo auxes, mains, mono and stereo matrices in that order; 0
    // when none of those changed (a change of FX sends or PAFL buses alone).
    // The FX sends, which lie among them, are not counted.
    static UBYTE FirstChangedMix(const sMixerConfigurationSettings& previous,
                                 const sMixerConfigurationSettings& current);
    // The input intermediates and the links of stereo pairs are built again;
    // a pair that becomes stereo starts from its defaults.
    void NewInputStereoConfiguration(const sInputConfigurationSettings& previous) override;
    // Every input pair's stereo mode from the configuration, with flag as second argument.
    void SetInputStereoPairings(bool flag);
    // From the application, before and after the device set at an expander
    // location changes; a location other than 0 to 2 is traced once the
    // channel mapper has been told.
    void KessrinDeviceStatusChanging(cKessrinStatusManager::eKessrinLocation location,
                                     cKessrinStatusManager::sKessrinDeviceStatus& status);
    void KessrinDeviceStatusChanged(cKessrinStatusManager::eKessrinLocation location,
                                    cKessrinStatusManager::sKessrinDeviceStatus& status);
    // There is no expander device manager yet: traced.
    void LoadOfflineKessrinDevice(UBYTE device) override;

    // ---- scene filters, from the engine box on the syscall thread
    // The effective recall filter is the safes combined with filter and, for a
    // role other than 0, with that role's safes; each of its flags goes to the
    // object that obeys it.
    void SetRecallFilters(const cStageBoxSceneSafesOrRecallFilter& filter, UBYTE role);
    // The names' and colours' update filters, cleared first.
    void SetUpdateFilters(const cStageBoxSceneSafesOrRecallFilter& filter);
    // One family each. A stereo input's, or mix's, left record serves both sides.
    void InputRecallFilterChanged(UBYTE input, const sInputSceneSafeRecallFilter& filter);
    void FXRecallFilterChanged(UBYTE fx, const sFXSceneSafeRecallFilter& filter);
    void FXSendRecallFilterChanged(UBYTE fxSend, const sFXSendSceneSafeRecallFilter& filter);
    // Only the even (left) records count.
    void FXReturnRecallFilterChanged(UBYTE fxReturn, const sFXReturnSceneSafeRecallFilter& filter);
    void MixRecallFilterChanged(UBYTE mix, const sMixSceneSafeRecallFilter& filter);
    void DCARecallFilterChanged(UBYTE dca, const sDCASceneSafeRecallFilter& filter);
    void OtherRecallFilterChanged(const sStageBoxOtherSceneSafeRecallFilter& filter);
    // What the last SetRecallFilters built; the DCA object and the mixer drivers read it.
    const cStageBoxSceneSafesOrRecallFilter& GetEffectiveRecallFilter() const { return mOwnFilter; }

    // ---- names and colours by strip type (inputs to DCAs, types 1 to 12)
    // A type without names, or a number at or beyond its manager's strips, is
    // refused: null, colour 0, nothing set (traced for a number too high).
    // The right side of a stereo main reads its left side's name.
    const char* GetChannelName(eChannelStripType type, UBYTE number) const override;
    void SetChannelName(eChannelStripType type, UBYTE number, const char* name);
    UBYTE GetChannelColour(eChannelStripType type, UBYTE number) const override;
    // Colours above 7 are ignored.
    void SetChannelColour(eChannelStripType type, UBYTE number, UBYTE colour);

    // ---- one-line forwarding to a channel; a number beyond the channels is traced
    void AssignInputInsert1(UBYTE input, bool patched, bool fxInsert);
    void AssignInputInsert2(UBYTE input, bool patched, bool fxInsert);
    void AssignMixInsert(UBYTE mix, bool patched, bool fxInsert);
    void MuteExternalInput(UBYTE mix, SWORD level);
    void UnMuteExternalInput(UBYTE mix);
    // An FX slot that is not inserted passes its input dry; fx beyond the rack is traced.
    void FXIsInserted(UBYTE fx, bool inserted);
    // The channel mapper's findings about each FX unit's return and send.
    void FXHasShortReturn(UBYTE fx, bool shortReturn);
    void FXHasShortSend(UBYTE fx, bool on);

    // ---- the mix layout
    // Every mix channel and send source select for the current configuration;
    // mixes at firstResetMix and above start from their defaults. They are
    // planned in the order of kinds and built in mix order, mix m and send bus
    // m side by side in storage, so a mix's blocks never depend on the kinds.
    void CreateMixChannels(UBYTE firstResetMix);
    // Plans one kind: count strips, each one mix (two when stereo) and, with a
    // send select, one send source select per mix.
    void CreateMixChannels(UBYTE count, cNameColourManager* names, const char* typeName, UBYTE& mixNumber,
                           UBYTE& sendNumber, bool stereo, bool withSendSelect, UBYTE firstResetMix);
    void CreateMainMixChannels(UBYTE& mixNumber, UBYTE& sendNumber, UBYTE firstResetMix);
    void CreateMixIntermediates();
    void CreateMixIntermediatesForMixType(UBYTE mixNumber, bool stereo, UBYTE typeNumber, const char* typeName);
    // The right attenuator of a stereo mix follows the left one.
    void LinkMixDattens(UBYTE typeNumber, const char* typeName);
    void DestroyMixChannels();
    void DestroyMixIntermediates();

    // ---- the input intermediates
    void CreateInputIntermediates();
    void CreateMonoInputIntermediates(UBYTE channel);
    void CreateStereoInputIntermediates(UBYTE channel);
    void DestroyInputIntermediates();
    // Make (kMakeLinks) or remove (kRemoveLinks) the links from input channel to the next one.
    void LinkInputDattens(UBYTE channel, UBYTE removeFlag);
    void LinkProcessingOrderingSelects(UBYTE channel, UBYTE removeFlag);
    void CreateFXReturnPEQIntermediate();
    void DestroyFXReturnPEQIntermediate();

    // ---- the talkback path
    void CreateTalkbackHPF();
    void DestroyTalkbackHPF();
    void CreateTalkbackDigitalAttenuatorDriver(cNonVolatileStorageManager& storage);

    // ---- the processing blocks' shared objects: the PEQ attributes, by the family they serve
    enum ePEQAttributes : UBYTE
    {
        PEQ_ATTRIBUTES_INPUT = 0,
        PEQ_ATTRIBUTES_MIX,
        PEQ_ATTRIBUTES_FX_CHANNEL,
        NUMBER_OF_PEQ_ATTRIBUTES,
    };
    cPEQAttributesNetObject* GetPEQAttributes(ePEQAttributes family) const;
    cFXChannel* GetFXChannel(UBYTE channel) const;
    cFXRouterDriver* GetFXRouterDriver() const { return mFXRouterDriver.get(); }
    cAESConfiguratorDriver* GetAESConfiguratorDriver() const { return mAESConfiguratorDriver.get(); }
    // The FX DSPs by index: four for FX board types 2 and 3, else one; null beyond them.
    cTrelonFDSPFx* GetFXDSP(UBYTE dsp) const { return dsp < kMaximumFXDSPs ? mFXDSPs[dsp].get() : nullptr; }
    UBYTE GetNumberOfFXDSPs() const;
    // The driver of FX rack slot fx (0-15); null beyond them.
    cFXManagerDriver* GetFXManagerDriver(UBYTE fx) const
    {
        return fx < kNumberOfFXChannels ? mFXManagerDrivers[fx].get() : nullptr;
    }
    cPreAmpOptionManager* GetPreAmpOptionManager() const { return mPreAmpOptionManager.get(); }
    cChannelSelectorManager* GetChannelSelectorManager() const { return mChannelSelectorManager.get(); }
    cParametricEQDriver* GetTalkbackHPF() const { return mTalkbackHPF.get(); }

    // ---- what the box, the identification and tests read
    UBYTE GetFXBoardType() const { return mFXBoardType; }
    eExpansionModuleType GetExpansionModuleType() const { return mExpansionModuleType; }
    cPortBPlusManager* GetPortBPlusManager() const { return mPortBPlusManager.get(); }
    cMixFPGAHSLinkStatusDriver* GetHSLinkStatusDriver() const { return mHSLinkStatusDriver.get(); }
    cRTAControlDriver* GetRTAControlDriver() const { return mRTAControlDriver.get(); }
    cMeteringDriver* GetMeteringDriver() const { return mMeteringDriver.get(); }
    cChannelMapper* GetChannelMapper() const;
    // The expansion port's expander link driver.
    cPZDriver* GetPZDriver() const { return mPZDriver.get(); }
    // Port-B slot 0 or 1; null beyond.
    cPortBPlusKessrinDriver* GetPortBKessrinDriver(UBYTE slot) const
    {
        return slot < kNumberOfPortBSlots ? mPortBDrivers[slot] : nullptr;
    }
    cPZDigiOutModeShowHelper* GetPZDigiOutModeShowHelper() const { return mPZDigiOutModeShowHelper.get(); }
    cAESModeSelectorDriver* GetAESModeSelectorDriver() const { return mAESModeSelectorDriver.get(); }
    cPortBSocketType* GetPortBSocketType(UBYTE slot) const
    {
        return slot < kNumberOfPortBSlots ? mPortBSocketTypes[slot].get() : nullptr;
    }
    cChannelMapperUSBDriver* GetChannelMapperDriver() const { return mChannelMapperDriver.get(); }
    cStageBoxInputDriver* GetStageBoxInputDriver() const { return mStageBoxInputDriver.get(); }
    // The engine's configuration as the identification holds it now.
    const sMixerConfigurationSettings& GetMixerConfiguration() const { return MixerConfiguration(); }

    // ---- the personal mixers' 40 channel sources, which the expander links name
    // The channel mapper hands in its personal-mixer output patch whenever it routes it; the expander
    // drivers read it in their transfer cycle. Guarded by its own lock, taken alone.
    void SetPersonalMixerSources(const sAudioSource* sources, UBYTE count);
    bool GetPersonalMixerSource(UBYTE channel, sAudioSource& source) const override;
    UBYTE GetNumberOfMonoFXSends() const override { return MixerConfiguration().mNumberOfMonoFXSends; }
    UBYTE GetNumberOfStereoFXSends() const override { return MixerConfiguration().mNumberOfStereoFXSends; }
    const sInputConfigurationSettings& GetInputStereoConfiguration() const { return InputConfiguration(); }
    cRoleManager* GetRoleManager() const { return mRoleManager.get(); }
    // Where the mix channels' blocks start in the storage (-1 unknown).
    qint64 GetMixChannelStorageOffset() const { return mMixChannelStorageOffset; }
    cNameColourManager* GetNameColourManager(eNameColourManager manager) const;
    cInputMixerDriver* GetInputMixerDriver() const { return mInputMixerDriver.get(); }
    cFXMixerDriver* GetFXMixerDriver() const { return mFXMixerDriver.get(); }
    cFXSendMixerDriver* GetFXSendMixerDriver() const { return mFXSendMixerDriver.get(); }
    cMixMixerDriver* GetMixMixerDriver() const { return mMixMixerDriver.get(); }
    cMonitorManagerDriver* GetMonitorManagerDriver() const { return mMonitorManagerDriver.get(); }
    cDCALevelsAndMutes* GetDCALevelsAndMutes() const { return mDCALevelsAndMutes.get(); }
    cFXGlobalTapTempo* GetFXGlobalTapTempo() const { return mFXGlobalTapTempo.get(); }
    cGlobalGainTrackingManager* GetGlobalGainTrackingManager() const { return mGlobalGainTrackingManager.get(); }
    cChannelGangingBase* GetChannelGanging() const { return mChannelGanging.get(); }
    cDynamicsManager* GetDynamicsManager() const { return mDynamicsManager.get(); }
    cAutoMicMixer* GetAutoMicMixer() const { return mAutoMicMixer.get(); }
    cFPGAMixer* GetFPGAMixer() const { return mFPGAMixer.get(); }
    cInputChannel* GetInputChannel(UBYTE input) const;
    cMixChannel* GetMixChannel(UBYTE mix) const;
    cSendSourceSelectDriver* GetSendSourceSelectDriver(UBYTE sendBus) const;
    cNetObject* GetMixIntermediate(eMixIntermediate kind, UBYTE mix) const;
    cNetObject* GetInputIntermediate(eInputIntermediate kind, UBYTE input) const;
    cParametricEQIntermediate* GetFXReturnPEQIntermediate(UBYTE fxReturn) const;
    cSourceSelectorController* GetSourceSelectorController(UBYTE controller) const;

private:
    struct sStep
    {
        const char* mName;
        void (cAudioCoreDM::*mCreate)();
    };
    static const sStep kSteps[];

    // The FPGA mixer's layout of a configuration.
    static sFPGAMixerBusCounts BusCountsOf(const sMixerConfigurationSettings& configuration);
    const sMixerConfigurationSettings& MixerConfiguration() const;
    const sInputConfigurationSettings& InputConfiguration() const;
    bool IsStereoPair(UBYTE pair) const;
    // The storage layout's mark, when there is a layout.
    void Mark(const char* name);

    // ---- the steps, in order (a step for a subsystem still to come is empty)
    void CreateZerodBMicPre();
    void CreateChannelSelectorManager();
    void CreatePortBSocketTypes();
    void CreatePZDriver();
    void CreateHSLinkStatusDriver();
    void CreatePortBPlusManager();
    void CreateNameColourManagers();
    void CreateFDSPDriver();
    void CreateFPGAMixer();
    void CreateFXChannelProcessor();
    void CreateMainPAFLGains();
    void CreateDCALevelsAndMutes();
    void CreateChannelGanging();
    void LinkGangsStep();
    void CreateFollowPanSettings();
    void CreateDelaySettings();
    void CreateDirectOutputGlobal();
    void CreateInputMixerDriver();
    void CreateFXMixerDriver();
    void CreateFXSendMixerDriver();
    void CreateMixProcessor();
    void CreateMixMixerDriver();
    void PushDCASettings();
    void CreateInputDynamicsAndMonitorProcessors();
    void CreateMonitorMixerDriver();
    void CreateTalkToPAFLAttenuators();
    void CreateSignalGeneratorDriver();
    void CreateFXGlobalTapTempo();
    void InitialiseAllRTA();
    void CreateTalkbackHPFStep();
    void CreateDelayUnit();
    void CreateMonitorManagerDriver();
    void CreateFXRouter();
    void CreateFXDSPs();
    void CreateFXManagers();
    void CreateChannelMapper();
    void CreatePortBKessrinDrivers();
    void CreateDynamicsManager();
    void CreateRTAControlManager();
    void CreateAESConfigurator();
    void CreateAESModeSelector();
    void CreateDigitalIOSetupDrivers();
    void CreateStageBoxInputDriver();
    void SetInsertAssignmentsStep();
    void PassMixerConfigurationToChannelMapper();
    void CreatePZDigiOutModeShowHelper();
    void CreateMeteringDriver();
    void CreatePEQAttributes();
    void CreateInputChannels();
    void CreateInputIntermediatesStep();
    void CreateFXChannels();
    void CreateFXReturnPEQIntermediatesStep();
    void SaveMixChannelStoragePosition();
    void CreateMixChannelsStep();
    void CreateMixIntermediatesStep();
    void CreatePreAmpOptionManager();
    void CreateSceneSafeManager();
    void CreateTalkbackDigitalAttenuatorStep();
    void CreateGlobalGainTrackingManager();
    void CreateMeteringRepeater();
    void CreateMeteringSourcesGlobal();
    void CreateSourceSelectorControllers();
    void CreateRoleManager();
    void CreateExternalDeviceManagers();
    void CreateSennheiserManagers();
    void CreateAutoMicMixer();

    void DestroyAudioCoreObjects();
    // The attributes, the FX channels and the preamp option manager.
    void DestroyProcessingBlockObjects();
    // ---- the scene filters' pieces
    void DistributeInputAndFXRecallFilters();
    void DistributeMixRecallFilters();
    void SetMixUpdateFilters(const cStageBoxSceneSafesOrRecallFilter& filter);
    void SetSendSourceSelectRecallFilter(UBYTE bus, bool filter);
    // The left input of a stereo pair.
    bool IsStereoInput(UBYTE input) const;
    cNameColourManager* NameColourManagerFor(eChannelStripType type, UBYTE number) const;
    // The channel, or null with a trace for a number beyond the channels.
    cInputChannel* InputChannelFor(UBYTE input, const char* operation) const;
    cMixChannel* MixChannelFor(UBYTE mix, const char* operation) const;

    // ---- the configuration changes' blocks, in order
    void TellMixersOfNewMixerConfiguration();
    void RebuildMixLayout(const sMixerConfigurationSettings& previous);
    void TellChannelsOfNewMixerConfiguration();
    void TellControllersOfNewMixerConfiguration(const sMixerConfigurationSettings& previous);
    void RebuildInputIntermediates(const sInputConfigurationSettings& previous);
    // Side chains, informing and resets of the pairs after the change.
    void UpdatePairsAfterInputStereoConfiguration(const sInputConfigurationSettings& previous);

    // ---- the mix layout's pieces
    // What each mix channel and send source select is to be; planned in the order of kinds, built in
    // mix order.
    struct sMixPlan
    {
        cNameColourManager* mNames = nullptr;
        UBYTE mTypeNumber = 0;
        const char* mTypeName = "";
        const char* mSide = "";
    };
    struct sSendPlan
    {
        const char* mTypeName = "";
        UBYTE mNumber = 0;
        const char* mSide = "";
        bool mSpare = true;
    };
    void PlanMixChannels(UBYTE firstResetMix);
    void BuildPlannedMixChannels(UBYTE firstResetMix);
    // The names of the objects the mix layout makes: every block of every mix channel, every send
    // source select and every mix intermediate.
    std::unordered_set<std::string> MixLayoutObjectNames() const;
    // Plan one mix channel or send source select.
    void CreateMixChannel(UBYTE mixNumber, cNameColourManager* names, UBYTE typeNumber, const char* typeName,
                          const char* side, UBYTE firstResetMix);
    void CreateSendSourceSelect(UBYTE sendNumber, const char* typeName, UBYTE number, const char* side,
                                bool spare);
    // The mains' intermediates, laid out as CreateMainMixChannels lays out the mains.
    void CreateMainMixIntermediates(UBYTE& mixNumber);
    // One mono or stereo intermediate set per strip of a kind, from mixNumber on.
    void CreateMixIntermediatesForKind(UBYTE count, bool stereo, const char* typeName, UBYTE& mixNumber);
    // One strip's set at mixNumber (and the attenuator links of a stereo strip); mixNumber moves past it.
    void CreateMixIntermediatesForStrip(UBYTE& mixNumber, bool stereo, UBYTE typeNumber, const char* typeName);

    // ---- the input intermediates' pieces
    void CreateInputIntermediate(eInputIntermediate kind, UBYTE channel, bool stereo);

    cUSBManager& mUSB;
    cNonVolatileStorageManager& mStorage;
    cVXIdentification& mIdentification;
    const cStageBoxSceneSafesOrRecallFilter& mSceneFilter;
    cVXBoxStorageLayout* mLayout;
    UBYTE mFXBoardType;
    eExpansionModuleType mExpansionModuleType;
    qint64 mMixChannelStorageOffset = -1;
    // The storage's next free place before the first mix channel.
    UBYTE* mMixChannelStorageAddress = nullptr;
    // The box's; not owned.
    CustomController::cConfigManagerQRM* mCustomController = nullptr;
    // The first filter set of the DCA object and the mixer drivers; the scene manager's is their second.
    cStageBoxSceneSafesOrRecallFilter mOwnFilter;
    // Before the drivers that read it, so that it outlives them.
    mutable std::mutex mPersonalMixerLock;
    std::array<sAudioSource, kNumberOfPersonalMixerChannels> mPersonalMixerSources{};
    bool mHasPersonalMixerSources = false;

    std::unique_ptr<cMeterLevelTodBConvertLookup> mMeterTodBLookup;
    std::unique_ptr<cZerodBInput> mZerodBInput;
    std::array<std::unique_ptr<cPortBSocketType>, kNumberOfPortBSlots> mPortBSocketTypes;
    std::unique_ptr<cMixFPGAHSLinkStatusDriver> mHSLinkStatusDriver;
    std::unique_ptr<cPortBPlusManager> mPortBPlusManager;
    std::array<std::unique_ptr<cNameColourManager>, NUMBER_OF_NAME_COLOUR_MANAGERS> mNameColourManagers;
    std::unique_ptr<cUSBDriverFDSP> mFDSPDriver;
    std::unique_ptr<cFPGAMixer> mFPGAMixer;
    std::unique_ptr<cFPGAFxChannelProc> mFXChannelProcessor;
    std::unique_ptr<cMainPAFLGains> mMainPAFLGains;
    std::unique_ptr<cDCALevelsAndMutes> mDCALevelsAndMutes;
    std::unique_ptr<cGlobalGainTrackingManager> mGlobalGainTrackingManager;
    std::unique_ptr<cChannelGangingBase> mChannelGanging;
    std::unique_ptr<cFollowPanSettings> mFollowPanSettings;
    std::unique_ptr<cDelaySettings> mDelaySettings;
    std::unique_ptr<cDirectOutputGlobal> mDirectOutputGlobal;
    std::unique_ptr<cInputMixerDriver> mInputMixerDriver;
    std::unique_ptr<cFXMixerDriver> mFXMixerDriver;
    std::unique_ptr<cFXSendMixerDriver> mFXSendMixerDriver;
    std::unique_ptr<cFPGAMixProc> mMixProcessor;
    std::unique_ptr<cMixMixerDriver> mMixMixerDriver;
    std::unique_ptr<cFPGAInputProc> mInputProcessor;
    std::unique_ptr<cFPGADynProc> mDynamicsProcessor;
    std::unique_ptr<cFPGAMonitorProc> mMonitorProcessor;
    std::unique_ptr<cMonitorMixerDriver> mMonitorMixerDriver;
    std::array<std::unique_ptr<cDigitalAttenuatorDriver>, kNumberOfTalkToPAFLAttenuators> mTalkToPAFLAttenuators;
    std::unique_ptr<cSignalGeneratorDriver> mSignalGeneratorDriver;
    std::unique_ptr<cFXGlobalTapTempo> mFXGlobalTapTempo;
    std::unique_ptr<cParametricEQDriver> mTalkbackHPF;
    std::unique_ptr<cParametricEQIntermediate> mTalkbackHPFIntermediate;
    std::unique_ptr<cFPGADelayUnit> mDelayUnit;
    std::unique_ptr<cMonitorManagerDriver> mMonitorManagerDriver;
    std::unique_ptr<cFXRouterDriver> mFXRouterDriver;
    std::array<std::unique_ptr<cTrelonFDSPFx>, kMaximumFXDSPs> mFXDSPs;
    // The FX rack slots, four to an FX DSP in DSP order.
    std::array<std::unique_ptr<cFXManagerDriver>, kNumberOfFXChannels> mFXManagerDrivers;
    std::unique_ptr<cRTAControlDriver> mRTAControlDriver;
    std::unique_ptr<cMeteringDriver> mMeteringDriver;
    sExpanderStatusManagers mExpanders;
    std::unique_ptr<cChannelMapperUSBDriver> mChannelMapperDriver;
    std::unique_ptr<cDynamicsManager> mDynamicsManager;
    std::unique_ptr<cDigitalInputSetupDriver> mDigitalInputSetupDriver;
    std::unique_ptr<cDigitalOutputSetupDriver> mDigitalOutputSetupDriver;
    // Owns the local preamps and the local digital input.
    std::unique_ptr<cStageBoxInputDriver> mStageBoxInputDriver;
    std::unique_ptr<cChannelSelectorManager> mChannelSelectorManager;
    std::unique_ptr<cAutoMicMixer> mAutoMicMixer;
    std::unique_ptr<cAESConfiguratorDriver> mAESConfiguratorDriver;
    std::unique_ptr<cAESModeSelectorDriver> mAESModeSelectorDriver;
    // The port-B expander drivers; the show helper keeps a pointer to the array of their pointers.
    std::array<std::unique_ptr<cPortBPlusKessrinDriver>, kNumberOfPortBSlots> mPortBKessrinDrivers;
    std::array<cPortBPlusKessrinDriver*, kNumberOfPortBSlots> mPortBDrivers{};
    std::unique_ptr<cPZDigiOutModeShowHelper> mPZDigiOutModeShowHelper;
    std::unique_ptr<cPZDriver> mPZDriver;
    std::array<std::unique_ptr<cPEQAttributesNetObject>, NUMBER_OF_PEQ_ATTRIBUTES> mPEQAttributes;
    std::array<std::unique_ptr<cFXChannel>, kNumberOfFXChannels> mFXChannels;
    std::unique_ptr<cPreAmpOptionManager> mPreAmpOptionManager;
    std::array<std::unique_ptr<cInputChannel>, kNumberOfInputs> mInputChannels;
    std::array<std::array<std::unique_ptr<cNetObject>, kNumberOfInputs>, NUMBER_OF_INPUT_INTERMEDIATES>
        mInputIntermediates;
    std::array<std::unique_ptr<cParametricEQIntermediate>, kNumberOfFXReturns> mFXReturnPEQIntermediates;
    std::array<sMixPlan, kNumberOfMixes> mMixPlan;
    std::array<sSendPlan, kNumberOfMixes> mSendPlan;
    std::array<std::unique_ptr<cMixChannel>, kNumberOfMixes> mMixChannels;
    std::array<std::unique_ptr<cSendSourceSelectDriver>, kNumberOfMixes> mSendSourceSelectDrivers;
    std::array<std::array<std::unique_ptr<cNetObject>, kNumberOfMixes>, NUMBER_OF_MIX_INTERMEDIATES>
        mMixIntermediates;
    std::unique_ptr<cSceneSafeManager> mSceneSafeManager;
    std::unique_ptr<cDigitalAttenuatorDriver> mTalkbackAttenuator;
    std::unique_ptr<cTouchScreenMeteringRepeater> mMeteringRepeater;
    std::unique_ptr<cMeteringSourcesGlobal> mMeteringSourcesGlobal;
    std::array<std::unique_ptr<cSourceSelectorController>, kNumberOfSourceSelectControllers>
        mSourceSelectorControllers;
    std::unique_ptr<cRoleManager> mRoleManager;
    std::unique_ptr<cExternalDeviceManager> mExternalDeviceManager;
    std::unique_ptr<cExternalDeviceController> mExternalDeviceController;
    std::unique_ptr<cSennheiserMediaControlManager> mSennheiserManager;
    std::unique_ptr<cSennheiserMediaControlDeviceController> mSennheiserDeviceController;
};
