import QtQuick 2.12

// The title row over a location's socket header cells.
Item {
    id: groupHeader

    property real cellSize: 80
    property string titleText: ""
    property int widthInCells: 0
    readonly property bool alternate: parent !== null && parent.alternateColour === true

    width: widthInCells * cellSize
    height: cellSize

    Rectangle {
        anchors.fill: parent
        anchors.margins: 1
        visible: groupHeader.widthInCells > 0
        color: groupHeader.alternate ? "#2c5a7a" : "#1f4460"
        radius: 3

        Text {
            anchors.fill: parent
            anchors.leftMargin: groupHeader.cellSize * 0.2
            verticalAlignment: Text.AlignVCenter
            text: groupHeader.titleText
            color: "#ffffff"
            elide: Text.ElideRight
            font.pixelSize: Math.max(8, groupHeader.cellSize * 0.3)
        }
    }
}
