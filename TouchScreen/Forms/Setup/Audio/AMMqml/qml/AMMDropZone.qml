import QtQuick 2.15
import QtQuick.Controls 2.15
import ThemeColours 1.0

// One mixer's slots, labelled "AMM " and the mixer's number: a source strip dropped on a slot goes
// into it, a dragged block fills the slots from there on, and one of the mixer's own strips dropped
// on another of its slots swaps the two.
Rectangle {
    id: zone
    property var mixer: null
    // The source strips picked as a block, in order, when the drop is a block's.
    property var pickedChannels: []
    readonly property int ammNumber: mixer !== null ? mixer.ammNumber : 0
    objectName: "ammDropZone" + ammNumber
    width: 560
    height: slots.height + 44
    radius: 4
    color: "#20262c"
    border.width: 3
    border.color: [Theme.ammColours.amm1, Theme.ammColours.amm2, Theme.ammColours.amm3,
                   Theme.ammColours.amm4][Math.max(0, Math.min(3, ammNumber))]

    function dropOn(target, source) {
        if (source.assignStrip !== null) {
            if (source.assignStrip !== target)
                zone.mixer.swap(source.assignStrip.slot, target.slot)
            return
        }
        var channels = source.picked && zone.pickedChannels.length > 0 ? zone.pickedChannels : [source.channel]
        var strips = zone.mixer.strips
        for (var k = 0; k < channels.length && target.slot + k < strips.count; ++k)
            strips.get(target.slot + k).setChannel(channels[k])
    }

    Label {
        objectName: zone.objectName + " Label"
        x: 10; y: 8
        text: "AMM " + (zone.ammNumber + 1)
        color: "#ffffff"
        font.pixelSize: 16
    }
    Flow {
        id: slots
        objectName: zone.objectName + " Slots"
        x: 8; y: 36
        width: zone.width - 16
        spacing: 4
        Repeater {
            objectName: zone.objectName + " Repeater"
            model: zone.mixer !== null ? zone.mixer.strips : null
            Item {
                id: cell
                readonly property var slotStrip: model.qtObject
                width: 64; height: 96
                // A dragged strip is drawn over its neighbours.
                z: slotView.Drag.active ? 1 : 0
                AMMChannelStrip {
                    id: slotView
                    objectName: "ammSlot" + zone.ammNumber + "_" + index
                    channel: cell.slotStrip.channel
                    assignStrip: cell.slotStrip
                }
                DropArea {
                    anchors.fill: parent
                    keys: ["source", "mixer" + zone.ammNumber]
                    onDropped: {
                        zone.dropOn(cell.slotStrip, drop.source)
                        drop.accept(Qt.MoveAction)
                    }
                }
            }
        }
    }
}
