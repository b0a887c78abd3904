import QtQuick 2.15

// A simulated strip screen: north, middle and south bands over the screen's background, framed in
// its border colour; the east widget at the middle's right edge. Reads its screen driver only.
Rectangle {
    id: screen
    property var driver: null
    implicitWidth: 120
    implicitHeight: 80
    color: driver !== null ? driver.getLCDDefaultColour() : "#1f1f1f"
    border.color: driver !== null ? driver.borderColour : "#1e1e1e"
    border.width: 3

    // North: a text line, or a button in its off or on colour with black text.
    Rectangle {
        id: north
        x: 4; y: 4
        width: parent.width - 8
        height: (parent.height - 8) / 4
        color: screen.driver !== null && screen.driver.northWidgetType === 1
               ? (screen.driver.northButtonWidgetState ? screen.driver.northButtonWidgetOnColour
                                                      : screen.driver.northButtonWidgetOffColour)
               : "transparent"
        radius: 2
        Text {
            anchors.centerIn: parent
            text: screen.driver !== null ? screen.driver.northText : ""
            color: screen.driver !== null && screen.driver.northWidgetType === 1 ? "black" : "white"
            font.pixelSize: 11
        }
    }
    // Middle: two lines, the second larger, and the east meter and fader.
    Item {
        id: middle
        anchors.top: north.bottom
        x: 4
        width: parent.width - 8
        height: (parent.height - 8) / 2
        Column {
            anchors.verticalCenter: parent.verticalCenter
            x: 2
            Text {
                text: screen.driver !== null ? screen.driver.midAreaText1 : ""
                color: "white"
                font.pixelSize: 11
            }
            Text {
                text: screen.driver !== null ? screen.driver.midAreaText2 : ""
                color: "white"
                font.pixelSize: 15
            }
        }
        Rectangle {
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            width: 6
            visible: screen.driver !== null && (screen.driver.eastWidgetType === 1 || screen.driver.eastWidgetType === 3)
            height: screen.driver !== null ? parent.height * screen.driver.eastMeterWidgetValue : 0
            color: "#2ecc71"
        }
        Rectangle {
            anchors.right: parent.right
            anchors.rightMargin: 8
            width: 8; height: 3
            visible: screen.driver !== null && screen.driver.eastWidgetType >= 2
            y: screen.driver !== null ? (parent.height - height) * (1.0 - screen.driver.eastFaderWidgetValue) : 0
            color: "white"
        }
    }
    // South: a text line, a button, a gain bar from the left or a pan bar from the centre.
    Item {
        id: south
        anchors.top: middle.bottom
        x: 4
        width: parent.width - 8
        height: (parent.height - 8) / 4
        readonly property int type: screen.driver !== null ? screen.driver.southWidgetType : 0
        Rectangle {
            anchors.fill: parent
            visible: south.type === 1
            radius: 2
            color: screen.driver !== null && screen.driver.southButtonWidgetState ? screen.driver.southButtonWidgetOnColour
                   : (screen.driver !== null ? screen.driver.southButtonWidgetOffColour : "transparent")
        }
        Rectangle {
            visible: south.type === 2
            height: parent.height
            width: screen.driver !== null ? parent.width * screen.driver.southGainWidgetValue : 0
            color: "#ed1c24"
        }
        Rectangle {
            visible: south.type === 3
            readonly property real pan: screen.driver !== null ? screen.driver.southPanWidgetValue : 0
            height: parent.height
            x: pan < 0 ? parent.width / 2 * (1 + pan) : parent.width / 2
            width: Math.abs(pan) * parent.width / 2
            color: "#fff200"
        }
        Text {
            anchors.fill: parent
            verticalAlignment: Text.AlignVCenter
            horizontalAlignment: south.type === 2 || south.type === 3 ? Text.AlignHCenter
                                 : (screen.driver !== null && screen.driver.southTextAlignment === 1 ? Text.AlignHCenter
                                                                                                    : Text.AlignLeft)
            text: south.type === 2 ? "Gain" : (south.type === 3 ? "Pan" : (screen.driver !== null ? screen.driver.southText : ""))
            color: south.type === 1 ? "black" : "white"
            font.pixelSize: 11
        }
    }
}
