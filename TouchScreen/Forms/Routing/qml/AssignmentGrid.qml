import QtQuick 2.15

// A grid of assignment switches over a list of routing cells (DCAs, mute groups, members).
Grid {
    id: grid
    property var cells: null
    columns: 12
    spacing: 6
    Repeater {
        model: grid.cells
        RoutingSwitch { cell: model.qtObject }
    }
}
