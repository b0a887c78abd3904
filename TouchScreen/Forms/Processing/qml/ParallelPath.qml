import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Trelon 1.0
import "qrc:/qml/Trelon"

// The compressor's parallel path: on or off, and the dry and wet levels, which read 0 dB while
// the path is off.
ColumnLayout {
    id: panel
    objectName: "Parallel Path"
    property var backend: null
    readonly property bool on: backend !== null && backend.parallelSwitchDriver.value
    Label { text: "Parallel Path"; color: "white"; font.bold: true }
    Button {
        objectName: "Parallel Path Button"
        text: panel.on ? "On" : "Off"
        onClicked: panel.backend.parallelSwitchDriver.value = !panel.on
    }
    // The levels move along the fader law; their texts are the law's gain, 0 dB while the path is off.
    ValueControl {
        label: "Dry"
        enabled: panel.on
        driver: panel.backend !== null ? panel.backend.parallelDryDriver : null
        word: panel.on && driver !== null ? driver.dbValue : 0x8000
        format: JVCCFormat.GAIN_OFFSET_DB; decimalPlaces: JVCCFormat.ONE_DECIMAL_PLACE
    }
    ValueControl {
        label: "Wet"
        enabled: panel.on
        driver: panel.backend !== null ? panel.backend.parallelWetDriver : null
        word: panel.on && driver !== null ? driver.dbValue : 0x8000
        format: JVCCFormat.GAIN_OFFSET_DB; decimalPlaces: JVCCFormat.ONE_DECIMAL_PLACE
    }
}
