import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Trelon 1.0
import ValueInterpreter 1.0

// The compressor's parallel path: on or off, and the dry and wet levels, which read 0 dB while
// the path is off.
ColumnLayout {
    id: panel
    objectName: "Parallel Path"
    property var backend: null
    readonly property bool on: backend !== null && backend.parallelSwitchDriver.value
    function levelText(driver) {
        var word = on && driver !== null ? driver.dbValue : 0x8000
        return Interpreter.interpretValueAndUnits(word, JVCCFormat.GAIN_OFFSET_DB, JVCCFormat.ONE_DECIMAL_PLACE, " ")
    }
    Label { text: "Parallel Path"; color: "white"; font.bold: true }
    Button {
        objectName: "Parallel Path Button"
        text: panel.on ? "On" : "Off"
        onClicked: panel.backend.parallelSwitchDriver.value = !panel.on
    }
    Label { text: "Dry"; color: "#d0d8e0" }
    Slider {
        objectName: "Dry"
        enabled: panel.on
        value: panel.backend !== null ? panel.backend.parallelDryDriver.value : 0
        onMoved: panel.backend.parallelDryDriver.value = value
    }
    Label { objectName: "Dry Value"; color: "white"; text: panel.levelText(panel.backend !== null ? panel.backend.parallelDryDriver : null) }
    Label { text: "Wet"; color: "#d0d8e0" }
    Slider {
        objectName: "Wet"
        enabled: panel.on
        value: panel.backend !== null ? panel.backend.parallelWetDriver.value : 0
        onMoved: panel.backend.parallelWetDriver.value = value
    }
    Label { objectName: "Wet Value"; color: "white"; text: panel.levelText(panel.backend !== null ? panel.backend.parallelWetDriver : null) }
}
