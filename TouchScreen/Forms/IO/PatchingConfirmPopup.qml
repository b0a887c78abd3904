import QtQuick 2.15
import QtQuick.Controls 2.15
import ThemeColours 1.0

// A patch matrix page's blocking question before a used crosspoint is taken over: "Reassign" carries
// out what the matrix asked about, "Cancel" drops it. The page gives it the id "confirmPopup" and the
// two functions the matrix calls, which open it with their texts.
Item {
    id: popup
    objectName: "confirmPopup"
    property Item matrix: null
    property string confirmText: "Reassign"
    property string icon: "QUESTION"
    property string title: ""
    property string text: ""
    property bool blocking: true
    property bool multiple: false
    property var row: null
    property var socket: null
    anchors.fill: parent
    visible: false
    z: 100

    function open(message, channel, target, many) {
        title = "Reassignment"
        text = message
        row = channel
        socket = target
        multiple = many
        visible = true
    }
    // The matrix rebuilt its rows or lost its permission: what was asked about is gone.
    function cancelConfirmation() {
        row = null
        socket = null
        visible = false
    }
    function reassign() {
        visible = false
        if (multiple)
            matrix.assignMultiple()
        else
            matrix.assign(row, socket, true)
        row = null
        socket = null
    }
    function cancel() {
        visible = false
        if (multiple)
            matrix.cancelPending()
        row = null
        socket = null
    }

    MouseArea {
        anchors.fill: parent
        enabled: popup.blocking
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
                text: popup.title
                color: "#ffffff"
                font.pixelSize: 22 * Theme.scaleFactor
                font.bold: true
            }
            Text {
                objectName: "confirmText"
                width: parent.width
                text: popup.text
                color: "#e8eef4"
                wrapMode: Text.Wrap
                font.pixelSize: 16 * Theme.scaleFactor
            }
            Row {
                spacing: 16 * Theme.scaleFactor
                Button {
                    objectName: "confirmReassignButton"
                    text: popup.confirmText
                    onClicked: popup.reassign()
                }
                Button {
                    objectName: "confirmCancelButton"
                    text: "Cancel"
                    onClicked: popup.cancel()
                }
            }
        }
    }
}
