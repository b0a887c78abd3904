import QtQuick 2.15
import QtQuick.Controls 2.15
import UIManager 1.0

// The input-assign view: the visible input channels in two tabs (the first 32 and the rest) as
// draggable source strips, a block-select button that picks several sources to drop as one block,
// the mixer count ("1", "2", "4", set on the AMM manager when the list closes) and one drop zone
// per mixer over its strips. Takes every press and touch over it, so nothing behind it does.
Rectangle {
    id: assign
    objectName: "ammInputAssign"
    property var backend: null
    property var ammManager: UI.ammManager
    readonly property var inputs: UI.channelManager ? UI.channelManager.visibleInputChannels : null
    readonly property int inputCount: inputs !== null && inputs !== undefined ? inputs.count : 0
    readonly property int numberOfAMMs: ammManager !== null ? ammManager.numberOfAMMs : 1
    property int tab: 0
    property bool blockSelect: false
    property var picked: []
    signal closeRequested()
    width: 1160
    height: 892
    color: "#15191d"

    function isPicked(channel) { return picked.indexOf(channel) >= 0 }
    function pick(channel) {
        var list = picked.slice()
        var at = list.indexOf(channel)
        if (at >= 0)
            list.splice(at, 1)
        else
            list.push(channel)
        list.sort(function(a, b) { return a.ChannelNumber - b.ChannelNumber })
        picked = list
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
    }
    Row {
        x: 10; y: 10
        spacing: 8
        Button {
            objectName: "ammInputAssign Tab 1"
            text: "1-32"; checkable: true; checked: assign.tab === 0
            onClicked: assign.tab = 0
        }
        Button {
            objectName: "ammInputAssign Tab 2"
            text: "33-96"; checkable: true; checked: assign.tab === 1
            onClicked: assign.tab = 1
        }
        Button {
            objectName: "ammInputAssign Block Select"
            text: "Block Select"; checkable: true; checked: assign.blockSelect
            onClicked: { assign.blockSelect = checked; assign.picked = [] }
        }
        ComboBox {
            id: count
            objectName: "ammInputAssign Count"
            width: 80
            model: ["1", "2", "4"]
            currentIndex: [1, 2, 4].indexOf(assign.numberOfAMMs)
            onActivated: assign.ammManager.numberOfAMMs = [1, 2, 4][index]
            popup.onVisibleChanged: if (assign.backend !== null)
                                        assign.backend.NumberOfAMMsListboxDisplayStateChanged(popup.visible)
        }
        Button {
            objectName: "ammInputAssign Close"
            text: "Close"
            onClicked: {
                if (assign.backend !== null)
                    assign.backend.AboutToClose()
                assign.closeRequested()
            }
        }
    }
    Flow {
        id: sources
        objectName: "ammInputAssign Sources"
        x: 10; y: 60
        width: assign.width - 20
        spacing: 4
        Repeater {
            objectName: "ammInputAssign SourceRepeater"
            model: assign.inputCount
            Item {
                id: cell
                readonly property var channel: assign.inputs.get(index)
                readonly property bool shown: assign.tab === 0 ? index < 32 : index >= 32
                visible: shown
                width: shown ? 64 : 0
                height: 96
                z: source.Drag.active ? 1 : 0
                AMMChannelStrip {
                    id: source
                    objectName: "ammSource" + index
                    channel: cell.channel
                    picked: assign.blockSelect && assign.isPicked(cell.channel)
                    onClicked: if (assign.blockSelect && draggable) assign.pick(cell.channel)
                }
            }
        }
    }
    Flow {
        objectName: "ammInputAssign Zones"
        x: 10; y: sources.y + sources.height + 16
        width: assign.width - 20
        spacing: 10
        Repeater {
            objectName: "ammInputAssign ZoneRepeater"
            model: assign.numberOfAMMs
            AMMDropZone {
                mixer: assign.backend !== null ? assign.backend.amms.get(index) : null
                pickedChannels: assign.blockSelect ? assign.picked : []
            }
        }
    }
}
