import QtQuick 2.15
import QtQuick.Controls 2.15

// The event-log page's options: one button that switches between the history and the detailed
// view and closes the pop-up.
Popup {
    id: popup
    objectName: "Event Logs Options Popup"
    property var backend: null
    readonly property string title: "History Options"
    modal: false
    padding: 16
    background: Rectangle { color: "#2b3036"; border.color: "#d0d8e0"; radius: 4 }
    Column {
        spacing: 12
        Label { text: popup.title; color: "white"; font.pixelSize: 22; font.bold: true }
        Button {
            objectName: "Event Logs Show Detailed Button"
            text: popup.backend !== null && popup.backend.showDiagnostics ? "Show history" : "Show detailed event logs"
            onClicked: {
                popup.backend.showDiagnostics = !popup.backend.showDiagnostics
                popup.close()
            }
        }
    }
}
