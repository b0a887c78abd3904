import QtQuick 2.15
import QtQuick.Controls 2.15

// The west panel's PAFL meters: left and right, and the mono third main when
// the main mode has one. Each is a ladder of the driver's steps, lit from the
// bottom up to the steps its level reaches.
Row {
    id: meters
    property var backend: null
    spacing: 4

    component SteppedMeter: Column {
        property var driver: null
        property string label
        readonly property int steps: driver !== null ? driver.gainThresholds.length : 22
        readonly property int lit: driver !== null ? driver.meterState : 0
        spacing: 1
        Repeater {
            model: parent.steps
            Rectangle {
                // Row 0 is the top step.
                readonly property int fromBottom: parent.steps - 1 - index
                width: 14
                height: 6
                radius: 1
                color: fromBottom < parent.lit ? (index < 3 ? "#e04030" : index < 8 ? "#e0c030" : "#30c040")
                                               : "#203020"
            }
        }
        Label { text: parent.label; color: "#c0c8d0"; font.pixelSize: 10 }
    }

    SteppedMeter { objectName: "leftPAFLMeter"; driver: meters.backend !== null ? meters.backend.leftPAFLMeterDriver : null; label: "L" }
    SteppedMeter { objectName: "rightPAFLMeter"; driver: meters.backend !== null ? meters.backend.rightPAFLMeterDriver : null; label: "R" }
    SteppedMeter {
        objectName: "monoPAFLMeter"
        visible: meters.backend !== null && meters.backend.showMonoMeter
        driver: meters.backend !== null ? meters.backend.monoPAFLMeterDriver : null
        label: "M"
    }
}
