import QtQuick 2.15
import QtQuick.Controls 2.15

// The details of one socket of the I/O page: its name and what it is patched to, and for an input
// its preamp controls and sample-rate-converter bypass (InputSocketInfo), for an output its
// digital-output rate and mode (OutputSocketInfo). Each part links its controllers to the socket
// when it is made and unlinks them when it goes, so they follow only the socket shown. A virtual
// sound-check socket that does not exist says why.
Popup {
    id: popup
    property var ioFormBackend: null
    property var socket: null
    readonly property bool valid: socket !== null && socket !== undefined
    readonly property var soundCheckBackend: ioFormBackend !== null ? ioFormBackend.soundCheckBackend : null
    readonly property string unavailableText: {
        if (!valid || soundCheckBackend === null || !socket.IsVirtualSoundCheckSocket || socket.Exists)
            return ""
        return "This " + (socket.IsInput ? "input" : "output") + " socket is not available because "
               + soundCheckBackend.socketUnavailableReason(socket.SocketIndex)
    }
    modal: true
    width: 420
    onClosed: socket = null

    Column {
        spacing: 8
        width: parent.width
        Label {
            objectName: "socketInfoName"
            text: popup.valid ? popup.socket.Name : ""
            font.pixelSize: 18
        }
        Label {
            objectName: "socketInfoAssignments"
            text: popup.valid ? popup.socket.AssignmentsDescription : ""
            wrapMode: Text.Wrap
            width: parent.width
        }
        Label {
            objectName: "socketInfoRecordSend"
            visible: popup.valid && popup.socket.virtualRecordSendActive
            text: "Virtual SoundCheck Record Send"
        }
        Label {
            objectName: "socketInfoUnavailable"
            visible: text !== ""
            text: popup.unavailableText
            wrapMode: Text.Wrap
            width: parent.width
        }
        // Its parts' files are read at the first opening, not with the page, which most visits
        // leave unopened; each part gets the socket as it is made, to link its controllers.
        Loader {
            id: details
            objectName: "socketInfoDetails"
            width: parent.width
            readonly property string wanted: popup.opened && popup.valid && popup.ioFormBackend !== null
                                             ? (popup.socket.IsInput ? "qrc:/Forms/IO/InputSocketInfo.qml"
                                                                     : "qrc:/Forms/IO/OutputSocketInfo.qml")
                                             : ""
            onWantedChanged: {
                if (wanted === "")
                    source = ""
                else
                    setSource(wanted, { ioFormBackend: popup.ioFormBackend, socket: popup.socket })
            }
            onLoaded: {
                item.ioFormBackend = Qt.binding(function () { return popup.ioFormBackend })
                item.socket = Qt.binding(function () { return popup.socket })
            }
        }
    }
}
