import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Trelon 1.0
import "qrc:/qml/Trelon"
import "PageParts"

// The 16 VU model's rack panel: one VU meter, showing what its local switch picks.
RowLayout {
    id: panel
    objectName: "Comp16VU"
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
            format: ProjectCCFormat.SIXTEEN_VU_COMPRESSOR_RATIO
        }
        ValueControl {
            label: "Gain"
            driver: backend !== null ? backend.gainDriver : null
            format: JVCCFormat.GAIN_OFFSET_DB; decimalPlaces: JVCCFormat.ONE_DECIMAL_PLACE
        }
    }
    Row {
        id: meters
        Layout.alignment: Qt.AlignTop
        spacing: 12
        // The VU meter's view, never sent to the engine: 0 the input, 1 the output, 2 the gain reduction.
        Column {
            spacing: 6
            Repeater {
                model: ["In", "Out", "GR"]
                Button {
                    objectName: "VU " + modelData + " Button"
                    text: modelData
                    highlighted: backend !== null && backend.meterSwitch.integerValue === index
                    onClicked: backend.meterSwitch.integerValue = index
                }
            }
        }
        MeterBar {
            objectName: "VU Meter"
            look: "VU_16"
            meterWidth: 240
            meterHeight: 130
            marks: [-20, -10, -5, 0, +10, +20]
            readonly property int view: backend !== null ? backend.meterSwitch.integerValue : 2
            label: ["In", "Out", "GR"][view] || ""
            gainReduction: view === 2
            driver: backend === null ? null : [backend.inputMeterDriver, backend.outputMeterDriver,
                                               backend.grMeterDriver][view] || null
        }
        MeterBar {
            objectName: "Threshold Meter"
            label: "Thresh"
            meterHeight: 200
            driver: backend !== null ? backend.thresholdMeterDriver : null
        }
    }
}
