import QtQuick 2.15
import ThemeColours 1.0

// One row header of a scene-safes matrix, in the row band: its name, and for a group its fold
// sign; a tap on a group folds or unfolds it. Placed from its depth, offset and span. The header
// indicator right of the name is the tree instantiator's.
Item {
    id: header
    property int depth: 0
    property QtObject backend: null
    property QtObject zoomController: null
    readonly property real cell: Theme.ioCellSize
    readonly property real zoom: zoomController !== null ? zoomController.zoom : 1
    // The matrix's zoom against the editor's own drawing factor (SceneSafesMatrix): the band and the
    // texts follow the zoom as drawn.
    readonly property real editorScaler: Theme.editorScaleFactor > 0 ? 1 / Theme.editorScaleFactor : 1
    readonly property bool group: backend !== null && backend.hasChildren()
    readonly property bool open: group && !backend.folded

    visible: backend !== null && backend.visible
    x: depth * cell * zoom
    y: backend !== null ? backend.offset * cell * zoom : 0
    width: open ? cell * zoom : 4 * cell * editorScaler - x
    height: backend !== null ? backend.rowCount * cell * zoom : 0
    Behavior on y { NumberAnimation { duration: 200 } }
    Behavior on height { NumberAnimation { duration: 200 } }

    Rectangle {
        anchors.fill: label
        color: header.depth % 2 === 0 ? "#2b2b2b" : "#363636"
        border.color: "#101010"
    }
    Item {
        id: label
        width: header.open ? parent.width : Math.max(0, parent.width - header.cell * header.zoom)
        height: parent.height
        clip: true
        Text {
            anchors.fill: parent
            anchors.margins: 2
            text: header.backend !== null ? header.backend.displayName : ""
            color: "white"
            font.pixelSize: Math.max(1, 16 * header.zoom / header.editorScaler)
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
        }
        Text {
            visible: header.group
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 2
            text: header.open ? "\u2212" : "+"
            color: "white"
            font.pixelSize: Math.max(1, 18 * header.zoom / header.editorScaler)
        }
        MouseArea {
            anchors.fill: parent
            enabled: header.group
            onClicked: header.backend.toggleFolded()
        }
    }
}
