/*
 * Builds the audio engine as one ordered run of small steps and takes it apart again in a separate
 * order written out by hand. A step typically makes one object or group, gives it raw pointers to
 * things built earlier, and labels the stored space it took. Order matters twice: a step can use
 * only what precedes it, and stored blocks follow one another in creation order. The engine owns
 * its parts through unique pointers, while the USB manager, storage and identification are
 * references that must outlive it. CreateNetObjects is a second stage, which the constructor does
 * not run; it adds the PZ driver last.
 */
#include "StageBox/Core/AudioCoreDM.h"
#include "StageBox/Core/AutoMicMixer.h"

#include "Common/Qt/NonVolatileStorageManager.h"

#include "Common/Misc/ZerodBInput.h"
#include "Common/PortBPlusManager.h"
#include "Common/PortBSocketType.h"
#include "StageBox/Core/PZDriver.h"
#include "StageBox/Core/MixFPGAHSLinkStatusDriver.h"
#include "Common/StageBox/NameColourManager.h"
#include "Common/TouchScreenMeteringRepeater.h"
#include "StageBox/Core/MeteringDriver.h"
#include "StageBox/Core/MeteringSourcesGlobal.h"
#include "JVFXSystem/CPPHostCode/Common/FXProgramDefine.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/AESModeSelector.h"
#include "StageBox/Core/AESConfiguratorDriver.h"
#include "StageBox/Core/AESModeSelectorDriver.h"
#include "StageBox/Core/ChannelGangingBase.h"
#include "StageBox/Core/ChannelMapper.h"
#include "StageBox/Core/ChannelMapperUSBDriver.h"
#include "StageBox/Core/DigitalInputSetupDriver.h"
#include "StageBox/Core/DigitalOutputSetupDriver.h"
#include "StageBox/Core/StageBoxInputDriver.h"
#include "StageBox/Core/ChannelSelectorManager.h"
#include "StageBox/Core/DCALevelsAndMutes.h"
#include "StageBox/Core/DigitalAttenuatorDriver.h"
#include "StageBox/Core/DirectOutputGlobal.h"
#include "Common/StageBox/DelaySettings.h"
#include "StageBox/Core/FPGADelayUnit.h"
#include "StageBox/Core/FXChannel.h"
#include "StageBox/Core/PEQAttributesNetObject.h"
#include "StageBox/Core/PreAmpOptionManager.h"
#include "StageBox/Core/DynamicsManager.h"
#include "StageBox/Core/FPGADynProc.h"
#include "StageBox/Core/FPGAFxChannelProc.h"
#include "StageBox/Core/FPGAInputProc.h"
#include "StageBox/Core/FPGAMixProc.h"
#include "StageBox/Core/FPGAMixer.h"
#include "StageBox/Core/FPGAMonitorProc.h"
#include "StageBox/Core/ExternalDeviceController.h"
#include "StageBox/Core/ExternalDeviceManager.h"
#include "StageBox/Core/FXGlobalTapTempo.h"
#include "StageBox/Core/FXManagerDriver.h"
#include "StageBox/Core/FXManagerNetObject.h"
#include "StageBox/Core/FXReturnMixerDriver.h"
#include "StageBox/Core/FXRouterDriver.h"
#include "StageBox/Core/FXSendMixerDriver.h"
#include "StageBox/Core/FXTapParameters.h"
#include "StageBox/Core/FXTapTempoKeyRules.h"
#include "StageBox/Core/GlobalGainTrackingManager.h"
#include "StageBox/Core/FollowPanSettings.h"
#include "StageBox/Core/InputChannel.h"
#include "StageBox/Core/InputMixerDriver.h"
#include "StageBox/Core/MainPAFLGains.h"
#include "StageBox/Core/MixChannel.h"
#include "StageBox/Core/MeterLevelTodBConvertLookup.h"
#include "StageBox/Core/MixMixerDriver.h"
#include "StageBox/Core/MonitorManager.h"
#include "StageBox/Core/MonitorManagerDriver.h"
#include "StageBox/Core/MonitorMixerDriver.h"
#include "StageBox/Core/ParametricEQDriver.h"
#include "StageBox/Core/PZDigiOutModeShowHelper.h"
#include "StageBox/Core/PortBPlusKessrinDriver.h"
#include "StageBox/Core/ParametricEQIntermediate.h"
#include "StageBox/Core/RTAControlDriver.h"
#include "StageBox/Core/RTAControlNetObject.h"
#include "StageBox/Core/RoleManager.h"
#include "StageBox/Core/SceneSafeManager.h"
#include "StageBox/Core/SendSourceSelectDriver.h"
#include "StageBox/Core/SennheiserMediaControlDeviceController.h"
#include "StageBox/Core/SennheiserMediaControlManager.h"
#include "StageBox/Core/SignalGeneratorDriver.h"
#include "StageBox/Core/SignalGeneratorManager.h"
#include "StageBox/Core/SourceSelectorController.h"
#include "StageBox/Core/TrelonFDSPFx.h"
#include "StageBox/Core/USBDriverFDSP.h"
#include "StageBox/Core/VXBoxStorageLayout.h"

#include <cstdio>
#include <iterator>

namespace
{
// Filled in with the bus number plus one, so bus 0 becomes "External Talk To PAFL Digital
// Attenuator 01". The finished text is the object's name and its label in the storage layout.
constexpr const char* kTalkToPAFLAttenuatorNameFormat = "External Talk To PAFL Digital Attenuator %02d";
constexpr const char* kTalkbackAttenuatorName = "Talkback Digital Attenuator";
// Used twice in CreateTalkbackHPF, as the filter's own name and as the name its intermediate is
// given to find it by, so both must come from this one constant.
constexpr const char* kTalkbackHPFName = "Talkback Highpass Filter";
constexpr const char* kTalkbackHPFIntermediateName = "Talkback Highpass Filter - Intermediate";
// PushDCASettings attaches this many channels to the FPGA mixer, numbers 0 to 3.
constexpr UBYTE kNumberOfFXPAFLChannels = 4;

// The talkback filter runs at the monitor processor's 96 kHz, its words in S1.30.
constexpr double kTalkbackHPFDivisor = 1.0;
// The reciprocal of the sample rate below, about 10.4 microseconds. The filter driver is given
// both, so they must be changed together.
constexpr double kTalkbackHPFSamplePeriod = 1.0 / 96000.0;
constexpr double kTalkbackHPFSampleRate = 96000.0;
constexpr unsigned kTalkbackHPFCoefficientScale = 0x40000000;

// CreateNameColourManagers walks the table and writes to the member array at the same index. A
// longer table would write past that array, and a shorter one would leave managers null. The check
// compares lengths only, so the order of the rows has to be kept by hand.
static_assert(std::size(kEngineNameColourManagers) == cAudioCoreDM::NUMBER_OF_NAME_COLOUR_MANAGERS,
              "one manager per strip type, in the audio core's order");

} // namespace

