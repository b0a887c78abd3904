import QtQuick 2.15
import QtQuick.Controls 2.15

// A value field over a continuous driver: the driver's value as text (the page gives the format),
// dragged left or right to change it by steps, and pressed to say it was selected.
Rectangle {
    id: field
    property var driver: null
    property string label
    // The text of a network value.
    property var format: function(value) { return String(value) }
    property int step: 1
    readonly property string valueText: driver !== null ? format(driver.networkValue) : ""
    signal selected()
    width: 120
    height: 64
    radius: 4
    color: "#262e36"
    border.color: dragArea.pressed ? "#2f7fc0" : "#3a4450"

    Label {
        objectName: field.objectName + " Label"
        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        text: field.label
        color: "#d0d8e0"
        font.pixelSize: 12
        horizontalAlignment: Text.AlignHCenter
    }
    Label {
        objectName: field.objectName + " Value"
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 6
        anchors.horizontalCenter: parent.horizontalCenter
        text: field.valueText
        color: "#ffffff"
        font.pixelSize: 16
    }
    MouseArea {
        id: dragArea
        anchors.fill: parent
        property real lastX: 0
        onPressed: { lastX = mouse.x; field.selected() }
        onPositionChanged: {
            if (field.driver === null)
                return
            var steps = Math.round((mouse.x - lastX) / 4)
            if (steps === 0)
                return
            lastX = mouse.x
            var value = field.driver.networkValue + steps * field.step
            field.driver.setNetworkValue(Math.max(field.driver.min, Math.min(field.driver.max, value)))
        }
    }
}
