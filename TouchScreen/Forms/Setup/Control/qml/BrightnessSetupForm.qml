import QtQuick 2.15
import QtQuick.Controls 2.15
import Trelon 1.0
import "qrc:/qml/Trelon"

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

    // A brightness shows as its share of the rotary's top, in percent, as the back end writes it.
    component BrightnessRotary: ValueControl {
        adjuster: "rotary"
        step: 4
        formatter: page.backend
        enabled: page.allowed && driver !== null
    }

    Rectangle {
        id: panel
        anchors.fill: parent
        anchors.margins: 12
        color: "#242c34"
        border.color: "#3a4450"
        radius: 4
        // The style draws a rotary's track and pointer in the palette's dark colour, which this
        // panel's own dark swallowed: the rotaries take a light one from this control.
        Control {
            anchors.centerIn: parent
            palette.dark: "#a8c4e0"
            contentItem: Column {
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
    }

    Connections {
        target: page.backend
        function onConnectTouchScreenBacklightBrightnessControl() {
            page.backend.connectTouchScreenRotaryToHardwareControl()
        }
    }
}
