import QtQuick 2.15
import QtQuick.Layouts 1.15
import Trelon 1.0
import "qrc:/qml/Trelon"
import "PageParts"

// The gate kind's panel: the gate's curve, attack, hold, release, threshold and depth, and the
// side-chain and gain-reduction meters. The controls take as many columns as the page's width
// leaves beside the graph and the meters.
RowLayout {
    id: panel
    objectName: "GatePanel"
    property var backend: null
    // The width the page gives the panel.
    property real availableWidth: 860
    readonly property var graphBackend: backend !== null ? backend.graphBackend : null
    spacing: 16
    ExpanderGraph {
        id: graph
        upperDriver: panel.graphBackend !== null ? panel.graphBackend.thresholdDriver : null
        depthDriver: panel.graphBackend !== null ? panel.graphBackend.depthDriver : null
        bypassDriver: panel.graphBackend !== null ? panel.graphBackend.bypassDriver : null
    }
    GridLayout {
        Layout.alignment: Qt.AlignTop
        columns: Math.max(1, Math.min(3, Math.floor((panel.availableWidth - graph.width - meters.width - 2 * panel.spacing) / 150)))
        columnSpacing: 10
        rowSpacing: 12
        ValueControl {
            label: "Attack"
            driver: backend !== null ? backend.attackDriver : null
            format: JVCCFormat.TIME_SEC
        }
        ValueControl {
            label: "Hold"
            driver: backend !== null ? backend.holdDriver : null
            format: JVCCFormat.TIME_SEC
        }
        ValueControl {
            label: "Release"
            driver: backend !== null ? backend.releaseDriver : null
            format: JVCCFormat.TIME_SEC
        }
        ValueControl {
            label: "Threshold"
            driver: panel.graphBackend !== null ? panel.graphBackend.thresholdDriver : null
            format: JVCCFormat.GAIN_OFFSET_DB; decimalPlaces: JVCCFormat.ONE_DECIMAL_PLACE
        }
        ValueControl {
            label: "Depth"
            driver: panel.graphBackend !== null ? panel.graphBackend.depthDriver : null
            format: JVCCFormat.GAIN_OFFSET_DB; decimalPlaces: JVCCFormat.ONE_DECIMAL_PLACE
        }
    }
    Row {
        id: meters
        Layout.alignment: Qt.AlignTop
        spacing: 12
        MeterBar {
            objectName: "Side Chain Meter"
            label: "Key"
            meterHeight: graph.height - 20
            driver: backend !== null ? backend.sideChainOutputMeterDriver : null
        }
        MeterBar {
            objectName: "GR Meter"
            label: "GR"
            gainReduction: true
            meterHeight: graph.height - 20
            driver: backend !== null ? backend.gainReductionMeterDriver : null
        }
    }
}
