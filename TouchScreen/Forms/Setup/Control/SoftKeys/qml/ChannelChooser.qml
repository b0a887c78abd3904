import QtQuick 2.15
import QtQuick.Controls 2.15
import "SoftkeySetupFormData.js" as SoftkeyData

// A strip chooser over one list of the data file: the kind and, within it, the strip number (shown
// one higher). values() gives the pair apply reads under the names given.
Column {
    id: chooser
    property string listName: "channelStripTypes"
    property string typeName: "channelStripType"
    property string numberName: "channelStripTypeNumber"
    property string label: "Channel"
    property int typeIndex: 0
    property int number: 0
    readonly property var kinds: SoftkeyData.list(listName)
    readonly property int type: kinds !== null ? kinds.types[typeIndex] : 0
    readonly property var channels: kinds !== null ? kinds.lists[typeIndex] : null
    readonly property int first: kinds !== null ? kinds.firsts[typeIndex] : 0
    readonly property int channelCount: channels !== null && channels !== undefined && channels.count !== undefined
                                        ? channels.count : 128
    spacing: 4
    // Another list of kinds starts again at its first kind.
    onListNameChanged: { typeIndex = 0; number = 0 }

    function setKey(key) {
        typeIndex = 0
        number = key.number
        if (kinds === null) return
        // The last kind of the type whose numbers the strip's falls in: a DCA strip beyond the
        // DCAs is a mute group where the list offers them.
        for (var i = 0; i < kinds.types.length; ++i) {
            if (kinds.types[i] === key.type && key.number >= kinds.firsts[i]) {
                typeIndex = i
                number = key.number - kinds.firsts[i]
            }
        }
    }
    function matches(key) { return key !== undefined && key.type === type && key.number === number + first }
    function addValues(result) {
        result[typeName] = type
        result[numberName] = number + first
        return result
    }

    Label { text: chooser.label; color: "#d0d8e0"; font.pixelSize: 18 }
    Row {
        spacing: 6
        Button {
            objectName: chooser.label + " Type Previous"; text: "<"; width: 44; height: 40
            onClicked: { chooser.typeIndex = Math.max(0, chooser.typeIndex - 1); chooser.number = 0 }
        }
        Label {
            objectName: chooser.label + " Type"
            width: 120; height: 40; verticalAlignment: Text.AlignVCenter; horizontalAlignment: Text.AlignHCenter
            text: chooser.kinds !== null ? chooser.kinds.names[chooser.typeIndex] : ""
            color: "white"; font.pixelSize: 16
        }
        Button {
            objectName: chooser.label + " Type Next"; text: ">"; width: 44; height: 40
            onClicked: {
                chooser.typeIndex = Math.min(chooser.kinds.types.length - 1, chooser.typeIndex + 1)
                chooser.number = 0
            }
        }
    }
    Row {
        spacing: 6
        Button {
            objectName: chooser.label + " Number Previous"; text: "-"; width: 44; height: 40
            onClicked: chooser.number = Math.max(0, chooser.number - 1)
        }
        Label {
            objectName: chooser.label + " Number"
            width: 60; height: 40; verticalAlignment: Text.AlignVCenter; horizontalAlignment: Text.AlignHCenter
            text: chooser.number + 1; color: "white"; font.pixelSize: 16
        }
        Button {
            objectName: chooser.label + " Number Next"; text: "+"; width: 44; height: 40
            onClicked: chooser.number = Math.min(chooser.channelCount - 1, chooser.number + 1)
        }
    }
}
