import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15

// The home screen's "System Status" page: the overview texts and the clock,
// the surface lock, and the status tree of its back end: the console, then
// a first panel of the console's entries and their units, and a second panel
// of the units behind a selected one. The back end decides; this page binds,
// lays out and passes taps on.
Rectangle {
    id: page
    objectName: "systemStatusPage"
    property var backend: null
    readonly property var consoleNode: backend !== null && backend.model.count > 0 ? backend.model.getFirst() : null
    property var firstNode: null
    property var secondNode: null
    property var thirdNode: null
    color: "#1c2228"

    Binding { target: page.backend; property: "visible"; value: page.visible; when: page.backend !== null }
    // A page that goes with its tab is no longer shown: the indicator must hear of it.
    Component.onDestruction: if (page.backend !== null) page.backend.visible = false

    // A node's rows, messages, description and, once it has gone, its dismissal.
    component NodeDetail: Column {
        id: detail
        property var node: null
        spacing: 4
        visible: node !== null
        Row {
            spacing: 8
            StatusIcon { status: !!detail.node ? detail.node.combinedStatus : 0 }
            Label {
                text: !!detail.node ? detail.node.name + (detail.node.subtitle !== "" ? " (" + detail.node.subtitle + ")" : "") : ""
                color: "white"; font.pixelSize: 18; font.bold: true
            }
        }
        Repeater {
            model: !!detail.node ? detail.node.statuses : 0
            Rectangle {
                objectName: "statusRow"
                readonly property string rowName: qtObject.name
                width: detail.width; height: 30; color: "#2b3036"; radius: 3
                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    x: 6; spacing: 6
                    StatusIcon { status: qtObject.statusA }
                    Label { text: qtObject.aText; color: "#c0c8d0"; visible: qtObject.hasRedundant }
                    StatusIcon { status: qtObject.statusB; visible: qtObject.hasRedundant }
                    Label { text: qtObject.bText; color: "#c0c8d0"; visible: qtObject.hasRedundant }
                    Label { text: qtObject.name; color: "white"; font.pixelSize: 16 }
                }
                MouseArea { anchors.fill: parent; onClicked: page.backend.statusClicked(qtObject) }
            }
        }
        Repeater {
            model: !!detail.node ? detail.node.messages : 0
            // A message is a sentence of any length (a notification's whole text): it breaks onto
            // further lines within its column and the row grows with it, rather than running on
            // under the next panel.
            Rectangle {
                objectName: "messageRow"
                readonly property string rowName: qtObject.name
                width: detail.width; height: Math.max(28, messageText.implicitHeight + 8); color: "#3a4450"; radius: 3
                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    x: 6; spacing: 6
                    StatusIcon { id: messageIcon; status: qtObject.status }
                    Label {
                        id: messageText
                        objectName: "messageText"
                        width: detail.width - 18 - messageIcon.width
                        text: qtObject.name
                        color: "white"
                        wrapMode: Text.Wrap
                    }
                }
                MouseArea { anchors.fill: parent; onClicked: detail.node.acknowledgeMessage(qtObject) }
            }
        }
        Label {
            text: !!detail.node && detail.node.existance === 1 ? detail.node.description : ""
            visible: text !== ""
            color: "#c0c8d0"
        }
        Flow {
            width: detail.width
            spacing: 8
            visible: !!detail.node && detail.node.existance === 2
            Label { text: "KQ Device Disconnected"; color: "#ff6060"; font.pixelSize: 16; height: 40; verticalAlignment: Text.AlignVCenter }
            Button {
                objectName: "dismissButton"
                text: "Dismiss"
                onClicked: detail.node.dismissDisconnectedNode()
            }
        }
    }

    // The tabs of a list of nodes, of which the visible ones show; a node that asks for focus is pressed.
    component NodeTabs: Column {
        id: tabs
        property var nodes: null
        property var selected: null
        signal picked(var node)
        spacing: 3
        width: parent ? parent.width : 280
        Repeater {
            model: !!tabs.nodes ? tabs.nodes : 0
            Button {
                objectName: "nodeTab"
                readonly property var node: qtObject
                visible: qtObject.visible
                width: tabs.width
                leftPadding: 8 + 16 * qtObject.depth
                checkable: true
                checked: tabs.selected === qtObject
                background: Rectangle { color: parent.checked ? "#4a5868" : "#323a44"; radius: 3 }
                contentItem: Row {
                    spacing: 6
                    StatusIcon { status: qtObject.combinedStatus }
                    Label {
                        text: qtObject.name + (qtObject.subtitle !== "" ? "  " + qtObject.subtitle : "")
                        color: "white"; anchors.verticalCenter: parent.verticalCenter
                    }
                }
                onClicked: tabs.picked(qtObject)
                Connections {
                    target: qtObject
                    function onRequestFocus() { tabs.picked(qtObject) }
                }
            }
        }
    }

    readonly property real columnWidth: (width - 40) / 3

    ColumnLayout {
        id: overview
        x: 8; y: 8
        width: page.columnWidth
        spacing: 6
        Label { text: "System Status"; color: "white"; font.pixelSize: 22; font.bold: true }
        // The overview: a caption and its value per row; the user's row while someone is logged
        // in, the role's while a role is set.
        GridLayout {
            objectName: "overviewTexts"
            columns: 2
            columnSpacing: 10
            rowSpacing: 4
            Layout.fillWidth: true
            Label { text: "User"; color: "#8a96a2"; visible: currentUser.visible }
            Label {
                id: currentUser
                objectName: "currentUser"
                text: page.backend !== null ? page.backend.currentUser : ""
                visible: text !== ""
                color: "white"; font.pixelSize: 16
                elide: Text.ElideRight; Layout.fillWidth: true
            }
            Label { text: "Role"; color: "#8a96a2"; visible: currentRole.visible }
            Label {
                id: currentRole
                objectName: "currentRole"
                text: page.backend !== null ? page.backend.currentRole : ""
                visible: page.backend !== null && page.backend.userRoleSet
                color: "white"; font.pixelSize: 16
                elide: Text.ElideRight; Layout.fillWidth: true
            }
            Label { text: "Show"; color: "#8a96a2" }
            Label { objectName: "lastShow"; text: page.backend !== null ? page.backend.lastShow : ""; color: "#c0c8d0"; elide: Text.ElideRight; Layout.fillWidth: true }
            Label { text: "Scene"; color: "#8a96a2" }
            Label { objectName: "lastScene"; text: page.backend !== null ? page.backend.lastScene : ""; color: "#c0c8d0"; elide: Text.ElideRight; Layout.fillWidth: true }
            Label { text: "Firmware"; color: "#8a96a2" }
            Label { objectName: "firmwareVersion"; text: page.backend !== null ? page.backend.firmwareVersion : ""; color: "#c0c8d0"; elide: Text.ElideRight; Layout.fillWidth: true }
            Label { text: "Time"; color: "#8a96a2" }
            Label { objectName: "systemTime"; text: page.backend !== null ? page.backend.systemTime : ""; color: "#c0c8d0" }
        }
        Button {
            objectName: "lockSurfaceButton"
            text: "Lock Surface"
            onClicked: lockQuestion.open()
        }
        NodeDetail { objectName: "consoleDetail"; node: page.consoleNode; Layout.fillWidth: true }
    }

    // The first panel: the console's entries, then the units of the chosen one.
    Rectangle {
        id: firstPanel
        objectName: "firstPanel"
        x: overview.x + page.columnWidth + 12; y: 8
        width: page.columnWidth; height: parent.height - 16
        color: "#242a31"
        Flickable {
            anchors.fill: parent; anchors.margins: 6
            contentHeight: firstColumn.height
            clip: true
            Column {
                id: firstColumn
                width: firstPanel.width - 12
                spacing: 8
                NodeTabs {
                    nodes: !!page.consoleNode ? page.consoleNode.flattenedChildren : null
                    selected: page.firstNode
                    onPicked: { page.firstNode = node; page.secondNode = null; page.thirdNode = null }
                }
                NodeDetail { node: page.firstNode }
                NodeTabs {
                    nodes: !!page.firstNode ? page.firstNode.flattenedChildren : null
                    selected: page.secondNode
                    onPicked: { page.secondNode = node; page.thirdNode = null }
                }
                NodeDetail { objectName: "secondDetail"; node: page.secondNode }
            }
        }
    }

    // The second panel: the units behind the chosen unit.
    Rectangle {
        objectName: "secondPanel"
        x: firstPanel.x + page.columnWidth + 12; y: 8
        width: page.columnWidth; height: parent.height - 16
        color: "#242a31"
        visible: !!page.secondNode && page.secondNode.flattenedChildren.count > 0
        Column {
            anchors.fill: parent; anchors.margins: 6
            spacing: 8
            NodeTabs {
                nodes: !!page.secondNode ? page.secondNode.flattenedChildren : null
                selected: page.thirdNode
                onPicked: page.thirdNode = node
            }
            NodeDetail { objectName: "thirdDetail"; node: page.thirdNode }
        }
    }

    Popup {
        id: lockQuestion
        objectName: "lockSurfaceQuestion"
        anchors.centerIn: parent
        modal: true
        Column {
            spacing: 10
            Label { text: "Lock surface.\nContinue?"; color: "white"; font.pixelSize: 18 }
            Row {
                spacing: 10
                Button {
                    objectName: "lockSurfaceContinue"
                    text: "Continue"
                    onClicked: { page.backend.lockSurface(); lockQuestion.close() }
                }
                Button { objectName: "lockSurfaceCancel"; text: "Cancel"; onClicked: lockQuestion.close() }
            }
        }
        background: Rectangle { color: "#2b3036"; border.color: "#d0d8e0" }
    }
}