// Copies the bus counts out of the mixer configuration into the struct the FPGA mixer is
// constructed from. It uses nothing but its argument, so the result is a snapshot that does not
// follow later changes to the configuration.
sFPGAMixerBusCounts cAudioCoreDM::BusCountsOf(const sMixerConfigurationSettings& configuration)
{
    sFPGAMixerBusCounts counts;
    counts.mNumberOfMonoGroups = configuration.mNumberOfMonoGroups;
    counts.mNumberOfStereoGroups = configuration.mNumberOfStereoGroups;
    counts.mNumberOfMonoFXSends = configuration.mNumberOfMonoFXSends;
    counts.mNumberOfStereoFXSends = configuration.mNumberOfStereoFXSends;
    counts.mNumberOfMonoAuxes = configuration.mNumberOfMonoAuxes;
    counts.mNumberOfStereoAuxes = configuration.mNumberOfStereoAuxes;
    counts.mNumberOfMonoMatrices = configuration.mNumberOfMonoMatrices;
    counts.mNumberOfStereoMatrices = configuration.mNumberOfStereoMatrices;
    counts.mNumberOfPAFLs = configuration.mNumberOfPAFLs;
    // Narrowed explicitly to one byte, so only mode values from 0 to 255 come through unchanged.
    counts.mMainMixMode = UBYTE(configuration.mMainMixMode);
    return counts;
}

// The order in which the engine is built. Steps of objects still to come are
// left out; where a subsystem's least form will live the step is there and
// empty. Not yet built, and so not linked to by anything built here: the
// channel mapper (whose links from the monitor
// mixer and the virtual sound check intermediates come with it), the AES configurator, the port-B
// snake drivers, the metering driver, the metering sources global, the insert assignments, the
// automatic mic mixer (and the input
// mixer's links to it), the channel selector manager and the port pins.
const cAudioCoreDM::sStep cAudioCoreDM::kSteps[] = {
    {"HS link status driver", &cAudioCoreDM::CreateHSLinkStatusDriver},
    {"port-B socket types", &cAudioCoreDM::CreatePortBSocketTypes},
    {"port-B plus manager", &cAudioCoreDM::CreatePortBPlusManager},
    {"name and colour managers", &cAudioCoreDM::CreateNameColourManagers},
    {"FDSP driver", &cAudioCoreDM::CreateFDSPDriver},
    {"FPGA mixer", &cAudioCoreDM::CreateFPGAMixer},
    {"FX channel processor", &cAudioCoreDM::CreateFXChannelProcessor},
    {"main PAFL gains", &cAudioCoreDM::CreateMainPAFLGains},
    {"DCA levels and mutes", &cAudioCoreDM::CreateDCALevelsAndMutes},
    {"channel ganging", &cAudioCoreDM::CreateChannelGanging},
    {"follow-pan settings", &cAudioCoreDM::CreateFollowPanSettings},
    {"input mixer driver", &cAudioCoreDM::CreateInputMixerDriver},
    {"FX mixer driver", &cAudioCoreDM::CreateFXMixerDriver},
    {"FX send mixer driver", &cAudioCoreDM::CreateFXSendMixerDriver},
    {"mix processor", &cAudioCoreDM::CreateMixProcessor},
    {"mix mixer driver", &cAudioCoreDM::CreateMixMixerDriver},
    {"DCA settings to the mixers", &cAudioCoreDM::PushDCASettings},
    {"input, dynamics and monitor processors", &cAudioCoreDM::CreateInputDynamicsAndMonitorProcessors},
    {"monitor mixer driver", &cAudioCoreDM::CreateMonitorMixerDriver},
    {"talk to PAFL attenuators", &cAudioCoreDM::CreateTalkToPAFLAttenuators},
    {"signal generator driver", &cAudioCoreDM::CreateSignalGeneratorDriver},
    {"FX global tap tempo", &cAudioCoreDM::CreateFXGlobalTapTempo},
    {"RTA initialisation", &cAudioCoreDM::InitialiseAllRTA},
    {"talkback high-pass filter", &cAudioCoreDM::CreateTalkbackHPFStep},
    {"delay unit", &cAudioCoreDM::CreateDelayUnit},
    {"monitor manager driver", &cAudioCoreDM::CreateMonitorManagerDriver},
    {"FX router", &cAudioCoreDM::CreateFXRouter},
    {"FX DSPs", &cAudioCoreDM::CreateFXDSPs},
    {"FX managers", &cAudioCoreDM::CreateFXManagers},
    {"channel mapper", &cAudioCoreDM::CreateChannelMapper},
    {"port-B expander drivers", &cAudioCoreDM::CreatePortBKessrinDrivers},
    {"dynamics manager", &cAudioCoreDM::CreateDynamicsManager},
    {"RTA control manager", &cAudioCoreDM::CreateRTAControlManager},
    {"AES configurator", &cAudioCoreDM::CreateAESConfigurator},
    {"AES mode selector", &cAudioCoreDM::CreateAESModeSelector},
    {"digital I/O setup drivers", &cAudioCoreDM::CreateDigitalIOSetupDrivers},
    {"local input driver", &cAudioCoreDM::CreateStageBoxInputDriver},
    {"PZ digital output mode show helper", &cAudioCoreDM::CreatePZDigiOutModeShowHelper},
    {"metering driver", &cAudioCoreDM::CreateMeteringDriver},
    {"delay settings", &cAudioCoreDM::CreateDelaySettings},
    {"PEQ attributes", &cAudioCoreDM::CreatePEQAttributes},
    {"input channels", &cAudioCoreDM::CreateInputChannels},
    {"input intermediates", &cAudioCoreDM::CreateInputIntermediatesStep},
    {"FX channels", &cAudioCoreDM::CreateFXChannels},
    {"FX return PEQ intermediates", &cAudioCoreDM::CreateFXReturnPEQIntermediatesStep},
    {"mix channel storage position", &cAudioCoreDM::SaveMixChannelStoragePosition},
    {"mix channels", &cAudioCoreDM::CreateMixChannelsStep},
    {"mix intermediates", &cAudioCoreDM::CreateMixIntermediatesStep},
    {"gang links", &cAudioCoreDM::LinkGangsStep},
    {"global direct outputs", &cAudioCoreDM::CreateDirectOutputGlobal},
    {"preamp option manager", &cAudioCoreDM::CreatePreAmpOptionManager},
    {"global gain tracking manager", &cAudioCoreDM::CreateGlobalGainTrackingManager},
    {"insert assignments", &cAudioCoreDM::SetInsertAssignmentsStep},
    {"scene safe manager", &cAudioCoreDM::CreateSceneSafeManager},
    {"talkback attenuator", &cAudioCoreDM::CreateTalkbackDigitalAttenuatorStep},
    {"metering repeater", &cAudioCoreDM::CreateMeteringRepeater},
    {"source select controllers", &cAudioCoreDM::CreateSourceSelectorControllers},
    {"role manager", &cAudioCoreDM::CreateRoleManager},
    {"external device managers", &cAudioCoreDM::CreateExternalDeviceManagers},
    {"Sennheiser managers", &cAudioCoreDM::CreateSennheiserManagers},
    // Last, so that adding it left every earlier object's stored block where it was.
    {"automatic mic mixer", &cAudioCoreDM::CreateAutoMicMixer},
    // Its stored block came after the others had theirs: last, so that every earlier block stays put.
    {"metering sources global", &cAudioCoreDM::CreateMeteringSourcesGlobal},
};

