import QtQuick 2.15
import QtQuick.Controls 2.15

// The pages' message box: a title, a text, an icon ("QUESTION", "WARNING" or "INFORMATION"), up to
// two answer buttons and a "Close" button, an optional progress bar, in the window's overlay. A
// button closes the box first and then calls its callback, so a callback may open the next message.
// The text is given as a function whose result it shows (or as a plain text).
Popup {
    id: box
    objectName: "popupMessage"
    property string title: ""
    property var messageFunction: null
    readonly property string text: typeof messageFunction === "function" ? String(messageFunction())
                                   : messageFunction !== null && messageFunction !== undefined
                                     ? String(messageFunction) : ""
    property string icon: "WARNING"
    property var positiveCallback: null
    property var negativeCallback: null
    property string positiveText: ""
    property string negativeText: ""
    property bool showCloseButton: false
    // The third button's text: a question with three answers names its "Cancel" so.
    property string closeText: qsTr("Close")
    // A progress bar from 0 to 1 while shown; it has no button then unless one is given.
    property bool showProgress: false
    property real progress: 0

    parent: Overlay.overlay
    anchors.centerIn: parent
    closePolicy: Popup.NoAutoClose
    padding: 16
    background: Rectangle { color: "#2e343b"; border.color: "#5a6470"; radius: 6 }

    function showMessage(title, messageFunction, icon, blocking, positiveCallback, negativeCallback,
                         positiveText, negativeText, showCloseButton) {
        box.title = title
        box.messageFunction = messageFunction
        box.icon = icon !== undefined && icon !== null ? icon : "WARNING"
        box.modal = blocking === undefined || blocking
        box.positiveCallback = positiveCallback !== undefined ? positiveCallback : null
        box.negativeCallback = negativeCallback !== undefined ? negativeCallback : null
        box.positiveText = positiveText !== undefined && positiveText !== null ? positiveText : ""
        box.negativeText = negativeText !== undefined && negativeText !== null ? negativeText : ""
        box.showCloseButton = showCloseButton === true
        box.closeText = qsTr("Close")
        box.showProgress = false
        box.open()
    }
    function showProgressMessage(title, messageFunction) {
        showMessage(title, messageFunction, "INFORMATION", true, null, null, "", "", false)
        box.showProgress = true
    }
    function answer(callback) {
        box.close()
        if (typeof callback === "function")
            callback()
    }

    Column {
        spacing: 10
        Row {
            spacing: 10
            Rectangle {
                objectName: "popupMessageIcon"
                width: 28; height: 28; radius: 14
                color: box.icon === "QUESTION" ? "#3d6f9e" : box.icon === "INFORMATION" ? "#2f7d32" : "#c08a1e"
                Text {
                    anchors.centerIn: parent
                    text: box.icon === "QUESTION" ? "?" : box.icon === "INFORMATION" ? "i" : "!"
                    color: "white"
                    font.pixelSize: 18
                    font.bold: true
                }
            }
            Label {
                objectName: "popupMessageTitle"
                anchors.verticalCenter: parent.verticalCenter
                text: box.title
                color: "#ffffff"
                font.pixelSize: 20
            }
        }
        Label {
            objectName: "popupMessageText"
            text: box.text
            color: "#d0d8e0"
            font.pixelSize: 16
        }
        ProgressBar {
            objectName: "popupMessageProgress"
            visible: box.showProgress
            width: 300
            from: 0
            to: 1
            value: box.progress
        }
        Row {
            spacing: 10
            Button {
                objectName: "popupMessagePositive"
                visible: box.positiveText !== ""
                text: box.positiveText
                onClicked: box.answer(box.positiveCallback)
            }
            Button {
                objectName: "popupMessageNegative"
                visible: box.negativeText !== ""
                text: box.negativeText
                onClicked: box.answer(box.negativeCallback)
            }
            Button {
                objectName: "popupMessageClose"
                visible: box.showCloseButton
                text: box.closeText
                onClicked: box.answer(null)
            }
        }
    }
}
