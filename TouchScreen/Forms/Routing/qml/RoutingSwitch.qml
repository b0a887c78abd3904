import QtQuick 2.15

// A square assignment switch of one cell: tinted with the channel colour while the send is on.
Rectangle {
    id: routingSwitch
    property var cell: null
    objectName: cell !== null ? "switch_" + cell.name : "switch"
    width: 84
    height: 84
    radius: 4
    color: "#22272d"
    border.color: cell !== null ? cell.colour : "#808080"
    border.width: 2
    visible: cell !== null && cell.hasAssign
    Rectangle {
        anchors.fill: parent
        anchors.margins: 2
        color: routingSwitch.cell !== null ? routingSwitch.cell.colour : "transparent"
        opacity: routingSwitch.cell !== null && routingSwitch.cell.sendOn ? 0.4 : 0
    }
    Column {
        anchors.centerIn: parent
        Text { text: routingSwitch.cell !== null ? routingSwitch.cell.reallyShortName : ""; color: "#f0f0f0"; font.pixelSize: 13; anchors.horizontalCenter: parent.horizontalCenter }
        Text { text: routingSwitch.cell !== null ? routingSwitch.cell.name : ""; color: "#f0f0f0"; font.pixelSize: 15; anchors.horizontalCenter: parent.horizontalCenter }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: if (routingSwitch.cell !== null) routingSwitch.cell.sendOn = !routingSwitch.cell.sendOn
    }
}
