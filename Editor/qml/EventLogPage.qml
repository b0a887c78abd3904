import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15

// The event-log page ("History" under the utilities): the events of the
// followed event-log servers, newest first, in the history or the detailed
// view; copying the logs to the USB key and clearing or deleting them, each
// asked first. Shown, it clears the home screens' error notifications.
Rectangle {
    id: page
    objectName: "eventLogPage"
    property var backend: null
    readonly property bool detailed: backend !== null && backend.showDiagnostics
    color: "#1c2228"

    // Which question the confirmation pop-up asks: "clear", "delete" or a message only.
    property string asking: ""

    onVisibleChanged: if (visible && backend !== null) backend.aboutToShowForm()
    Component.onCompleted: if (visible && backend !== null) backend.aboutToShowForm()

    function showMessage(title, text, question) {
        messageTitle.text = title
        messageText.text = text
        asking = question
        confirmation.open()
    }

    Connections {
        target: page.backend
        function onCopyingLogsFinished(result) {
            confirmation.close()
            copyProgress.visible = false
            if (result === 1)
                page.showMessage("Error", "There is not enough space on the USB\ndrive to export the event logs", "")
            else if (result === 2)
                page.showMessage("Error", "There was a problem writing the logs to USB", "")
            else if (result === 3)
                page.showMessage("Error", "There was a problem retrieving the\nlogs from the Pendrix.\nOnly the Surface and TouchScreen\nlogs have been copied to USB", "")
        }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 8
        spacing: 6

        ListView {
            id: list
            objectName: "Event Log List Box"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: page.backend !== null ? page.backend.eventLogModel : 0
            ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOn }
            delegate: Rectangle {
                objectName: "eventLogRow"
                width: list.width - 16
                height: 34
                readonly property string text: qtObject.eventLogEntryName
                color: ListView.isCurrentItem ? "#3a4450" : (index % 2 ? "#242a31" : "#2b3036")
                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.left: parent.left
                    anchors.leftMargin: 6
                    spacing: 6
                    // The red cross of an error, the "i" of a notification.
                    Rectangle {
                        objectName: qtObject.errorEventLogEntry ? "errorIcon" : (qtObject.notificationEventLogEntry ? "notificationIcon" : "noIcon")
                        width: 18; height: 18; radius: qtObject.errorEventLogEntry ? 2 : 9
                        anchors.verticalCenter: parent.verticalCenter
                        visible: qtObject.errorEventLogEntry || qtObject.notificationEventLogEntry
                        color: qtObject.errorEventLogEntry ? "#d01818" : "#2070d0"
                        Label {
                            anchors.centerIn: parent
                            text: qtObject.errorEventLogEntry ? "\u2715" : "i"
                            color: "white"
                            font.pixelSize: 13
                            font.bold: true
                        }
                    }
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        width: list.width - 60
                        elide: Text.ElideRight
                        text: qtObject.eventLogEntryName
                        color: "#d1d3d4"
                        font.pixelSize: 16
                    }
                }
                MouseArea { anchors.fill: parent; onClicked: list.currentIndex = index }
            }
        }

        ProgressBar {
            id: copyProgress
            objectName: "Event Logs Copy Progress Bar"
            Layout.fillWidth: true
            visible: false
            value: page.backend !== null ? page.backend.copyLogsProgress.progress : 0
        }

        RowLayout {
            spacing: 12
            Button {
                objectName: "Event Logs Copy Button"
                text: "Copy Logs To USB Key"
                enabled: page.backend !== null && page.backend.usbKeyInserted
                onClicked: {
                    page.backend.copyToUSB()
                    page.showMessage("Copying", "This may take a few seconds...", "")
                    copyProgress.visible = true
                }
            }
            Button {
                objectName: "Event Logs Clear Button"
                text: page.detailed ? "Delete Logs" : "Clear Logs"
                onClicked: {
                    copyProgress.visible = false
                    if (page.detailed)
                        page.showMessage("Delete Logs?", "Permanently delete logs.\nContinue?", "delete")
                    else
                        page.showMessage("Clear Logs?", "Clear logs.\nContinue?", "clear")
                }
            }
            Item { Layout.fillWidth: true }
            Button {
                objectName: "Event Logs Show Detailed Button"
                text: page.detailed ? "Show history" : "Show detailed event logs"
                onClicked: page.backend.showDiagnostics = !page.backend.showDiagnostics
            }
        }
    }

    Popup {
        id: confirmation
        objectName: "Event Logs Confirmation Popup"
        anchors.centerIn: parent
        modal: true
        closePolicy: Popup.NoAutoClose
        padding: 16
        background: Rectangle { color: "#2b3036"; border.color: "#d0d8e0" }
        ColumnLayout {
            spacing: 10
            Label { id: messageTitle; objectName: "eventLogMessageTitle"; color: "white"; font.pixelSize: 22; font.bold: true }
            Label { id: messageText; objectName: "eventLogMessageText"; color: "#d0d8e0"; font.pixelSize: 18 }
            RowLayout {
                spacing: 10
                Button {
                    objectName: "eventLogYes"
                    text: "Yes"
                    visible: page.asking !== ""
                    onClicked: {
                        confirmation.close()
                        if (page.asking === "delete")
                            page.backend.deleteLogs()
                        else if (page.asking === "clear")
                            page.backend.clearLogs()
                        page.asking = ""
                    }
                }
                Button {
                    objectName: "eventLogNo"
                    text: page.asking !== "" ? "No" : "OK"
                    onClicked: { confirmation.close(); page.asking = "" }
                }
            }
        }
    }
}
