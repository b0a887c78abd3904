import QtQuick 2.12
import Trelon 1.0
import ValueInterpreter 1.0

// A strip's output at a glance: the channel's name, the level of its send to the current mix (the
// fader while that mix is the main) as the interpreter's text, "Mute" lit while the channel is
// muted, and the channel's meters, left and right (one for a mono channel).
Item {
    id: output
    objectName: "stripOutput"
    // A strip back end with routingSendData and the two channel meters.
    property var backEnd: null
    property var channel: null
    property color textColour: "#d8dde2"
    property real scale: 1.0
    readonly property var send: backEnd !== null && backEnd.routingSendData !== undefined ? backEnd.routingSendData : null
    readonly property var level: send !== null && send.hasLevel ? send.sendLevelBackend : null
    readonly property bool muted: channel !== null && channel.isMuted
    readonly property bool stereo: channel !== null && channel.stereo
    readonly property real meterWidth: 5 * scale

    function meterValue(driver) {
        return driver !== null && driver !== undefined ? Math.max(0, Math.min(1, driver.value)) : 0
    }

    Column {
        x: 3 * output.scale
        y: 4 * output.scale
        width: output.width - 2 * output.meterWidth - 10 * output.scale
        spacing: 4 * output.scale
        Text {
            objectName: "channelName"
            width: parent.width
            text: output.channel !== null ? output.channel.name : ""
            color: output.textColour
            font.pixelSize: 13 * output.scale
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignHCenter
        }
        Text {
            objectName: "faderLevel"
            width: parent.width
            visible: output.level !== null
            text: output.level !== null
                  ? Interpreter.interpretValueAndUnits(output.level.networkValue, JVCCFormat.GAIN_OFFSET_DB,
                                                       JVCCFormat.ONE_DECIMAL_PLACE, " ") : ""
            color: output.textColour
            font.pixelSize: 12 * output.scale
            horizontalAlignment: Text.AlignHCenter
        }
        Rectangle {
            objectName: "muteIndicator"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width, 44 * output.scale)
            height: 16 * output.scale
            radius: 2
            color: output.muted ? "#c02828" : "#2a3038"
            Text {
                anchors.centerIn: parent
                text: "Mute"
                color: output.muted ? "#ffffff" : "#5a646e"
                font.pixelSize: 10 * output.scale
            }
        }
    }
    Repeater {
        model: output.stereo ? 2 : 1
        delegate: Rectangle {
            objectName: "channelMeter"
            readonly property var driver: output.backEnd === null ? null
                                          : (index === 0 ? output.backEnd.channelMeterLeftDriver
                                                         : output.backEnd.channelMeterRightDriver)
            x: output.width - (2 - index) * (output.meterWidth + 2 * output.scale) - 2 * output.scale
            y: 4 * output.scale
            width: output.meterWidth
            height: output.height - 8 * output.scale
            color: "#0b0e11"
            border.color: "#2c353e"
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: parent.height * output.meterValue(parent.driver)
                color: "#40c060"
            }
        }
    }
}
