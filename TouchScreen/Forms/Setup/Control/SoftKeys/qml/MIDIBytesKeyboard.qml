import QtQuick 2.15
import QtQuick.Controls 2.15

// The pop-up keyboard of a MIDI byte string: hex digits build the bytes (two a byte), "Del" takes
// the last digit off, "Clear" empties, "OK" hands the bytes back by accepted(bytes).
Popup {
    id: keyboard
    objectName: "MIDI Keyboard"
    property string title: ""
    property string digits: ""
    signal accepted(var bytes)
    modal: true
    width: 420; height: 300
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    function openWith(bytes) {
        var text = ""
        for (var i = 0; i < bytes.length; ++i)
            text += ("0" + (bytes[i] & 0xFF).toString(16)).slice(-2).toUpperCase()
        digits = text
        open()
    }
    function bytes() {
        var result = []
        for (var i = 0; i + 1 < digits.length; i += 2)
            result.push(parseInt(digits.substr(i, 2), 16))
        return result
    }
    function shown(text) {
        var result = ""
        for (var i = 0; i < text.length; i += 2)
            result += (i > 0 ? " " : "") + text.substr(i, 2)
        return result
    }

    background: Rectangle { color: "#20262c"; border.color: "#5a6a7a" }
    Column {
        spacing: 8
        Label { text: keyboard.title; color: "#d0d8e0"; font.pixelSize: 16 }
        Label {
            objectName: "MIDI Keyboard Text"
            width: 390; height: 36; text: keyboard.shown(keyboard.digits); color: "white"; font.pixelSize: 18
            verticalAlignment: Text.AlignVCenter
            background: Rectangle { color: "#101418" }
        }
        Grid {
            columns: 8; spacing: 4
            Repeater {
                model: ["0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "A", "B", "C", "D", "E", "F"]
                Button { objectName: "MIDI Key " + modelData; text: modelData; width: 44; height: 40
                         onClicked: keyboard.digits += modelData }
            }
        }
        Row {
            spacing: 8
            Button { objectName: "MIDI Key Del"; text: "Del"; width: 90; height: 40
                     onClicked: keyboard.digits = keyboard.digits.slice(0, -1) }
            Button { objectName: "MIDI Key Clear"; text: "Clear"; width: 90; height: 40; onClicked: keyboard.digits = "" }
            Button { objectName: "MIDI Key OK"; text: "OK"; width: 90; height: 40
                     onClicked: { keyboard.accepted(keyboard.bytes()); keyboard.close() } }
            Button { objectName: "MIDI Key Cancel"; text: "Cancel"; width: 90; height: 40; onClicked: keyboard.close() }
        }
    }
}
