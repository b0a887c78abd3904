import QtQuick 2.12

// One row's header cell: the row's colour, short name, part and name. The right leg of a stereo
// pair shares its row with the next one and shows nothing, except on the output matrix.
Item {
    id: rowCell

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
            // Its text's width, as the readable size may be wider than the cell's share.
            width: Math.min(rowCell.cellSize * 2, Math.max(rowCell.cellSize * 1.2, implicitWidth))
            text: rowCell.backend !== null ? rowCell.backend.ShortName + rowCell.backend.part : ""
            color: "#f0f0f0"
            elide: Text.ElideRight
            font.pixelSize: rowCell.textSize(0.28, 0.6)
            font.bold: true
        }
        Text {
            anchors.left: shortName.right
            anchors.leftMargin: Math.max(rowCell.cellSize * 0.06, 4 / Math.max(0.01, rowCell.zoom))
            anchors.right: parent.right
            anchors.rightMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            text: rowCell.backend !== null ? rowCell.backend.name : ""
            color: "#c8ccd0"
            elide: Text.ElideRight
            font.pixelSize: rowCell.textSize(0.24, 0.6)
        }
    }
}
