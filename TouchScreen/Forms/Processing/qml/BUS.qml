import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Trelon 1.0
import "qrc:/qml/Trelon"
import "PageParts"

// The bus compressor model's panel.
RowLayout {
    id: panel
    objectName: "BUS"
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
            format: ProjectCCFormat.COMP_BUS_THRESHOLD
        }
        ValueControl {
            label: "Ratio"
            driver: backend !== null ? backend.ratioDriver : null
            format: ProjectCCFormat.COMP_BUS_RATIO
        }
        ValueControl {
            label: "Attack"
            driver: backend !== null ? backend.attackDriver : null
            format: ProjectCCFormat.COMP_BUS_ATTACK
        }
        ValueControl {
            label: "Release"
            driver: backend !== null ? backend.releaseDriver : null
            format: ProjectCCFormat.COMP_BUS_RELEASE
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
        MeterBar {
            objectName: "Input Meter"
            label: "In"
            meterHeight: 200
            driver: backend !== null ? backend.inputMeterDriver : null
        }
        MeterBar {
            objectName: "GR Meter"
            label: "GR"
            gainReduction: true
            meterHeight: 200
            driver: backend !== null ? backend.grMeterDriver : null
        }
        MeterBar {
            objectName: "Left Output Meter"
            label: stereo ? "L" : "Out"
            meterHeight: 200
            driver: backend !== null ? backend.outputMeterDriver : null
        }
        MeterBar {
            objectName: "Right Output Meter"
            visible: stereo
            label: "R"
            meterHeight: 200
            driver: backend !== null ? backend.outputRHSMeterDriver : null
        }
    }
}
