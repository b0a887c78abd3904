import QtQuick 2.12
import "SendLevelText.js" as SendLevel

// A 5.1 main cell in a panel: the current LCR mode and compact controls, divergence only while the
// mode is "L C R +".
Column {
    id: small

    property var cell: null
    readonly property var modes: cell ? cell.surroundModeListBackend : null

    spacing: 2
    Text {
        text: small.modes ? small.modes.currentDescription : ""
        color: "#f0c040"
        font.pixelSize: 12
    }
    Row {
        spacing: 4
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
        RoutingRotary {
            width: 44
            height: 58
            driver: small.cell ? small.cell.lfeBackend : null
            label: "LFE"
        }
    }
}
