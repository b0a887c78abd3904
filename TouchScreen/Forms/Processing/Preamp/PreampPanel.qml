// The preamp: its gain (less the pad's 20 dB while the pad is in), pad, 48 V, SRC bypass, gain
// compensation, the socket's scene safe, preamp on surface and the channel's virtual sound check
// with the console's virtual sound check mode.
import QtQuick 2.15
import QtQuick.Controls 2.15
import Trelon 1.0
import "qrc:/qml/Trelon"

Rectangle {
    id: panel
    objectName: "preampPanel"
    property var backend: null
    // The console's virtual sound check: 0 off, 1 recording the virtual outputs, 2 playing back.
    readonly property int soundCheckMode: backend !== null ? backend.virtualSoundCheckModeDriver.value : 0
    height: column.height + 12
    color: "#20262d"
    border.color: "#3a4450"
    Column {
        id: column
        x: 6
        y: 6
        width: panel.width - 12
        spacing: 4
        Label { text: "Preamp"; color: "#d0d8e0"; font.bold: true }
        ValueControl {
            objectName: "Preamp Gain"
            label: "Gain"
            sliderWidth: column.width
            driver: panel.backend !== null ? panel.backend.gainDriver : null
            format: panel.backend !== null && panel.backend.padDriver.value ? JVCCFormat.PADDED_GAIN_OFFSET_DB
                                                                             : JVCCFormat.GAIN_OFFSET_DB
            decimalPlaces: JVCCFormat.ONE_DECIMAL_PLACE
        }
        PreampSwitch { objectName: "padSwitch"; text: "Pad"; driver: panel.backend !== null ? panel.backend.padDriver : null }
        PreampSwitch { objectName: "phantomSwitch"; text: "48V"; driver: panel.backend !== null ? panel.backend.phantom48VDriver : null }
        PreampSwitch { objectName: "srcBypassSwitch"; text: "SRC Bypass"; driver: panel.backend !== null ? panel.backend.srcBypassDriver : null }
        PreampSwitch { objectName: "gainCompensationSwitch"; text: "Gain Compensation"; driver: panel.backend !== null ? panel.backend.gainCompensationDriver : null }
        PreampSwitch { objectName: "sceneSafeSwitch"; text: "Safe"; driver: panel.backend !== null ? panel.backend.sceneSafeDriver : null }
        // The engine keeps the input's trim-on-surface flag: the preamp is on the surface while it is clear.
        PreampSwitch { objectName: "preampOnSurfaceSwitch"; text: "Preamp On Surface"; inverted: true; driver: panel.backend !== null ? panel.backend.preampOnSurfaceDriver : null }
        PreampSwitch { objectName: "virtualSoundCheckSwitch"; text: "Virtual SoundCheck"; driver: panel.backend !== null ? panel.backend.virtualSoundCheckSwitchDriver : null }
        Label {
            objectName: "virtualSoundCheckMode"
            text: "Virtual SoundCheck: " + (panel.soundCheckMode === 1 ? "Record" : panel.soundCheckMode === 2 ? "Playback" : "Off")
            color: "#a0acb8"
        }
    }
}
