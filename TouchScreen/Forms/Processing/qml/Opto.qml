import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Trelon 1.0
import "qrc:/qml/Trelon"
import "PageParts"

// The opto model's panel.
RowLayout {
    id: panel
    objectName: "Opto"
    property var backend: null
    property bool stereo: false
    // The width the page gives the panel: the controls wrap to what the meters leave.
    property real availableWidth: 860
    spacing: 16
    GridLayout {
        Layout.alignment: Qt.AlignTop
        columns: Math.max(1, Math.floor((panel.availableWidth - meters.width - panel.spacing) / 150))
        columnSpacing: 10
        rowSpacing: 12
        ValueControl {
            label: "Threshold"
            driver: backend !== null ? backend.thresholdDriver : null
            format: JVCCFormat.GAIN_OFFSET_DB; decimalPlaces: JVCCFormat.ONE_DECIMAL_PLACE
        }
        ValueControl {
            label: "Ratio"
            driver: backend !== null ? backend.ratioDriver : null
            format: ProjectCCFormat.OPTO_COMPRESSOR_RATIO
        }
        ValueControl {
            label: "Gain"
            driver: backend !== null ? backend.gainDriver : null
            format: JVCCFormat.GAIN_OFFSET_DB; decimalPlaces: JVCCFormat.ONE_DECIMAL_PLACE
        }
        // The attack state's three time constants and the recovery's three states.
        StateButtons {
            label: "Attack"
            driver: backend !== null ? backend.attackSwitchDriver : null
            texts: ["3 ms", "5 ms", "10 ms"]
        }
        StateButtons {
            label: "Recovery"
            driver: backend !== null ? backend.recoverySwitchDriver : null
            texts: ["1", "2", "3"]
        }
        Button {
            objectName: "Burn"
            text: "Burn"
            // Lit while on.
            highlighted: backend !== null && backend.burnSwitchDriver.value
            onClicked: backend.burnSwitchDriver.value = !backend.burnSwitchDriver.value
        }
        Button {
            objectName: "Transient"
            text: "Transient"
            // Lit while on.
            highlighted: backend !== null && backend.transientSwitchDriver.value
            onClicked: backend.transientSwitchDriver.value = !backend.transientSwitchDriver.value
        }
    }
    Row {
        id: meters
        Layout.alignment: Qt.AlignTop
        spacing: 12
        // The left meter's view, never sent to the engine: false the input, true the output.
        Button {
            objectName: "VU Button"
            text: backend !== null && backend.vuMeterSwitchDriver.value ? "VU Out" : "VU In"
            onClicked: backend.vuMeterSwitchDriver.value = !backend.vuMeterSwitchDriver.value
        }
        MeterBar {
            objectName: "VU Meter"
            look: "VU_OPTO"
            meterWidth: 220
            meterHeight: 120
            marks: [-20, -10, -5, 0, +6, +18]
            label: backend !== null && backend.vuMeterSwitchDriver.value ? "Out" : "In"
            driver: backend === null ? null : (backend.vuMeterSwitchDriver.value ? backend.outputVUMeterDriver : backend.inputVUMeterDriver)
        }
        MeterBar {
            objectName: "GR Meter"
            look: "VU_OPTO"
            meterWidth: 220
            meterHeight: 120
            marks: [-20, -10, -5, 0, +6, +18]
            label: "GR"
            gainReduction: true
            driver: backend !== null ? backend.gainReductionVUMeterDriver : null
        }
    }
}
