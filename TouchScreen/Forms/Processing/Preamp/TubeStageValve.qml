// The tube-stage valve model: its type (case 1 to 6), drive and level.
import QtQuick 2.15
import QtQuick.Controls 2.15

Rectangle {
    id: panel
    objectName: "tubeStageValve"
    property var backend: null
    height: column.height + 12
    color: "#20262d"
    border.color: "#3a4450"
    Column {
        id: column
        x: 6
        y: 6
        spacing: 4
        Label {
            objectName: "tubeType"
            text: "Tube Stage Valve: case " + (panel.backend !== null
                                               ? panel.backend.fxToSigned(panel.backend.typeDriver.networkValue) + 1 : 1)
            color: "#d0d8e0"
        }
        Slider {
            objectName: "drive"
            width: panel.width - 12
            value: panel.backend !== null ? panel.backend.driveDriver.value : 0
            onMoved: panel.backend.driveDriver.value = value
        }
        Slider {
            objectName: "level"
            width: panel.width - 12
            value: panel.backend !== null ? panel.backend.levelDriver.value : 0
            onMoved: panel.backend.levelDriver.value = value
        }
    }
}
