import QtQuick 2.12

// A square assignment switch of the DCA, mute-group and group-member grids: the member's names in
// a border of its colour, tinted with it while assigned. The cell refuses without the grid's
// assignment permission.
Rectangle {
    id: routingSwitch

    property var cell: null

    implicitWidth: 90
    implicitHeight: 90
    radius: 4
    color: "#16191c"
    border.color: cell ? cell.colour : "#444444"
    border.width: 3
    visible: cell !== null && !cell.hidden

    Rectangle {
        anchors.fill: parent
        anchors.margins: 3
        radius: 2
        color: routingSwitch.cell ? routingSwitch.cell.colour : "transparent"
        opacity: routingSwitch.cell && routingSwitch.cell.sendOn ? 0.4 : 0
    }
    Column {
        anchors.centerIn: parent
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: routingSwitch.cell ? routingSwitch.cell.reallyShortName : ""
            color: "#ffffff"
            font.pixelSize: 13
            font.bold: true
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: routingSwitch.cell ? routingSwitch.cell.name : ""
            color: "#d0d6dc"
            font.pixelSize: 11
            elide: Text.ElideRight
            width: routingSwitch.width - 10
            horizontalAlignment: Text.AlignHCenter
        }
    }
    MouseArea {
        anchors.fill: parent
        enabled: routingSwitch.cell !== null && routingSwitch.cell.hasAssign
        onClicked: routingSwitch.cell.setSendOn(!routingSwitch.cell.sendOn)
    }
}
