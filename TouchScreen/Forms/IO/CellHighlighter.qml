import QtQuick 2.15
import ThemeColours 1.0

// One crosspoint a drag on a patch matrix has marked: green when releasing assigns, red when it
// unassigns. Made and placed by the matrix.
Rectangle {
    property int cellSize: Theme.ioCellSize
    property int row: 0
    property int column: 0
    property bool stereo: false
    property bool assign: true
    x: column * cellSize
    y: row * cellSize
    width: stereo ? 2 * cellSize : cellSize
    height: cellSize
    radius: 4 * Theme.scaleFactor
    color: assign ? "#6000ff00" : "#60ff0000"
}
