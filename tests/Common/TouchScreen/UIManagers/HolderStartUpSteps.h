#pragma once

// The steps the UI manager holder's two phases take, in their order, as its step observer hears
// them: each with whether its member is built by then ("made" leaves a factory, "built" an
// object). What a step builds from reads only what the steps before it made.
#include <ostream>
#include <string>
#include <vector>

namespace nHolderStartUp
{
struct sStep
{
    std::string mStep;
    bool mBuilt;
    bool operator==(const sStep& other) const { return mStep == other.mStep && mBuilt == other.mBuilt; }
};

inline std::ostream& operator<<(std::ostream& stream, const sStep& step)
{
    return stream << step.mStep << (step.mBuilt ? " built" : " made");
}

constexpr bool kMade = false;
constexpr bool kBuilt = true;

inline const std::vector<sStep> kEnquirySteps = {
    {"roleManager", kMade},      {"notificationManager", kMade}, {"notificationProxy", kBuilt},
    {"showManagerClient", kMade}, {"sceneManager", kMade},        {"userProfileManager", kBuilt},
    {"initialEnquiryDone", kBuilt},
};

inline const std::vector<sStep> kLoginSteps = {
    {"systemBusyStatus", kBuilt},
    {"showRecallActivationClient", kBuilt},
    {"showRecallActivationClient assignments", kBuilt},
    {"dateTimeClient", kBuilt},
    {"meteringSourcesManager", kMade},
    {"nameColourManager", kMade},
    {"audioSendReceivePointManager", kMade},
    {"fxRack", kBuilt},
    {"fxOutputModel", kMade},
    {"dynamicsRack", kBuilt},
    {"virtualSoundCheckManager", kMade},
    {"virtualSoundCheckModeDriver", kMade},
    {"externalDeviceManager", kMade},
    {"sennheiserMediaControlManager", kMade},
    {"optionCardManager", kMade},
    {"socketManager", kBuilt},
    {"channelManager", kMade},
    {"channelProxyManager", kBuilt},
    {"channelStripManager", kMade},
    {"safesModelManager", kBuilt},
    {"safesOverlayManager", kBuilt},
    {"sceneUpdateManager", kMade},
    {"bankSwitcher", kBuilt},
    {"leftBankModel", kMade},
    {"rightBankModel", kMade},
    {"pendrixNetworkSettings", kMade},
    {"paflManager", kMade},
    {"mixSpillListener", kBuilt},
    {"leftExternalControl", kBuilt},
    {"rightExternalControl", kBuilt},
    {"customRotaryManager", kMade},
    {"softControlManager", kMade},
    {"ipCtlrStatusManager", kMade},
    {"copyPasteResetManager", kMade},
    {"safeSwitchManager", kMade},
    {"freezeSwitchManager", kMade},
    {"prePostSwitchManager", kMade},
    // Built at once: it hears the bank switcher's page from its link on.
    {"geqFaderFlipManager", kBuilt},
    {"utilitySwitchManager", kMade},
    {"preferences", kMade},
    {"libraryManager", kMade},
    {"sceneImportManager", kMade},
    {"listenManager", kMade},
    {"overlayManager", kMade},
    {"quickNameManager", kMade},
    {"customMeterManager", kMade},
    {"virtualSoundCheckModeDriver link", kBuilt},
    {"ammManager", kMade},
    {"rtaMeters", kMade},
    {"embeddedSurfaceControls", kBuilt},
    {"audioPlaybackBackend", kMade},
    {"chromaticMeterManager", kMade},
    {"meteringFormBackend", kMade},
    {"sigGenSettingsBackend", kMade},
    {"stageBoxKessrinStatusManager", kBuilt},
    {"portBKessrinStatusManagers", kBuilt},
    {"audioSendReceivePointManager assignments", kBuilt},
    {"sourceSelectorManager", kMade},
    // Built at once: its links bring the surface's blocks and switches for the popouts to read.
    {"eastSoftControlNetObject", kBuilt},
    {"surfaceLockDriver", kBuilt},
    {"followPanSettings", kBuilt},
    {"sipSettings", kBuilt},
    {"mixOutputsModels", kMade},
    {"pendrixNetworkConnectionCounter", kBuilt},
    {"managersChanged", kBuilt},
};
} // namespace nHolderStartUp
