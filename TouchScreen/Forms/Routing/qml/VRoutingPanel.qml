import QtQuick 2.12
import "SendLevelText.js" as SendLevel

// One cell of the Routes In and matrix pages: the controls of RoutingPanel stacked.
Rectangle {
    id: panel

    property var cell: null
    // Set where the cell's pan follows the main pan: the pan control then takes no touch.
    property bool panBlocked: false
    readonly property bool multiChannel: cell !== null && (cell.is5P1 || cell.isLCRPlus)

    implicitWidth: 96
    implicitHeight: 330
    color: "#16191c"
    border.color: cell ? cell.colour : "#444444"
    border.width: 2
    radius: 4
    visible: cell !== null && !cell.hidden

    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        anchors.topMargin: 6
        spacing: 6

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: panel.cell && !panel.cell.isMain ? panel.cell.name : ""
            visible: text !== ""
            color: "#ffffff"
            font.pixelSize: 13
            elide: Text.ElideRight
            width: panel.width - 8
            horizontalAlignment: Text.AlignHCenter
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: panel.cell ? panel.cell.shortName : ""
            color: "#b8c0c8"
            font.pixelSize: 11
        }
        RoutingRotary {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: panel.cell !== null && panel.cell.hasLevel && !panel.multiChannel
            driver: panel.cell ? panel.cell.sendLevelBackend : null
            label: "Level"
            valueText: driver ? SendLevel.format(driver.networkValue) : ""
        }
        RoutingRotary {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: panel.cell !== null && panel.cell.hasPan && !panel.cell.isLCRPlus
            objectName: "panRotary"
            enabled: !panel.panBlocked
            driver: panel.cell ? panel.cell.panBackend : null
            label: "Pan"
        }
        Loader {
            anchors.horizontalCenter: parent.horizontalCenter
            active: panel.cell !== null && panel.cell.is5P1
            sourceComponent: SurroundControlsSmall { cell: panel.cell; panBlocked: panel.panBlocked }
        }
        Loader {
            anchors.horizontalCenter: parent.horizontalCenter
            active: panel.cell !== null && panel.cell.isLCRPlus
            sourceComponent: LCRPlusControlsSmall { cell: panel.cell; panBlocked: panel.panBlocked }
        }
        RoutingButton {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: panel.cell !== null && panel.cell.hasPrePost
            on: panel.cell ? panel.cell.prePost : false
            onText: "Pre"
            offText: "Post"
            onColour: "#9a6b2c"
            onToggled: panel.cell.setPrePost(wanted)
        }
        RoutingButton {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: panel.cell !== null && (panel.cell.hasAssign || panel.cell.hasLevel)
            on: panel.cell ? panel.cell.sendOn : false
            onToggled: panel.cell.setSendOn(wanted)
        }
    }
}
