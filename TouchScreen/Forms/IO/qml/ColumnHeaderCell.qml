import QtQuick 2.12

// One socket's header cell: its number over its name, greyed while the socket is not there and
// tinted on the virtual sound-check matrix. Placed and filled by its header region.
Item {
    id: headerCell

    property real cellSize: 80
    property QtObject backend: null
    property bool virtual: false
    property int column: -1
    property int row: -1
    property bool output: false
    readonly property bool present: backend !== null && backend.Exists
    readonly property bool alternate: parent !== null && parent.alternateColour === true

    width: cellSize
    height: cellSize

    Rectangle {
        anchors.fill: parent
        anchors.margins: 1
        radius: 3
        color: headerCell.virtual ? "#3a2f4c" : (headerCell.alternate ? "#3b4550" : "#2f3338")
        border.color: headerCell.present ? "#8d9296" : "#4a4d50"
        border.width: 1

        Text {
            anchors.centerIn: parent
            text: headerCell.backend !== null ? String(headerCell.backend.SocketIndex + 1) : ""
            color: headerCell.present ? "#f0f0f0" : "#6e7175"
            font.pixelSize: Math.max(8, headerCell.cellSize * 0.32)
            font.bold: true
        }
    }
}
