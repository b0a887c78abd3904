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
        Slider { objectName: "Input"; value: backend !== null ? backend.inputDriver.value : 0; onMoved: backend.inputDriver.value = value }
        Slider { objectName: "Output"; value: backend !== null ? backend.outputDriver.value : 0; onMoved: backend.outputDriver.value = value }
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
            readonly property int view: backend !== null ? backend.vuRadioButtonDriver.integerValue : 0
            label: ["GR", "Out", "Out +8"][view] || ""
            gainReduction: view === 0
            meterHeight: 200
            driver: backend === null ? null : [backend.vuMeterGRDriver, backend.vuMeterOutputDriver,
                                               backend.vuMeterOutputPlus8Driver][view] || null
        }
    }
}
