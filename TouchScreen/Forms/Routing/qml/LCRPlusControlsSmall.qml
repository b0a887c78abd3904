import QtQuick 2.12
import QtQuick.Controls 2.12
import "SendLevelText.js" as SendLevel

// An LCR+ main cell in a panel: the current LCR mode, pan and level, divergence only while the mode
// is "L C R +".
Column {
    id: small

    property var cell: null
    // The cell's pan follows the main pan: its pan controls here and in the pop-up take no touch.
    property bool panBlocked: false
    readonly property var modes: cell ? cell.surroundModeListBackend : null

    spacing: 2
    // The current LCR mode; touched, the cell's pop-up with all its controls.
    Text {
        objectName: "lcrPlusOpen"
        text: small.modes ? small.modes.currentDescription : ""
        color: "#f0c040"
        font.pixelSize: 12
        font.underline: true
        MouseArea {
            anchors.fill: parent
            anchors.margins: -6
            onClicked: popupWindow.open()
        }
    }
    Popup {
        id: popupWindow
        objectName: "lcrPlusPopupWindow"
        modal: true
        padding: 0
        parent: Overlay.overlay
        anchors.centerIn: parent
        background: Item {}
        LCRPlusControls {
            objectName: "lcrPlusPopupControls"
            cell: small.cell
            panBlocked: small.panBlocked
            Text {
                objectName: "lcrPlusClose"
                anchors.top: parent.top
                anchors.right: parent.right
                anchors.margins: 8
                text: "Close"
                color: "#ffffff"
                font.pixelSize: 14
                MouseArea { anchors.fill: parent; anchors.margins: -6; onClicked: popupWindow.close() }
            }
        }
    }
    Row {
        spacing: 4
        RoutingRotary {
            objectName: "panRotary"
            width: 44
            height: 58
            enabled: !small.panBlocked
            driver: small.cell ? small.cell.panBackend : null
            label: "Pan"
        }
        RoutingRotary {
            width: 44
            height: 58
            driver: small.cell ? small.cell.sendLevelBackend : null
            valueText: driver ? SendLevel.format(driver.networkValue) : ""
        }
        RoutingRotary {
            width: 44
            height: 58
            visible: small.modes !== null && small.modes.currentIndex === 2
            driver: small.cell ? small.cell.divergenceBackend : null
            label: "Div"
        }
    }
}
