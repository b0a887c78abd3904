import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import "qrc:/qml/Trelon"

// The event-log page ("History" under the utilities): the events of the
// followed event-log servers, newest first, in the history or the detailed
// view; copying the logs to the USB key and clearing or deleting them, each
// asked first. Shown, it clears the home screens' error notifications. The view is chosen in the
// options pop-up, opened by the options highlight while the utility switch asks for set-up, or by
// the page's options button.
Rectangle {
    id: page
    objectName: "eventLogPage"
    readonly property string helpTag: "EventLogs"
    // Its help tag on the screen's help path while it is shown.
    HelpItem { objectName: "helpItem"; helpTag: parent.helpTag }
    property var backend: null
    // The utility switch manager; null where there is none.
    property var utilitySwitch: typeof UI !== "undefined" && UI !== null ? UI.utilitySwitchManager : null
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
        answers.forceLayout()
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
            // Touching a row makes it the current one; the back end keeps no selection.
            signal selected(int index)
            onSelected: currentIndex = index
            delegate: EventLogListItem {
                width: list.width - 16
                text: qtObject.eventLogEntryName
                isError: qtObject.errorEventLogEntry
                isNotification: qtObject.notificationEventLogEntry
            }
            // Off the hardware control while a message asks.
            interactive: !confirmation.visible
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
                objectName: "Event Logs Options Button"
                text: "History Options"
                onClicked: options.open()
            }
        }
    }

    EventLogOptionsPopup {
        id: options
        backend: page.backend
        anchors.centerIn: parent
    }

    // While the utility switch asks for set-up, the page offers its options.
    Rectangle {
        objectName: "Event Logs Options Highlight"
        anchors.fill: parent
        visible: page.utilitySwitch !== null && page.utilitySwitch.showSetup && !options.visible
        color: "#be0000ff"
        Column {
            anchors.centerIn: parent
            spacing: 8
            Image { anchors.horizontalCenter: parent.horizontalCenter; source: "image://graphicsfactory/ICON_OPTIONS_INDICATOR_ICON" }
            Label { text: "History Options"; color: "white"; font.pixelSize: 24 }
        }
        MouseArea {
            anchors.fill: parent
            onClicked: {
                page.utilitySwitch.resetSetup()
                options.open()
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
            // Placed again once open: a "Yes" that shows while the pop-up is closed is not placed
            // by itself, and "No" would lie over it, so that a press on "Yes" answered "No".
            Row {
                id: answers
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
