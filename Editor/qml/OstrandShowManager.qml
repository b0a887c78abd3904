import QtQuick 2.15
import QtQuick.Controls 2.15
import Forms.Setup.Memory.Shows 1.0
import ThemeColours 1.0
import "qrc:/qml/Trelon"
import "qrc:/qml/Trelon/CharSets.js" as CharSets
import "qrc:/Forms/Setup/Memory"

// The editor's show window: this computer's USB shows and its own shows on the local back end, and
// the connected console's shows on the remote one (online only), with the copies between them.
// The editor's own lists store nothing: they recall on the console, or offline into the running
// system, which is the console the editor stands in for.
Rectangle {
    id: page
    objectName: "ostrandShowManager"
    property var localBackend: null
    property var remoteBackend: null
    property bool online: false
    property string productName: Theme.productName
    readonly property bool permitted: localBackend !== null && localBackend.havePermission
    readonly property bool remotePermitted: online && remoteBackend !== null && remoteBackend.havePermission
    readonly property alias localUSBPanel: localUSB
    readonly property alias localPanel: local
    readonly property alias remotePanel: remote
    readonly property alias messageBox: message
    readonly property alias keyboard: keys

    signal closeRequested()
    signal selectUSBDriveRequested()

    color: "#1b1f24"
    border.color: "#3a4450"

    function ask(title, text, yes) {
        message.showMessage(title, text, "QUESTION", true, yes, null, qsTr("Yes"), qsTr("No"), false)
    }
    // A copy between the local back end's lists: the name tested where it goes.
    function copyLocal(panel, toUSB) {
        var name = panel.selected.showName
        var go = function(overwrite) {
            var show = panel.find(name)
            if (show !== null)
                localBackend.requestShowCopy(show, overwrite)
        }
        if (localBackend.isShowNameUnique(name, toUSB)) {
            go(false)
            return
        }
        ask(qsTr("Overwrite?"), toUSB ? qsTr("Overwrite existing USB show.\nContinue?")
                                      : qsTr("Overwrite existing show.\nContinue?"), function() { go(true) })
    }
    // A download or an upload: the same call whether or not the user had to confirm an overwrite.
    function transfer(panel, tester, call) {
        var name = panel.selected.showName
        var go = function() {
            var show = panel.find(name)
            if (show !== null)
                call(show)
        }
        if (tester.isShowNameUnique(name, false)) {
            go()
            return
        }
        ask(qsTr("Overwrite?"), qsTr("Overwrite existing show.\nContinue?"), go)
    }

    ShowManagerMessages { backend: page.localBackend; messageBox: message; progressBox: localProgress }
    ShowManagerMessages { backend: page.online ? page.remoteBackend : null; messageBox: message; progressBox: remoteProgress }

    Label {
        id: heading
        objectName: "ostrandShowManagerTitle"
        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        height: 48
        text: qsTr("Manage Ostrand Shows")
        color: "#e0e6ec"
        font.pixelSize: 24
        verticalAlignment: Text.AlignVCenter
    }
    Button {
        objectName: "ostrandShowManagerClose"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 8
        text: qsTr("Close")
        onClicked: page.closeRequested()
    }
    Button {
        objectName: "selectUSBDriveButton"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.margins: 8
        text: qsTr("Select USB Drive")
        onClicked: page.selectUSBDriveRequested()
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

        PerLocationShowManager {
            id: localUSB
            width: panels.panelWidth
            height: panels.height
            backend: page.localBackend
            usb: true
            namePrefix: "localUSB"
            title: qsTr("Ostrand USB Shows")
            locationName: "USB"
            permitted: page.permitted
            storeOffered: false
            overwriteOffered: false
            recallOnRemote: page.online
            messageBox: message
            keyboard: keys
            restrictedCharacters: CharSets.restrictedCharacters
            onRecallSucceeded: page.closeRequested()
        }
        Column {
            id: copyLocalButtons
            anchors.verticalCenter: parent.verticalCenter
            width: 220
            spacing: 12
            Button {
                objectName: "copyToLocalUSBButton"
                width: parent.width
                text: qsTr("<< Copy To Ostrand USB")
                enabled: page.permitted && local.selected !== null
                onClicked: page.copyLocal(local, true)
            }
            Button {
                objectName: "copyToLocalButton"
                width: parent.width
                text: qsTr("Copy To Ostrand >>")
                enabled: page.permitted && localUSB.selected !== null
                onClicked: page.copyLocal(localUSB, false)
            }
        }
        PerLocationShowManager {
            id: local
            width: panels.panelWidth
            height: panels.height
            backend: page.localBackend
            usb: false
            namePrefix: "local"
            title: qsTr("Ostrand Shows")
            locationName: "Ostrand"
            permitted: page.permitted
            storeOffered: false
            overwriteOffered: false
            recallOnRemote: page.online
            messageBox: message
            keyboard: keys
            restrictedCharacters: CharSets.restrictedCharacters
            onRecallSucceeded: page.closeRequested()
        }
        Column {
            visible: page.online
            anchors.verticalCenter: parent.verticalCenter
            width: copyLocalButtons.width
            spacing: 12
            Button {
                objectName: "downloadButton"
                width: parent.width
                text: qsTr("<< Copy To Ostrand")
                enabled: page.permitted && remote.selected !== null
                onClicked: page.transfer(remote, page.localBackend,
                                         function(show) { page.localBackend.requestShowDownload(show) })
            }
            Button {
                objectName: "uploadButton"
                width: parent.width
                text: qsTr("Copy To ") + page.productName + qsTr(" >>")
                enabled: page.remotePermitted && local.selected !== null
                onClicked: page.transfer(local, page.remoteBackend,
                                         function(show) { page.localBackend.requestShowUpload(show) })
            }
        }
        PerLocationShowManager {
            id: remote
            visible: page.online
            width: panels.panelWidth
            height: panels.height
            backend: page.online ? page.remoteBackend : null
            usb: false
            namePrefix: "remote"
            title: page.productName + qsTr(" Shows")
            locationName: page.productName
            permitted: page.remotePermitted
            messageBox: message
            keyboard: keys
            restrictedCharacters: CharSets.restrictedCharacters
            onRecallSucceeded: page.closeRequested()
        }
    }

    PopupMessage { id: message; objectName: "ostrandShowManagerMessage" }
    PopupMessage {
        id: localProgress
        objectName: "ostrandShowManagerProgress"
        progress: page.localBackend !== null ? page.localBackend.popupProgress : 0
    }
    PopupMessage {
        id: remoteProgress
        objectName: "ostrandShowManagerRemoteProgress"
        progress: page.remoteBackend !== null ? page.remoteBackend.popupProgress : 0
    }
    PopupKeyboard { id: keys; objectName: "ostrandShowManagerKeyboard" }
}
