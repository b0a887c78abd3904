import QtQuick 2.15
import QtQuick.Controls 2.15

// The MIDI bytes a key sends when pressed and when released, each edited in the pop-up keyboard.
SettingsPage {
    id: p
    objectName: "CustomMIDI Settings"
    property var pressBytes: []
    property var releaseBytes: []
    valuesDiffer: ownFunction && (!same(pressBytes, setting.pressMIDIString)
                                  || !same(releaseBytes, setting.releaseMIDIString))
    function same(a, b) {
        if (a.length !== b.length) return false
        for (var i = 0; i < a.length; ++i)
            if (a[i] !== b[i]) return false
        return true
    }
    function copy(list) {
        var result = []
        for (var i = 0; i < list.length; ++i) result.push(list[i])
        return result
    }
    function values() { return { pressMIDIString: pressBytes, releaseMIDIString: releaseBytes } }
    function load() {
        pressBytes = ownFunction ? copy(setting.pressMIDIString) : []
        releaseBytes = ownFunction ? copy(setting.releaseMIDIString) : []
    }
    Repeater {
        model: ["Press", "Release"]
        Column {
            readonly property var bytes: index === 0 ? p.pressBytes : p.releaseBytes
            spacing: 4
            Label { text: modelData; color: "#d0d8e0"; font.pixelSize: 18 }
            Button {
                objectName: modelData + " MIDI String"
                width: 372; height: 44; enabled: p.editable
                text: keyboard.shown(keyboard.hex(bytes))
                onClicked: {
                    keyboard.title = modelData
                    keyboard.target = index
                    keyboard.openWith(bytes)
                }
                palette.button: "#101418"; palette.buttonText: "white"
            }
        }
    }
    MIDIBytesKeyboard {
        id: keyboard
        property int target: 0
        function hex(bytes) {
            var text = ""
            for (var i = 0; i < bytes.length; ++i)
                text += ("0" + (bytes[i] & 0xFF).toString(16)).slice(-2).toUpperCase()
            return text
        }
        onAccepted: { if (target === 0) p.pressBytes = bytes; else p.releaseBytes = bytes }
    }
}
