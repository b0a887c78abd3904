// The tube-stage valve model: its type (case 1 to 6), drive and level, with the model's output
// meters.
import QtQuick 2.15
import QtQuick.Controls 2.15
import Trelon 1.0
import "qrc:/qml/Trelon"
import "../PageParts"

Rectangle {
    id: panel
    objectName: "tubeStageValve"
    property var backend: null
    // The output meters' room at the right: two bars and their gaps.
    readonly property real meterRoom: 2 * 18 + 2 * 6
    readonly property real controlWidth: (width - 12 - meterRoom - 8) / 4
    // The type word of case n is 0x8000 + 16 n.
    readonly property int typeBase: 0x8000
    readonly property int typeStep: 16
    height: column.height + 12
    color: "#20262d"
    border.color: "#3a4450"
    Column {
        id: column
        x: 6
        y: 6
        width: panel.width - 12 - panel.meterRoom
        spacing: 6
        Label { text: "Tube Stage Valve"; color: "#d0d8e0"; font.bold: true }
        Label { text: "Type"; color: "#a0acb8" }
        ChoiceButtons {
            objectName: "tubeType"
            width: column.width
            names: ["Case 1", "Case 2", "Case 3", "Case 4", "Case 5", "Case 6"]
            current: panel.backend !== null ? panel.backend.fxToSigned(panel.backend.typeDriver.networkValue) : -1
            onChosen: panel.backend.typeDriver.networkValue = panel.typeBase + panel.typeStep * value
        }
        Grid {
            columns: 2
            spacing: 8
            ValueControl {
                objectName: "Tube Drive"
                label: "Drive"
                sliderWidth: panel.controlWidth
                driver: panel.backend !== null ? panel.backend.driveDriver : null
                formatter: panel.backend
            }
            ValueControl {
                objectName: "Tube Level"
                label: "Level"
                sliderWidth: panel.controlWidth
                driver: panel.backend !== null ? panel.backend.levelDriver : null
                format: JVCCFormat.GAIN_OFFSET_DB
                decimalPlaces: JVCCFormat.ONE_DECIMAL_PLACE
            }
        }
    }
    // The model's output meters down the panel's right side, as tall as its controls.
    Row {
        x: panel.width - 6 - width
        y: 6
        spacing: 6
        MeterBar { objectName: "Tube Stage Meter Left"; meterHeight: column.height; driver: panel.backend !== null ? panel.backend.meterDriverLeft : null }
        MeterBar { objectName: "Tube Stage Meter Right"; meterHeight: column.height; driver: panel.backend !== null ? panel.backend.meterDriverRight : null }
    }
}
