import QtQuick 2.15

// One link pair's radio grid: 2 columns (each link) or 1 (the redundant pair), 4 rows (one per
// block) or 2 (block pairs at 48k). A press names the link and block; the grid shows the back end's
// radio states.
Grid {
    id: grid
    property var backend: null
    property int pair: 0
    property bool inputs: true
    property bool redundant: true
    property bool at48k: true
    readonly property int shownColumns: redundant ? 1 : 2
    readonly property int shownRows: at48k ? 2 : 4
    property var states: []
    columns: shownColumns
    spacing: 6
    objectName: (inputs ? "madiMk2InputGrid" : "madiMk2OutputGrid") + pair

    function itemOf(link, block) {
        var column = shownColumns === 2 ? link - 2 * pair : 0
        var row = shownRows === 4 ? block : Math.floor(block / 2)
        return column + row * shownColumns
    }
    function setRadio(item, on) {
        var copy = states.slice()
        copy[item] = on
        states = copy
    }
    onShownColumnsChanged: refresh()
    onShownRowsChanged: refresh()
    function refresh() {
        states = []
        if (backend === null)
            return
        if (inputs)
            backend.refreshInputRouting()
        else
            backend.refreshOutputRouting()
    }
    Connections {
        target: grid.backend
        function onInputBlockSourceLinkChangedSignal(inputBlockIndex, linkIndex, radioOn) {
            if (grid.inputs && Math.floor(linkIndex / 2) === grid.pair)
                if (!(grid.shownColumns === 1 && linkIndex % 2 === 1) || radioOn)
                    grid.setRadio(grid.itemOf(linkIndex, inputBlockIndex), radioOn)
        }
        function onOutputStartBlockChangedSignal(linkIndex, outputChannelBlockIndex, radioOn) {
            if (!grid.inputs && Math.floor(linkIndex / 2) === grid.pair
                    && (grid.shownRows === 4 || outputChannelBlockIndex % 2 === 0)
                    && (grid.shownColumns === 2 || linkIndex % 2 === 0))
                grid.setRadio(grid.itemOf(linkIndex, outputChannelBlockIndex), radioOn)
        }
    }
    Repeater {
        model: grid.shownColumns * grid.shownRows
        Rectangle {
            objectName: grid.objectName + "Radio" + index
            width: 40
            height: 40
            radius: 20
            color: "#101418"
            border.color: "#8090a0"
            border.width: 2
            Rectangle {
                anchors.centerIn: parent
                width: 20
                height: 20
                radius: 10
                color: "#30d050"
                visible: grid.states[index] === true
            }
            MouseArea {
                anchors.fill: parent
                onClicked: {
                    var link = (index % grid.shownColumns) + 2 * grid.pair
                    var block = Math.floor(index / grid.shownColumns) * (grid.shownRows === 4 ? 1 : 2)
                    if (grid.inputs)
                        grid.backend.inputRoutingRadioPressed(link, block)
                    else
                        grid.backend.outputRoutingRadioPressed(link, block)
                }
            }
        }
    }
    Component.onCompleted: refresh()
}