// Builds everything except what is left to CreateNetObjects. The 0 dB input comes before the table
// and the channel selectors after it. Steps dereference the results of earlier steps without
// checking, so moving a table entry means checking what it reads as well as where its stored block
// lands. The layout may be null: nothing is labelled then, and the saved mix channel offset
// becomes -1.
cAudioCoreDM::cAudioCoreDM(cUSBManager& usb, cNonVolatileStorageManager& storage, cVXIdentification& identification,
                           const cStageBoxSceneSafesOrRecallFilter& sceneFilter, UBYTE fxBoardType,
                           eExpansionModuleType expansionModule, cVXBoxStorageLayout* layout,
                           const sExpanderStatusManagers& expanders)
    : mUSB(usb), mStorage(storage), mIdentification(identification), mSceneFilter(sceneFilter), mLayout(layout),
      mFXBoardType(fxBoardType), mExpansionModuleType(expansionModule), mExpanders(expanders)
{
    mMeterTodBLookup = std::make_unique<cMeterLevelTodBConvertLookup>();
    // Set before any step runs, so an object can already use the look-up through the global
    // pointer in its own constructor.
    gMeterTodBLookup = mMeterTodBLookup.get();
    CreateZerodBMicPre();
    for (const sStep& step : kSteps)
    {
        (this->*step.mCreate)();
        // Whatever a step took that it did not label itself goes under the step's name.
        Mark(step.mName);
    }
    CreateChannelSelectorManager();
    Mark(cChannelSelectorManager::kName);
}

cAudioCoreDM::~cAudioCoreDM()
{
    // The selectors were handed pointers to the mapper and the port-B plus manager, both of which
    // DestroyAudioCoreObjects deletes, so they have to go first.
    mChannelSelectorManager.reset();
    DestroyAudioCoreObjects();
    // Made before the first step, and so deleted only after the objects the steps built.
    mZerodBInput.reset();
    // Its destructor clears gMeterTodBLookup.
    mMeterTodBLookup.reset();
    mDynamicsProcessor.reset();
}

// ---------------------------------------------------------------- reading the identification

const sMixerConfigurationSettings& cAudioCoreDM::MixerConfiguration() const
{
    // No copy is kept here: the identification is asked on each call, so a step sees the
    // configuration it holds at that moment.
    return mIdentification.GetMixerConfiguration();
}

const sInputConfigurationSettings& cAudioCoreDM::InputConfiguration() const
{
    return mIdentification.GetInputStereoConfiguration();
}

// A pair is two neighbouring inputs, found by halving the input number: inputs 6 and 7 are pair 3.
// The range test comes first, so a pair at or past kNumberOfInputPairs reads as mono instead of
// indexing past the flags.
bool cAudioCoreDM::IsStereoPair(UBYTE pair) const
{
    return pair < kNumberOfInputPairs && InputConfiguration().mIsStereo[pair];
}

// Puts the storage taken since the previous mark under the given name, so it has to be called
// straight after the object that took the space and before the next one is made. Called late, it
// would credit one object with another's block. Without a layout it does nothing.
void cAudioCoreDM::Mark(const char* name)
{
    if (mLayout != nullptr)
    {
        mLayout->Mark(name);
    }
}

// ---------------------------------------------------------------- the steps

// Once every engine object exists, so that the selectors' links find their objects.
void cAudioCoreDM::CreateChannelSelectorManager()
{
    // The mapper goes in twice, once among the neighbours and once as its own argument, and both
    // come from GetChannelMapper, so they agree. The two status managers are the ones the
    // constructor was given in mExpanders; the engine does not own them.
    sChannelSelectorNeighbours neighbours;
    neighbours.mChannelMapper = GetChannelMapper();
    neighbours.mPreAmpOptionManager = mPreAmpOptionManager.get();
    neighbours.mKessrinStatusManager = mExpanders.mPZPort;
    neighbours.mKessrinStatusManagers = mExpanders.mPortB;
    neighbours.mPortBPlusManager = mPortBPlusManager.get();
    mChannelSelectorManager = std::make_unique<cChannelSelectorManager>(
        std::string(), GetChannelMapper(), neighbours, MixerConfiguration(), InputConfiguration());
}

// Called by the constructor ahead of the step table, so this is the first label the engine sets in
// the layout.
void cAudioCoreDM::CreateZerodBMicPre()
{
    mZerodBInput = std::make_unique<cZerodBInput>(cZerodBInput::kEngineName);
    Mark(cZerodBInput::kEngineName);
}

// The port-B plus manager and the port-B expander drivers take raw pointers to these objects, so
// this step precedes both. Slots count from 0 in the code and from 1 in the names: slot 0 is
// formatted with the number 1.
void cAudioCoreDM::CreatePortBSocketTypes()
{
    for (UBYTE slot = 0; slot < kNumberOfPortBSlots; ++slot)
    {
        // snprintf keeps at most 63 characters and a closing zero, so an overlong name is cut
        // short and does not overrun the buffer.
        char name[64];
        snprintf(name, sizeof(name), cPortBSocketType::kNameFormat, int(slot) + 1);
        mPortBSocketTypes[slot] = std::make_unique<cPortBSocketType>(name);
    }
}

// Stands first in the table because CreatePortBPlusManager calls into this object without a null
// check.
void cAudioCoreDM::CreateHSLinkStatusDriver()
{
    mHSLinkStatusDriver = std::make_unique<cMixFPGAHSLinkStatusDriver>(&mUSB);
}

void cAudioCoreDM::CreatePortBPlusManager()
{
    // Written out for two slots. With a greater kNumberOfPortBSlots the further entries would
    // silently be null, so a new slot needs its pointer added here.
    cPortBSocketType* socketTypes[kNumberOfPortBSlots] = {mPortBSocketTypes[0].get(), mPortBSocketTypes[1].get()};
    // No Ethernet switch set-up is built yet.
    mPortBPlusManager = std::make_unique<cPortBPlusManager>(&mUSB, 2, 0, 25, 49, 53, 26, 52, 7, 37,
                                                            cPortBPlusManager::kStageBoxDiscoveryName, nullptr,
                                                            socketTypes);
    // Zero means no failure. Any other code is only traced and the build goes on, so later steps
    // still find a manager to point to.
    const UBYTE failure = mPortBPlusManager->GetHardwareFailure();
    if (failure != 0)
    {
        DEBUG_NOTIF_TRACE("I/O Port H/W failed = %d", int(failure));
    }
    // The link status driver learns here what is fitted. Port-B presence is what the manager
    // reports; expander presence follows from the module type given to the constructor and is true
    // for any type but EXPANSION_MODULE_NONE.
    mHSLinkStatusDriver->SetPortBPresence(mPortBPlusManager->GetPortBPresence());
    mHSLinkStatusDriver->SetExpanderPresence(mExpansionModuleType != EXPANSION_MODULE_NONE);
}

// Makes one manager per row and stores it at the row's index, so the rows must stand in the order
// of eNameColourManager; two rows swapped would give GetNameColourManager the wrong strips.
// Marking inside the loop gives each manager its own label in the layout.
void cAudioCoreDM::CreateNameColourManagers()
{
    for (size_t manager = 0; manager < std::size(kEngineNameColourManagers); ++manager)
    {
        const sNameColourManagerDefinition& definition = kEngineNameColourManagers[manager];
        mNameColourManagers[manager] = std::make_unique<cNameColourManager>(
            definition.mName, definition.mNumberOfChannels, definition.mDefaultColour, kNameColourEmptyPrefix,
            mStorage, kNameColourFirstNumber);
        Mark(definition.mName);
    }
    // Runs on every build of the engine, once all managers exist, so the monitor names are set
    // from the table each time, whatever the storage held.
    cNameColourManager& monitors = *mNameColourManagers[NAMES_MONITOR];
    for (size_t channel = 0; channel < std::size(kMonitorChannelNames); ++channel)
    {
        monitors.SetChannelName(UBYTE(channel), kMonitorChannelNames[channel]);
    }
}

