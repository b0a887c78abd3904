import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15

// The page shown instead of the screens when the system cannot be reached: the failure's title,
// the state line and the firmware version; the desk's power-down and restart, each asked first;
// the firmware and event-log panels; and the editor's way back to its connection page. The back
// end decides; this page binds, lays out and asks.
Rectangle {
    id: form
    objectName: "unconnectedRootForm"
    property var backend: null
    // Which question the pop-up asks: "powerDown" or "restart".
    property string asking: ""
    // The panel shown: 0 firmware, 1 event log.
    property int panel: 0
    signal backRequested()
    color: "#2b1c1c"

    readonly property var questions: ({
        powerDown: { title: "Power Down?", text: "Shut down the desk.\nContinue?" },
        restart: { title: "Restart?", text: "This will restart the desk.\nContinue?" }
    })

    function ask(which) {
        asking = which
        question.open()
    }
    function answer(proceed) {
        var asked = asking
        question.close()
        asking = ""
        if (!proceed || backend === null)
            return
        if (asked === "powerDown")
            backend.shutdown()
        else if (asked === "restart")
            backend.restart()
    }

    // The page blocks touches to what lies under it.
    MouseArea { anchors.fill: parent }

    ColumnLayout {
        id: header
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 16
        spacing: 8
        Label {
            objectName: "failureTitle"
            text: form.backend !== null ? form.backend.title : ""
            color: "white"
            font.pixelSize: 28
            font.bold: true
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        Label {
            objectName: "failureDetail"
            text: form.backend !== null ? form.backend.surfaceState : ""
            color: "#e8d8d8"
            font.pixelSize: 18
            wrapMode: Text.Wrap
            Layout.fillWidth: true
        }
        Label {
            objectName: "unconnectedFirmwareVersion"
            text: form.backend !== null ? "Firmware Version: " + form.backend.firmwareVersion : ""
            color: "#c0c8d0"
            font.pixelSize: 16
        }
        RowLayout {
            spacing: 12
            Layout.fillWidth: true
            Layout.topMargin: 6
            Button {
                objectName: "powerDownButton"
                text: "Power Down"
                font.pixelSize: 18
                Layout.preferredHeight: 56
                Layout.preferredWidth: 170
                onClicked: form.ask("powerDown")
            }
            Button {
                objectName: "restartButton"
                text: "Restart"
                font.pixelSize: 18
                Layout.preferredHeight: 56
                Layout.preferredWidth: 170
                onClicked: form.ask("restart")
            }
            Item { Layout.fillWidth: true }
            Button {
                objectName: "failureOk"
                text: "OK"
                font.pixelSize: 18
                Layout.preferredHeight: 56
                Layout.preferredWidth: 120
                onClicked: form.backRequested()
            }
        }
        // The panels' tabs.
        Row {
            spacing: 4
            Layout.topMargin: 6
            Repeater {
                model: ["Firmware", "Event Log"]
                Button {
                    objectName: index === 0 ? "firmwarePanelTab" : "eventLogPanelTab"
                    text: modelData
                    font.pixelSize: 18
                    width: 170
                    height: 50
                    checkable: true
                    checked: form.panel === index
                    onClicked: form.panel = index
                }
            }
        }
    }

    Rectangle {
        id: panels
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        anchors.margins: 16
        color: "#1c2228"
        clip: true
        // Each panel is made when first shown, and its back end with it.
        Loader {
            objectName: "firmwarePanel"
            anchors.fill: parent
            active: form.backend !== null && (form.panel === 0 || item !== null)
            visible: form.panel === 0
            source: "qrc:/Forms/Setup/Utility/FirmwareScreen.qml"
            onLoaded: item.backend = Qt.binding(function() { return form.backend !== null ? form.backend.firmwareFormBackend : null })
        }
        Loader {
            objectName: "eventLogPanel"
            anchors.fill: parent
            active: form.backend !== null && (form.panel === 1 || item !== null)
            visible: form.panel === 1
            source: "qrc:/Forms/Setup/Utility/EventLogScreen.qml"
            onLoaded: item.backend = Qt.binding(function() { return form.backend !== null ? form.backend.eventLogFormBackend : null })
        }
    }

    Popup {
        id: question
        objectName: "unconnectedQuestion"
        anchors.centerIn: parent
        modal: true
        closePolicy: Popup.NoAutoClose
        padding: 20
        background: Rectangle { color: "#2b3036"; border.color: "#d0d8e0"; radius: 4 }
        ColumnLayout {
            spacing: 14
            Label {
                objectName: "questionTitle"
                text: form.asking !== "" ? form.questions[form.asking].title : ""
                color: "white"
                font.pixelSize: 24
                font.bold: true
            }
            Label {
                objectName: "questionText"
                text: form.asking !== "" ? form.questions[form.asking].text : ""
                color: "white"
                font.pixelSize: 18
            }
            RowLayout {
                spacing: 12
                Button {
                    objectName: "questionContinue"
                    text: "Continue"
                    font.pixelSize: 18
                    Layout.preferredHeight: 52
                    Layout.preferredWidth: 150
                    onClicked: form.answer(true)
                }
                Button {
                    objectName: "questionCancel"
                    text: "Cancel"
                    font.pixelSize: 18
                    Layout.preferredHeight: 52
                    Layout.preferredWidth: 150
                    onClicked: form.answer(false)
                }
            }
        }
    }
}
