import QtQuick 2.12

// One row's header cell: the row's colour, short name, part and name. The right leg of a stereo
// pair shares its row with the next one and shows nothing, except on the output matrix.
Item {
    id: rowCell

    property real cellSize: 80
    property QtObject backend: null
    property int row: -1
    property bool output: false
    property QtObject vsModeDriver: null
    readonly property bool shown: backend !== null && (backend.LeftHandSide || output)
    readonly property bool virtualActive: vsModeDriver !== null && vsModeDriver.value === 2
                                          && backend !== null && backend.virtualInputActive

    width: 4 * cellSize
    height: cellSize

    Rectangle {
        anchors.fill: parent
        anchors.margins: 1
        visible: rowCell.shown
        radius: 3
        color: rowCell.virtualActive ? "#3a2f4c" : "#2f3338"
        border.color: "#8d9296"
        border.width: 1

        Rectangle {
            id: colourBar
            width: rowCell.cellSize * 0.18
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.margins: 2
            radius: 2
            color: rowCell.backend !== null ? rowCell.backend.colour : "transparent"
        }
        Text {
            id: shortName
            anchors.left: colourBar.right
            anchors.leftMargin: rowCell.cellSize * 0.1
            anchors.verticalCenter: parent.verticalCenter
            width: rowCell.cellSize * 1.2
            text: rowCell.backend !== null ? rowCell.backend.ShortName + rowCell.backend.part : ""
            color: "#f0f0f0"
            elide: Text.ElideRight
            font.pixelSize: Math.max(8, rowCell.cellSize * 0.28)
            font.bold: true
        }
        Text {
            anchors.left: shortName.right
            anchors.right: parent.right
            anchors.rightMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            text: rowCell.backend !== null ? rowCell.backend.name : ""
            color: "#c8ccd0"
            elide: Text.ElideRight
            font.pixelSize: Math.max(8, rowCell.cellSize * 0.24)
        }
    }
}
