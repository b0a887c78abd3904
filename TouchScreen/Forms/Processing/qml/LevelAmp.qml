import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Trelon 1.0
import "qrc:/qml/Trelon"
import "PageParts"

// The level amplifier model's rack panel.
RowLayout {
    id: panel
    objectName: "LevelAmp"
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
            objectName: "Limit"
            text: "Limit"
            // Lit while on.
            highlighted: backend !== null && backend.limitSwitchDriver.value
            onClicked: backend.limitSwitchDriver.value = !backend.limitSwitchDriver.value
        }
        // Shared with the 76 model's A/B.
        Button {
            objectName: "A/B"
            text: "A/B"
            highlighted: backend !== null && backend.abSwitchDriver.value
            onClicked: backend.abSwitchDriver.value = !backend.abSwitchDriver.value
        }
        // The side chain's emphasis: one of its 32 filter settings, numbered from 1 as on a dial.
        ValueControl {
            label: "R37"
            driver: backend !== null ? backend.r37Driver : null
            format: ProjectCCFormat.PLUS_ONE
        }
        ValueControl {
            label: "Gain"
            driver: backend !== null ? backend.gainDriver : null
            format: JVCCFormat.NO_UNITS
        }
        ValueControl {
            label: "Peak"
            driver: backend !== null ? backend.peakDriver : null
            format: JVCCFormat.NO_UNITS
        }
    }
    Row {
        id: meters
        Layout.alignment: Qt.AlignTop
        spacing: 12
        // The VU meter's view on its selector, never sent to the engine: 0 the output read 10 dB lower,
        // 1 the gain reduction, 2 the output.
        Column {
            spacing: 6
            Repeater {
                model: ["Out +10", "GR", "Out"]
                Button {
                    objectName: "VU " + modelData + " Button"
                    text: modelData
                    highlighted: backend !== null && backend.vuRotaryDriver.networkValue - 0x8000 === index
                    onClicked: backend.vuRotaryDriver.networkValue = 0x8000 + index
                }
            }
        }
        MeterBar {
            objectName: "VU Meter"
            look: "VU_LEVEL"
            meterWidth: 240
            meterHeight: 130
            marks: [-20, -10, -5, 0, +2, +18]
            readonly property int view: backend !== null ? Math.max(0, Math.min(2, backend.vuRotaryDriver.networkValue - 0x8000)) : 1
            label: ["Out +10", "GR", "Out"][view]
            gainReduction: view === 1
            driver: backend === null ? null : [backend.vuMeterOutputPlus10Driver, backend.vuMeterGRDriver,
                                               backend.vuMeterOutputDriver][view]
        }
    }
}
