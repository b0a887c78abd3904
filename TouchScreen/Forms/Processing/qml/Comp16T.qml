import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Trelon 1.0
import "qrc:/qml/Trelon"
import "PageParts"

// The 16T model's rack panel.
RowLayout {
    id: panel
    objectName: "Comp16T"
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
            format: ProjectCCFormat.SIXTEEN_T_COMPRESSOR_RATIO
        }
        ValueControl {
            label: "Gain"
            driver: backend !== null ? backend.gainDriver : null
            format: JVCCFormat.GAIN_OFFSET_DB; decimalPlaces: JVCCFormat.ONE_DECIMAL_PLACE
        }
        Button {
            objectName: "Soft Knee"
            text: "Soft Knee"
            highlighted: backend !== null && backend.kneeSwitchDriver.value
            onClicked: backend.kneeSwitchDriver.value = !backend.kneeSwitchDriver.value
        }
        Button { objectName: "Input Output"; text: "Input Output"; onClicked: backend.inputOutputSwitchDriver.value = !backend.inputOutputSwitchDriver.value }
    }
    Row {
        id: meters
        Layout.alignment: Qt.AlignTop
        spacing: 12
        MeterBar {
            objectName: "Threshold Meter"
            label: "Thresh"
            meterHeight: 200
            driver: backend !== null ? backend.thresholdMeterDriver : null
        }
        // The strip meter's view, never sent to the engine: false the input, true the output.
        MeterBar {
            objectName: "Strip Meter"
            look: "STRIP_16T"
            label: backend !== null && backend.inputOutputSwitchDriver.value ? "Out" : "In"
            meterHeight: 200
            driver: backend === null ? null : (backend.inputOutputSwitchDriver.value ? backend.outputMeterDriver : backend.inputMeterDriver)
        }
        MeterBar {
            objectName: "GR Meter"
            look: "STRIP_16T"
            label: "GR"
            gainReduction: true
            meterHeight: 200
            driver: backend !== null ? backend.grMeterDriver : null
        }
    }
}
