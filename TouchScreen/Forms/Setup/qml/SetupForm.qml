import QtQuick 2.15
import QtQuick.Controls 2.15
import UIManager 1.0

// The Setup screen: its seven tabs; Control, Audio, Config and Controllers are tab containers of
// their own, and Mute Groups has its own bar of the eight groups. Each tab's back end is read, and
// so built, when the tab is first shown. Offline there is no console's network or user profiles:
// Config's "Network" and "User Profiles" show pages that say so, which build no back end; online
// "Network" works on the console's settings through the holder's network settings manager.
TabbedForm {
    id: setup
    objectName: "setupForm"
    readonly property string helpTag: "Setup"
    // Given to the metering page.
    property var chromaticManager: null
    namePrefix: "setup"
    readonly property bool offline: UI.isOfflineEditor
    pages: ({
        0: { url: "qrc:/Forms/Setup/TabbedForm.qml", prop: "controlFormBackend",
             extra: { namePrefix: "control", pages: {
                 0: { url: "qrc:/Forms/Setup/Control/StripAssignmentsForm.qml" },
                 1: { url: "qrc:/Forms/Setup/Control/SoftKeys/SoftKeysSetupForm.qml", prop: "softKeySetupBackend" },
                 2: { url: "qrc:/Forms/Setup/Control/SurfacePreferences/SurfacePreferencesForm.qml",
                      prop: "surfacePreferencesFormBackend" },
                 3: { url: "qrc:/Forms/Setup/Control/BrightnessSetupForm.qml", prop: "brightnessSetupBackend" },
                 4: { url: "qrc:/Forms/Setup/Control/DCASpills/DCASpillsSetupForm.qml", prop: "dcaSpillsSetupBackend" },
                 5: { url: "qrc:/Forms/Setup/Control/SoftRotarySetupForm.qml", prop: "softRotarySetupBackend" } } } },
        1: { url: "qrc:/Forms/Setup/TabbedForm.qml", prop: "audioFormBackend",
             extra: { namePrefix: "audio", pages: {
                 0: { url: "qrc:/Forms/Setup/Audio/PAFLScreen.qml", prop: "paflFormBackend" },
                 1: { url: "qrc:/Forms/Setup/Audio/SIPScreen.qml", prop: "sipFormBackend" },
                 2: { url: "qrc:/Forms/Setup/Audio/IOPort/IOPortForm.qml", prop: "ioPortFormBackend" },
                 3: { url: "qrc:/Forms/Setup/Audio/AudioSyncScreen.qml", prop: "audioSyncFormBackend" },
                 4: { url: "qrc:/Forms/Setup/Audio/MeteringBallisticsScreen.qml", prop: "meteringBallisticsFormBackend",
                      extra: { chromaticManager: setup.chromaticManager } },
                 5: { url: "qrc:/Forms/Setup/Audio/SourceSelect/SourceSelectHost.qml" },
                 6: { url: "qrc:/Forms/Setup/Audio/AMM/AMMHost.qml", prop: "ammPageBackend" } } } },
        2: { url: "qrc:/Forms/Setup/TabbedForm.qml", prop: "configFormBackend",
             extra: { namePrefix: "config", pages: {
                 0: { url: "qrc:/Forms/Setup/Config/MixerConfigScreen.qml", prop: "mixerConfigFormBackend" },
                 1: { url: "qrc:/Forms/Setup/Config/StereoConfigForm.qml", prop: "stereoConfigFormBackend" },
                 2: { url: "qrc:/Forms/Setup/Config/NameAndColourForm.qml", prop: "nameAndColourFormBackend" },
                 3: { url: setup.offline ? "qrc:/Forms/Setup/Config/NoNetworkForm.qml"
                                         : "qrc:/Forms/Setup/Config/NetworkForm.qml" },
                 4: setup.offline ? { url: "qrc:/Forms/Setup/Config/NoUserProfilesForm.qml" }
                                  : { url: "qrc:/Forms/Setup/Config/UserProfilesForm.qml", prop: "userProfilesBackend" },
                 6: { url: "qrc:/Forms/Setup/Config/ExternalDeviceBrowserForm.qml", prop: "externalDeviceBrowserBackend" } } } },
        3: { url: "qrc:/Forms/Setup/Talkback/TalkbackForm.qml", prop: "talkbackFormBackend" },
        4: { url: "qrc:/Forms/Setup/MuteGroups/MuteGroupsForm.qml", prop: "muteGroupsFormBackend" },
        5: { url: "qrc:/Forms/Setup/SigGen/SigGenForm.qml", prop: "sigGenFormBackend" },
        6: { url: "qrc:/Forms/Setup/Controllers/ControllersForm.qml", prop: "controllersFormBackend" }
    })
}
