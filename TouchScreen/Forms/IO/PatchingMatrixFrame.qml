import QtQuick 2.15
import QtQuick.Controls 2.15
import ThemeColours 1.0
import Trelon 1.0
import UIManager 1.0

// What every patch matrix page shows around its matrix: the socket tabs above and the channel tabs
// on the left (when the matrix has them), a pinch-zoom area holding the grid with the row headers
// (rowHeaderCells wide) and the column headers (two cells high), and the zoom buttons. The page
// declares its matrix with "parent: frame.gridArea", the frame's transforms and surfaces, so that
// the matrix's context stays the page's, where "confirmPopup" lives.
Item {
    id: frame
    property Item matrix: null
    property int rowHeaderCells: 5
    property bool showTabs: true
    // Held by the I/O page's "Patch" buttons, or by Shift in the editor: the area does not move.
    property bool assignMode: false
    property real editorScaler: Theme.editorScaleFactor > 0 ? 1 / Theme.editorScaleFactor : 1
    readonly property real cell: Theme.ioCellSize
    readonly property real margin: 12 * Theme.scaleFactor
    readonly property real tabBarSize: showTabs ? 48 * Theme.scaleFactor : 0
    property alias zoomFactor: pinchZoom.zoom
    readonly property real tx: pinchZoom.tx
    readonly property real ty: pinchZoom.ty
    readonly property Item gridArea: gridClip
    readonly property Item rowHeaderSurface: rowHeaderItem
    readonly property Item columnHeaderSurface: columnHeaderItem

    function zoomIn() { pinchZoom.zoom = 0.8 * editorScaler }
    function zoomMid() { pinchZoom.zoom = 0.5 * editorScaler }
    function zoomOut() { pinchZoom.zoom = 0.2 * editorScaler }

    PatchingMatrixTabBar {
        id: socketTabs
        objectName: "socketTabs"
        visible: frame.showTabs
        x: pinchZoom.x
        y: 0
        width: pinchZoom.width
        height: frame.tabBarSize
        model: frame.matrix !== null && frame.showTabs ? frame.matrix.socketTabModel : null
        activate: function (tabId, active) { frame.matrix.socketLocationTabActivated(tabId, active) }
    }
    PatchingMatrixTabBar {
        id: channelTabs
        objectName: "channelTabs"
        visible: frame.showTabs
        x: 0
        y: pinchZoom.y
        width: frame.tabBarSize
        height: pinchZoom.height
        vertical: true
        model: frame.matrix !== null && frame.showTabs ? frame.matrix.channelTabModel : null
        activate: function (tabId, active) { frame.matrix.channelTypeTabActivated(tabId, active) }
    }
    Connections {
        target: frame.matrix
        ignoreUnknownSignals: true
        function onSocketTabChangeResponse(tabId, active) { socketTabs.respond(tabId, active) }
        function onChannelTabChangeResponse(tabId, active) { channelTabs.respond(tabId, active) }
    }

    IOPatchingContentObject {
        id: content
        contentMatrix: frame.matrix
        columnHeaderHeight: 2
        rowHeaderWidth: frame.rowHeaderCells
    }

    PinchZoom {
        id: pinchZoom
        objectName: "pinchZoom"
        x: channelTabs.width + (frame.showTabs ? frame.margin : 0)
        y: socketTabs.height + (frame.showTabs ? frame.margin : 0)
        width: frame.width - x
        height: frame.height - y
        cellSize: frame.cell
        contentObject: content
        navigationEnabled: !frame.assignMode
        clip: true
        readonly property real tx: offset.x + origin.x * (1 - zoom)
        readonly property real ty: offset.y + origin.y * (1 - zoom)

        Item {
            id: gridClip
            x: frame.rowHeaderCells * frame.cell * pinchZoom.zoom
            y: 2 * frame.cell * pinchZoom.zoom
            width: pinchZoom.width - x
            height: pinchZoom.height - y
            clip: true
        }
        Item {
            x: 0
            y: gridClip.y
            width: gridClip.x
            height: gridClip.height
            clip: true
            Item {
                id: rowHeaderItem
                objectName: "rowHeaderSurface"
                // The header cells keep their names readable at this zoom.
                readonly property real headerZoom: pinchZoom.zoom
                transform: [
                    Scale { xScale: pinchZoom.zoom; yScale: pinchZoom.zoom },
                    Translate { y: pinchZoom.ty }
                ]
            }
        }
        Item {
            x: gridClip.x
            y: 0
            width: gridClip.width
            height: gridClip.y
            clip: true
            Item {
                id: columnHeaderItem
                objectName: "columnHeaderSurface"
                readonly property real headerZoom: pinchZoom.zoom
                transform: [
                    Scale { xScale: pinchZoom.zoom; yScale: pinchZoom.zoom },
                    Translate { x: pinchZoom.tx }
                ]
            }
        }
    }

    Row {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: frame.margin
        spacing: 8
        Button {
            objectName: "Zoom In Button"
            property string style: "ROUND_ICON_DEFAULT_PLUS"
            width: 40 * Theme.scaleFactor
            height: 40 * Theme.scaleFactor
            text: "+"
            onClicked: frame.zoomIn()
        }
        Button {
            objectName: "Zoom Out Button"
            property string style: "ROUND_ICON_DEFAULT_MINUS"
            width: 40 * Theme.scaleFactor
            height: 40 * Theme.scaleFactor
            text: "-"
            onClicked: frame.zoomOut()
        }
    }
}