// The FPGA mixer, the delay unit and the FX channel, mix, input, dynamics and monitor processors
// are all constructed with a raw pointer to this driver, so it has to stand before them in the
// table.
void cAudioCoreDM::CreateFDSPDriver()
{
    mFDSPDriver = std::make_unique<cUSBDriverFDSP>(&mUSB);
}

void cAudioCoreDM::CreateFPGAMixer()
{
    mFPGAMixer = std::make_unique<cFPGAMixer>(mFDSPDriver.get(), BusCountsOf(MixerConfiguration()));
}

void cAudioCoreDM::CreateFXChannelProcessor()
{
    mFXChannelProcessor = std::make_unique<cFPGAFxChannelProc>(mFDSPDriver.get());
}

void cAudioCoreDM::CreateMainPAFLGains()
{
    mMainPAFLGains = std::make_unique<cMainPAFLGains>(mStorage);
    Mark(cMainPAFLGains::kName);
}

// Made ahead of the mixer drivers, which take its pointer. The other direction, from the DCAs to
// the mixers, is served by PushDCASettings once those drivers exist.
void cAudioCoreDM::CreateDCALevelsAndMutes()
{
    mDCALevelsAndMutes = std::make_unique<cDCALevelsAndMutes>(mStorage, mOwnFilter, mSceneFilter, MixerConfiguration());
    Mark(cDCALevelsAndMutes::kName);
}

// Made this early because the input and mix mixer drivers take its pointer. At this point there is
// nothing to gang yet, so the links are left to LinkGangsStep.
void cAudioCoreDM::CreateChannelGanging()
{
    mChannelGanging = std::make_unique<cChannelGangingMaster>(mStorage, MixerConfiguration(), InputConfiguration());
    Mark(cChannelGangingBase::kName);
}

// Stands in the table after the input, FX and mix channels and their intermediates, so that the
// objects to be linked exist when the ganging object looks for them.
void cAudioCoreDM::LinkGangsStep()
{
    mChannelGanging->LinkGangs();
}

void cAudioCoreDM::CreateDelaySettings()
{
    mDelaySettings = std::make_unique<cDelaySettings>(mStorage);
    Mark(cDelaySettings::kName);
}

void cAudioCoreDM::CreateDirectOutputGlobal()
{
    mDirectOutputGlobal = std::make_unique<cDirectOutputGlobal>(mStorage);
    Mark(cDirectOutputGlobal::kName);
}

void cAudioCoreDM::CreateFollowPanSettings()
{
    mFollowPanSettings = std::make_unique<cFollowPanSettings>(mStorage, MixerConfiguration());
    Mark("Follow Pan Settings");
}

// Takes the DCAs, the ganging, the follow-pan settings and the FPGA mixer as raw pointers from
// earlier steps, which is why DestroyAudioCoreObjects deletes this driver before any of them.
void cAudioCoreDM::CreateInputMixerDriver()
{
    mInputMixerDriver = std::make_unique<cInputMixerDriver>(
        mStorage, MixerConfiguration(), InputConfiguration(), mDCALevelsAndMutes.get(), mChannelGanging.get(),
        mOwnFilter, mSceneFilter, mFPGAMixer.get(), mFollowPanSettings.get());
    Mark("Input Mixer");
}

// Built like the input mixer driver but without a ganging object and without the input
// configuration.
void cAudioCoreDM::CreateFXMixerDriver()
{
    mFXMixerDriver = std::make_unique<cFXMixerDriver>(mStorage, MixerConfiguration(), mDCALevelsAndMutes.get(),
                                                      mOwnFilter, mSceneFilter, mFPGAMixer.get(),
                                                      mFollowPanSettings.get());
    Mark("FX Return Mixer");
}

// Works on the FX channel processor and is given no FPGA mixer, so the step it depends on is
// CreateFXChannelProcessor.
void cAudioCoreDM::CreateFXSendMixerDriver()
{
    mFXSendMixerDriver = std::make_unique<cFXSendMixerDriver>(mStorage, mDCALevelsAndMutes.get(), mOwnFilter,
                                                              mSceneFilter, mFXChannelProcessor.get(),
                                                              MixerConfiguration());
    Mark("FX Send Mixer");
}

void cAudioCoreDM::CreateMixProcessor()
{
    mMixProcessor = std::make_unique<cFPGAMixProc>(mFDSPDriver.get());
}

// Needs two pieces of hardware access, the FPGA mixer and the mix processor, and so comes directly
// after the step that makes the second of them.
void cAudioCoreDM::CreateMixMixerDriver()
{
    mMixMixerDriver = std::make_unique<cMixMixerDriver>(mStorage, MixerConfiguration(), mDCALevelsAndMutes.get(),
                                                        mChannelGanging.get(), mOwnFilter, mSceneFilter,
                                                        mFPGAMixer.get(), mMixProcessor.get(),
                                                        mFollowPanSettings.get());
    Mark("Mix Mixer");
}

// Makes no object. The input, FX, FX send and mix mixer drivers were built with the DCA pointer,
// and they must all exist before the DCAs are told to pass their settings on, so this step follows
// the last of the four.
void cAudioCoreDM::PushDCASettings()
{
    mDCALevelsAndMutes->TellMixersOfSettings();
    for (UBYTE channel = 0; channel < kNumberOfFXPAFLChannels; ++channel)
    {
        mFPGAMixer->AttachFXPAFLChannel(channel);
    }
}

// The monitor processor is the one the next steps wait for: the monitor mixer, talk attenuators,
// signal generator, tap tempo, RTA initialisation and talkback filter are all handed its pointer.
void cAudioCoreDM::CreateInputDynamicsAndMonitorProcessors()
{
    mInputProcessor = std::make_unique<cFPGAInputProc>(mFDSPDriver.get());
    mDynamicsProcessor = std::make_unique<cFPGADynProc>(mFDSPDriver.get());
    mMonitorProcessor = std::make_unique<cFPGAMonitorProc>(mFDSPDriver.get());
}

void cAudioCoreDM::CreateMonitorMixerDriver()
{
    mMonitorMixerDriver =
        std::make_unique<cMonitorMixerDriver>(mMonitorProcessor.get(), mStorage, mDCALevelsAndMutes.get());
    Mark("Monitor Mixer");
}

// The trim address is looked up by the zero-based bus while the name counts from one, so bus 1
// gets the address for 1 and the name ending in 02. The monitor processor is dereferenced
// unchecked and must already exist.
void cAudioCoreDM::CreateTalkToPAFLAttenuators()
{
    for (UBYTE bus = 0; bus < kNumberOfTalkToPAFLAttenuators; ++bus)
    {
        char name[64];
        snprintf(name, sizeof(name), kTalkToPAFLAttenuatorNameFormat, int(bus) + 1);
        mTalkToPAFLAttenuators[bus] = std::make_unique<cDigitalAttenuatorDriver>(
            name, 0, mStorage, mMonitorProcessor.get(), mMonitorProcessor->GetPaflExtInTrimParamAddress(bus), false,
            true);
        // Marked inside the loop, so each attenuator's block appears under its own name and not as
        // one lump under the step's.
        Mark(name);
    }
}

// The block is labelled with the manager's name, not the driver's. The same manager is handed to
// the RTA control object later on.
void cAudioCoreDM::CreateSignalGeneratorDriver()
{
    mSignalGeneratorDriver = std::make_unique<cSignalGeneratorDriver>(mMonitorProcessor.get(), mStorage);
    Mark(cSignalGeneratorManager::kName);
}

