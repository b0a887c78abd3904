import QtQuick 2.15
import QtQuick.Controls 2.15
import UIManager 1.0

// The user-profiles setup page: the ten profiles, the chosen one's details and login scene, and its
// permissions. Only the administrator changes profiles; for anyone else the page shows them.
Rectangle {
    id: form

    property var backend: null
    readonly property bool changesAllowed: backend !== null && backend.changesAllowed
    property int currentUser: 0
    readonly property var users: UI.userProfileManager !== null ? UI.userProfileManager.users : null

    color: "#1c2228"

    Label {
        id: title
        x: 16
        y: 12
        text: "User Profiles"
        color: "#ffffff"
        font.pixelSize: 22
    }

    ListView {
        id: userList
        objectName: "userProfilesList"
        anchors.top: title.bottom
        anchors.topMargin: 12
        x: 16
        width: 260
        height: 10 * 44
        model: form.users
        delegate: Rectangle {
            width: userList.width
            height: 40
            radius: 4
            color: index === form.currentUser ? "#3c6e9a" : "#2a3038"
            Label {
                anchors.verticalCenter: parent.verticalCenter
                x: 12
                text: model.userName
                color: "#ffffff"
                font.pixelSize: 16
            }
            MouseArea {
                anchors.fill: parent
                onClicked: form.currentUser = index
            }
        }
        spacing: 4
    }

    Column {
        anchors.left: userList.right
        anchors.leftMargin: 24
        anchors.top: userList.top
        spacing: 12

        Label { text: "User Scene"; color: "#d0d8e0"; font.pixelSize: 16 }
        ComboBox {
            objectName: "userSceneList"
            width: 320
            enabled: form.changesAllowed
            model: form.backend !== null ? form.backend.sceneModel : null
            textRole: "name"
        }
        Button {
            objectName: "permissionsButton"
            width: 320
            text: form.changesAllowed ? "Set Permissions" : "View Permissions"
        }
        Label {
            objectName: "changesNotice"
            visible: !form.changesAllowed
            text: "Only the administrator can change user profiles"
            color: "#f0c040"
            font.pixelSize: 14
        }
    }
}
