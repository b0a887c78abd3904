import QtQuick 2.15

// One cell stacked vertically (Routes In, matrix and group pages): name, level, pan, pre/post and
// on; the pan is covered while follow main pan holds it.
Rectangle {
    id: panel
    property var cell: null
    property bool panBlocked: false
    objectName: cell !== null ? "vpanel_" + cell.shortName : "vpanel"
    width: 76
    height: 300
    color: "#22272d"
    border.color: cell !== null ? cell.colour : "#808080"
    Column {
        anchors.fill: parent
        anchors.margins: 4
        spacing: 4
        Text { text: panel.cell !== null ? panel.cell.shortName : ""; color: "#f0f0f0"; font.pixelSize: 13 }
        Text { text: panel.cell !== null ? panel.cell.name : ""; color: "#c0c0c0"; font.pixelSize: 11; elide: Text.ElideRight; width: parent.width }
        SendLevelBar { cell: panel.cell; vertical: true; height: 110; width: parent.width }
        Item {
            width: parent.width
            height: 30
            visible: panel.cell !== null && panel.cell.hasPan
            Rectangle { anchors.fill: parent; color: "#2e343b" }
            Text { anchors.centerIn: parent; text: "Pan"; color: "#f0f0f0"; font.pixelSize: 12 }
            Rectangle {
                objectName: "panBlocker"
                anchors.fill: parent
                visible: panel.panBlocked
                color: "#80000000"
                Text { anchors.centerIn: parent; text: "FMP"; color: "#f0f0f0"; font.pixelSize: 10 }
            }
        }
        RoutingButton {
            width: parent.width; height: 30
            visible: panel.cell !== null && panel.cell.hasPrePost
            text: panel.cell !== null && panel.cell.prePost ? "Pre" : "Post"
            checked: panel.cell !== null && panel.cell.prePost
            onClicked: panel.cell.prePost = !panel.cell.prePost
        }
        RoutingButton {
            width: parent.width; height: 30
            visible: panel.cell !== null && panel.cell.hasAssign
            text: panel.cell !== null && panel.cell.sendOn ? "On" : "Off"
            checked: panel.cell !== null && panel.cell.sendOn
            onClicked: panel.cell.sendOn = !panel.cell.sendOn
        }
    }
}