// One object shared by all FX managers: CreateFXManagers passes its pointer to each of them, so it
// is made before them and deleted after them.
void cAudioCoreDM::CreateFXGlobalTapTempo()
{
    mFXGlobalTapTempo =
        std::make_unique<cFXGlobalTapTempo>(mMonitorProcessor.get(), cFXGlobalTapTempo::kName, mStorage);
    Mark(cFXGlobalTapTempo::kName);
}

// A static call that needs only the monitor processor. The RTA control driver itself is made much
// later, after the channel mapper it depends on.
void cAudioCoreDM::InitialiseAllRTA()
{
    cRTAControlDriver::InitaliseAllRTA(mMonitorProcessor.get());
}

void cAudioCoreDM::CreateTalkbackHPFStep()
{
    CreateTalkbackHPF();
}

// CreateInputChannels hands this unit to each input channel, so it must be built before them.
void cAudioCoreDM::CreateDelayUnit()
{
    mDelayUnit = std::make_unique<cFPGADelayUnit>(mFDSPDriver.get());
}

// The input and mix mixer drivers are dereferenced here to reach the mixers inside them, so both
// steps must have run. The FX return and FX send mixers are passed as the drivers themselves.
void cAudioCoreDM::CreateMonitorManagerDriver()
{
    mMonitorManagerDriver = std::make_unique<cMonitorManagerDriver>(
        mInputMixerDriver->GetInputMixer(), mFXMixerDriver.get(), mMixMixerDriver->GetMixMixer(),
        mFXSendMixerDriver.get(), mInputProcessor.get(), mMixProcessor.get(), mDynamicsProcessor.get(),
        mFXChannelProcessor.get(), mFPGAMixer.get());
}

void cAudioCoreDM::CreateFXRouter()
{
    mFXRouterDriver = std::make_unique<cFXRouterDriver>(&mUSB);
}

// Board types 2 and 3 carry four FX DSPs of two devices each, told apart by a device byte; any
// other board one, which only type 1 starts.
void cAudioCoreDM::CreateFXDSPs()
{
    constexpr UBYTE kChannelsPerFx = 2;
    constexpr UWORD kTransactionBytes = 512;
    constexpr ULONG kQueueCapacity = 0x8000;
    const bool fourDSPs = mFXBoardType == 2 || mFXBoardType == 3;
    // Entries at or past this count stay null in mFXDSPs, and CreateFXManagers passes those nulls
    // on. On board type 3 entries 0 to 3 are filled; on type 1 only entry 0 is.
    const UBYTE count = fourDSPs ? kMaximumFXDSPs : 1;
    for (UBYTE dsp = 0; dsp < count; ++dsp)
    {
        mFXDSPs[dsp] = std::make_unique<cTrelonFDSPFx>(UBYTE(fourDSPs ? 2 : 1), kChannelsPerFx,
                                                       FDSP::TRANSACTION_QUEUED, kTransactionBytes, kQueueCapacity,
                                                       &mUSB, fourDSPs, fourDSPs ? dsp : 0);
        // Its slots' numbers across the rack, as the FX managers count them.
        mFXDSPs[dsp]->SetFirstAbsoluteFx(UBYTE(dsp * cFXManagerDriver::kSlotsPerBoard));
        if (fourDSPs || mFXBoardType == 1)
        {
            // Initialised before its constants are loaded. On a board type such as 0 the object is
            // made but neither call happens, so a pointer to it does not mean that the DSP was
            // started.
            mFXDSPs[dsp]->Init();
            mFXDSPs[dsp]->LoadDefaultConstants();
        }
    }
}

namespace
{
// The FX engine's definitions, for the tap-tempo look-ups of every layer above.
const sFXProgramDefinitions kFXProgramDefinitions = {&cFXProgramDefine::Initialise,
                                                     &cFXProgramDefine::GetParameterIndex};
} // namespace

// Four slots to each FX DSP, in DSP order; a DSP this board lacks leaves its slots writing nowhere.
void cAudioCoreDM::CreateFXManagers()
{
    // The definitions are set before Initialise runs, and all three calls come before the first
    // manager is made, so the tap-tempo tables and key rules are in place when a manager is
    // constructed.
    cFXTapParameters::SetProgramDefinitions(&kFXProgramDefinitions);
    cFXTapParameters::Initialise();
    cFXTapTempoKeyRules::Install();
    // Null if there is no monitor manager driver; the FX managers are then built without a monitor
    // manager.
    cMonitorManager* monitor = mMonitorManagerDriver ? mMonitorManagerDriver->GetMonitorManager() : nullptr;
    // Runs to the greatest number of DSPs and not to the number fitted, so the same managers are
    // made, and labelled in the same order, whatever the board type. Stopping at the fitted DSPs
    // would move the stored blocks that come after them.
    for (UBYTE dsp = 0; dsp < kMaximumFXDSPs; ++dsp)
    {
        for (UBYTE slot = 0; slot < cFXManagerDriver::kSlotsPerBoard; ++slot)
        {
            // Slot numbers run on through the DSPs: with four slots each, slot 3 of DSP 2 is FX 2
            // * 4 + 3 = 11. GetNumberOfFXDSPs has no part in this numbering.
            const UBYTE fx = UBYTE(dsp * cFXManagerDriver::kSlotsPerBoard + slot);
            mFXManagerDrivers[fx] = std::make_unique<cFXManagerDriver>(
                slot, mFXGlobalTapTempo.get(), mStorage, monitor, mFXDSPs[dsp].get(), dsp, mFXChannelProcessor.get());
            // The qualified call picks the name kept by cNetObject itself, even if a class derived
            // from it has a GetName of its own.
            Mark(mFXManagerDrivers[fx]->GetFXManager()->cNetObject::GetName());
        }
    }
}

// Counts the entries that were filled, started or not: 4 on board types 2 and 3 and 1 on any
// other, but 0 before the FX DSP step has run and after teardown.
UBYTE cAudioCoreDM::GetNumberOfFXDSPs() const
{
    UBYTE count = 0;
    for (const std::unique_ptr<cTrelonFDSPFx>& dsp : mFXDSPs)
    {
        count = UBYTE(count + (dsp != nullptr ? 1 : 0));
    }
    return count;
}

// The mapper driver is given this engine while the build is still under way. If it asks for
// objects made by later steps during its own construction, it gets null.
void cAudioCoreDM::CreateChannelMapper()
{
    mChannelMapperDriver = std::make_unique<cChannelMapperUSBDriver>(
        &mUSB, mStorage, this, mExpanders.mPZPort, mExpanders.mPortB, mSceneFilter);
    Mark(cChannelMapper::kName);
}

// After the mapper, which takes their inputs' digital gains, and before the output-mode show helper.
void cAudioCoreDM::CreatePortBKessrinDrivers()
{
    for (UBYTE slot = 0; slot < kNumberOfPortBSlots; ++slot)
    {
        // The names come from the driver's own per-slot table, which therefore needs an entry for
        // each of the kNumberOfPortBSlots slots.
        const cPortBPlusKessrinDriver::sSlotNames& names = cPortBPlusKessrinDriver::kSlotNames[slot];
        char name[64];
        snprintf(name, sizeof(name), cPortBPlusKessrinDriver::kNameFormat, int(slot) + 1);
        mPortBKessrinDrivers[slot] = std::make_unique<cPortBPlusKessrinDriver>(
            &mUSB, mStorage, GetChannelMapper(), this, slot, name, names.mAnalogueInputFormat,
            names.mDigitalInputFormat, names.mDigitalOutputFormat, names.mUnitNumber, mPortBPlusManager.get(),
            mPortBSocketTypes[slot].get());
        // A plain pointer beside the owning one. The output-mode show helper is given the address
        // of this array, so the two arrays have to be kept in step.
        mPortBDrivers[slot] = mPortBKessrinDrivers[slot].get();
        Mark(name);
    }
}

