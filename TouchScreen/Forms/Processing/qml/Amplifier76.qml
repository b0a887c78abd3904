import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Trelon 1.0
import "qrc:/qml/Trelon"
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
        id: grid
        Layout.alignment: Qt.AlignTop
        // Narrower columns than the other panels': four controls and the VU face keep to the page.
        columns: Math.max(1, Math.floor((panel.availableWidth - meters.width - panel.spacing) / 130))
        columnSpacing: 10
        rowSpacing: 12
        // The four rotaries step through their tables; the formats write the position's mark on
        // the model's dial.
        ValueControl {
            label: "Input"
            sliderWidth: 116
            driver: backend !== null ? backend.inputDriver : null
            format: ProjectCCFormat.COMP_1176_INPUT_OUTPUT
        }
        ValueControl {
            label: "Output"
            sliderWidth: 116
            driver: backend !== null ? backend.outputDriver : null
            format: ProjectCCFormat.COMP_1176_INPUT_OUTPUT
        }
        ValueControl {
            label: "Attack"
            sliderWidth: 116
            driver: backend !== null ? backend.attackDriver : null
            format: ProjectCCFormat.COMP_1176_ATTACK_RELEASE
        }
        ValueControl {
            label: "Release"
            sliderWidth: 116
            driver: backend !== null ? backend.releaseDriver : null
            format: ProjectCCFormat.COMP_1176_ATTACK_RELEASE
        }
        // The ratio buttons in the order of their values; "All" presses every one at once.
        StateButtons {
            Layout.columnSpan: Math.min(grid.columns, 3)
            label: "Ratio"
            driver: backend !== null ? backend.ratioRadioButtonDriver : null
            texts: ["All", "4 : 1", "8 : 1", "12 : 1", "20 : 1"]
        }
        Button {
            objectName: "A/B"
            text: "A/B"
            highlighted: backend !== null && backend.abSwitchDriver.value
            onClicked: backend.abSwitchDriver.value = !backend.abSwitchDriver.value
        }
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
