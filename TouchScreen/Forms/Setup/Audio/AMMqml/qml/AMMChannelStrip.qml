import QtQuick 2.15
import ThemeColours 1.0

// A channel strip of the input-assign view: the channel's type name, number and name in its
// colour, tinted with its mixer's colour. As a source (assignStrip null) it drags the channel
// unless the channel already sits in a mixer or is stereo; as a mixer's slot it drags that slot,
// and a slot dropped outside its mixer's zone is emptied. A drag starts after a move of more than
// 4 pixels.
Rectangle {
    id: strip
    property var channel: null
    // The mixer slot the strip shows, or null for a source strip.
    property var assignStrip: null
    // Set while the source strips are picked as a block: the strip is one of the picked.
    property bool picked: false
    readonly property bool hasChannel: channel !== null && channel !== undefined
    readonly property int channelMixer: hasChannel ? channel.ammNumber : 4
    readonly property bool draggable: hasChannel && (assignStrip !== null || (channelMixer >= 4 && !channel.stereo))
    signal clicked()
    width: 64
    height: 96
    radius: 3
    color: hasChannel ? channel.colour : "#15191d"
    border.width: picked ? 3 : 1
    border.color: picked ? "#ffffff" : "#3a4450"
    Drag.active: dragArea.drag.active
    Drag.source: strip
    Drag.hotSpot.x: width / 2
    Drag.hotSpot.y: height / 2
    Drag.keys: assignStrip !== null ? ["mixer" + assignStrip.ammNumber] : ["source"]

    function mixerColour(mixer) {
        var colours = [Theme.ammColours.amm1, Theme.ammColours.amm2, Theme.ammColours.amm3, Theme.ammColours.amm4]
        return mixer >= 0 && mixer < 4 ? colours[mixer] : "transparent"
    }

    Rectangle {
        objectName: strip.objectName + " Tint"
        anchors.fill: parent
        radius: parent.radius
        color: strip.mixerColour(strip.channelMixer)
        opacity: strip.hasChannel && strip.channelMixer < 4 ? 0.45 : 0
    }
    Column {
        anchors.centerIn: parent
        visible: strip.hasChannel
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: strip.hasChannel ? strip.channel.typeName : ""
            font.pixelSize: 11
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: strip.hasChannel ? strip.channel.channelNumberString : ""
            font.pixelSize: 16
            font.bold: true
        }
        Text {
            width: strip.width - 4
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: strip.hasChannel ? strip.channel.name : ""
            font.pixelSize: 11
        }
    }
    MouseArea {
        id: dragArea
        anchors.fill: parent
        drag.target: strip.draggable ? strip : null
        drag.threshold: 4
        // The strip stays under the finger from the start of the drag.
        drag.smoothed: false
        property point home
        property bool dragged: false
        drag.onActiveChanged: if (drag.active) dragged = true
        onPressed: home = Qt.point(strip.x, strip.y)
        onClicked: strip.clicked()
        onReleased: {
            if (!dragged)
                return
            dragged = false
            var action = strip.Drag.drop()
            if (action === Qt.IgnoreAction && strip.assignStrip !== null)
                strip.assignStrip.setSpacer()
            strip.x = home.x
            strip.y = home.y
        }
    }
}
