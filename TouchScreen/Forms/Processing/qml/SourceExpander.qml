import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Trelon 1.0
import Forms.Processing.Gate 1.0
import "qrc:/qml/Trelon"
import "PageParts"

// The source expander's panel: its curve by its own law from its threshold and depth, the Slow, Medium and Fast
// timings, the threshold and depth, and the side-chain and gain-reduction meters.
RowLayout {
    id: panel
    objectName: "SourceExpander"
    property var backend: null
    // The gate's in switch, which dims the curve while the gate is out.
    property var bypassDriver: null
    property real availableWidth: 860
    readonly property int timing: backend !== null ? backend.timingSelectionDriver.integerValue : -1
    spacing: 16
    ExpanderGraph {
        id: curve
        upperDriver: backend !== null ? backend.thresholdDriver : null
        depthDriver: backend !== null ? backend.depthDriver : null
        bypassDriver: panel.bypassDriver
        sourceExpander: true
    }
    ColumnLayout {
        Layout.alignment: Qt.AlignTop
        spacing: 12
        Row {
            spacing: 8
            Repeater {
                model: [
                    { "text": "Slow", "value": SourceExpanderBackend.TimingSlow },
                    { "text": "Medium", "value": SourceExpanderBackend.TimingMedium },
                    { "text": "Fast", "value": SourceExpanderBackend.TimingFast }
                ]
                Button {
                    objectName: modelData.text + " Button"
                    text: modelData.text
                    highlighted: panel.timing === modelData.value
                    onClicked: backend.timingSelectionDriver.integerValue = modelData.value
                }
            }
        }
        GridLayout {
            columns: Math.max(1, Math.min(2, Math.floor((panel.availableWidth - curve.width - meters.width - 2 * panel.spacing) / 150)))
            columnSpacing: 10
            rowSpacing: 12
            ValueControl {
                label: "Threshold"
                driver: backend !== null ? backend.thresholdDriver : null
                format: JVCCFormat.GAIN_OFFSET_DB; decimalPlaces: JVCCFormat.ONE_DECIMAL_PLACE
            }
            ValueControl {
                label: "Depth"
                driver: backend !== null ? backend.depthDriver : null
                format: JVCCFormat.GAIN_OFFSET_DB; decimalPlaces: JVCCFormat.ONE_DECIMAL_PLACE
            }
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
