import QtQuick 2.15

// A simulated key: held down, its switch driver reads true, and false once let go (momentary
// only); lit in the colour of its LED driver's value. Without a switch driver it is an LED only.
Rectangle {
    id: key
    property var switchDriver: null
    property var ledDriver: null
    property bool allowed: true
    property string label: ""
    readonly property int ledValue: ledDriver !== null ? ledDriver.value : 0
    // Off, red, green, yellow, blue, magenta, cyan, white.
    readonly property var ledColours: ["#1e1e1e", "#ff454a", "#2ecc71", "#f5d76e", "#446cb3", "#c850c8",
                                       "#4ecdc4", "#ffffff"]
    width: 56
    height: 36
    radius: 4
    color: ledValue > 0 && ledValue < ledColours.length ? ledColours[ledValue]
                                                         : (ledValue > 0 ? ledColours[0] : "#3a3a3a")
    border.color: area.pressed ? "white" : "#606870"
    border.width: area.pressed ? 2 : 1
    enabled: allowed && switchDriver !== null
    opacity: switchDriver === null || allowed ? 1.0 : 0.5
    Text {
        anchors.centerIn: parent
        text: key.label
        color: key.ledValue > 0 ? "black" : "#d0d8e0"
        font.pixelSize: 12
    }
    MouseArea {
        id: area
        anchors.fill: parent
        enabled: key.enabled
        onPressed: key.switchDriver.value = true
        onReleased: key.switchDriver.value = false
        onCanceled: key.switchDriver.value = false
    }
}
