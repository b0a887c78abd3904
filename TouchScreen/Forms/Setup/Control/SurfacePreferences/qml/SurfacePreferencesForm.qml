import QtQuick 2.15
import QtQuick.Controls 2.15
import UIManager 1.0
import "qrc:/qml/Trelon"

// The "Surface Prefs" page: the custom rotaries' functions (the definitions from the fourth on,
// titled "Function 1" onward), the four options of the surface's bank switcher manager, and the
// banks' layer link. Every control needs the control permission; the back end checks it again.
Rectangle {
    id: page
    objectName: "surfacePreferencesForm"
    property var backend: null
    readonly property string helpTag: "SurfacePreferences"
    // Its help tag on the screen's help path while it is shown.
    HelpItem { objectName: "helpItem"; helpTag: parent.helpTag }
    readonly property bool allowed: backend !== null && backend.controlAllowed
    readonly property var rotaries: UI.customRotaryManager !== null ? UI.customRotaryManager.customRotaries : null
    readonly property var banks: UI.bankSwitcher !== null ? UI.bankSwitcher.banks : null
    color: "#1c2228"

    // An on/off button lit blue while on (the style draws a checked button in the palette's dark
    // shade). Its own label: the style's was now and then sized a fraction under what "ON" needs and
    // elided it.
    component LitButton: Button {
        id: lit
        width: 160; height: 48
        palette.button: checked ? "#2f7fc0" : "#3a4450"; palette.dark: "#2f7fc0"
        contentItem: Label {
            text: lit.text; font: lit.font; color: "white"
            opacity: lit.enabled ? 1.0 : 0.5
            horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
        }
    }

    component OptionButton: Column {
        id: option
        property var driver: null
        property string label
        property string buttonName
        spacing: 4
        Label { text: option.label; color: "#d0d8e0"; font.pixelSize: 16 }
        LitButton {
            objectName: option.buttonName
            text: option.driver !== null && option.driver.value ? "ON" : "OFF"
            checked: option.driver !== null && option.driver.value
            enabled: page.allowed && option.driver !== null
            onClicked: page.backend.toggle(option.driver)
        }
    }

    Column {
        x: 16; y: 16
        spacing: 20
        Label { text: "Channel Strip Rotary Functions"; color: "white"; font.pixelSize: 20 }
        Row {
            objectName: "Channel Strip Rotary Functions"
            spacing: 12
            Repeater {
                model: page.rotaries !== null ? Math.max(0, page.rotaries.count - 3) : 0
                ChannelRotaryConfig {
                    definition: page.rotaries.get(index + 3)
                    title: "Function " + (index + 1)
                    backend: page.backend
                    enabled: page.allowed
                }
            }
        }
        Row {
            spacing: 24
            OptionButton {
                label: "Highlight On Fader Touch"; buttonName: "Highlight On Fader Button"
                driver: page.backend !== null ? page.backend.faderTouchEnableSwitchDriver : null
            }
            OptionButton {
                label: "Display Fader dB In Select Area"; buttonName: "Display Fader dB Button"
                driver: page.backend !== null ? page.backend.parameterOnLCDSwitchDriver : null
            }
            OptionButton {
                label: "No Sends On Faders"; buttonName: "No Sends On Faders Button"
                driver: page.backend !== null ? page.backend.noSendsOnFadersSwitchDriver : null
            }
            OptionButton {
                label: "Single Select Mode"; buttonName: "Single Select Button"
                visible: !UI.isTarquelHalf
                driver: page.backend !== null ? page.backend.singleSelectModeSwitchDriver : null
            }
        }
        Column {
            objectName: "Layer Link"
            visible: !UI.isTarquelHalf && page.banks !== null && page.banks.count > 1
            spacing: 4
            readonly property var first: page.banks !== null ? page.banks.get(0) : null
            readonly property var second: page.banks !== null ? page.banks.get(1) : null
            readonly property bool linked: first !== null && second !== null && first.layerLinked && second.layerLinked
            Label { text: "Layer Link"; color: "#d0d8e0"; font.pixelSize: 16 }
            LitButton {
                objectName: "Layer Link Button"
                text: parent.linked ? "ON" : "OFF"
                checked: parent.linked
                enabled: page.allowed
                onClicked: page.backend.toggleLayerLink()
            }
        }
    }
}
