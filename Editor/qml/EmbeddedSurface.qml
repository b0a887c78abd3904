import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import UIManager 1.0

// The console's hardware surface drawn under the screens: the surface-wide switches, the soft keys
// and the fader strips of each bank (the right bank only on the full-size console). Every control is
// a driver of the holder's embedded surface controls, linked to the surface object the hardware
// control drives, and does what the hardware control does to it: a latching key (the strips' mute,
// mix and PAFL keys, pre, safes, freeze, copy, paste, reset, assign and GEQ) sends the state a press
// latches, the opposite of the one its surface object holds, and nothing on its release; a soft key is
// held while pressed, and a click shorter than a tick still reaches its surface object; a layer key
// only reports its press. A key lights while its surface object (or
// its LED's) is on. A fader is touched while pressed and sends its position as it moves; it follows
// the surface's.
Rectangle {
    id: surface
    property var controls: UI.embeddedSurfaceControls
    color: "#181c20"

    component SurfaceSwitch: Button {
        property var driver: null
        // The key's light where it has one of its own, else the key's state.
        property var led: null
        property bool latching: true
        implicitWidth: 64
        implicitHeight: 28
        font.pixelSize: 11
        highlighted: led !== null ? led.value != 0 : (driver !== null && driver.value)
        onPressed: if (driver !== null) { if (latching) driver.value = !driver.value; else driver.press(true) }
        onReleased: if (driver !== null && !latching) driver.press(false)
        onCanceled: if (driver !== null && !latching) driver.press(false)
    }

    component Strip: Rectangle {
        property var strip: null
        width: 64
        height: parent ? parent.height : 0
        color: "#242a31"
        border.color: "#3a4450"
        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 2
            spacing: 2
            Label {
                text: strip !== null ? strip.strip + 1 : ""
                color: "#d0d8e0"
                Layout.alignment: Qt.AlignHCenter
            }
            // Lit while a DCA mutes the strip's channel.
            Rectangle {
                objectName: "dcaMuteLED"
                readonly property bool lit: strip !== null && strip.dcaMuteLEDDriver.value
                Layout.fillWidth: true
                Layout.preferredHeight: 4
                color: lit ? "#e04030" : "#3a4450"
            }
            SurfaceSwitch { objectName: "muteSwitch"; text: "Mute"; driver: strip !== null ? strip.muteSwitchDriver : null; Layout.fillWidth: true }
            SurfaceSwitch {
                objectName: "mixSwitch"; text: "Mix"; Layout.fillWidth: true
                driver: strip !== null ? strip.mixSwitchDriver : null
                led: strip !== null ? strip.mixSwitchLEDDriver : null
            }
            SurfaceSwitch { objectName: "paflSwitch"; text: "PAFL"; driver: strip !== null ? strip.paflSwitchDriver : null; Layout.fillWidth: true }
            Slider {
                id: fader
                objectName: "fader"
                property var driver: strip !== null ? strip.faderDriver : null
                orientation: Qt.Vertical
                from: driver !== null ? driver.min : 0
                to: driver !== null && driver.max > driver.min ? driver.max : 65535
                value: driver !== null ? driver.networkValue : 0
                Layout.fillHeight: true
                Layout.alignment: Qt.AlignHCenter
                onMoved: if (driver !== null) driver.networkValue = Math.round(value)
                onPressedChanged: if (strip !== null) strip.faderTouchDriver.value = pressed
            }
        }
    }

    // A layer key reports a press and nothing on its release, as the console's does: the key only
    // switches on, and the bank's radio switch manager switches the others off.
    component LayerKey: Button {
        property var driver: null
        property var led: null
        implicitWidth: 64
        implicitHeight: 28
        font.pixelSize: 11
        highlighted: led !== null && led.value
        onPressed: if (driver !== null) driver.value = true
    }

    component LayerKeys: Column {
        property string prefix
        property var switches: null
        property var leds: null
        spacing: 2
        Layout.alignment: Qt.AlignTop
        Repeater {
            model: switches !== null ? switches : 0
            LayerKey {
                objectName: prefix + (index + 1)
                text: "Layer " + (index + 1)
                driver: qtObject
                led: leds !== null ? leds.get(index) : null
            }
        }
    }

    RowLayout {
        anchors.fill: parent
        anchors.margins: 4
        spacing: 6
        visible: surface.controls !== null

        GridLayout {
            objectName: "surfaceSwitches"
            columns: 2
            rowSpacing: 2
            columnSpacing: 2
            Layout.alignment: Qt.AlignTop
            SurfaceSwitch { objectName: "preSwitch"; text: "Pre"; driver: surface.controls !== null ? surface.controls.preSwitchDriver : null }
            SurfaceSwitch { objectName: "safesSwitch"; text: "Safes"; driver: surface.controls !== null ? surface.controls.safesSwitchDriver : null }
            SurfaceSwitch { objectName: "freezeSwitch"; text: "Freeze"; driver: surface.controls !== null ? surface.controls.freezeSwitchDriver : null }
            SurfaceSwitch { objectName: "copySwitch"; text: "Copy"; driver: surface.controls !== null ? surface.controls.copySwitchDriver : null }
            SurfaceSwitch { objectName: "pasteSwitch"; text: "Paste"; driver: surface.controls !== null ? surface.controls.pasteSwitchDriver : null }
            SurfaceSwitch { objectName: "resetSwitch"; text: "Reset"; driver: surface.controls !== null ? surface.controls.resetSwitchDriver : null }
            SurfaceSwitch { objectName: "assignSwitch"; text: "Assign"; driver: surface.controls !== null ? surface.controls.assignSwitchDriver : null }
            SurfaceSwitch { objectName: "geqSwitch"; text: "GEQ"; driver: surface.controls !== null ? surface.controls.geqSwitchDriver : null }
        }

        // The user keys, held while pressed and lit in their LED's colour; the half-size console has
        // the first 18.
        GridLayout {
            objectName: "softKeys"
            readonly property int keys: surface.controls === null ? 0
                                        : (surface.controls.rightBankStripControls.count > 0 ? 24 : 18)
            columns: 3
            rowSpacing: 2
            columnSpacing: 2
            Layout.alignment: Qt.AlignTop
            Repeater {
                model: surface.controls !== null ? surface.controls.softkeySwitchDrivers : 0
                SurfaceSwitch {
                    objectName: "softKey" + (index + 1)
                    visible: index < parent.keys
                    implicitWidth: 40
                    implicitHeight: 24
                    text: index + 1
                    latching: false
                    driver: qtObject
                    led: surface.controls.softkeyLEDDrivers.get(index)
                }
            }
        }

        // The layer keys of a bank, lit by their LEDs.
        LayerKeys { objectName: "leftLayers"; prefix: "leftLayer"; switches: surface.controls !== null ? surface.controls.leftLayerSwitchDrivers : null; leds: surface.controls !== null ? surface.controls.leftLayerLEDDrivers : null }

        Row {
            objectName: "leftBank"
            spacing: 2
            Layout.fillHeight: true
            Repeater {
                model: surface.controls !== null ? surface.controls.leftBankStripControls : 0
                Strip { objectName: "strip" + (qtObject.strip + 1); strip: qtObject }
            }
        }

        Row {
            objectName: "rightBank"
            spacing: 2
            Layout.fillHeight: true
            Repeater {
                model: surface.controls !== null ? surface.controls.rightBankStripControls : 0
                Strip { objectName: "strip" + (qtObject.strip + 1); strip: qtObject }
            }
        }

        // Only the full-size console has a right bank.
        LayerKeys {
            objectName: "rightLayers"; prefix: "rightLayer"; visible: surface.controls !== null && surface.controls.rightBankStripControls.count > 0
            switches: surface.controls !== null ? surface.controls.rightLayerSwitchDrivers : null; leds: surface.controls !== null ? surface.controls.rightLayerLEDDrivers : null
        }

        Item { Layout.fillWidth: true }
    }
}
