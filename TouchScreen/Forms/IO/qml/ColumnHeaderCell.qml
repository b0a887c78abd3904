import QtQuick 2.12

// One socket's header cell: its number over its name, greyed while the socket is not there and
// tinted on the virtual sound-check matrix. Placed and filled by its header region.
Item {
    id: headerCell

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
            font.pixelSize: headerCell.textSize(0.32, 0.6)
            font.bold: true
        }
    }
}
