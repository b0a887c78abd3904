import QtQuick 2.12
import "SendLevelText.js" as SendLevel

// The pop-up of an LCR+ main cell, "L C R +": the LCR mode, pan and level, and divergence while
// the mode is "L C R +". While the cell's pan follows the main pan its pan takes no touch and
// says so.
Rectangle {
    id: popup

    property var cell: null
    property bool panBlocked: false
    readonly property var modes: cell ? cell.surroundModeListBackend : null

    implicitWidth: 360
    implicitHeight: 200
    color: "#101214"
    border.color: "#8a9099"
    radius: 6

    Text {
        id: title
        text: "L C R +"
        color: "#ffffff"
        font.pixelSize: 16
        x: 12
        y: 8
    }
    Row {
        x: 12
        anchors.top: title.bottom
        anchors.topMargin: 10
        spacing: 12
        LCRModeList { modes: popup.modes }
        RoutingRotary {
            objectName: "panRotary"
            enabled: !popup.panBlocked
            driver: popup.cell ? popup.cell.panBackend : null
            label: "Pan"
        }
        RoutingRotary {
            driver: popup.cell ? popup.cell.sendLevelBackend : null
            label: "Level"
            valueText: driver ? SendLevel.format(driver.networkValue) : ""
        }
        RoutingRotary {
            visible: popup.modes !== null && popup.modes.currentIndex === 2
            driver: popup.cell ? popup.cell.divergenceBackend : null
            label: "Divergence"
        }
    }
    PanBlocker { blocked: popup.panBlocked }
}
