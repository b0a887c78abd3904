import QtQuick 2.15
import QtQuick.Controls 2.15
import Forms.Setup.Memory.Libraries 1.0
import ThemeColours 1.0
import Trelon 1.0 as Trelon
import "qrc:/qml/Trelon"
import "qrc:/qml/Trelon/CharSets.js" as CharSets

// The memory page's library page: the user's internal libraries on the left, the USB ones on the
// right, the copy buttons between them and the messages of a failed rename or copy.
Item {
    id: page
    objectName: "libraryManagerForm"
    property var backend: null
    property string productName: Theme.productName
    readonly property bool permitted: backend !== null && backend.havePermission
    readonly property bool usbKeyInserted: backend !== null && backend.usbKeyInserted
    readonly property alias sbcPanel: sbc
    readonly property alias usbPanel: usbList
    readonly property alias messageBox: message
    readonly property alias keyboard: keys

    function warn(title, text) {
        message.showMessage(title, text, "WARNING", true, null, null, qsTr("Ok"), "", false)
    }
    function copy(panel, destination) {
        var library = panel.selected
        if (backend.isLibraryUniqueAtLocation(library, destination))
            backend.copyLibrary(library, destination)
        else
            warn(qsTr("Not Unique"), qsTr("Library is not unique"))
    }

    Connections {
        target: page.backend
        function onRenameResultSignal(result) {
            if (result === LibraryManagerClient.RENAME_LIBRARY_NOT_FOUND)
                page.warn(qsTr("Error Renaming"), qsTr("Library could not be found"))
        }
        function onCopyResultSignal(result) {
            if (result === LibraryManagerClient.COPY_LIBRARY_NOT_FOUND)
                page.warn(qsTr("Error Copying"), qsTr("Library could not be found"))
        }
    }

    PerLocationLibraryManager {
        id: sbc
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        width: (parent.width - copyButtons.width) / 2 - 8
        backend: page.backend
        usb: false
        title: page.productName + qsTr(" Libraries")
        permitted: page.permitted
        messageBox: message
        keyboard: keys
        restrictedCharacters: CharSets.restrictedCharacters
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
            onClicked: page.copy(usbList, Trelon.Libraries.LOCAL_LIBRARIES)
        }
        Button {
            objectName: "copyToUSBButton"
            width: parent.width
            text: qsTr("Copy To USB >>")
            enabled: page.permitted && page.usbKeyInserted && sbc.selected !== null
            onClicked: page.copy(sbc, Trelon.Libraries.USB_LIBRARIES)
        }
    }
    PerLocationLibraryManager {
        id: usbList
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.right: parent.right
        width: sbc.width
        enabled: page.usbKeyInserted
        opacity: enabled ? 1 : 0.5
        backend: page.backend
        usb: true
        title: page.usbKeyInserted ? qsTr("USB Libraries") : qsTr("USB - Unplugged")
        permitted: page.permitted
        messageBox: message
        keyboard: keys
        restrictedCharacters: CharSets.restrictedCharacters
    }

    PopupMessage { id: message; objectName: "libraryManagerMessage" }
    PopupKeyboard { id: keys; objectName: "libraryManagerKeyboard" }
}
