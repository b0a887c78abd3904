import QtQuick 2.15
import QtQuick.Controls 2.15
import ThemeColours 1.0

// One channel's strip in the selected block's detail: "Channel Active", and in NOM mode "Chair" and
// "Solo", in gain-sharing mode the "Priority Level" value and its fader (both on the priority
// driver), the AMM gain meter in the mixer's colour, the mute indicator and the channel's number
// and name. A slot without a channel shows an empty strip. Needs the AMM controls permission.
Rectangle {
    id: strip
    property var controls: null
    property bool nomMode: true
    property bool controlsAllowed: true
    readonly property var channel: controls !== null ? controls.inputChannel : null
    readonly property bool hasChannel: channel !== null && channel !== undefined
    readonly property bool bypassed: controls !== null && controls.bypassOnDriver.value
    readonly property bool muted: controls !== null && controls.muteOnDriver.value
    readonly property bool on: controls !== null && controls.inputOnDriver.value
    objectName: controls !== null ? "ammChannelDetail" + controls.ammChannelIndex : "ammChannelDetail"
    width: 138
    height: 435
    radius: 4
    color: hasChannel ? "#262e36" : "#15191d"
    border.color: "#3a4450"

    function ammColour(mixer) {
        var colours = [Theme.ammColours.amm1, Theme.ammColours.amm2, Theme.ammColours.amm3, Theme.ammColours.amm4]
        return mixer >= 0 && mixer < 4 ? colours[mixer] : "#5a5a5a"
    }
    function dB(value) { return ((value - 32768) / 256).toFixed(1) + " dB" }
    function toggle(driver) { driver.setValue(!driver.value) }

    Label {
        objectName: strip.objectName + " Empty"
        visible: !strip.hasChannel
        anchors.centerIn: parent
        text: "Empty"
        color: "#808890"
    }

    Column {
        visible: strip.hasChannel
        enabled: strip.controlsAllowed
        anchors.horizontalCenter: parent.horizontalCenter
        y: 8
        spacing: 6

        Button {
            objectName: strip.objectName + " Channel Active"
            width: 110; height: 36
            text: "Channel Active"
            checked: strip.on
            onClicked: strip.toggle(strip.controls.inputOnDriver)
            palette.button: checked ? "#39b54a" : "#3a4450"; palette.dark: "#39b54a"
            palette.buttonText: "white"
        }
        Button {
            objectName: strip.objectName + " Chair"
            visible: strip.nomMode
            enabled: strip.on
            width: 110; height: 36
            text: "Chair"
            checked: strip.controls !== null && strip.controls.inputChairDriver.value
            onClicked: strip.toggle(strip.controls.inputChairDriver)
            palette.button: checked ? "#39b54a" : "#3a4450"; palette.dark: "#39b54a"
            palette.buttonText: "white"
        }
        Row {
            spacing: 8
            anchors.horizontalCenter: parent.horizontalCenter
            Column {
                visible: !strip.nomMode
                spacing: 4
                // The priority of the input in gain-sharing mode: value and fader on its own driver.
                Label {
                    objectName: strip.objectName + " Priority Label"
                    text: "Priority\nLevel"
                    color: "#ffffff"
                    font.pixelSize: 12
                }
                Label {
                    objectName: strip.objectName + " Priority Value"
                    text: strip.controls !== null ? strip.dB(strip.controls.priorityLevelDriver.networkValue) : ""
                    color: "#ffffff"
                    font.pixelSize: 14
                }
                Slider {
                    objectName: strip.objectName + " Priority Fader"
                    orientation: Qt.Vertical
                    height: 180
                    from: 0; to: 1
                    value: strip.controls !== null ? strip.controls.priorityLevelDriver.value : 0
                    onMoved: strip.controls.priorityLevelDriver.setValue(value)
                }
            }
            AMMMeter {
                objectName: strip.objectName + " Meter"
                driver: strip.controls !== null ? strip.controls.faderCCDriver : null
                barColour: strip.ammColour(strip.controls !== null ? strip.controls.ammNumber : 4)
                bypassed: strip.bypassed || strip.muted || !strip.on
                height: 230
            }
        }
        Rectangle {
            objectName: strip.objectName + " Mute"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 60; height: 20; radius: 3
            color: strip.muted ? "#e02020" : "#3a4450"
            Label { anchors.centerIn: parent; text: "Mute"; color: "white"; font.pixelSize: 11 }
        }
        Button {
            objectName: strip.objectName + " Solo"
            visible: strip.nomMode
            enabled: strip.on
            width: 110; height: 36
            text: "Solo"
            checked: strip.controls !== null && strip.controls.inputSoloDriver.value
            onClicked: strip.toggle(strip.controls.inputSoloDriver)
            palette.button: checked ? "#f19429" : "#3a4450"; palette.dark: "#f19429"
            palette.buttonText: "white"
        }
        Label {
            objectName: strip.objectName + " Name"
            width: 130
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: strip.hasChannel ? (strip.channel.ChannelNumber + 1) + ": " + strip.channel.name : ""
            color: "#ffffff"
            font.pixelSize: 12
        }
    }
}
