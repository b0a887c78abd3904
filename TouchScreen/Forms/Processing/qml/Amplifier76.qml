import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import "PageParts"

// The 76 model's rack panel.
RowLayout {
    id: panel
    objectName: "Amplifier76"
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
        // As wide as a grid column, so that the panel keeps to the page beside its VU meter.
        Slider { objectName: "Input"; Layout.preferredWidth: 140; value: backend !== null ? backend.inputDriver.value : 0; onMoved: backend.inputDriver.value = value }
        Slider { objectName: "Output"; Layout.preferredWidth: 140; value: backend !== null ? backend.outputDriver.value : 0; onMoved: backend.outputDriver.value = value }
        Button { objectName: "A/B"; text: "A/B"; onClicked: backend.abSwitchDriver.value = !backend.abSwitchDriver.value }
    }
    Row {
        id: meters
        Layout.alignment: Qt.AlignTop
        spacing: 12
        // The VU meter's view, never sent to the engine: 0 the gain reduction, 1 the output, 2 the output
        // read 8 dB lower.
        Column {
            spacing: 6
            Repeater {
                model: ["GR", "Out", "Out +8"]
                Button {
                    objectName: "VU " + modelData + " Button"
                    text: modelData
                    highlighted: backend !== null && backend.vuRadioButtonDriver.integerValue === index
                    onClicked: backend.vuRadioButtonDriver.integerValue = index
                }
            }
        }
        MeterBar {
            objectName: "VU Meter"
            look: "VU_76"
            meterWidth: 240
            meterHeight: 130
            marks: [-20, -10, -5, 0, +3]
            readonly property int view: backend !== null ? backend.vuRadioButtonDriver.integerValue : 0
            label: ["GR", "Out", "Out +8"][view] || ""
            gainReduction: view === 0
            driver: backend === null ? null : [backend.vuMeterGRDriver, backend.vuMeterOutputDriver,
                                               backend.vuMeterOutputPlus8Driver][view] || null
        }
    }
}
