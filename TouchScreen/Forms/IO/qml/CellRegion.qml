import QtQuick 2.12

// The empty crosspoints of one cell region: one tiled picture over the whole region, whatever
// its number of cells.
Image {
    property real cellSize: 80

    anchors.fill: parent
    source: "qrc:/Forms/IO/EmptyCell_80x80.png"
    sourceSize: Qt.size(cellSize, cellSize)
    fillMode: Image.Tile
    // Tiles from the region's corner, so that each lies on its crosspoint.
    horizontalAlignment: Image.AlignLeft
    verticalAlignment: Image.AlignTop
    smooth: false
}
