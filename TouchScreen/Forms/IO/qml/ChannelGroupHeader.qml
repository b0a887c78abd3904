import QtQuick 2.12

// The title of a row group, turned on its side beside the group's rows.
Item {
    id: groupHeader

    property real cellSize: 80
    property string titleText: ""
    property int heightInCells: 0
    readonly property bool alternate: parent !== null && parent.alternateColour === true

    width: cellSize
    height: heightInCells * cellSize

    Rectangle {
        anchors.fill: parent
        anchors.margins: 1
        visible: groupHeader.heightInCells > 0
        color: groupHeader.alternate ? "#2c5a7a" : "#1f4460"
        radius: 3

        Text {
            anchors.centerIn: parent
            width: groupHeader.height
            rotation: -90
            horizontalAlignment: Text.AlignHCenter
            text: groupHeader.titleText
            color: "#ffffff"
            elide: Text.ElideRight
            font.pixelSize: Math.max(8, groupHeader.cellSize * 0.3)
        }
    }
}
