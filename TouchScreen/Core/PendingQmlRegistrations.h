#pragma once

// The registrations that RegisterTouchScreenMetaTypes will make once their
// classes are built, in the order it will make them; the section comments are
// the same as there. Each page's work moves its rows into the function. Read
// by the registration's tests, which check that none of these is registered
// yet. Plain constant data; any thread.
#include <cstddef>

enum class eQmlRegistrationKind
{
    SINGLETON,
    ENUM_ONLY,
    CREATABLE,
    UNCREATABLE,
    EXTENDED_UNCREATABLE,
    // A name for queued signals, QVariant and properties: no URI, no reason.
    META_TYPE,
};

struct sPendingQmlRegistration
{
    const char* mUri;
    int mMajor;
    int mMinor;
    const char* mName;
    eQmlRegistrationKind mKind;
    // The C++ type behind the name, as the registration will spell it.
    const char* mClass;
    const char* mReason;
    // The extension class of an extended uncreatable type, else empty.
    const char* mExtension;
};

inline constexpr sPendingQmlRegistration kPendingQmlRegistrations[] = {
    // The singletons, whose instances their owners make before the first page loads.

    // The types that queued signals, QVariant and properties carry, by name.
    {"", 1, 0, "cUserPermissionsInfoWrapper*", eQmlRegistrationKind::META_TYPE, "cUserPermissionsInfoWrapper*", "", ""},
    {"", 1, 0, "cUserPermissionModelWrapper*", eQmlRegistrationKind::META_TYPE, "cUserPermissionModelWrapper*", "", ""},
    {"", 1, 0, "UserPermissionsModel*", eQmlRegistrationKind::META_TYPE,
        "QQmlObjectListModel<cUserPermissionsInfoWrapper>*", "", ""},
    {"", 1, 0, "cZezovuControlForm*", eQmlRegistrationKind::META_TYPE, "cZezovuControlForm*", "", ""},
    {"", 1, 0, "QQmlObjectListModel<cSoftKey>*", eQmlRegistrationKind::META_TYPE, "QQmlObjectListModel<cSoftKey>*", "",
        ""},
    {"", 1, 0, "QQmlObjectListModel<cUserPermissionsInfoWrapper>*", eQmlRegistrationKind::META_TYPE,
        "QQmlObjectListModel<cUserPermissionsInfoWrapper>*", "", ""},
    {"", 1, 0, "QQmlObjectListModel<cUserPermissionModelWrapper>*", eQmlRegistrationKind::META_TYPE,
        "QQmlObjectListModel<cUserPermissionModelWrapper>*", "", ""},
    {"", 1, 0, "QQmlObjectListModel<cExternalRFDeviceChannelHolderBase>*", eQmlRegistrationKind::META_TYPE,
        "QQmlObjectListModel<cExternalRFDeviceChannelHolderBase>*", "", ""},
    {"", 1, 0, "cQtListBoxBackend<cSideChainSelectBackend::eSideChainSourceType>*", eQmlRegistrationKind::META_TYPE,
        "cQtListBoxBackend<cSideChainSelectBackend::eSideChainSourceType>*", "", ""},
    {"", 1, 0, "eIPControllerType", eQmlRegistrationKind::META_TYPE, "eIPControllerType", "", ""},
    {"", 1, 0, "cNotificationPopupProxy::ePopupPriority", eQmlRegistrationKind::META_TYPE,
        "cNotificationPopupProxy::ePopupPriority", "", ""},
    {"", 1, 0, "nPanTypes::ePanType", eQmlRegistrationKind::META_TYPE, "nPanTypes::ePanType", "", ""},
    {"", 1, 0, "nCompressor::eAmplifier76Ratio", eQmlRegistrationKind::META_TYPE, "nCompressor::eAmplifier76Ratio", "",
        ""},
    {"", 1, 0, "cValueUnitStrings", eQmlRegistrationKind::META_TYPE, "cValueUnitStrings", "", ""},
    {"", 1, 0, "sSceneNumber", eQmlRegistrationKind::META_TYPE, "sSceneNumber", "", ""},

    // "Trelon": the touch screen's own types, then its enumerations.
    {"Trelon", 1, 0, "CustomMeterConfigStrip", eQmlRegistrationKind::CREATABLE, "cMeterStrip", "", ""},
    {"Trelon", 1, 0, "ValueDisplayEnums", eQmlRegistrationKind::ENUM_ONLY, "nQmlValueDisplay",
        "ValueDisplay enums only", ""},
    {"Trelon", 1, 0, "MixerConfig", eQmlRegistrationKind::ENUM_ONLY, "nMixerConfig", "Mixer config type enums only",
        ""},
    {"Trelon", 1, 0, "PanTypes", eQmlRegistrationKind::ENUM_ONLY, "nPanTypes", "Pan type enums only", ""},
    {"Trelon", 1, 0, "Permissions", eQmlRegistrationKind::ENUM_ONLY, "nPermissions", "User related enums only", ""},
    {"Trelon", 1, 0, "SceneUpdate", eQmlRegistrationKind::ENUM_ONLY, "nSceneUpdate", "Enum definitions only", ""},
    {"Trelon", 1, 0, "Compressor", eQmlRegistrationKind::ENUM_ONLY, "nCompressor", "Compressor Enum definitions only",
        ""},
    {"Trelon", 1, 0, "Gate", eQmlRegistrationKind::ENUM_ONLY, "nGate", "Gate Enum definitions only", ""},
    {"Trelon", 1, 0, "GateComp", eQmlRegistrationKind::ENUM_ONLY, "nGateComp",
        "Gate Comp Channel Rotaries Enum definitions only", ""},
    {"Trelon", 1, 0, "PreampModel", eQmlRegistrationKind::ENUM_ONLY, "nPreampModel",
        "Preamp Model Enum definitions only", ""},
    {"Trelon", 1, 0, "StereoImage", eQmlRegistrationKind::ENUM_ONLY, "nStereoImage",
        "Stereo Image Enum definitions only", ""},

    // "UIManager".
    {"UIManager", 1, 0, "UISennheiserMediaControlManager", eQmlRegistrationKind::UNCREATABLE,
        "cUISennheiserMediaControlManager", "cSennheiserMediaControlManager owned by cUIManagerHolder", ""},

    // "JVDrivers".

    // "Forms.South".

    // "Forms.Scenes".

    // "Forms.Setup.Control".

    // "GEQFaderManager".

    // "RTAMeters".

    // "Forms.Scenes.SceneSafes".

    // "Forms.Setup".

    // "Forms.Setup.Status".

    // "Forms.Setup.Memory".

    // "Forms.Setup.Memory.Shows".

    // "Forms.Setup.Utilities".

    // "Forms.Setup.Utilities.DateTime".

    // "Forms.Setup.Utilities.Calibrate".

    // "Forms.Setup.MIDI".

    // "Forms.Unconnected".

    // "JVItems".

    // "Forms.Setup.Audio".

    // "Forms.Setup.Config".

    // "Forms.Setup.Talkback".

    // "Forms.Setup.MuteGroups".

    // "Forms.Setup.SigGen".

    // "Forms.Setup.Controllers".

    // "Forms.Setup.Audio.PAFL".

    // "Forms.Setup.Audio.AudioSync".

    // "Forms.Setup.Audio.Metering".

    // "Forms.Setup.Config.MixerConfig".

    // "Forms.Setup.Config.NameAndColour".

    // "Forms.Setup.Control.DCASpills".

    // "Forms.West".

    // "Forms.East".

    // "Forms.Processing".

    // "Forms.Processing.Preamp".

    // Registered again with the processing forms; the second finds the first.

    // "Forms.Processing.Filters".

    // "Forms.Processing.Gate".

    // "Forms.Processing.PEQ".

    // "Forms.Processing.GEQ".

    // "Forms.Processing.Compressor".

    // "Forms.Processing.Delay".

    // "Forms.Processing.MIDI".

    // "Forms.Metering".

    // "Forms.Setup.Config.StereoConfig".

    // "Forms.Ganging".

    // "Forms.NameAndColourPopup".

    // "Forms.Setup.Memory.Libraries".

    // "Forms.Setup.Audio.IOPort".

    // "Forms.Setup.Audio.AMMqml".

    // "Forms.Setup.Audio.SIP".

    // "Forms.Processing.Insert".
    {"Forms.Processing.Insert", 1, 0, "ZezovuControlForm", eQmlRegistrationKind::UNCREATABLE, "cZezovuControlForm",
        "Legacy ZezovuControlForm", ""},

    // "Forms.Setup.Config.RFDevices".
    {"Forms.Setup.Config.RFDevices", 1, 0, "ExternalDevicesManager", eQmlRegistrationKind::UNCREATABLE,
        "cUIExternalDeviceManager", "External Devices Browser Backend", ""},

    // The remaining value type and the containers.
    {"", 1, 0, "DevCategory_t", eQmlRegistrationKind::META_TYPE, "DevCategory_t", "", ""},
    {"", 1, 0, "QList<cUIBankSwitcherManager::sUIStripAssignmentEvent>", eQmlRegistrationKind::META_TYPE,
        "QList<cUIBankSwitcherManager::sUIStripAssignmentEvent>", "", ""},
};

inline constexpr std::size_t kPendingQmlRegistrationCount =
    sizeof(kPendingQmlRegistrations) / sizeof(kPendingQmlRegistrations[0]);
