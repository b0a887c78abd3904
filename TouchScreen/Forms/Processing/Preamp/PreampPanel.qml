// The preamp's gain, pad, 48 V, SRC bypass, gain compensation, preamp on surface and the
// virtual sound check switch.
import QtQuick 2.15
import QtQuick.Controls 2.15
import Trelon 1.0
import "qrc:/qml/Trelon"

Rectangle {
    id: panel
    objectName: "preampPanel"
    property var backend: null
    height: column.height + 12
    color: "#20262d"
    border.color: "#3a4450"
    component DriverSwitch: Switch {
        id: driverSwitch
        palette.windowText: "#d0d8e0"
        contentItem: ControlName { control: driverSwitch }
        property var driver: null
        checked: driver !== null && driver.value
        onToggled: driver.value = checked
    }
    Column {
        id: column
        x: 6
        y: 6
        spacing: 4
        Label { text: "Preamp"; color: "#d0d8e0" }
        // The gain less the pad's 20 dB while the pad is in, as every preamp gain of the program reads.
        ValueControl {
            objectName: "Preamp Gain"
            label: "Gain"
            sliderWidth: panel.width - 12
            driver: panel.backend !== null ? panel.backend.gainDriver : null
            format: panel.backend !== null && panel.backend.padDriver.value ? JVCCFormat.PADDED_GAIN_OFFSET_DB
                                                                             : JVCCFormat.GAIN_OFFSET_DB
            decimalPlaces: JVCCFormat.ONE_DECIMAL_PLACE
        }
        DriverSwitch { objectName: "padSwitch"; text: "Pad"; driver: panel.backend !== null ? panel.backend.padDriver : null }
        DriverSwitch { objectName: "phantomSwitch"; text: "48V"; driver: panel.backend !== null ? panel.backend.phantom48VDriver : null }
        DriverSwitch { objectName: "srcBypassSwitch"; text: "SRC Bypass"; driver: panel.backend !== null ? panel.backend.srcBypassDriver : null }
        DriverSwitch { objectName: "gainCompensationSwitch"; text: "Gain Compensation"; driver: panel.backend !== null ? panel.backend.gainCompensationDriver : null }
        DriverSwitch { objectName: "preampOnSurfaceSwitch"; text: "Preamp On Surface"; driver: panel.backend !== null ? panel.backend.preampOnSurfaceDriver : null }
        DriverSwitch { objectName: "sceneSafeSwitch"; text: "Safe"; driver: panel.backend !== null ? panel.backend.sceneSafeDriver : null }
        DriverSwitch { objectName: "virtualSoundCheckSwitch"; text: "Virtual SoundCheck"; driver: panel.backend !== null ? panel.backend.virtualSoundCheckSwitchDriver : null }
        DriverSwitch { objectName: "preampModelInSwitch"; text: "Model In"; driver: panel.backend !== null ? panel.backend.preampModelInDriver : null }
    }
}
