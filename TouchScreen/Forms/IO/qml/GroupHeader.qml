import QtQuick 2.12

// The title row over a location's socket header cells.
Item {
    id: groupHeader

    property real cellSize: 80
    // The zoom of the header surface the cell stands in (1 outside one).
    readonly property real zoom: {
        for (var item = parent; item; item = item.parent) {
            if (item.headerZoom !== undefined)
                return item.headerZoom
        }
        return 1
    }
    // A text's pixel size in the cell: its share of the cell, but never drawn below the readable
    // size at the surface's zoom, nor above what the cell holds.
    function textSize(share, most) {
        return Math.min(cellSize * most, Math.max(8, cellSize * share, 10 / Math.max(0.01, zoom)))
    }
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
            font.pixelSize: groupHeader.textSize(0.3, 0.6)
        }
    }
}
