import QtQuick 2.15

// The simulated CY1: its channel strips side by side.
Rectangle {
    id: page
    objectName: "simCY1Page"
    property var simulator: null
    property bool allowed: true
    color: "#242c34"
    border.color: "#3a4450"
    radius: 4
    clip: true
    Row {
        id: strips
        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.topMargin: 8
        spacing: 10
        // In a page narrower than the strips (the window of a smaller screen) the row is scaled
        // down about its top centre, so that every strip shows; never up.
        scale: Math.min(1, (page.width - 16) / Math.max(1, width))
        transformOrigin: Item.Top
        Repeater {
            model: page.simulator !== null ? page.simulator.channelStrips : 0
            SimChannelStrip {
                backend: qtObject
                allowed: page.allowed
                fader: false
                namePrefix: "simStrip" + index
                drawScale: strips.scale
            }
        }
        SimUtilityStrip {
            visible: false
            backend: page.simulator !== null ? page.simulator.utilityStrip : null
            allowed: page.allowed
        }
    }
}
