import QtQuick 2.12
import Trelon 1.0

// A monitor output's overview strip: the channels routed to it, over
// cMultiChannelMonitorStripBackEnd.memberList.
MultiChannelStrip {
    id: strip
    objectName: "multiChannelMonitorStrip"

    Text {
        id: heading
        y: 4 * strip.scale
        anchors.horizontalCenter: parent.horizontalCenter
        text: "Members"
        color: strip.textColour
        font.pixelSize: 13 * strip.scale
    }
    ListView {
        objectName: "monitorMembers"
        anchors.top: heading.bottom
        anchors.topMargin: 4 * strip.scale
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 20 * strip.scale
        x: 4 * strip.scale
        width: parent.width - 8 * strip.scale
        clip: true
        spacing: 2 * strip.scale
        model: strip.backEnd !== null ? strip.backEnd.memberList : null
        delegate: Rectangle {
            width: ListView.view.width
            height: 24 * strip.scale
            radius: 3
            color: qtObject !== null ? qtObject.colour : "#3a4450"
            Text {
                anchors.fill: parent
                anchors.margins: 3
                text: qtObject !== null ? qtObject.shortName + " " + qtObject.name : ""
                elide: Text.ElideRight
                color: "#101010"
                font.pixelSize: 11 * strip.scale
                verticalAlignment: Text.AlignVCenter
            }
        }
    }
}
