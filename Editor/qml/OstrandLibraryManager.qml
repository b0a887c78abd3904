import QtQuick 2.15
import QtQuick.Controls 2.15
import Forms.Setup.Memory.Libraries 1.0
import ThemeColours 1.0
import Trelon 1.0 as Trelon
import "qrc:/qml/Trelon"
import "qrc:/qml/Trelon/CharSets.js" as CharSets
import "qrc:/Forms/Setup/Memory"

// The editor's library window: this computer's USB libraries and its own libraries on the local
// back end, and the connected console's libraries on the remote one (online only), with the
// copies between them. Every copy tests the name where it goes first.
Rectangle {
    id: page
    objectName: "ostrandLibraryManager"
    property var localBackend: null
    property var remoteBackend: null
    property bool online: false
    property string productName: Theme.productName
    readonly property bool permitted: localBackend !== null && localBackend.havePermission
    readonly property bool remotePermitted: online && remoteBackend !== null && remoteBackend.havePermission
    readonly property bool usbKeyInserted: localBackend !== null && localBackend.usbKeyInserted
    readonly property alias localUSBPanel: localUSB
    readonly property alias localPanel: local
    readonly property alias remotePanel: remote
    readonly property alias messageBox: message
    readonly property alias keyboard: keys

    signal closeRequested()

    color: "#1b1f24"
    border.color: "#3a4450"

    function warn(title, text) {
        message.showMessage(title, text, "WARNING", true, null, null, qsTr("Ok"), "", false)
    }
    function notUnique() {
        message.showMessage(qsTr("Not Unique"), qsTr("Library is not unique"), "WARNING", true, null, null, "",
                            "", true)
    }
    // tester: the back end whose libraries the name must not clash with; then call does the copy.
    function copy(panel, tester, call) {
        var library = panel.selected
        if (tester.isLibraryUniqueAtLocation(library, Trelon.Libraries.LOCAL_LIBRARIES))
            call(library)
        else
            notUnique()
    }

    Repeater {
        model: [page.localBackend, page.online ? page.remoteBackend : null]
        delegate: Item {
            Connections {
                target: modelData
                function onRenameResultSignal(result) {
                    if (result === LibraryManagerClient.RENAME_LIBRARY_NOT_FOUND)
                        page.warn(qsTr("Error Renaming"), qsTr("Library could not be found"))
                }
                function onCopyResultSignal(result) {
                    if (result === LibraryManagerClient.COPY_LIBRARY_NOT_FOUND)
                        page.warn(qsTr("Error Copying"), qsTr("Library could not be found"))
                }
            }
        }
    }

    Label {
        id: heading
        objectName: "ostrandLibraryManagerTitle"
        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        height: 48
        text: qsTr("Manage Ostrand Libraries")
        color: "#e0e6ec"
        font.pixelSize: 24
        verticalAlignment: Text.AlignVCenter
    }
    Button {
        objectName: "ostrandLibraryManagerClose"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 8
        text: qsTr("Close")
        onClicked: page.closeRequested()
    }

    Row {
        id: panels
        anchors.top: heading.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 8
        spacing: 8
        readonly property real panelWidth: (width - (page.online ? 2 : 1) * (copyLocalButtons.width + 2 * spacing))
                                           / (page.online ? 3 : 2)

        PerLocationLibraryManager {
            id: localUSB
            width: panels.panelWidth
            height: panels.height
            backend: page.localBackend
            usb: true
            namePrefix: "localUSB"
            title: qsTr("USB Libraries")
            permitted: page.permitted
            messageBox: message
            keyboard: keys
            restrictedCharacters: CharSets.restrictedCharacters
        }
        Column {
            id: copyLocalButtons
            anchors.verticalCenter: parent.verticalCenter
            width: 220
            spacing: 12
            Button {
                objectName: "copyToLocalButton"
                width: parent.width
                text: qsTr("Copy To Ostrand >>")
                enabled: page.permitted && localUSB.selected !== null
                onClicked: page.copy(localUSB, page.localBackend, function(library) {
                    page.localBackend.copyLibrary(library, Trelon.Libraries.LOCAL_LIBRARIES)
                })
            }
            Button {
                objectName: "copyToLocalUSBButton"
                width: parent.width
                text: qsTr("<< Copy To USB")
                enabled: page.permitted && page.usbKeyInserted && local.selected !== null
                onClicked: {
                    var library = local.selected
                    if (page.localBackend.isLibraryUniqueAtLocation(library, Trelon.Libraries.USB_LIBRARIES))
                        page.localBackend.copyLibrary(library, Trelon.Libraries.USB_LIBRARIES)
                    else
                        page.notUnique()
                }
            }
        }
        PerLocationLibraryManager {
            id: local
            width: panels.panelWidth
            height: panels.height
            backend: page.localBackend
            usb: false
            namePrefix: "local"
            title: qsTr("Ostrand Libraries")
            permitted: page.permitted
            messageBox: message
            keyboard: keys
            restrictedCharacters: CharSets.restrictedCharacters
        }
        Column {
            visible: page.online
            anchors.verticalCenter: parent.verticalCenter
            width: copyLocalButtons.width
            spacing: 12
            Button {
                objectName: "uploadButton"
                width: parent.width
                text: qsTr("Copy To ") + page.productName + qsTr(" >>")
                enabled: page.remotePermitted && local.selected !== null
                onClicked: page.copy(local, page.remoteBackend,
                                     function(library) { page.localBackend.uploadLibrary(library) })
            }
            Button {
                objectName: "downloadButton"
                width: parent.width
                text: qsTr("<< Copy To Ostrand")
                enabled: page.permitted && remote.selected !== null
                onClicked: page.copy(remote, page.localBackend,
                                     function(library) { page.localBackend.downloadLibrary(library) })
            }
        }
        PerLocationLibraryManager {
            id: remote
            visible: page.online
            width: panels.panelWidth
            height: panels.height
            backend: page.online ? page.remoteBackend : null
            usb: false
            namePrefix: "remote"
            title: page.productName + qsTr(" Libraries")
            permitted: page.remotePermitted
            messageBox: message
            keyboard: keys
            restrictedCharacters: CharSets.restrictedCharacters
        }
    }

    PopupMessage { id: message; objectName: "ostrandLibraryManagerMessage" }
    PopupKeyboard { id: keys; objectName: "ostrandLibraryManagerKeyboard" }
}
