import QtQuick 2.15
import QtQuick.Controls 2.15

// One screen's soft rotaries: a row per panel back end with the button that opens the selection
// popup (the function's wording), the title and behaviour, then the send and locked channels.
Column {
    id: group
    property string title
    property var rotaries: null
    property bool allowed: false
    signal edit(var panel)
    spacing: 8
    width: 520

    Label { text: group.title; color: "white"; font.pixelSize: 18 }
    Repeater {
        model: group.rotaries
        Rectangle {
            readonly property var panel: qtObject
            objectName: "Soft Rotary Row " + panel.GetControlIndex()
            width: group.width; height: 92
            color: "#26303a"
            border.color: "#3a4450"
            Row {
                anchors.fill: parent
                anchors.margins: 6
                spacing: 10
                Button {
                    objectName: "Soft Rotary Function Button " + panel.GetControlIndex()
                    width: 170; height: 80
                    text: panel.functionPair !== null && panel.functionPair.description !== ""
                          ? panel.functionPair.description : " "
                    enabled: group.allowed
                    onClicked: group.edit(panel)
                    palette.button: "#3a4450"
                    palette.buttonText: "white"
                }
                Column {
                    spacing: 4
                    Label {
                        objectName: "Soft Rotary Title " + panel.GetControlIndex()
                        text: panel.title + "  " + panel.behaviourLabel
                        color: "#e0e6ec"; font.pixelSize: 16
                    }
                    Label {
                        objectName: "Soft Rotary Send Channel " + panel.GetControlIndex()
                        text: panel.destChannelInfo
                        color: "#d0d8e0"; font.pixelSize: 14
                    }
                    Label {
                        objectName: "Soft Rotary Channel " + panel.GetControlIndex()
                        text: panel.channelInfo
                        color: "#d0d8e0"; font.pixelSize: 14
                    }
                }
            }
        }
    }
}
