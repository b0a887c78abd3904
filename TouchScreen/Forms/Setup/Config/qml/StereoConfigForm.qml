import QtQuick 2.15
import QtQuick.Controls 2.15
import "qrc:/qml/Trelon"

// The input stereos: inputs 1 to 64 in pairs, each pair mono or stereo, Apply after a confirmation
// and Cancel. A change made elsewhere over pending edits asks whether to keep them. Every button
// needs the current user's CONFIG permission.
Rectangle {
    id: page
    objectName: "stereoConfigForm"
    property var backend: null
    readonly property string helpTag: "StereoConfig"
    // Its help tag on the screen's help path while it is shown.
    HelpItem { objectName: "helpItem"; helpTag: parent.helpTag }
    readonly property bool permitted: backend !== null && backend.havePermission
    readonly property bool systemBusy: backend !== null && backend.systemBusyStatus !== null
                                       && backend.systemBusyStatus.SystemBusy
    readonly property bool trackingChanges: backend !== null && backend.sceneManagerClient !== null
                                            && backend.sceneManagerClient.trackingChanges
    color: "#1c2228"

    Grid {
        id: pairs
        objectName: "inputStereoGrid"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.margins: 16
        columns: 8
        columnSpacing: 10
        rowSpacing: 10
        Repeater {
            model: page.backend !== null ? page.backend.inputStereoSwitches : 0
            Column {
                spacing: 4
                readonly property var pairSwitch: qtObject
                Label {
                    width: 92
                    horizontalAlignment: Text.AlignHCenter
                    text: (2 * index + 1) + " / " + (2 * index + 2)
                    color: "white"
                    font.pixelSize: 15
                }
                Button {
                    objectName: "Input " + (2 * index + 1) + " " + (2 * index + 2) + "Stereo Status Button"
                    width: 92; height: 40
                    text: parent.pairSwitch.value ? "Stereo" : "Mono"
                    enabled: page.permitted
                    palette.button: parent.pairSwitch.value ? "#3a6ea5" : "#3a424c"
                    palette.buttonText: "white"
                    onClicked: parent.pairSwitch.value = !parent.pairSwitch.value
                }
            }
        }
    }

    Row {
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        anchors.margins: 16
        spacing: 12
        Button {
            objectName: "Input Stereo Config Apply Button"
            text: "Apply"
            width: 120; height: 44
            palette.button: enabled ? "#2e8b3e" : "#1f5a2a"
            // White on the green or red, as the momentary styles draw it; the face darkens while disabled.
            palette.buttonText: "white"
            enabled: page.permitted && page.backend.isDirty && !page.systemBusy && !page.trackingChanges
            onClicked: confirm.open()
        }
        Button {
            objectName: "Input Stereo Config Cancel Button"
            text: "Cancel"
            width: 120; height: 44
            palette.button: enabled ? "#a03030" : "#5e2424"
            // White on the green or red, as the momentary styles draw it; the face darkens while disabled.
            palette.buttonText: "white"
            enabled: page.permitted && page.backend.isDirty && !page.systemBusy
            onClicked: page.backend.reset()
        }
    }

    // A QUESTION pop-up: a title, a text and the buttons "Yes" and "No".
    component Question: Popup {
        id: question
        property string title
        property string text
        property string namePrefix
        signal yes()
        signal no()
        modal: true
        anchors.centerIn: parent
        width: 440
        height: 200
        Column {
            anchors.fill: parent
            spacing: 12
            Label { text: question.title; font.pixelSize: 20; font.bold: true }
            Label { text: question.text; font.pixelSize: 16 }
            Row {
                spacing: 12
                Button { objectName: question.namePrefix + "Yes"; text: "Yes"; onClicked: { question.close(); question.yes() } }
                Button { objectName: question.namePrefix + "No"; text: "No"; onClicked: { question.close(); question.no() } }
            }
        }
    }

    Question {
        id: confirm
        objectName: "stereoConfigConfirm"
        namePrefix: "stereoConfigConfirm"
        title: "Input Reconfiguration"
        text: "Apply selected input configuration.\nContinue?"
        onYes: page.backend.applyChanges()
    }

    Question {
        id: changed
        objectName: "stereoConfigChanged"
        namePrefix: "stereoConfigChanged"
        title: "Configuration Changed"
        text: "The stereo input configuration has changed.\nKeep pending changes?"
        onYes: page.backend.keepChanges()
        onNo: page.backend.reset()
    }

    Connections {
        target: page.backend
        function onConfigChanged() { changed.open() }
    }
}
