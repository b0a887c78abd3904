import QtQuick 2.12
import QtGraphicalEffects 1.12
import Trelon 1.0

// A chromatic lamp: the band colour glowing from the centre out to black (at meterIntensity of the
// gradient's radius), inside a grey ring.
Item {
    id: root
    property ChromaticMeterDriver driver: null
    property real meterSize: 50
    property real meterRadius: 0.5
    readonly property color lampColor: driver ? driver.meterColor : "lightgreen"
    readonly property real lampIntensity: driver ? driver.meterIntensity : 0.5

    width: meterSize
    height: meterSize

    Item {
        id: lamp
        anchors.centerIn: parent
        width: root.meterSize * 0.8
        height: width

        Rectangle {
            id: mask
            anchors.fill: parent
            radius: root.meterRadius * width
            visible: false
        }
        RadialGradient {
            anchors.fill: parent
            source: mask
            gradient: Gradient {
                GradientStop { position: 0.0; color: root.lampColor }
                GradientStop { position: Math.max(0.001, root.lampIntensity); color: "black" }
            }
        }
    }
    // Around the lamp, out to the square's edge.
    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: "transparent"
        border.color: "#b4b4b4"
        border.width: root.meterSize * 0.1
    }
}
