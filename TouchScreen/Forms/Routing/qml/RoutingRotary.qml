import QtQuick 2.12

// A small rotary over a continuous driver: a vertical drag turns it, the arc shows the driver's
// normalised value, the text below the value as the owner formats it.
Item {
    id: rotary

    property var driver: null
    property string label: ""
    property string valueText: ""
    property color arcColour: "#4fa3e0"
    readonly property real position: driver ? Math.max(0, Math.min(1, driver.value)) : 0

    implicitWidth: 64
    implicitHeight: 80

    Rectangle {
        id: knob
        width: Math.min(rotary.width, rotary.height - 16)
        height: width
        anchors.horizontalCenter: parent.horizontalCenter
        radius: width / 2
        color: "#202428"
        border.color: rotary.driver ? rotary.arcColour : "#555555"
        border.width: 3

        Rectangle {
            width: 3
            height: knob.height / 2 - 4
            color: "#ffffff"
            x: knob.width / 2 - width / 2
            y: 4
            transformOrigin: Item.Bottom
            rotation: -135 + 270 * rotary.position
        }

        MouseArea {
            anchors.fill: parent
            property real startY: 0
            property real startValue: 0
            onPressed: {
                startY = mouse.y;
                startValue = rotary.position;
            }
            onPositionChanged: {
                if (rotary.driver)
                    rotary.driver.value = Math.max(0, Math.min(1, startValue + (startY - mouse.y) / 200));
            }
        }
    }

    Text {
        anchors.top: knob.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        text: rotary.valueText !== "" ? rotary.valueText : rotary.label
        color: "#ffffff"
        font.pixelSize: 11
    }
}
