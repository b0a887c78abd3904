import QtQuick 2.15
import QtQuick.Controls 2.15

// The "Sample Rate" and "Mode" lists of a digital output socket, linked to the socket while this
// part exists.
Column {
    id: info
    property var ioFormBackend: null
    property var socket: null
    readonly property var rates: ioFormBackend !== null ? ioFormBackend.digitalOutputSRCListBoxBackend : null
    readonly property var modes: ioFormBackend !== null ? ioFormBackend.digitalOutputModeListBoxBackend : null
    spacing: 6

    Component.onCompleted: {
        if (rates !== null)
            rates.link(socket)
        if (modes !== null)
            modes.link(socket)
    }
    Component.onDestruction: {
        if (rates !== null)
            rates.unlink()
        if (modes !== null)
            modes.unlink()
    }

    Row {
        spacing: 6
        visible: info.socket !== null && info.socket.HasSRC
        Label { text: "Sample Rate"; anchors.verticalCenter: parent.verticalCenter }
        ComboBox {
            objectName: "socketSampleRate"
            model: info.rates !== null ? info.rates.descriptions : null
            textRole: "qtVariant"
            currentIndex: info.rates !== null ? info.rates.currentIndex : -1
            onActivated: info.rates.setCurrentIndex(index)
        }
    }
    Row {
        spacing: 6
        visible: info.socket !== null && info.socket.HasMode
        Label { text: "Mode"; anchors.verticalCenter: parent.verticalCenter }
        ComboBox {
            objectName: "socketMode"
            model: info.modes !== null ? info.modes.descriptions : null
            textRole: "qtVariant"
            currentIndex: info.modes !== null ? info.modes.currentIndex : -1
            onActivated: info.modes.setCurrentIndex(index)
        }
    }
}
