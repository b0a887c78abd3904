import QtQuick 2.12
import "SendLevelText.js" as SendLevel

// One cell of the Routes Out page, laid out across: the destination's names, the level rotary
// (not for the 5.1 and LCR+ main cells, which show their own controls), the pan, pre/post and on.
Rectangle {
    id: panel

    property var cell: null
    // Set where the cell's pan follows the main pan: the pan control then takes no touch.
    property bool panBlocked: false
    readonly property bool multiChannel: cell !== null && (cell.is5P1 || cell.isLCRPlus)

    implicitWidth: 420
    implicitHeight: 96
    color: "#16191c"
    border.color: cell ? cell.colour : "#444444"
    border.width: 2
    radius: 4
    visible: cell !== null && !cell.hidden

    Column {
        id: names
        anchors.left: parent.left
        anchors.leftMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        width: 110
        Text {
            text: panel.cell && !panel.cell.isMain ? panel.cell.name : ""
            visible: text !== ""
            color: "#ffffff"
            font.pixelSize: 14
            elide: Text.ElideRight
            width: parent.width
        }
        Text {
            text: panel.cell ? panel.cell.shortName : ""
            color: "#b8c0c8"
            font.pixelSize: 12
        }
    }

    Row {
        anchors.left: names.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8

        RoutingRotary {
            visible: panel.cell !== null && panel.cell.hasLevel && !panel.multiChannel
            driver: panel.cell ? panel.cell.sendLevelBackend : null
            label: "Level"
            valueText: driver ? SendLevel.format(driver.networkValue) : ""
        }
        RoutingRotary {
            visible: panel.cell !== null && panel.cell.hasPan && !(panel.cell.isLCRPlus)
            objectName: "panRotary"
            enabled: !panel.panBlocked
            driver: panel.cell ? panel.cell.panBackend : null
            label: "Pan"
        }
        Loader {
            active: panel.cell !== null && panel.cell.is5P1
            sourceComponent: SurroundControlsSmall { cell: panel.cell; panBlocked: panel.panBlocked }
        }
        Loader {
            active: panel.cell !== null && panel.cell.isLCRPlus
            sourceComponent: LCRPlusControlsSmall { cell: panel.cell; panBlocked: panel.panBlocked }
        }
        RoutingButton {
            visible: panel.cell !== null && panel.cell.hasPrePost
            on: panel.cell ? panel.cell.prePost : false
            onText: "Pre"
            offText: "Post"
            onColour: "#9a6b2c"
            onToggled: panel.cell.setPrePost(wanted)
        }
        RoutingButton {
            visible: panel.cell !== null && (panel.cell.hasAssign || panel.cell.hasLevel)
            on: panel.cell ? panel.cell.sendOn : false
            onToggled: panel.cell.setSendOn(wanted)
        }
    }
}
