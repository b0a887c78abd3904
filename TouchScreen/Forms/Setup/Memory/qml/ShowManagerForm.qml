import QtQuick 2.15
import QtQuick.Controls 2.15
import Forms.Setup.Memory.Shows 1.0
import ThemeColours 1.0
import "qrc:/qml/Trelon"
import "qrc:/qml/Trelon/CharSets.js" as CharSets

// The memory page's show page: the internal shows on the left, the USB shows on the right, the
// copy buttons between them, the progress of a store or recall, and the messages of the results
// that are not one panel's own.
Item {
    id: page
    objectName: "showManagerForm"
    property var backend: null
    // The scene manager client: no recall while it tracks changes (an automatic scene update).
    property var sceneClient: null
    property string productName: Theme.productName
    readonly property bool permitted: backend !== null && backend.havePermission
    readonly property bool sceneUpdateActive: sceneClient !== null && sceneClient !== undefined
                                              && sceneClient.trackingChanges === true
    readonly property bool usbKeyInserted: backend !== null && backend.usbKeyInserted
    readonly property alias sbcPanel: sbc
    readonly property alias usbPanel: usbList
    readonly property alias messageBox: message
    readonly property alias keyboard: keys
    readonly property alias progressBox: progress

    signal recallSucceeded()

    function copy(panel, toUSB) {
        var name = panel.selected.showName
        var go = function(overwrite) {
            var show = panel.find(name)
            if (show !== null)
                backend.requestShowCopy(show, overwrite)
        }
        if (toUSB ? backend.isShowNameUnique(name, true) : backend.isShowNameUnique(name)) {
            go(false)
            return
        }
        message.showMessage(qsTr("Overwrite?"), toUSB ? qsTr("Overwrite existing USB show.\nContinue?")
                                                      : qsTr("Overwrite existing show.\nContinue?"),
                            "QUESTION", true, function() { go(true) }, null, qsTr("Yes"), qsTr("No"), false)
    }

    ShowManagerMessages {
        backend: page.backend
        messageBox: message
        progressBox: progress
    }

    PerLocationShowManager {
        id: sbc
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        width: (parent.width - copyButtons.width) / 2 - 8
        backend: page.backend
        usb: false
        title: page.productName + qsTr(" Shows")
        locationName: page.productName
        permitted: page.permitted
        sceneUpdateActive: page.sceneUpdateActive
        messageBox: message
        keyboard: keys
        restrictedCharacters: CharSets.restrictedCharacters
        onRecallSucceeded: page.recallSucceeded()
    }
    Column {
        id: copyButtons
        anchors.centerIn: parent
        width: 200
        spacing: 12
        Button {
            objectName: "copyToSBCButton"
            width: parent.width
            text: qsTr("<< Copy To ") + page.productName
            enabled: page.permitted && page.usbKeyInserted && usbList.selected !== null
            onClicked: page.copy(usbList, false)
        }
        Button {
            objectName: "copyToUSBButton"
            width: parent.width
            text: qsTr("Copy To USB >>")
            enabled: page.permitted && page.usbKeyInserted && sbc.selected !== null
            onClicked: page.copy(sbc, true)
        }
    }
    PerLocationShowManager {
        id: usbList
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.right: parent.right
        width: sbc.width
        enabled: page.usbKeyInserted
        opacity: enabled ? 1 : 0.5
        backend: page.backend
        usb: true
        title: page.usbKeyInserted ? qsTr("USB Shows") : qsTr("USB - Unplugged")
        locationName: "USB"
        permitted: page.permitted
        sceneUpdateActive: page.sceneUpdateActive
        messageBox: message
        keyboard: keys
        restrictedCharacters: CharSets.restrictedCharacters
        onRecallSucceeded: page.recallSucceeded()
    }

    PopupMessage { id: message; objectName: "showManagerMessage" }
    PopupMessage {
        id: progress
        objectName: "showManagerProgress"
        progress: page.backend !== null ? page.backend.popupProgress : 0
    }
    PopupKeyboard { id: keys; objectName: "showManagerKeyboard" }
}
