import QtQuick 2.15

// One cell of the Routes Out page, laid out across: name (unless a main), short name, level, pan,
// pre/post and on. The pan is covered while the destination follows the main pan.
Rectangle {
    id: panel
    property var cell: null
    property bool panBlocked: false
    objectName: cell !== null ? "panel_" + cell.shortName : "panel"
    width: 520
    height: 56
    color: "#22272d"
    border.color: cell !== null ? cell.colour : "#808080"
    Row {
        anchors.fill: parent
        anchors.margins: 4
        spacing: 8
        Text { width: 70; text: panel.cell !== null ? panel.cell.shortName : ""; color: "#f0f0f0"; font.pixelSize: 14; anchors.verticalCenter: parent.verticalCenter }
        Text { width: 110; text: panel.cell !== null && !panel.cell.isMain ? panel.cell.name : ""; color: "#c0c0c0"; font.pixelSize: 12; elide: Text.ElideRight; anchors.verticalCenter: parent.verticalCenter }
        SendLevelBar { cell: panel.cell; visible: panel.cell !== null && !panel.cell.is5P1 && !panel.cell.isLCRPlus; anchors.verticalCenter: parent.verticalCenter }
        Item {
            width: 60; height: 40
            visible: panel.cell !== null && panel.cell.hasPan
            Rectangle { anchors.fill: parent; color: "#2e343b" }
            Text { anchors.centerIn: parent; text: "Pan"; color: "#f0f0f0"; font.pixelSize: 12 }
            Rectangle {
                objectName: "panBlocker"
                anchors.fill: parent
                visible: panel.panBlocked
                color: "#c0000000"
                Text { anchors.fill: parent; wrapMode: Text.Wrap; text: "Pan Change not allowed when \nFollow Main Pan is on"; color: "#f0f0f0"; font.pixelSize: 7 }
            }
        }
        RoutingButton {
            width: 56; height: 40
            visible: panel.cell !== null && panel.cell.hasPrePost
            text: panel.cell !== null && panel.cell.prePost ? "Pre" : "Post"
            checked: panel.cell !== null && panel.cell.prePost
            onClicked: panel.cell.prePost = !panel.cell.prePost
        }
        RoutingButton {
            width: 56; height: 40
            text: panel.cell !== null && panel.cell.sendOn ? "On" : "Off"
            checked: panel.cell !== null && panel.cell.sendOn
            onClicked: panel.cell.sendOn = !panel.cell.sendOn
        }
    }
}
