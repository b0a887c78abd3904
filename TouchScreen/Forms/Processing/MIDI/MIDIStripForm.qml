import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Trelon 1.0
import "MIDIString.js" as MIDIString

// The MIDI strip page: per control of the selected MIDI strip its name, its MIDI message as text
// and, for the keys, the "Local" switch. Editing needs the MIDI strip permission.
Rectangle {
    id: page
    objectName: "MIDIStripForm"
    property var backend: null
    readonly property real scaleFactor: 1
    // The user's MIDI strip permission.
    readonly property bool havePermission: backend !== null && backend.havePermission
    color: "#101418"

    Column {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 6
        Repeater {
            objectName: "fields"
            model: page.backend !== null ? page.backend.fields : null
            Item {
                objectName: "field " + index
                width: row.width
                // The fader and the last rotary close their groups.
                height: row.height + ((index === 0 || index === 6) ? 30 * page.scaleFactor : 0)
                Row {
                    id: row
                    spacing: 12
                    Label {
                        width: 200
                        horizontalAlignment: Text.AlignRight
                        text: qtObject.name
                        color: "#d0d8e0"
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    TextField {
                        id: text
                        objectName: "midiString"
                        width: 420
                        enabled: page.havePermission
                        // Rebuilt from the list whenever its count changes, the list's own signal.
                        property int revision: qtObject.midiStringBytes.count
                        text: { revision; return MIDIString.bytesToText(qtObject.midiStringBytes) }
                        onEditingFinished: {
                            qtObject.midiStringBytes.clear()
                            qtObject.midiStringBytes.appendList(MIDIString.textToBytes(text))
                            qtObject.midiSettingsChanged()
                        }
                    }
                    Label {
                        visible: qtObject.hasLocalSwitch
                        text: "Local"
                        color: "#d0d8e0"
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    Button {
                        objectName: "localButton"
                        visible: qtObject.hasLocalSwitch
                        enabled: page.havePermission
                        checkable: true
                        checked: qtObject.isLocal
                        text: qtObject.isLocal ? "ON" : "OFF"
                        onClicked: qtObject.isLocal = checked
                    }
                }
            }
        }
    }
}
