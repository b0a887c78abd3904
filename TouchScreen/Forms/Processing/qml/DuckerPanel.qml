import QtQuick 2.15
import QtQuick.Layouts 1.15
import Trelon 1.0
import "qrc:/qml/Trelon"
import "PageParts"

// The ducker's panel, shared by the gate page (on the gate's drivers and graph) and the
// compressor page (on the manual compressor's drivers and graph): the ducker's curve, attack,
// hold, release, threshold and depth, and the key and gain-reduction meters.
RowLayout {
    id: panel
    objectName: "DuckerPanel"
    property var backend: null
    property bool compressorMode: false
    property real availableWidth: 860
    readonly property var graph: backend === null ? null : (compressorMode ? backend.graphDriver : backend.graphBackend)
    spacing: 16
    DuckerGraph {
        id: curve
        thresholdDriver: panel.graph !== null ? panel.graph.thresholdDriver : null
        depthDriver: panel.graph !== null ? panel.graph.depthDriver : null
        bypassDriver: panel.graph !== null ? panel.graph.bypassDriver : null
    }
    GridLayout {
        Layout.alignment: Qt.AlignTop
        columns: Math.max(1, Math.min(3, Math.floor((panel.availableWidth - curve.width - meters.width - 2 * panel.spacing) / 150)))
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
            driver: panel.graph !== null ? panel.graph.thresholdDriver : null
            format: JVCCFormat.GAIN_OFFSET_DB; decimalPlaces: JVCCFormat.ONE_DECIMAL_PLACE
        }
        ValueControl {
            label: "Depth"
            driver: panel.graph !== null ? panel.graph.depthDriver : null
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
