import QtQuick 2.15
import QtQuick.Controls 2.15
import UIManager 1.0
import "qrc:/qml/Trelon"
import "qrc:/qml/Trelon/CharSets.js" as CharSets

// The user-profiles setup page: the ten profiles, the chosen one's name, comment, password, login
// scene and active switch, and its permissions in a pop-up of one tab per group, applied or
// cancelled together (closing with changes not applied asks which). Only the administrator
// changes profiles; for anyone else the page shows them.
Rectangle {
    id: form

    property var backend: null
    readonly property bool changesAllowed: backend !== null && backend.changesAllowed
    property int currentUser: 0
    readonly property var users: UI.userProfileManager !== null ? UI.userProfileManager.users : null
    readonly property var selectedUser: form.users !== null ? form.users.get(form.currentUser) : null
    readonly property var permissions: form.selectedUser !== null ? form.selectedUser.permissionsBackend : null
    property string passwordRefusal: ""

    // Both fields must agree; the profile refuses a password longer than 16 characters.
    function setPassword(password, repeat) {
        if (form.selectedUser === null || form.backend === null)
            return
        if (password !== repeat) {
            passwordRefusal = "The two passwords differ"
            return
        }
        passwordRefusal = form.backend.setPassword(form.selectedUser, password)
        if (passwordRefusal !== "")
            return
        passwordField.text = ""
        passwordRepeat.text = ""
    }
    // A password field typed on the masked keyboard, at most the 16 characters a password holds.
    function editPassword(field, title) {
        keyboard.openPasswordKeyboard(title, field.text, 16, CharSets.allCharacters, function(text) {
            field.text = text
            form.passwordRefusal = ""
            return true
        })
    }
    onCurrentUserChanged: {
        passwordRefusal = ""
        passwordField.text = ""
        passwordRepeat.text = ""
    }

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
            objectName: "userRow" + index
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

        // The profile's name (at most 16 characters) and comment (at most 154, on the keyboard's
        // multi-line view), each edited on the pop-up keyboard and sent on its "Apply".
        Row {
            spacing: 12
            Label { width: 110; anchors.verticalCenter: parent.verticalCenter; text: "User Name"; color: "#d0d8e0"; font.pixelSize: 16 }
            TextField {
                id: userNameField
                objectName: "userNameField"
                width: 320
                maximumLength: 16
                enabled: form.changesAllowed
                text: form.selectedUser !== null ? form.selectedUser.userName : ""
                readOnly: true
                activeFocusOnPress: false
                onReleased: {
                    var user = form.selectedUser
                    if (user === null)
                        return
                    keyboard.openKeyboard("User Name", user.userName, 16, CharSets.allCharacters, function(name) {
                        if (name !== user.userName)
                            form.backend.setUserName(user, name)
                        return true
                    })
                }
            }
        }
        Row {
            spacing: 12
            Label { width: 110; anchors.verticalCenter: parent.verticalCenter; text: "Comment"; color: "#d0d8e0"; font.pixelSize: 16 }
            TextField {
                objectName: "userCommentField"
                width: 320
                maximumLength: 154
                enabled: form.changesAllowed
                text: form.selectedUser !== null ? form.selectedUser.comment : ""
                readOnly: true
                activeFocusOnPress: false
                onReleased: {
                    var user = form.selectedUser
                    if (user === null)
                        return
                    keyboard.openMultiLineKeyboard("Comment", user.comment, 154, CharSets.allCharacters, function(comment) {
                        if (comment !== user.comment)
                            form.backend.setComment(user, comment)
                        return true
                    })
                }
            }
        }
        // A new password typed twice; the profile keeps only its hash.
        Row {
            spacing: 12
            Label {
                width: 110; anchors.verticalCenter: parent.verticalCenter
                objectName: "userPasswordState"
                text: form.selectedUser !== null && form.selectedUser.hasPassword ? "Password set" : "No password"
                color: "#d0d8e0"; font.pixelSize: 14
            }
            TextField {
                id: passwordField
                objectName: "userPasswordField"
                width: 130
                placeholderText: "New password"
                echoMode: TextInput.Password
                enabled: form.changesAllowed
                readOnly: true
                activeFocusOnPress: false
                onReleased: form.editPassword(passwordField, "New Password")
            }
            TextField {
                id: passwordRepeat
                objectName: "userPasswordRepeat"
                width: 130
                placeholderText: "Again"
                echoMode: TextInput.Password
                enabled: form.changesAllowed
                readOnly: true
                activeFocusOnPress: false
                onReleased: form.editPassword(passwordRepeat, "Password Again")
            }
            Button {
                objectName: "userPasswordSet"
                text: "Set Password"
                enabled: form.changesAllowed
                onClicked: form.setPassword(passwordField.text, passwordRepeat.text)
            }
        }
        Label {
            objectName: "userPasswordRefusal"
            visible: form.passwordRefusal !== ""
            text: form.passwordRefusal
            color: "#ff7070"
            font.pixelSize: 14
        }

        Label { text: "User Scene"; color: "#d0d8e0"; font.pixelSize: 16 }
        Switch {
            objectName: "userActiveSwitch"
            text: "Active"
            palette.windowText: "#e0e6ec"
            // The administrator's slot is always in use.
            enabled: form.changesAllowed && form.currentUser !== 0
            checked: form.selectedUser !== null && form.selectedUser.active
            onToggled: if (form.selectedUser !== null) form.backend.setActive(form.selectedUser, checked)
        }
        // The profile's login scene: "No Scene" first, then every scene by its number and name, as
        // the profile counts them (row n is scene n), so that a scene without a name can be told.
        ComboBox {
            id: sceneBox
            objectName: "userSceneList"
            width: 320
            enabled: form.changesAllowed
            model: form.backend !== null ? form.backend.sceneModel : null
            textRole: "name"
            currentIndex: form.selectedUser !== null ? form.selectedUser.currentIndex : -1
            displayText: currentIndex > 0 ? (currentIndex + " " + currentText).trim() : currentText
            delegate: ItemDelegate {
                width: sceneBox.width
                text: index > 0 ? (index + " " + model.name).trim() : model.name
                highlighted: sceneBox.highlightedIndex === index
            }
            onActivated: if (form.selectedUser !== null) form.backend.setSceneIndex(form.selectedUser, index)
        }
        Button {
            objectName: "permissionsButton"
            width: 320
            text: form.changesAllowed ? "Set Permissions" : "View Permissions"
            onClicked: {
                // Shown from the profile, whatever was left unapplied before.
                if (form.permissions !== null)
                    form.permissions.cancelPressed()
                permissionsPopup.tab = 0
                permissionsPopup.open()
            }
        }
        Label {
            objectName: "changesNotice"
            visible: !form.changesAllowed
            text: "Only the administrator can change user profiles"
            color: "#f0c040"
            font.pixelSize: 14
        }
    }

    PopupKeyboard { id: keyboard; objectName: "userProfilesKeyboard" }

    Popup {
        id: permissionsPopup
        objectName: "permissionsPopup"
        property int tab: 0
        readonly property var rows: form.permissions !== null ? form.permissions.userPermissions.get(tab).unwrap : null
        x: 16
        y: 56
        width: form.width - 32
        height: form.height - 72
        modal: true
        closePolicy: Popup.NoAutoClose
        background: Rectangle { color: "#242c34"; border.color: "#5a6a7a"; radius: 6 }

        Label {
            id: permissionsTitle
            text: (form.selectedUser !== null ? form.selectedUser.userName + " - " : "") + "User Permissions"
            color: "#ffffff"
            font.pixelSize: 20
        }
        TabBar {
            id: permissionTabs
            objectName: "permissionTabs"
            anchors.top: permissionsTitle.bottom
            anchors.topMargin: 8
            width: parent.width
            currentIndex: permissionsPopup.tab
            Repeater {
                model: form.permissions !== null ? form.permissions.permissionGroupTabs : []
                TabButton {
                    objectName: "permissionTab" + index
                    text: modelData
                    onClicked: permissionsPopup.tab = index
                }
            }
        }
        Row {
            id: groupSwitches
            anchors.top: permissionTabs.bottom
            anchors.topMargin: 8
            spacing: 8
            Button {
                objectName: "permissionsGroupOn"
                text: "All On"
                enabled: form.changesAllowed
                onClicked: form.permissions.enableDisableGroup(permissionsPopup.tab, true)
            }
            Button {
                objectName: "permissionsGroupOff"
                text: "All Off"
                enabled: form.changesAllowed
                onClicked: form.permissions.enableDisableGroup(permissionsPopup.tab, false)
            }
        }
        ListView {
            objectName: "permissionRows"
            anchors.top: groupSwitches.bottom
            anchors.topMargin: 8
            anchors.bottom: permissionButtons.top
            anchors.bottomMargin: 8
            width: parent.width
            clip: true
            spacing: 4
            model: permissionsPopup.rows
            delegate: Rectangle {
                width: ListView.view.width
                height: Math.max(44, rowDescription.implicitHeight + 12)
                radius: 4
                color: "#2a3038"
                Label {
                    x: 12
                    width: 220
                    anchors.verticalCenter: parent.verticalCenter
                    text: model.name
                    color: "#ffffff"
                    font.pixelSize: 16
                }
                Label {
                    id: rowDescription
                    x: 240
                    width: parent.width - 360
                    anchors.verticalCenter: parent.verticalCenter
                    text: model.description
                    color: "#b0bcc8"
                    font.pixelSize: 12
                    wrapMode: Text.WordWrap
                }
                Label {
                    anchors.right: rowSwitch.left
                    anchors.verticalCenter: parent.verticalCenter
                    text: model.value ? "On" : "Off"
                    color: model.value ? "#80e080" : "#f08080"
                    font.pixelSize: 16
                }
                Switch {
                    id: rowSwitch
                    objectName: "permission " + model.name
                    anchors.right: parent.right
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    enabled: form.changesAllowed
                    checked: model.value
                    onToggled: model.qtObject.value = checked
                }
            }
        }
        Row {
            id: permissionButtons
            anchors.bottom: parent.bottom
            anchors.right: parent.right
            spacing: 8
            Button {
                objectName: "permissionsApply"
                text: "Apply"
                enabled: form.changesAllowed && form.permissions !== null && form.permissions.userPermissionsDirty
                onClicked: form.backend.applyPermissions(form.selectedUser)
            }
            Button {
                objectName: "permissionsCancel"
                text: "Cancel"
                enabled: form.permissions !== null && form.permissions.userPermissionsDirty
                onClicked: form.permissions.cancelPressed()
            }
            Button {
                objectName: "permissionsClose"
                text: "Close"
                onClicked: {
                    // Changes not applied are asked about, not dropped unseen.
                    if (form.changesAllowed && form.permissions !== null && form.permissions.userPermissionsDirty) {
                        closeQuestion.open()
                        return
                    }
                    form.permissions.cancelPressed()
                    permissionsPopup.close()
                }
            }
        }
        Popup {
            id: closeQuestion
            objectName: "permissionsCloseQuestion"
            anchors.centerIn: parent
            width: Math.min(parent.width - 32, 520)
            modal: true
            closePolicy: Popup.NoAutoClose
            background: Rectangle { color: "#2b3640"; border.color: "#8895a0"; radius: 4 }
            Column {
                width: parent.width
                spacing: 12
                Label {
                    objectName: "permissionsCloseQuestionText"
                    width: parent.width
                    wrapMode: Text.WordWrap
                    text: "The permissions have changed. Apply them before closing?"
                    color: "#e0e6ec"
                    font.pixelSize: 16
                }
                Row {
                    spacing: 12
                    Button {
                        objectName: "permissionsCloseApply"
                        text: "Apply"
                        onClicked: {
                            form.backend.applyPermissions(form.selectedUser)
                            closeQuestion.close()
                            permissionsPopup.close()
                        }
                    }
                    Button {
                        objectName: "permissionsCloseDiscard"
                        text: "Discard"
                        onClicked: {
                            form.permissions.cancelPressed()
                            closeQuestion.close()
                            permissionsPopup.close()
                        }
                    }
                    Button { objectName: "permissionsCloseBack"; text: "Back"; onClicked: closeQuestion.close() }
                }
            }
        }
    }
}
