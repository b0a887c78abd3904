import QtQuick 2.15
import QtQuick.Controls 2.15
import ThemeColours 1.0
import Trelon 1.0
import UIManager 1.0

// The Inputs tab of the I/O page: sockets of five locations against the input channels and the
// mixes' external inputs, in a pinch-zoom area with the socket tabs above and the channel tabs on the
// left. Patch mode (a "Patch" button of the I/O page held, or Shift in the editor) turns drags into
// runs; "confirmPopup" asks before a used channel is taken over.
Item {
    id: page
    objectName: "inputPatchingMatrixPage"
    property string helpTag: "IO-Inputs"
    property var ioFormBackend: null
    property alias patchMatrixType: matrix.type
    property alias zoomFactor: pinchZoom.zoom
    property alias havePermission: matrix.havePermission
    property Item popupParent: page
    property real editorScaler: Theme.editorScaleFactor > 0 ? 1 / Theme.editorScaleFactor : 1
    // Held by the I/O page's "Patch" buttons, or by Shift in the editor.
    property bool assignMode: false
    // The I/O page hands it the virtual sound-check mode driver of its back end.
    property var vsModeDriver: null
    readonly property var preferences: UI.preferences
    readonly property bool assignModeOn: preferences !== null && preferences.ioAssignMode
    readonly property real cell: Theme.ioCellSize
    readonly property real margin: 12 * Theme.scaleFactor
    readonly property real tabBarSize: 48 * Theme.scaleFactor
    property alias matrix: matrix
    property alias confirmPopup: confirmPopup

    signal auto()
    signal clear()

    function zoomIn() { pinchZoom.zoom = 0.8 * editorScaler }
    function zoomMid() { pinchZoom.zoom = 0.5 * editorScaler }
    function zoomOut() { pinchZoom.zoom = 0.2 * editorScaler }
    function selectUSBSubTab() { matrix.socketLocationTabActivated(4, true) }

    // A tab bar over one of the matrix's tab models; the matrix answers every press.
    component MatrixTabBar: Item {
        id: bar
        property var model: null
        property bool vertical: false
        property var activate: null
        property var activeTabs: ({})
        function respond(tabId, active) {
            var tabs = Object.assign({}, activeTabs)
            tabs[tabId] = active
            activeTabs = tabs
        }
        Grid {
            id: tabGrid
            rows: bar.vertical ? Math.max(1, repeater.count) : 1
            columns: bar.vertical ? 1 : Math.max(1, repeater.count)
            spacing: 4 * Theme.scaleFactor
            // The channel tabs run upwards, in reverse order.
            layoutDirection: Qt.LeftToRight
            Repeater {
                id: repeater
                model: bar.model
                delegate: Rectangle {
                    readonly property int tabIndex: bar.vertical ? repeater.count - 1 - index : index
                    readonly property var tab: bar.model !== null ? bar.model.get(tabIndex) : null
                    readonly property bool active: tab !== null && bar.activeTabs[tab.tabId] === true
                    objectName: "tab_" + (tab !== null ? tab.name : "")
                    width: bar.vertical ? bar.width : 150 * Theme.scaleFactor
                    height: bar.vertical ? 150 * Theme.scaleFactor : bar.height
                    radius: 4 * Theme.scaleFactor
                    color: active ? "#2f7fd0" : "#2a3038"
                    border.color: "#58636e"
                    Text {
                        anchors.centerIn: parent
                        rotation: bar.vertical ? -90 : 0
                        text: parent.tab !== null ? parent.tab.name : ""
                        color: "#e8eef4"
                        font.pixelSize: 16 * Theme.scaleFactor
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: if (parent.tab !== null) bar.activate(parent.tab.tabId, !parent.active)
                    }
                }
            }
        }
    }

    MatrixTabBar {
        id: socketTabs
        objectName: "socketTabs"
        x: pinchZoom.x
        y: 0
        width: pinchZoom.width
        height: page.tabBarSize
        model: matrix.socketTabModel
        activate: function (tabId, active) { matrix.socketLocationTabActivated(tabId, active) }
    }
    MatrixTabBar {
        id: channelTabs
        objectName: "channelTabs"
        x: 0
        y: pinchZoom.y
        width: page.tabBarSize
        height: pinchZoom.height
        vertical: true
        model: matrix.channelTabModel
        activate: function (tabId, active) { matrix.channelTypeTabActivated(tabId, active) }
    }

    IOPatchingContentObject {
        id: content
        contentMatrix: matrix
        columnHeaderHeight: 2
        rowHeaderWidth: 5
    }

    PinchZoom {
        id: pinchZoom
        objectName: "pinchZoom"
        x: channelTabs.width + page.margin
        y: socketTabs.height + page.margin
        width: page.width - x
        height: page.height - y
        cellSize: page.cell
        contentObject: content
        navigationEnabled: !page.assignMode
        clip: true
        readonly property real tx: offset.x + origin.x * (1 - zoom)
        readonly property real ty: offset.y + origin.y * (1 - zoom)

        Item {
            id: gridClip
            x: 5 * page.cell * pinchZoom.zoom
            y: 2 * page.cell * pinchZoom.zoom
            width: pinchZoom.width - x
            height: pinchZoom.height - y
            clip: true
            InputMatrix {
                id: matrix
                cellSize: page.cell
                mayAssign: page.assignMode || !page.assignModeOn
                dragAssignActive: page.assignModeOn && page.assignMode
                radioMode: page.preferences !== null && page.preferences.ioRadioMode
                vsModeDriver: page.vsModeDriver
                warnReassign: page.preferences !== null && page.preferences.ioConfirmReassign
                columnHeaderSurface: columnHeaderSurface
                rowHeaderSurface: rowHeaderSurface
                transform: [
                    Scale { xScale: pinchZoom.zoom; yScale: pinchZoom.zoom },
                    Translate { x: pinchZoom.tx; y: pinchZoom.ty }
                ]
                Component.onCompleted: updateChildren()
            }
        }
        Item {
            id: rowHeaderClip
            x: 0
            y: gridClip.y
            width: gridClip.x
            height: gridClip.height
            clip: true
            Item {
                id: rowHeaderSurface
                objectName: "rowHeaderSurface"
                transform: [
                    Scale { xScale: pinchZoom.zoom; yScale: pinchZoom.zoom },
                    Translate { y: pinchZoom.ty }
                ]
            }
        }
        Item {
            id: columnHeaderClip
            x: gridClip.x
            y: 0
            width: gridClip.width
            height: gridClip.y
            clip: true
            Item {
                id: columnHeaderSurface
                objectName: "columnHeaderSurface"
                transform: [
                    Scale { xScale: pinchZoom.zoom; yScale: pinchZoom.zoom },
                    Translate { x: pinchZoom.tx }
                ]
            }
        }
    }

    // The configuration changes rebuild the rows; the holder announces them until the I/O page's
    // back end relays them.
    Connections {
        target: UI
        function onMixerConfigurationChanged() { matrix.mixerConfigurationChanged() }
        function onInputConfigurationChanged() { matrix.inputConfigurationChanged() }
    }
    Connections {
        target: page.preferences
        ignoreUnknownSignals: true
        function onIoRadioModeChanged(value) { matrix.radioModeChanged(value) }
    }
    Connections {
        target: matrix
        function onSocketTabChangeResponse(tabId, active) { socketTabs.respond(tabId, active) }
        function onChannelTabChangeResponse(tabId, active) { channelTabs.respond(tabId, active) }
    }

    Row {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: page.margin
        spacing: 8
        Button {
            objectName: "Zoom In Button"
            property string style: "ROUND_ICON_DEFAULT_PLUS"
            width: 40 * Theme.scaleFactor
            height: 40 * Theme.scaleFactor
            text: "+"
            onClicked: page.zoomIn()
        }
        Button {
            objectName: "Zoom Out Button"
            property string style: "ROUND_ICON_DEFAULT_MINUS"
            width: 40 * Theme.scaleFactor
            height: 40 * Theme.scaleFactor
            text: "-"
            onClicked: page.zoomOut()
        }
    }

    // The page's confirmation: "Reassign" carries out what the matrix asked about, "Cancel" drops it.
    Item {
        id: confirmPopup
        objectName: "confirmPopup"
        property string confirmText: "Reassign"
        property string icon: "QUESTION"
        property string title: ""
        property string text: ""
        property bool blocking: true
        property bool multiple: false
        property var row: null
        property var socket: null
        parent: page.popupParent
        anchors.fill: parent
        visible: false
        z: 100

        function showConfirmationMessage(channel, socket) {
            title = "Reassignment"
            text = channel.ShortName + " is already assigned to " + channel.AssignmentString
                    + "!\nDo you want to reassign it to " + socket.Name + "?"
            row = channel
            confirmPopup.socket = socket
            multiple = false
            visible = true
        }
        function showMultipleConfirmationMessage(message) {
            title = "Reassignment"
            text = message
            row = null
            confirmPopup.socket = null
            multiple = true
            visible = true
        }
        // The matrix rebuilt its rows or lost its permission: what was asked about is gone.
        function cancelConfirmation() {
            row = null
            confirmPopup.socket = null
            visible = false
        }
        function reassign() {
            visible = false
            if (multiple)
                matrix.assignMultiple()
            else
                matrix.assign(row, socket, true)
            row = null
            confirmPopup.socket = null
        }
        function cancel() {
            visible = false
            if (multiple)
                matrix.cancelPending()
            row = null
            confirmPopup.socket = null
        }

        // Blocking: nothing under the popup takes a press while it shows.
        MouseArea {
            anchors.fill: parent
            enabled: confirmPopup.blocking
        }
        Rectangle {
            objectName: "confirmBox"
            anchors.centerIn: parent
            width: 640 * Theme.scaleFactor
            height: column.implicitHeight + 48 * Theme.scaleFactor
            radius: 8 * Theme.scaleFactor
            color: "#2a3038"
            border.color: "#8a96a2"
            Column {
                id: column
                anchors.centerIn: parent
                width: parent.width - 48 * Theme.scaleFactor
                spacing: 16 * Theme.scaleFactor
                Text {
                    objectName: "confirmTitle"
                    text: confirmPopup.title
                    color: "#ffffff"
                    font.pixelSize: 22 * Theme.scaleFactor
                    font.bold: true
                }
                Text {
                    objectName: "confirmText"
                    width: parent.width
                    text: confirmPopup.text
                    color: "#e8eef4"
                    wrapMode: Text.Wrap
                    font.pixelSize: 16 * Theme.scaleFactor
                }
                Row {
                    spacing: 16 * Theme.scaleFactor
                    Button {
                        objectName: "confirmReassignButton"
                        text: confirmPopup.confirmText
                        onClicked: confirmPopup.reassign()
                    }
                    Button {
                        objectName: "confirmCancelButton"
                        text: "Cancel"
                        onClicked: confirmPopup.cancel()
                    }
                }
            }
        }
    }
}
