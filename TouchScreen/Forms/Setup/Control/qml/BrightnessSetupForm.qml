import QtQuick 2.15
import QtQuick.Controls 2.15

// The "Dimmer" page: the touch screen, LED strip and strip balance on the first row, the LEDs and
// switch backlights on the second. Each rotary follows its driver; without the control permission
// they are greyed and do not turn. When the system asks, the touch screen's rotary goes to the
// screen's hardware control and the backlight full up.
Rectangle {
    id: page
    objectName: "brightnessSetupForm"
    property var backend: null
    readonly property bool allowed: backend !== null && backend.controlAllowed
    color: "#1c2228"

    component BrightnessRotary: Column {
        id: rotary
        property var driver: null
        property string label
        spacing: 6
        width: 150
        Dial {
            id: dial
            objectName: rotary.label + " Rotary"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 110; height: 110
            enabled: page.allowed && rotary.driver !== null
            from: rotary.driver !== null ? rotary.driver.min : 0
            to: rotary.driver !== null ? rotary.driver.max : 1
            stepSize: 4
            value: rotary.driver !== null ? rotary.driver.networkValue : 0
            // The driver decides: a refused turn snaps back to its value.
            onMoved: {
                rotary.driver.networkValue = Math.round(value)
                value = Qt.binding(function() { return rotary.driver !== null ? rotary.driver.networkValue : 0 })
            }
            Label {
                anchors.centerIn: parent
                text: rotary.driver !== null ? rotary.driver.networkValue : ""
                color: dial.enabled ? "white" : "#707880"
                font.pixelSize: 18
            }
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: rotary.label
            color: dial.enabled ? "#d0d8e0" : "#707880"
            font.pixelSize: 18
        }
    }

    Rectangle {
        id: panel
        anchors.fill: parent
        anchors.margins: 12
        color: "#242c34"
        border.color: "#3a4450"
        radius: 4
        Column {
            anchors.centerIn: parent
            spacing: 30
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 40
                BrightnessRotary {
                    label: "Touchscreen"
                    driver: page.backend !== null ? page.backend.touchScreenBacklightDriver : null
                }
                BrightnessRotary {
                    label: "LED Strip"
                    driver: page.backend !== null ? page.backend.ledStripDriver : null
                }
                BrightnessRotary {
                    label: "LED Strip Balance"
                    driver: page.backend !== null ? page.backend.ledStripBalanceDriver : null
                }
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 40
                BrightnessRotary {
                    label: "LEDs"
                    driver: page.backend !== null ? page.backend.surfaceLEDDriver : null
                }
                BrightnessRotary {
                    label: "Switch Backlights"
                    driver: page.backend !== null ? page.backend.switchBacklightDriver : null
                }
            }
        }
    }

    Connections {
        target: page.backend
        function onConnectTouchScreenBacklightBrightnessControl() {
            page.backend.connectTouchScreenRotaryToHardwareControl()
        }
    }
}