void cAudioCoreDM::CreateDynamicsManager()
{
    mDynamicsManager =
        std::make_unique<cDynamicsManager>(mDynamicsProcessor.get(), GetChannelMapper(), mStorage);
    // The filter is not a constructor argument and has to be set separately. Only the engine's own
    // filter is used here, whereas the mixer drivers are given mSceneFilter as well.
    mDynamicsManager->SetRecallFilter(mOwnFilter.GetDynamicsProcessorsSceneSafeRecallFilter());
    Mark(cDynamicsManager::kName);
}

// Dereferences the mapper without a check, so it must stay behind the channel mapper step. By its
// place in the table it also follows the input, FX and mix channels.
void cAudioCoreDM::SetInsertAssignmentsStep()
{
    GetChannelMapper()->SetInsertAssignments();
}

// Null until the channel mapper step has run, and null again once teardown has deleted the mapper
// driver. A step placed before the mapper would pass null on to its object without any trace.
cChannelMapper* cAudioCoreDM::GetChannelMapper() const
{
    return mChannelMapperDriver ? mChannelMapperDriver->GetChannelMapper() : nullptr;
}

void cAudioCoreDM::CreateDigitalIOSetupDrivers()
{
    mDigitalInputSetupDriver = std::make_unique<cDigitalInputSetupDriver>(&mUSB);
    mDigitalOutputSetupDriver = std::make_unique<cDigitalOutputSetupDriver>(&mUSB);
}

// Makes no mark of its own, so whatever this driver stores is labelled by the constructor with the
// step's name, "local input driver".
void cAudioCoreDM::CreateStageBoxInputDriver()
{
    mStageBoxInputDriver = std::make_unique<cStageBoxInputDriver>(&mUSB, mStorage, GetChannelMapper());
}

// CreateMeteringDriver reads the meter data processor out of this driver, so this step has to come
// before it, and after the mapper and the signal generator.
void cAudioCoreDM::CreateRTAControlManager()
{
    mRTAControlDriver = std::make_unique<cRTAControlDriver>(cRTAControlDriver::kName, GetChannelMapper(), mStorage);
    // Made before the analyser and destroyed after it.
    mRTAControlDriver->GetNetObject()->SetOfflineGenerator(mSignalGeneratorDriver->GetManager());
    Mark(cRTAControlDriver::kName);
}

void cAudioCoreDM::CreateAESConfigurator()
{
    mAESConfiguratorDriver = std::make_unique<cAESConfiguratorDriver>(&mUSB, mStorage);
    Mark(cAESConfigurator::kName);
}

void cAudioCoreDM::CreateAESModeSelector()
{
    mAESModeSelectorDriver = std::make_unique<cAESModeSelectorDriver>(&mUSB, mStorage);
    // The selector inside the driver is what takes the stored block, so its name is the label.
    Mark(cAESModeSelector::kName);
}

void cAudioCoreDM::CreatePZDigiOutModeShowHelper()
{
    // The PZ driver comes last of all (its storage follows every other block): it is handed over then.
    mPZDigiOutModeShowHelper = std::make_unique<cPZDigiOutModeShowHelper>(nullptr, mPortBDrivers.data());
}

// Dereferences the RTA driver unchecked, so it must follow the RTA control step. The processor it
// is handed belongs to that driver, which has to outlive the metering driver.
void cAudioCoreDM::CreateMeteringDriver()
{
    mMeteringDriver = std::make_unique<cMeteringDriver>(cMeteringDriver::kSourcesName, &mUSB,
                                                        mRTAControlDriver->GetRTAMeterDataProcessor());
    Mark(cMeteringDriver::kSourcesName);
}

// Works in four passes: build all inputs, join each pair, set the stereo modes, then push the
// settings. A pass needs the one before it finished for both sides of a pair, so the loops cannot
// be merged: building input 4 comes before input 5 exists to be its partner.
void cAudioCoreDM::CreateInputChannels()
{
    for (UBYTE input = 0; input < kNumberOfInputs; ++input)
    {
        mInputChannels[input] = std::make_unique<cInputChannel>(input, mStorage, mInputProcessor.get(),
                                                                mDelayUnit.get(), nullptr);
        // The left input of a stereo pair tells for both.
        if (input % 2 == 1 && IsStereoPair(UBYTE(input / 2)))
        {
            // With pair 2 stereo, input 5 is kept from informing other objects and input 4 speaks
            // for both. In a mono pair neither input is touched here.
            mInputChannels[input]->SetAudioObjectsAllowInformOtherObjects(false);
        }
        char name[32];
        snprintf(name, sizeof(name), "Input Channel %02d", int(input) + 1);
        Mark(name);
    }
    // Mono pairs are joined too, so each input has a pointer to its neighbour whatever the present
    // configuration says.
    for (UBYTE pair = 0; pair < kNumberOfInputPairs; ++pair)
    {
        cInputChannel& left = *mInputChannels[2 * pair];
        cInputChannel& right = *mInputChannels[2 * pair + 1];
        left.SetPairedInputChannel(&right);
        right.SetPairedInputChannel(&left);
    }
    // Both sides of a pair get the same mode, and only after all pairs are joined, so an input
    // that turns to its partner here finds it.
    for (UBYTE pair = 0; pair < kNumberOfInputPairs; ++pair)
    {
        mInputChannels[2 * pair]->SetStereoMode(IsStereoPair(pair), false);
        mInputChannels[2 * pair + 1]->SetStereoMode(IsStereoPair(pair), false);
    }
    for (UBYTE pair = 0; pair < kNumberOfInputPairs; ++pair)
    {
        mInputChannels[2 * pair]->PushAllUnitSettings();
        // In a stereo pair the left input's push serves for both sides, in line with the right
        // input having been silenced above. With pair 2 mono, inputs 4 and 5 both push; with it
        // stereo, only input 4 does.
        if (!IsStereoPair(pair))
        {
            mInputChannels[2 * pair + 1]->PushAllUnitSettings();
        }
    }
}

void cAudioCoreDM::CreateInputIntermediatesStep()
{
    CreateInputIntermediates();
}

void cAudioCoreDM::CreateFXReturnPEQIntermediatesStep()
{
    CreateFXReturnPEQIntermediate();
}

// Stands directly before the mix channels step, so what is saved is where the first mix block
// begins. A step that takes storage must not be put between the two, or a later rebuild would
// start in that step's block. Without a layout the offset is -1, while the storage address is
// taken in either case.
void cAudioCoreDM::SaveMixChannelStoragePosition()
{
    // Where the mix channels are laid out again after a mixer configuration change.
    mMixChannelStorageOffset = mLayout != nullptr ? mLayout->GetNextFreeOffset() : -1;
    mMixChannelStorageAddress = mStorage.GetNextFreeAddress();
}

void cAudioCoreDM::CreateMixChannelsStep()
{
    CreateMixChannels(kNoMixReset);
}

void cAudioCoreDM::CreateMixIntermediatesStep()
{
    CreateMixIntermediates();
}

void cAudioCoreDM::CreateSceneSafeManager()
{
    mSceneSafeManager = std::make_unique<cSceneSafeManager>(cSceneSafeManager::kGlobalName, mStorage, &mIdentification);
    Mark(cSceneSafeManager::kGlobalName);
}

