import QtQuick 2.12
import "SendLevelText.js" as SendLevel

// The pop-up of a 5.1 main cell, "5.1 Surround": level and LCR mode, a square pad that places the
// channel in the surround field, divergence while the mode is "L C R +", and the LFE and non-LFE
// levels. While the cell's pan follows the main pan the pad takes no touch and says so.
Rectangle {
    id: popup

    property var cell: null
    property bool panBlocked: false
    readonly property var modes: cell ? cell.surroundModeListBackend : null
    readonly property bool divergence: modes !== null && modes.currentIndex === 2

    implicitWidth: 520
    implicitHeight: 330
    color: "#101214"
    border.color: "#8a9099"
    radius: 6

    Text {
        id: title
        text: "5.1 Surround"
        color: "#ffffff"
        font.pixelSize: 16
        x: 12
        y: 8
    }

    Column {
        x: 12
        anchors.top: title.bottom
        anchors.topMargin: 10
        spacing: 8
        RoutingRotary {
            driver: popup.cell ? popup.cell.sendLevelBackend : null
            label: "Level"
            valueText: driver ? SendLevel.format(driver.networkValue) : ""
        }
        LCRModeList { modes: popup.modes }
    }

    Rectangle {
        id: pad
        x: 150
        anchors.top: title.bottom
        anchors.topMargin: 10
        width: 200
        height: 200
        color: "#1c2126"
        border.color: "#5a6068"

        Rectangle {
            width: 14
            height: 14
            radius: 7
            color: "#f0c040"
            x: (popup.cell && popup.cell.surroundPanXBackend ? popup.cell.surroundPanXBackend.value : 0.5) * pad.width - width / 2
            y: (popup.cell && popup.cell.surroundPanYBackend ? popup.cell.surroundPanYBackend.value : 0.5) * pad.height - height / 2
        }
        MouseArea {
            objectName: "surroundPad"
            anchors.fill: parent
            enabled: !popup.panBlocked
            function place(mouse) {
                if (!popup.cell)
                    return;
                popup.cell.surroundPanXBackend.setValue(Math.max(0, Math.min(1, mouse.x / pad.width)));
                popup.cell.surroundPanYBackend.setValue(Math.max(0, Math.min(1, mouse.y / pad.height)));
            }
            onPressed: place(mouse)
            onPositionChanged: place(mouse)
        }
        PanBlocker { blocked: popup.panBlocked }
    }

    Column {
        anchors.left: pad.right
        anchors.leftMargin: 16
        anchors.top: title.bottom
        anchors.topMargin: 10
        spacing: 8
        RoutingRotary {
            visible: popup.divergence
            driver: popup.cell ? popup.cell.divergenceBackend : null
            label: "Divergence"
        }
        RoutingRotary {
            driver: popup.cell ? popup.cell.lfeBackend : null
            label: "LFE"
            valueText: driver ? SendLevel.format(driver.networkValue) : ""
        }
        RoutingRotary {
            driver: popup.cell ? popup.cell.nonLFEBackend : null
            label: "Non LFE"
            valueText: driver ? SendLevel.format(driver.networkValue) : ""
        }
    }
}
