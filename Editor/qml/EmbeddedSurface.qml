import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import UIManager 1.0
import ThemeColours 1.0

// The console's hardware surface drawn under the screens: the surface-wide switches, the soft keys
// and the fader strips of each bank (the right bank only on the full-size console). Every control is
// a driver of the holder's embedded surface controls, linked to the surface object the hardware
// control drives, and does what the hardware control does to it: a latching key (the strips' mute,
// mix and PAFL keys, pre, safes, freeze, copy, paste, reset, assign and GEQ) sends the state a press
// latches, the opposite of the one its surface object holds, and nothing on its release; a soft key is
// held while pressed, and a click shorter than a tick still reaches its surface object; a layer key
// only reports its press. A key lights while its surface object (or
// its LED's) is on. A fader is touched while pressed and sends its position as it moves; it follows
// the surface's. A rotary turns by a vertical drag or the wheel and sends its position as it turns; its
// ring lights in its LED's colour (a strip's on the row the encoder-function keys chose). A layer key's
// peak LED lights while a channel of that layer peaks.
Rectangle {
    id: surface
    property var controls: UI.embeddedSurfaceControls
    // The row of strip rotaries the encoder-function keys chose, 0 to 5.
    readonly property int activeRotaryRow: controls !== null ? controls.rotaryModeDriver.value : 0
    readonly property bool fullSize: controls !== null && controls.rightBankStripControls.count > 0
    color: "#181c20"
    // Without a GPU every frame draws the whole window again, batch by batch. The surface is drawn
    // into an opaque texture of its own, and each group of controls in it (each strip among them)
    // into one of the group's: a frame draws the surface as one picture, and a fader's move redraws
    // its strip and the surface's picture of the groups alone. Only at a scale of 1, where the
    // textures are at the window's pixels; in the program's own scaling mode the surface is drawn
    // as before.
    readonly property bool groupsCached: !(Theme.editorScaleFactor > 0 && Theme.editorScaleFactor !== 1)
    layer.enabled: groupsCached
    layer.smooth: false
    layer.format: ShaderEffectSource.RGB
    // Nothing of it lies outside it: a touch on the screens is not looked for among its items.
    clip: true

    // The console's LED colours by number: off, red, green, yellow, blue, magenta, cyan and white.
    function ledColour(colour) {
        const colours = ["#3a4450", "#e04030", "#30c050", "#e0c030", "#3070e0", "#d040d0", "#30c0d0", "#f0f0f0"]
        return colour >= 0 && colour < colours.length ? colours[colour] : colours[0]
    }

    component SurfaceRotary: Dial {
        property var driver: null
        // The integer driver of its LED's colour, or null; lit says whether the colour shows.
        property var colour: null
        property bool lit: true
        implicitWidth: 20
        implicitHeight: 20
        inputMode: Dial.Vertical
        wheelEnabled: true
        from: driver !== null ? driver.min : 0
        to: driver !== null && driver.max > driver.min ? driver.max : 65535
        value: driver !== null ? driver.networkValue : 0
        onMoved: if (driver !== null) driver.networkValue = Math.round(value)
        background: Rectangle {
            radius: width / 2
            color: "#101418"
            border.width: 2
            border.color: parent.lit && parent.colour !== null ? surface.ledColour(parent.colour.value) : "#3a4450"
        }
    }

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
        layer.enabled: surface.groupsCached
        layer.smooth: false
        layer.format: ShaderEffectSource.RGB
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
                font.pixelSize: 11
                Layout.alignment: Qt.AlignHCenter
            }
            // The six rotary rows, the first three above the other three.
            Grid {
                objectName: "rotaries"
                columns: 3
                spacing: 1
                Layout.alignment: Qt.AlignHCenter
                Repeater {
                    model: strip !== null ? strip.rotaryDrivers : 0
                    SurfaceRotary {
                        objectName: "rotary" + (index + 1)
                        driver: qtObject
                        colour: strip.rotaryColourDriver
                        lit: index === surface.activeRotaryRow
                    }
                }
            }
            // Lit while a DCA mutes the strip's channel.
            Rectangle {
                objectName: "dcaMuteLED"
                readonly property bool lit: strip !== null && strip.dcaMuteLEDDriver.value
                Layout.fillWidth: true
                Layout.preferredHeight: 4
                color: lit ? "#e04030" : "#3a4450"
            }
            SurfaceSwitch { objectName: "muteSwitch"; text: "Mute"; implicitHeight: 22; driver: strip !== null ? strip.muteSwitchDriver : null; Layout.fillWidth: true }
            SurfaceSwitch {
                objectName: "mixSwitch"; text: "Mix"; implicitHeight: 22; Layout.fillWidth: true
                driver: strip !== null ? strip.mixSwitchDriver : null
                led: strip !== null ? strip.mixSwitchLEDDriver : null
            }
            SurfaceSwitch { objectName: "paflSwitch"; text: "PAFL"; implicitHeight: 22; driver: strip !== null ? strip.paflSwitchDriver : null; Layout.fillWidth: true }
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
        id: layerKeys
        layer.enabled: surface.groupsCached
        layer.smooth: false
        property string prefix
        property var switches: null
        property var leds: null
        property var peaks: null
        spacing: 2
        Layout.alignment: Qt.AlignTop
        Repeater {
            model: layerKeys.switches !== null ? layerKeys.switches : 0
            Row {
                spacing: 2
                // Lit while a channel of the layer peaks.
                Rectangle {
                    objectName: layerKeys.prefix + "PeakLED" + (index + 1)
                    readonly property bool lit: layerKeys.peaks !== null && layerKeys.peaks.get(index).value
                    width: 6
                    height: 28
                    radius: 2
                    color: lit ? "#e04030" : "#3a4450"
                }
                LayerKey {
                    objectName: layerKeys.prefix + (index + 1)
                    text: "Layer " + (index + 1)
                    driver: qtObject
                    led: layerKeys.leds !== null ? layerKeys.leds.get(index) : null
                }
            }
        }
    }

    // A screen's view key and its three custom rotaries, numbered as the surface numbers them.
    component ScreenControls: Column {
        id: screenControls
        layer.enabled: surface.groupsCached
        layer.smooth: false
        property string side
        property var viewSwitch: null
        property var rotaries: null
        property var colours: null
        property int firstRotary: 3
        spacing: 4
        Layout.alignment: Qt.AlignTop
        SurfaceSwitch { objectName: screenControls.side + "ViewSwitch"; text: "View"; driver: screenControls.viewSwitch; visible: driver !== null }
        Repeater {
            model: screenControls.rotaries !== null ? screenControls.rotaries : 0
            Row {
                spacing: 4
                SurfaceRotary {
                    objectName: "customRotary" + (screenControls.firstRotary - index)
                    implicitWidth: 28
                    implicitHeight: 28
                    driver: qtObject
                    colour: screenControls.colours !== null ? screenControls.colours.get(index) : null
                }
                Label {
                    text: screenControls.firstRotary - index
                    color: "#d0d8e0"
                    font.pixelSize: 11
                    anchors.verticalCenter: parent.verticalCenter
                }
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
            layer.enabled: surface.groupsCached
            layer.smooth: false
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

        // The encoder-function keys: one of them chooses the strips' row of rotaries, as its light shows.
        Column {
            objectName: "encoderFunctionSwitches"
            layer.enabled: surface.groupsCached
            layer.smooth: false
            spacing: 2
            Layout.alignment: Qt.AlignTop
            Repeater {
                model: surface.controls !== null ? surface.controls.rotaryModeSwitchDrivers : 0
                SurfaceSwitch {
                    objectName: "encoderFunction" + (index + 1)
                    text: "Function " + (index + 1)
                    implicitWidth: 92
                    driver: qtObject
                    led: surface.controls.rotaryModeLEDDrivers.get(index)
                }
            }
        }

        ScreenControls {
            objectName: "leftScreenControls"; side: "left"; firstRotary: 3
            viewSwitch: surface.controls !== null ? surface.controls.leftViewSwitchDriver : null
            rotaries: surface.controls !== null ? surface.controls.leftCustomRotaryDrivers : null
            colours: surface.controls !== null ? surface.controls.leftCustomRotaryColourDrivers : null
        }

        // The user keys, held while pressed and lit in their LED's colour; the half-size console has
        // the first 18.
        GridLayout {
            objectName: "softKeys"
            layer.enabled: surface.groupsCached
            layer.smooth: false
            readonly property int keys: surface.controls === null ? 0
                                        : (surface.fullSize ? 24 : 18)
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
        LayerKeys {
            objectName: "leftLayers"; prefix: "leftLayer"
            switches: surface.controls !== null ? surface.controls.leftLayerSwitchDrivers : null
            leds: surface.controls !== null ? surface.controls.leftLayerLEDDrivers : null
            peaks: surface.controls !== null ? surface.controls.leftLayerPeakLEDDrivers : null
        }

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
            objectName: "rightLayers"; prefix: "rightLayer"; visible: surface.fullSize
            switches: surface.controls !== null ? surface.controls.rightLayerSwitchDrivers : null
            leds: surface.controls !== null ? surface.controls.rightLayerLEDDrivers : null
            peaks: surface.controls !== null ? surface.controls.rightLayerPeakLEDDrivers : null
        }

        // The half-size console has no second view key.
        ScreenControls {
            objectName: "rightScreenControls"; side: "right"; firstRotary: 6
            viewSwitch: surface.controls !== null && surface.fullSize ? surface.controls.rightViewSwitchDriver : null
            rotaries: surface.controls !== null ? surface.controls.rightCustomRotaryDrivers : null
            colours: surface.controls !== null ? surface.controls.rightCustomRotaryColourDrivers : null
        }

        Item { Layout.fillWidth: true }
    }
}
