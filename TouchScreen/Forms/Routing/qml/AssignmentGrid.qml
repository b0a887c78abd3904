import QtQuick 2.15

// A grid of assignment switches over a list of routing cells (DCAs, mute groups, members). Its
// switches share the room its parent gives it (its width less a margin as wide as the grid's
// left one on the other side), 90 pixels square at most: twelve of the full size ran past a
// narrow page's right edge.
Grid {
    id: grid
    property var cells: null
    property real room: parent !== null ? parent.width - 2 * x : 0
    readonly property real cellSize: room > 0 ? Math.min(90, Math.floor((room - spacing * (columns - 1)) / columns)) : 90
    columns: 12
    spacing: 6
    // A grid behind a tab not chosen makes its switches when its tab is first shown.
    property bool shown: false
    onVisibleChanged: if (visible) shown = true
    Component.onCompleted: if (visible) shown = true
    Repeater {
        model: grid.shown ? grid.cells : null
        RoutingSwitch { cell: model.qtObject; width: grid.cellSize; height: grid.cellSize }
    }
}
