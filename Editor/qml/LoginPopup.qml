import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15

// The login after a connection: the active users, a password typed for the chosen one, "Log In"
// and "Back". A wrong password keeps it open with the failure; the password is never kept after
// a try. It closes itself when the interface is released.
Popup {
    id: popup
    anchors.centerIn: parent
    modal: true
    closePolicy: Popup.NoAutoClose

    property var backend: null
    // The profile manager's view of the active users.
    property var users: null
    property int selectedRow: -1
    visible: popup.backend !== null && popup.backend.loginPromptOpen && _inhibit
    onVisibleChanged: {
        passwordField.text = ""
        if (visible)
            selectedRow = userList.count > 0 ? 0 : -1
    }

    function tryLogin() {
        if (selectedRow < 0 || users === null)
            return
        var user = users.get(selectedRow)
        var typed = passwordField.text
        passwordField.text = ""
        popup.backend.login(user, typed)
    }

    ColumnLayout {
        spacing: 12
        Label { text: "Log In"; font.pixelSize: 24 }
        ListView {
            id: userList
            objectName: "loginUserList"
            model: popup.users
            clip: true
            Layout.preferredWidth: 360
            Layout.preferredHeight: 200
            onCountChanged: if (popup.selectedRow >= count) popup.selectedRow = count > 0 ? 0 : -1
            delegate: Rectangle {
                objectName: "loginUserRow" + index
                width: userList.width
                height: 36
                color: index === popup.selectedRow ? "#3c6e96" : (index % 2 ? "#343a41" : "#30353b")
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.left: parent.left
                    anchors.leftMargin: 8
                    text: model.qtObject.userName
                    color: "white"
                    font.pixelSize: 18
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: popup.selectedRow = index
                }
            }
        }
        TextField {
            id: passwordField
            objectName: "loginPassword"
            echoMode: TextInput.Password
            // Longer passwords cannot be a user's.
            maximumLength: 16
            placeholderText: "Password"
            Layout.preferredWidth: 360
            Keys.onReturnPressed: popup.tryLogin()
            Keys.onEnterPressed: popup.tryLogin()
        }
        Label {
            objectName: "loginFailure"
            visible: text !== ""
            text: popup.backend !== null && popup.backend.loginFailure !== ""
                  ? "Login Failed: " + popup.backend.loginFailure : ""
            color: "#ff8080"
        }
        RowLayout {
            Button {
                objectName: "loginBack"
                text: "Back"
                onClicked: popup.backend.backFromLogin()
            }
            Button {
                objectName: "loginButton"
                text: "Log In"
                enabled: popup.selectedRow >= 0
                onClicked: popup.tryLogin()
            }
        }
    }
}
