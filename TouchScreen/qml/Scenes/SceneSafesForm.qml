// One scene-safes page over a cSceneSafeFormBackend: its title and lock, the families of the
// shared grid, the grid of the chosen family in the page's state, and the all/none, apply and
// cancel buttons whose texts follow the state. The back end decides; the page only asks.
import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Trelon 1.0
import "SceneSafes"

Rectangle {
    id: page
    objectName: "sceneSafesForm"
    property var backend: null
    readonly property int nodeType: backend !== null ? backend.nodeType : SceneSafeNode.GlobalSafe
    readonly property bool locked: backend !== null && backend.locked
    readonly property bool dirty: backend !== null && backend.dirty
    readonly property bool isUpdate: nodeType === SceneSafeNode.UpdateFilter
    readonly property bool isRole: nodeType === SceneSafeNode.RoleFilter
    readonly property bool isGlobal: nodeType === SceneSafeNode.GlobalSafe
    property int family: 0
    color: "#14181c"

    RowLayout {
        id: header
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 6
        Text {
            objectName: "sceneSafesTitle"
            text: page.backend !== null ? page.backend.title : ""
            color: "#e6e9ec"
            font.pixelSize: 20
            Layout.fillWidth: true
        }
        Text {
            objectName: "sceneSafesLock"
            visible: page.locked
            text: qsTr("Locked")
            color: "#e0a030"
            font.pixelSize: 16
        }
    }

    Flow {
        id: families
        objectName: "sceneSafesFamilies"
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 6
        spacing: 4
        Repeater {
            model: page.backend !== null ? page.backend.models : 0
            Button {
                objectName: "sceneSafesFamily" + index
                visible: qtObject.shouldShow
                text: qtObject.name
                checkable: true
                checked: page.family === index
                onClicked: page.family = index
            }
        }
    }

    SceneSafesMatrix {
        id: matrix
        objectName: "sceneSafesMatrix"
        anchors.top: families.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: buttons.top
        anchors.margins: 6
        model: page.backend !== null && page.backend.models.count > page.family
               ? page.backend.models.get(page.family) : null
        nodeType: page.nodeType
        locked: page.locked
    }

    RowLayout {
        id: buttons
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 6
        spacing: 6
        Button {
            objectName: page.isRole ? "Role Filter Block All Button" : "sceneSafesAllOnButton"
            text: page.isGlobal ? qsTr("Safe All") : page.isUpdate ? qsTr("Update All") : qsTr("Block All")
            enabled: !page.locked
            onClicked: page.backend.setAll(SceneSafeNode.On)
        }
        Button {
            objectName: page.isRole ? "Role Filter Allow All Button" : "sceneSafesAllOffButton"
            text: page.isGlobal ? qsTr("Safe None") : page.isUpdate ? qsTr("Update None") : qsTr("Allow All")
            enabled: !page.locked
            onClicked: page.backend.setAll(SceneSafeNode.Off)
        }
        Item { Layout.fillWidth: true }
        Button {
            objectName: "sceneSafesCancelButton"
            visible: !page.isUpdate
            text: qsTr("Cancel")
            enabled: page.dirty
            onClicked: page.backend.cancel()
        }
        Button {
            objectName: page.isRole ? "Role Filter Apply Button" : "sceneSafesApplyButton"
            text: page.isUpdate ? qsTr("Close") : qsTr("Apply")
            enabled: !page.locked && page.dirty
            onClicked: page.backend.apply()
        }
    }
}
