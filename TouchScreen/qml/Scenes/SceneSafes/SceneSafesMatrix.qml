import QtQuick 2.15
import ThemeColours 1.0
import Trelon 1.0

// The matrix of a scene-safes page: one safes model through one node type, with the column
// headers in a band above, the row headers in a band on the left (both 4 cells at zoom 1), the
// "All" cell in the corner and the grid drawn by one OpenGL item, all in one pinch-zoom area.
// While locked, a touch area over everything takes every touch, so nothing toggles.
Item {
    id: matrix
    objectName: "sceneSafesMatrix"
    // A cSafesModel, from the safes-model manager's list.
    property QtObject model: null
    property int nodeType: SceneSafeNode.GlobalSafe
    property bool locked: false

    readonly property real editorScaler: Theme.editorScaleFactor > 0 ? 1 / Theme.editorScaleFactor : 1
    readonly property real cell: Theme.ioCellSize
    // The zoom is 1 / the editor's own drawing factor larger, so that the cells are drawn as at a
    // factor of 1; the bands, texts and the All cell follow the zoom as drawn.
    readonly property real band: 4 * cell * editorScaler
    readonly property alias zoom: pinchZoom.zoom
    readonly property QtObject columnRoot: model !== null ? model.columns : null
    readonly property QtObject rowRoot: model !== null ? model.rows : null
    readonly property bool spansColumns: columnRoot !== null && columnRoot.rowCount > 1
    readonly property Item gridItem: gridLoader.item
    readonly property Item pinchArea: pinchZoom
    readonly property Item allCell: allCellItem
    readonly property Item columnBandItem: columnBand
    readonly property Item rowBandItem: rowBand

    function onTexturePath(type) {
        switch (type) {
        case SceneSafeNode.RecallFilter: return "qrc:/Textures/RecallFilterOn.png"
        case SceneSafeNode.UpdateFilter: return "qrc:/Textures/UpdateFilterOn.png"
        case SceneSafeNode.RoleFilter: return "qrc:/Textures/RoleFilterOn.png"
        case SceneSafeNode.GlobalSafeOverlay: return "qrc:/Textures/GlobalSafeOverlayOn.png"
        default: return "qrc:/Textures/GlobalSafeOn.png"
        }
    }
    function partialTexturePath(type) {
        switch (type) {
        case SceneSafeNode.RecallFilter: return "qrc:/Textures/RecallFilterPartial.png"
        case SceneSafeNode.UpdateFilter: return "qrc:/Textures/UpdateFilterPartial.png"
        case SceneSafeNode.RoleFilter: return "qrc:/Textures/RoleFilterPartial.png"
        case SceneSafeNode.GlobalSafeOverlay: return "qrc:/Textures/GlobalSafeOverlayPartial.png"
        default: return "qrc:/Textures/GlobalSafePartial.png"
        }
    }

    // The three textures every header indicator of the page draws.
    Image { id: onTexture; visible: false; width: matrix.cell; height: matrix.cell; source: matrix.onTexturePath(matrix.nodeType) }
    Image { id: partialTexture; visible: false; width: matrix.cell; height: matrix.cell; source: matrix.partialTexturePath(matrix.nodeType) }
    Image { id: offTexture; visible: false; width: matrix.cell; height: matrix.cell; source: "qrc:/Textures/Off.png" }

    SceneSafesContentObject {
        id: content
        rootColumn: matrix.columnRoot
        rootRow: matrix.rowRoot
    }

    Component { id: columnDelegate; SceneColumnHeader { } }
    Component { id: rowDelegate; SceneRowHeader { } }

    PinchZoom {
        id: pinchZoom
        objectName: "pinchZoom"
        anchors.fill: parent
        cellSize: matrix.cell
        minZoom: 0.3 * matrix.editorScaler
        maxZoom: 1.4 * matrix.editorScaler
        zoom: 0.8 * matrix.editorScaler
        contentObject: content
        clip: true
        readonly property real tx: offset.x + origin.x * (1 - zoom)
        readonly property real ty: offset.y + origin.y * (1 - zoom)

        Item {
            id: gridClip
            objectName: "gridClip"
            x: matrix.band
            y: matrix.band
            width: Math.max(0, pinchZoom.width - x)
            height: Math.max(0, pinchZoom.height - y)
            clip: true
            Loader {
                id: gridLoader
                active: matrix.spansColumns
                sourceComponent: SceneSafeItem {
                    objectName: "sceneSafeItem"
                    x: pinchZoom.tx
                    y: pinchZoom.ty
                    width: (matrix.columnRoot !== null ? matrix.columnRoot.rowCount : 0) * matrix.cell * pinchZoom.zoom
                    height: (matrix.rowRoot !== null ? matrix.rowRoot.rowCount : 0) * matrix.cell * pinchZoom.zoom
                    Behavior on width { enabled: !pinchZoom.moving; NumberAnimation { duration: 200 } }
                    Behavior on height { enabled: !pinchZoom.moving; NumberAnimation { duration: 200 } }
                    model: matrix.model
                    nodeType: matrix.nodeType
                    zoom: pinchZoom.zoom
                }
            }
        }
        Item {
            x: matrix.band
            y: 0
            width: Math.max(0, pinchZoom.width - x)
            height: matrix.band
            clip: true
            Item {
                id: columnBand
                objectName: "columnBand"
                x: pinchZoom.tx
                width: matrix.band
                height: matrix.band
            }
        }
        Item {
            x: 0
            y: matrix.band
            width: matrix.band
            height: Math.max(0, pinchZoom.height - y)
            clip: true
            Item {
                id: rowBand
                objectName: "rowBand"
                y: pinchZoom.ty
                width: matrix.band
                height: matrix.band
            }
        }
        // The corner: the All cell, which toggles the whole grid.
        Item {
            width: matrix.band
            height: matrix.band
            Rectangle {
                id: allLabel
                readonly property real side: 105 * Theme.scaleFactor * pinchZoom.zoom / matrix.editorScaler
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                width: side
                height: side
                color: "#202020"
                Text {
                    anchors.top: parent.top
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "All"
                    color: "white"
                    font.pixelSize: Math.max(1, allLabel.side * 0.2)
                }
                SceneCell {
                    id: allCellItem
                    objectName: "allCell"
                    anchors.centerIn: parent
                    width: allLabel.side * 0.6
                    height: width
                    nodeType: matrix.nodeType
                    backend: matrix.model !== null ? matrix.model.allNode : null
                }
            }
        }
    }

    TreeInstantiator {
        id: rowHeaders
        objectName: "rowHeaders"
        rootNode: matrix.rowRoot
        orientation: SceneSafeNode.Row
        parentItem: rowBand
        component: rowDelegate
        zoomController: pinchZoom
        nodeType: matrix.nodeType
        onTextureItem: onTexture
        partialTextureItem: partialTexture
        offTextureItem: offTexture
    }
    TreeInstantiator {
        id: columnHeaders
        objectName: "columnHeaders"
        rootNode: matrix.spansColumns ? matrix.columnRoot : null
        orientation: SceneSafeNode.Column
        parentItem: columnBand
        component: columnDelegate
        zoomController: pinchZoom
        nodeType: matrix.nodeType
        onTextureItem: onTexture
        partialTextureItem: partialTexture
        offTextureItem: offTexture
    }

    // Above everything: touches reach it as mouse presses, which it keeps.
    MouseArea {
        objectName: "lockArea"
        anchors.fill: parent
        enabled: matrix.locked
        visible: matrix.locked
        preventStealing: true
        acceptedButtons: Qt.AllButtons
        onWheel: wheel.accepted = true
        z: 1000
    }
}
