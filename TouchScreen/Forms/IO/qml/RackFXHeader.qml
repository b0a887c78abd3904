import QtQuick 2.12

// One FX unit's header over its two output rows: the unit and its effect, then OP1 and OP2.
Item {
    id: fxHeader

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
    property int row: -1
    property bool output: false

    width: 5 * cellSize
    height: 2 * cellSize

    Rectangle {
        anchors.fill: parent
        anchors.margins: 1
        radius: 3
        color: "#2f3338"
        border.color: fxHeader.backend !== null ? fxHeader.backend.colour : "#8d9296"
        border.width: 2

        Text {
            anchors.left: parent.left
            anchors.leftMargin: fxHeader.cellSize * 0.15
            anchors.right: outputs.left
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            verticalAlignment: Text.AlignVCenter
            text: fxHeader.backend !== null ? fxHeader.backend.UnitName : ""
            color: "#f0f0f0"
            // At the readable size of a far zoom "12: Empty Rack" is wider than its room: it takes
            // the header's two rows, and a smaller size only where those do not hold it.
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            fontSizeMode: Text.Fit
            minimumPixelSize: 6
            elide: Text.ElideRight
            font.pixelSize: fxHeader.textSize(0.28, 0.6)
        }
        Column {
            id: outputs
            anchors.right: parent.right
            anchors.top: parent.top
            width: fxHeader.cellSize
            Repeater {
                model: fxHeader.backend !== null ? fxHeader.backend.numberOfFXOuts : 0
                Text {
                    width: fxHeader.cellSize
                    height: fxHeader.cellSize
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    text: "OP" + (index + 1)
                    color: "#c8ccd0"
                    font.pixelSize: fxHeader.textSize(0.26, 0.6)
                }
            }
        }
    }
}
