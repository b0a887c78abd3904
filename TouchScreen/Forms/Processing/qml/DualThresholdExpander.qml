import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Trelon 1.0
import "qrc:/qml/Trelon"
import "PageParts"

// The dual-threshold expander's panel: its curve between the two thresholds, the thresholds,
// attack, release and depth, the release law, and the side-chain and gain-reduction meters.
RowLayout {
    id: panel
    objectName: "DualThresholdExpander"
    property var backend: null
    property real availableWidth: 860
    readonly property var graph: backend !== null ? backend.graph : null
    spacing: 16
    ExpanderGraph {
        id: curve
        upperDriver: panel.graph !== null ? panel.graph.upperThresholdDriver : null
        lowerDriver: panel.graph !== null ? panel.graph.lowerThresholdDriver : null
        depthDriver: panel.graph !== null ? panel.graph.depthDriver : null
        bypassDriver: panel.graph !== null ? panel.graph.bypassDriver : null
    }
    GridLayout {
        Layout.alignment: Qt.AlignTop
        columns: Math.max(1, Math.min(3, Math.floor((panel.availableWidth - curve.width - meters.width - 2 * panel.spacing) / 150)))
        columnSpacing: 10
        rowSpacing: 12
        ValueControl {
            label: "Upper"
            driver: backend !== null ? backend.upperThresholdDriver : null
            format: JVCCFormat.GAIN_OFFSET_DB; decimalPlaces: JVCCFormat.ONE_DECIMAL_PLACE
        }
        ValueControl {
            label: "Lower"
            driver: backend !== null ? backend.lowerThresholdDriver : null
            format: JVCCFormat.GAIN_OFFSET_DB; decimalPlaces: JVCCFormat.ONE_DECIMAL_PLACE
        }
        ValueControl {
            label: "Depth"
            driver: backend !== null ? backend.depthDriver : null
            format: JVCCFormat.GAIN_OFFSET_DB; decimalPlaces: JVCCFormat.ONE_DECIMAL_PLACE
        }
        ValueControl {
            label: "Attack"
            driver: backend !== null ? backend.attackValueDriver : null
            format: JVCCFormat.TIME_SEC
        }
        ValueControl {
            label: "Release"
            driver: backend !== null ? backend.releaseValueDriver : null
            format: JVCCFormat.TIME_SEC
        }
        Button {
            objectName: "Release Law Button"
            Layout.alignment: Qt.AlignVCenter
            // True is the exponential release.
            text: backend !== null && backend.expLinearSwitchDriver.value ? "EXP" : "LIN"
            onClicked: backend.expLinearSwitchDriver.value = !backend.expLinearSwitchDriver.value
        }
    }
    Row {
        id: meters
        Layout.alignment: Qt.AlignTop
        spacing: 12
        MeterBar {
            objectName: "Side Chain Meter"
            label: "Key"
            meterHeight: curve.height - 20
            driver: backend !== null ? backend.sideChainOutputMeterDriver : null
        }
        MeterBar {
            objectName: "GR Meter"
            label: "GR"
            gainReduction: true
            meterHeight: curve.height - 20
            driver: backend !== null ? backend.gainReductionMeterDriver : null
        }
    }
}
