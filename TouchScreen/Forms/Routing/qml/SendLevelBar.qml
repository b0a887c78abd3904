import QtQuick 2.15

// One send of the overview: a bar as long as the send level, filled while the send is on, in the
// pre or post colour; a dot for a send without a level.
Item {
    id: bar
    property var cell: null
    property bool vertical: false
    width: vertical ? 28 : 120
    height: vertical ? 120 : 28
    readonly property real level: cell !== null && cell.hasLevel && cell.sendLevelBackend !== null
                                  ? Math.max(0, Math.min(1, (cell.sendLevelBackend.networkValue - cell.sendLevelBackend.min)
                                                          / Math.max(1, cell.sendLevelBackend.max - cell.sendLevelBackend.min)))
                                  : 0
    readonly property color tint: cell !== null && cell.prePost ? "#d9a441" : "#41a6d9"
    Rectangle { anchors.fill: parent; color: "#1b1f24"; border.color: "#3a4047" }
    Rectangle {
        visible: bar.cell !== null && bar.cell.hasLevel
        x: 2
        y: bar.vertical ? bar.height - 2 - height : 2
        width: bar.vertical ? bar.width - 4 : (bar.width - 4) * bar.level
        height: bar.vertical ? (bar.height - 4) * bar.level : bar.height - 4
        color: bar.cell !== null && bar.cell.sendOn ? bar.tint : "transparent"
        border.color: bar.tint
    }
    Rectangle {
        visible: bar.cell !== null && !bar.cell.hasLevel
        anchors.centerIn: parent
        width: 6; height: 6; radius: 3
        color: bar.tint
    }
}
