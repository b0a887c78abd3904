// The dual-stage valve model: each stage's valve type, the harmonic gain, stage 2's bias, the hi
// drive, the grid resonance (HF) and the out trim, with the model's output meters.
import QtQuick 2.15
import QtQuick.Controls 2.15
import Trelon 1.0
import "qrc:/qml/Trelon"
import "../PageParts"

Rectangle {
    id: panel
    objectName: "dualStageValve"
    property var backend: null
    // Two controls side by side.
    // The output meters' room at the right: two bars and their gaps.
    readonly property real meterRoom: 2 * 18 + 2 * 6
    readonly property real controlWidth: (width - 12 - meterRoom - 3 * 8) / 4
    height: column.height + 12
    color: "#20262d"
    border.color: "#3a4450"
    Column {
        id: column
        x: 6
        y: 6
        width: panel.width - 12 - panel.meterRoom
        spacing: 6
        Label { text: "Dual Stage Valve"; color: "#d0d8e0"; font.bold: true }
        Label { text: "Stage 1 Valve"; color: "#a0acb8" }
        ChoiceButtons {
            objectName: "stage1Type"
            width: column.width
            names: ["Type 1", "Type 2"]
            current: panel.backend !== null && panel.backend.stage1TypeSwitch.value ? 1 : 0
            onChosen: panel.backend.stage1TypeSwitch.value = value === 1
        }
        Label { text: "Stage 2 Valve"; color: "#a0acb8" }
        ChoiceButtons {
            objectName: "stage2Type"
            width: column.width
            names: ["Type 1", "Type 2", "Type 3"]
            current: panel.backend !== null ? panel.backend.stage2TypeSwitch.value : -1
            onChosen: panel.backend.stage2TypeSwitch.value = value
        }
        PreampSwitch { objectName: "hiDrive"; text: "Hi Drive"; driver: panel.backend !== null ? panel.backend.hiDriveSwitch : null }
        Grid {
            columns: 4
            spacing: 8
            ValueControl {
                objectName: "Harmonic Gain"
                label: "Harmonics"
                sliderWidth: panel.controlWidth
                driver: panel.backend !== null ? panel.backend.harmonicGainDriver : null
                format: JVCCFormat.GAIN_OFFSET_DB
                decimalPlaces: JVCCFormat.ONE_DECIMAL_PLACE
            }
            ValueControl {
                objectName: "Stage 2 Bias"
                label: "Bias"
                sliderWidth: panel.controlWidth
                driver: panel.backend !== null ? panel.backend.stage2BiasDriver : null
                format: ProjectCCFormat.PLUS_ONE
            }
            ValueControl {
                objectName: "Grid Resonance"
                label: "HF"
                sliderWidth: panel.controlWidth
                driver: panel.backend !== null ? panel.backend.hfDriver : null
                format: JVCCFormat.GAIN_OFFSET_DB
                decimalPlaces: JVCCFormat.ONE_DECIMAL_PLACE
            }
            ValueControl {
                objectName: "Out Trim"
                label: "Out Trim"
                sliderWidth: panel.controlWidth
                driver: panel.backend !== null ? panel.backend.outTrimDriver : null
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
        MeterBar { objectName: "Dual Stage Meter Left"; meterHeight: column.height; driver: panel.backend !== null ? panel.backend.meterDriverLeft : null }
        MeterBar { objectName: "Dual Stage Meter Right"; meterHeight: column.height; driver: panel.backend !== null ? panel.backend.meterDriverRight : null }
    }
}
