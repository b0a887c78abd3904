import QtQuick 2.15
import QtQuick.Controls 2.15

// The preamp controls of an input socket (pad, phantom power, gain, safe) and, for a digital input
// with a converter, its bypass and safe: the back end's controllers, linked to the socket while this
// part exists.
Column {
    id: info
    property var ioFormBackend: null
    property var socket: null
    readonly property var micPre: ioFormBackend !== null ? ioFormBackend.micPreController : null
    readonly property var aesIn: ioFormBackend !== null ? ioFormBackend.aesInSRCBypassController : null
    readonly property bool hasBypass: socket !== null && socket.HasSRCBypass
    spacing: 6

    Component.onCompleted: {
        if (micPre !== null)
            micPre.link(socket)
        if (aesIn !== null && hasBypass)
            aesIn.link(socket)
    }
    Component.onDestruction: {
        if (micPre !== null)
            micPre.unlink()
        if (aesIn !== null && hasBypass)
            aesIn.unlink()
    }

    Row {
        spacing: 6
        visible: info.socket !== null && info.socket.HasPreamp
        Switch {
            objectName: "socketPad"
            text: "Pad"
            checked: info.micPre !== null && info.micPre.pad
            onToggled: info.micPre.setPad(checked)
        }
        Switch {
            objectName: "socketPhantomPower"
            text: "48V"
            checked: info.micPre !== null && info.micPre.phantomPower
            onToggled: info.micPre.setPhantomPower(checked)
        }
        Switch {
            objectName: "socketSafe"
            text: "Safe"
            visible: info.socket !== null && info.socket.hasSafe
            checked: info.micPre !== null && info.micPre.safe
            onToggled: info.micPre.setSafe(checked)
        }
    }
    Slider {
        objectName: "socketGain"
        visible: info.socket !== null && info.socket.HasPreamp
        readonly property var gain: info.micPre !== null ? info.micPre.gainBackend : null
        from: 0
        to: 1
        value: gain !== null ? gain.value : 0
        onMoved: if (gain !== null) gain.setValue(value)
    }
    Row {
        spacing: 6
        visible: info.hasBypass
        Switch {
            objectName: "socketSrcBypass"
            text: "SRC Bypass"
            checked: info.aesIn !== null && info.aesIn.srcBypass
            onToggled: info.aesIn.setSrcBypass(checked)
        }
        Switch {
            objectName: "socketDigitalSafe"
            text: "Safe"
            checked: info.aesIn !== null && info.aesIn.safe
            onToggled: info.aesIn.setSafe(checked)
        }
    }
}