void cAudioCoreDM::CreateTalkbackDigitalAttenuatorStep()
{
    CreateTalkbackDigitalAttenuatorDriver(mStorage);
}

void cAudioCoreDM::CreateGlobalGainTrackingManager()
{
    mGlobalGainTrackingManager = std::make_unique<cGlobalGainTrackingManager>();
    Mark(cGlobalGainTrackingManager::kName);
}

// Refers to the metering sources and the RTA control by name, so it comes after the steps that
// create the objects bearing those names.
void cAudioCoreDM::CreateMeteringRepeater()
{
    mMeteringRepeater = std::make_unique<cTouchScreenMeteringRepeater>(cTouchScreenMeteringRepeater::kName, mStorage);
    Mark(cTouchScreenMeteringRepeater::kName);
    // The lambda keeps a pointer to this engine and runs whenever the repeater asks, so the
    // repeater must not outlive the engine. Only input strips can be stereo here: input 7 looks at
    // pair 3, and any other strip type gives false.
    mMeteringRepeater->SetStereoLookup([this](SLONG stripType, UBYTE number) {
        return stripType == INPUT_CHANNEL && IsStereoPair(UBYTE(number / 2));
    });
    mMeteringRepeater->CreateAssignments(cMeteringDriver::kSourcesName, kMakeLinks, false,
                                         mIdentification.GetUnitType());
    mMeteringRepeater->CreateRTAAssignments(cRTAControlDriver::kName, kMakeLinks, false);
}

void cAudioCoreDM::CreateMeteringSourcesGlobal()
{
    mMeteringSourcesGlobal = std::make_unique<cMeteringSourcesGlobal>(mStorage);
    Mark(cMeteringSourcesGlobal::kName);
}

// Names count from one, so controller 0 carries the number 1; each controller is labelled
// separately in the layout.
void cAudioCoreDM::CreateSourceSelectorControllers()
{
    for (UBYTE controller = 0; controller < kNumberOfSourceSelectControllers; ++controller)
    {
        char name[64];
        snprintf(name, sizeof(name), cSourceSelectorController::kNameFormat, int(controller) + 1);
        mSourceSelectorControllers[controller] = std::make_unique<cSourceSelectorController>(name, mStorage);
        Mark(name);
    }
}

void cAudioCoreDM::CreateRoleManager()
{
    mRoleManager = std::make_unique<cRoleManager>(mStorage, &mIdentification);
    Mark(cRoleManager::kName);
}

// The controller works on the manager through a raw pointer, so it is made second and deleted
// first. Only the manager is given the storage, which is why the mark follows it directly.
void cAudioCoreDM::CreateExternalDeviceManagers()
{
    mExternalDeviceManager = std::make_unique<cExternalDeviceManager>(mStorage);
    Mark(cExternalDeviceManager::kName);
    mExternalDeviceController = std::make_unique<cExternalDeviceController>(mExternalDeviceManager.get());
}

// Follows the same rule as the external devices: manager first, its label next, then the
// controller that points to it, with deletion the other way round.
void cAudioCoreDM::CreateSennheiserManagers()
{
    mSennheiserManager = std::make_unique<cSennheiserMediaControlManager>(mStorage);
    Mark(cSennheiserMediaControlManager::kName);
    mSennheiserDeviceController =
        std::make_unique<cSennheiserMediaControlDeviceController>(mSennheiserManager.get());
}

void cAudioCoreDM::CreateAutoMicMixer()
{
    mAutoMicMixer = std::make_unique<cAutoMicMixer>(mStorage, InputConfiguration(), MixerConfiguration(),
                                                    mInputProcessor.get(), &mUSB);
    Mark(cAutoMicMixer::kName);
}

// The second stage, for after the constructor has finished. The port-B manager uses the storage
// passed in while CreatePZDriver uses mStorage, so the argument has to be the same manager for the
// PZ block to follow the others. It is meant to run once: a second call would build another PZ
// driver before the first is deleted.
void cAudioCoreDM::CreateNetObjects(cNonVolatileStorageManager& storage)
{
    mPortBPlusManager->CreateNetObjects(storage);
    // Last, so that its storage follows every block that was there before it.
    CreatePZDriver();
}

// ---------------------------------------------------------------- the talkback path

void cAudioCoreDM::CreateTalkbackHPF()
{
    // Coefficients start at the base address the monitor processor gives for its talkback filter
    // 0, and the driver writes through that same processor, so the processor must exist by now.
    mTalkbackHPF = std::make_unique<cParametricEQDriver>(
        kTalkbackHPFName, 1, mStorage, kTalkbackHPFDivisor, kTalkbackHPFSamplePeriod, kTalkbackHPFSampleRate,
        kTalkbackHPFCoefficientScale, mMonitorProcessor->GetTalkbackHPFCoefBaseAddress(0), mMonitorProcessor.get(),
        false, false, nullptr, nullptr, 0, true, true);
    Mark(kTalkbackHPFName);
    // Made after the filter, which it is given by name and not by pointer. Nothing but the shared
    // constant ties the two together.
    mTalkbackHPFIntermediate =
        std::make_unique<cParametricEQIntermediate>(kTalkbackHPFIntermediateName, 1, kTalkbackHPFName, nullptr);
}

// Undoes CreateTalkbackHPF in reverse, so the intermediate goes while the filter it refers to
// still exists.
void cAudioCoreDM::DestroyTalkbackHPF()
{
    mTalkbackHPFIntermediate.reset();
    mTalkbackHPF.reset();
}

// Uses the storage passed in, not mStorage directly; CreateTalkbackDigitalAttenuatorStep passes
// mStorage. The trim address is asked of the monitor processor, which must exist.
void cAudioCoreDM::CreateTalkbackDigitalAttenuatorDriver(cNonVolatileStorageManager& storage)
{
    mTalkbackAttenuator = std::make_unique<cDigitalAttenuatorDriver>(
        kTalkbackAttenuatorName, 0, storage, mMonitorProcessor.get(), mMonitorProcessor->GetTalkbackTrimParamAddress(0),
        false, true);
    Mark(kTalkbackAttenuatorName);
}

// Called from CreateNetObjects only after the port-B net objects are made. By then the table has
// run, so the mapper and the show helper are both there for it.
void cAudioCoreDM::CreatePZDriver()
{
    mPZDriver = std::make_unique<cPZDriver>(&mUSB, cPZDriver::kName, this, mStorage, GetChannelMapper(),
                                            mExpanders.mPZSourceMAC,
                                            cPZDriver::kBusDevice, cPZDriver::kAnalogueInputFormat,
                                            cPZDriver::kDigitalInputFormat, cPZDriver::kDigitalOutputFormat);
    Mark(cPZDriver::kName);
    // The helper was built with a null PZ driver, and this call fills the gap. With no helper
    // there is nobody to tell.
    if (mPZDigiOutModeShowHelper != nullptr)
    {
        mPZDigiOutModeShowHelper->SetPZDriver(mPZDriver.get());
    }
}

// Has an effect only after CreateNetObjects has made the PZ driver; before that, the request is
// traced and dropped.
void cAudioCoreDM::LoadOfflineKessrinDevice(UBYTE device)
{
    if (mPZDriver != nullptr)
    {
        mPZDriver->GetDeviceManager()->LoadOfflineKessrinDevice(device);
        return;
    }
    DEBUG_ERR_TRACE("No expander device manager to load offline device %d", device);
}

// ---------------------------------------------------------------- teardown

