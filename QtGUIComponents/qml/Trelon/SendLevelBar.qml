import QtQuick 2.12
import ThemeColours 1.0

// A send of an overview strip as a horizontal bar: as long as the send level, in the pre or post
// colour, filled while the send is on, outlined while off; a dot when the send has no level.
Item {
    id: bar

    property var cell: null
    readonly property bool hasLevel: cell !== null && cell.hasLevel
    readonly property color colour: cell !== null && cell.prePost ? Theme.routingPreColour : Theme.routingPostColour
    readonly property real level: hasLevel && cell.sendLevelBackend ? Math.max(0, Math.min(1, cell.sendLevelBackend.value)) : 0

    implicitWidth: 100
    implicitHeight: 10

    Rectangle {
        visible: bar.hasLevel
        height: parent.height
        width: Math.max(2, parent.width * bar.level)
        color: bar.cell && bar.cell.sendOn ? bar.colour : "transparent"
        border.color: bar.colour
        border.width: 1
    }
    Rectangle {
        visible: bar.cell !== null && !bar.hasLevel
        anchors.verticalCenter: parent.verticalCenter
        width: parent.height
        height: parent.height
        radius: height / 2
        color: bar.cell && bar.cell.sendOn ? bar.colour : "transparent"
        border.color: bar.colour
    }
}
