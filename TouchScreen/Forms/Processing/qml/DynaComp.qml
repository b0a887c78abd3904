import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Trelon 1.0
import "qrc:/qml/Trelon"
import "PageParts"

// The dyna-comp model's panel.
RowLayout {
    id: panel
    objectName: "DynaComp"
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
        Button {
            objectName: "Detector"
            text: "Detector"
            // Lit while on.
            highlighted: backend !== null && backend.detectorSwitchDriver.value
            onClicked: backend.detectorSwitchDriver.value = !backend.detectorSwitchDriver.value
        }
        // Both step through their tables: the format writes the position's level or time.
        ValueControl {
            label: "Threshold"
            driver: backend !== null ? backend.thresholdDriver : null
            format: ProjectCCFormat.MIGHTY_THRESHOLD
        }
        ValueControl {
            label: "Release"
            driver: backend !== null ? backend.releaseDriver : null
            format: ProjectCCFormat.MIGHTY_RELEASE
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
            look: "STRIP_DYNA"
            label: "In"
            meterHeight: 200
            driver: backend !== null ? backend.inputMeterDriver : null
        }
        MeterBar {
            objectName: "Output Meter"
            look: "STRIP_DYNA"
            label: "Out"
            meterHeight: 200
            driver: backend !== null ? backend.outputMeterDriver : null
        }
        MeterBar {
            objectName: "GR Meter"
            look: "STRIP_DYNA"
            label: "GR"
            gainReduction: true
            meterHeight: 200
            driver: backend !== null ? backend.grMeterDriver : null
        }
        MeterBar {
            objectName: "Left Peak Meter"
            label: stereo ? "Pk L" : "Peak"
            meterHeight: 200
            driver: backend !== null ? backend.leftPeakLEDDriver : null
        }
        MeterBar {
            objectName: "Right Peak Meter"
            visible: stereo
            label: "Pk R"
            meterHeight: 200
            driver: backend !== null ? backend.rightPeakLEDDriver : null
        }
    }
}
