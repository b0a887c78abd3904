import QtQuick 2.12
import Trelon 1.0

// A DCA's overview strip: its members over cMultiChannelDCAStripBackEnd.memberList and the
// fader-to-zero switch, which asks before it changes and only for a user with the DCA option.
MultiChannelStrip {
    id: strip
    objectName: "multiChannelDCAStrip"

    readonly property var zeroDriver: backEnd !== null ? backEnd.dcaFaderToZeroDriver : null
    readonly property bool zeroOn: zeroDriver !== null && zeroDriver.value
    readonly property string dcaName: channel !== null ? channel.shortName : ""

    Text {
        id: heading
        y: 4 * strip.scale
        anchors.horizontalCenter: parent.horizontalCenter
        text: "Members"
        color: strip.textColour
        font.pixelSize: 13 * strip.scale
    }
    ListView {
        objectName: "dcaMembers"
        anchors.top: heading.bottom
        anchors.topMargin: 4 * strip.scale
        anchors.bottom: zeroButton.top
        anchors.bottomMargin: 4 * strip.scale
        x: 4 * strip.scale
        width: parent.width - 8 * strip.scale
        clip: true
        spacing: 2 * strip.scale
        model: strip.backEnd !== null ? strip.backEnd.memberList : null
        delegate: Rectangle {
            width: ListView.view.width
            height: 24 * strip.scale
            radius: 3
            color: qtObject !== null ? Qt.darker(qtObject.colour, 1.6) : "#3a4450"
            Text {
                anchors.fill: parent
                anchors.margins: 3
                text: qtObject !== null ? qtObject.shortName + " " + qtObject.name : ""
                elide: Text.ElideRight
                color: "#e8e8e8"
                font.pixelSize: 11 * strip.scale
                verticalAlignment: Text.AlignVCenter
            }
        }
    }
    Rectangle {
        id: zeroButton
        objectName: "faderToZeroButton"
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 22 * strip.scale
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width - 12 * strip.scale
        height: 44 * strip.scale
        radius: 4
        color: strip.zeroOn ? "#c08020" : "#2c343c"
        Text {
            anchors.centerIn: parent
            text: "Fader to\nZero dB"
            horizontalAlignment: Text.AlignHCenter
            color: strip.textColour
            font.pixelSize: 12 * strip.scale
        }
        MouseArea {
            anchors.fill: parent
            onClicked: if (strip.backEnd !== null && strip.backEnd.canSetFaderToZero()) confirm.visible = true
        }
    }
    Rectangle {
        id: confirm
        objectName: "dcaFaderPopup"
        visible: false
        anchors.centerIn: parent
        width: parent.width - 4
        height: 150 * strip.scale
        color: "#101418"
        border.color: "#8090a0"
        radius: 4
        Column {
            anchors.fill: parent
            anchors.margins: 4
            spacing: 4
            Text { text: "DCA Fader"; color: strip.textColour; font.pixelSize: 12 * strip.scale; font.bold: true }
            Text {
                objectName: "dcaFaderQuestion"
                width: parent.width
                wrapMode: Text.Wrap
                text: strip.zeroOn ? "Allow " + strip.dcaName + " fader.\nContinue?"
                                   : "Set " + strip.dcaName + " fader to Zero dB.\nContinue?"
                color: strip.textColour
                font.pixelSize: 11 * strip.scale
            }
            Row {
                spacing: 6
                Rectangle {
                    objectName: "dcaFaderYes"
                    width: 50 * strip.scale; height: 28 * strip.scale; radius: 3; color: "#2c343c"
                    Text { anchors.centerIn: parent; text: "Yes"; color: strip.textColour }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: {
                            confirm.visible = false
                            if (strip.zeroDriver !== null) strip.zeroDriver.value = !strip.zeroOn
                        }
                    }
                }
                Rectangle {
                    objectName: "dcaFaderNo"
                    width: 50 * strip.scale; height: 28 * strip.scale; radius: 3; color: "#2c343c"
                    Text { anchors.centerIn: parent; text: "No"; color: strip.textColour }
                    MouseArea { anchors.fill: parent; onClicked: confirm.visible = false }
                }
            }
        }
    }
}