void cAudioCoreDM::DestroyAudioCoreObjects()
{
    // Before the input processor it writes to.
    mAutoMicMixer.reset();
    // The order here is kept by hand: as a rule an object goes before the things it holds pointers
    // to. A new member needs its own place in this sequence, chosen by what it uses and what uses
    // it. Resetting a pointer that was never filled does nothing, so a partly built engine needs
    // no checks.
    for (std::unique_ptr<cSourceSelectorController>& controller : mSourceSelectorControllers)
    {
        controller.reset();
    }
    mMeteringSourcesGlobal.reset();
    // Was linked to the metering sources and the RTA control by name, so it goes while both
    // drivers still exist.
    mMeteringRepeater.reset();
    mSceneSafeManager.reset();
    mGlobalGainTrackingManager.reset();
    // The three sets of intermediates go ahead of the input and mix channels, which are deleted
    // further down.
    DestroyInputIntermediates();
    DestroyMixIntermediates();
    DestroyFXReturnPEQIntermediate();
    DestroyProcessingBlockObjects();
    // Holds the meter data processor that belongs to the RTA driver, so it must go before that
    // driver.
    mMeteringDriver.reset();
    mRTAControlDriver.reset();
    // The local inputs hand their trims to the mapper, so they go first.
    mStageBoxInputDriver.reset();
    mDigitalOutputSetupDriver.reset();
    mDigitalInputSetupDriver.reset();
    // The units patch their keys through the mapper.
    mDynamicsManager.reset();
    // They hand their digital gains to the mapper; the show helper reads them.
    mPZDigiOutModeShowHelper.reset();
    for (UBYTE slot = 0; slot < kNumberOfPortBSlots; ++slot)
    {
        // Cleared before the driver is deleted, so the plain array does not keep a pointer to a
        // dead object.
        mPortBDrivers[slot] = nullptr;
        mPortBKessrinDrivers[slot].reset();
    }
    // GetChannelMapper gives null from here on.
    mChannelMapperDriver.reset();
    // The input channels were built on the input processor and the delay unit, and both are still
    // alive at this point.
    for (std::unique_ptr<cInputChannel>& channel : mInputChannels)
    {
        channel.reset();
    }
    DestroyMixChannels();
    // The generator and the talk attenuators write through the monitor processor, which is deleted
    // only after them.
    mSignalGeneratorDriver.reset();
    for (std::unique_ptr<cDigitalAttenuatorDriver>& attenuator : mTalkToPAFLAttenuators)
    {
        attenuator.reset();
    }
    // Was constructed from the four mixers and several processors, so it goes before any of those.
    mMonitorManagerDriver.reset();
    mMonitorMixerDriver.reset();
    mInputMixerDriver.reset();
    mMixMixerDriver.reset();
    mFXMixerDriver.reset();
    mFXSendMixerDriver.reset();
    mFXRouterDriver.reset();
    // The FX managers point to the DSPs, the tap tempo and the FX channel processor; all three
    // have to outlast them.
    for (std::unique_ptr<cFXManagerDriver>& manager : mFXManagerDrivers)
    {
        manager.reset();
    }
    for (std::unique_ptr<cTrelonFDSPFx>& dsp : mFXDSPs)
    {
        dsp.reset();
    }
    mFXGlobalTapTempo.reset();
    // The mixer drivers that were handed the ganging, the follow-pan settings and the DCAs are
    // gone by now, so these shared objects can follow.
    mChannelGanging.reset();
    mFollowPanSettings.reset();
    mDirectOutputGlobal.reset();
    mDelaySettings.reset();
    mDCALevelsAndMutes.reset();
    // The drivers that write through the next six objects have been deleted above. The six
    // themselves were built on the FDSP driver, so they go before it.
    mInputProcessor.reset();
    mMixProcessor.reset();
    mFPGAMixer.reset();
    mMonitorProcessor.reset();
    mDelayUnit.reset();
    mFXChannelProcessor.reset();
    // The talkback filter and attenuator write nothing as they go, so they may outlive the processors.
    mFDSPDriver.reset();
    mPZDriver.reset();
    // Has raw pointers to the socket types, which are therefore deleted after it.
    mPortBPlusManager.reset();
    mHSLinkStatusDriver.reset();
    for (std::unique_ptr<cPortBSocketType>& socketType : mPortBSocketTypes)
    {
        socketType.reset();
    }
    mMainPAFLGains.reset();
    for (std::unique_ptr<cNameColourManager>& manager : mNameColourManagers)
    {
        manager.reset();
    }
    DestroyTalkbackHPF();
    mTalkbackAttenuator.reset();
    mAESConfiguratorDriver.reset();
    mAESModeSelectorDriver.reset();
    mPZDigiOutModeShowHelper.reset();
    mRoleManager.reset();
    mExternalDeviceController.reset();
    mExternalDeviceManager.reset();
    mSennheiserDeviceController.reset();
    mSennheiserManager.reset();
}

// ---------------------------------------------------------------- reading what was built

cNameColourManager* cAudioCoreDM::GetNameColourManager(eNameColourManager manager) const
{
    // Null for a value past the last manager, and also for one not yet made or already deleted, so
    // the result has to be checked. The getters below keep to the same rule.
    return manager < NUMBER_OF_NAME_COLOUR_MANAGERS ? mNameColourManagers[manager].get() : nullptr;
}

// Inputs count from 0 here and from 1 in the layout labels: input 0 is the one marked "Input
// Channel 01".
cInputChannel* cAudioCoreDM::GetInputChannel(UBYTE input) const
{
    return input < kNumberOfInputs ? mInputChannels[input].get() : nullptr;
}

// Mix channels can be laid out again after a change of the mixer configuration, so a pointer from
// here should be fetched afresh and not kept across such a change.
cMixChannel* cAudioCoreDM::GetMixChannel(UBYTE mix) const
{
    return mix < kNumberOfMixes ? mMixChannels[mix].get() : nullptr;
}

// A send bus is numbered as a mix, which is why the limit is kNumberOfMixes.
cSendSourceSelectDriver* cAudioCoreDM::GetSendSourceSelectDriver(UBYTE sendBus) const
{
    return sendBus < kNumberOfMixes ? mSendSourceSelectDrivers[sendBus].get() : nullptr;
}

// Both indices are tested before the two-dimensional array is read. The result is the common base
// class, so the caller has to know from the kind which type stands behind it.
cNetObject* cAudioCoreDM::GetMixIntermediate(eMixIntermediate kind, UBYTE mix) const
{
    return kind < NUMBER_OF_MIX_INTERMEDIATES && mix < kNumberOfMixes ? mMixIntermediates[kind][mix].get() : nullptr;
}

// The conditional operator binds more loosely than the two tests, so both guard the array access
// and either one failing gives null.
cNetObject* cAudioCoreDM::GetInputIntermediate(eInputIntermediate kind, UBYTE input) const
{
    return kind < NUMBER_OF_INPUT_INTERMEDIATES && input < kNumberOfInputs ? mInputIntermediates[kind][input].get()
                                                                          : nullptr;
}

cParametricEQIntermediate* cAudioCoreDM::GetFXReturnPEQIntermediate(UBYTE fxReturn) const
{
    return fxReturn < kNumberOfFXReturns ? mFXReturnPEQIntermediates[fxReturn].get() : nullptr;
}

// Counts from 0, one less than the number in the controller's name.
cSourceSelectorController* cAudioCoreDM::GetSourceSelectorController(UBYTE controller) const
{
    return controller < kNumberOfSourceSelectControllers ? mSourceSelectorControllers[controller].get() : nullptr;
}
