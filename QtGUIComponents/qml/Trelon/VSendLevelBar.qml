import QtQuick 2.12
import ThemeColours 1.0

// SendLevelBar standing up: the bar grows from the bottom.
Item {
    id: bar

    property var cell: null
    readonly property bool hasLevel: cell !== null && cell.hasLevel
    readonly property color colour: cell !== null && cell.prePost ? Theme.routingPreColour : Theme.routingPostColour
    readonly property real level: hasLevel && cell.sendLevelBackend ? Math.max(0, Math.min(1, cell.sendLevelBackend.value)) : 0

    implicitWidth: 10
    implicitHeight: 100

    Rectangle {
        visible: bar.hasLevel
        anchors.bottom: parent.bottom
        width: parent.width
        height: Math.max(2, parent.height * bar.level)
        color: bar.cell && bar.cell.sendOn ? bar.colour : "transparent"
        border.color: bar.colour
        border.width: 1
    }
    Rectangle {
        visible: bar.cell !== null && !bar.hasLevel
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        width: parent.width
        height: parent.width
        radius: width / 2
        color: bar.cell && bar.cell.sendOn ? bar.colour : "transparent"
        border.color: bar.colour
    }
}
