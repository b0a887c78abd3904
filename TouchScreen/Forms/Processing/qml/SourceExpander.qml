import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Trelon 1.0
import Forms.Processing.Gate 1.0
import "qrc:/qml/Trelon"
import "PageParts"

// The source expander's panel.
RowLayout {
    objectName: "SourceExpander"
    property var backend: null
    readonly property int timing: backend !== null ? backend.timingSelectionDriver.integerValue : -1
    spacing: 10
    Repeater {
        model: [
            { "text": "Slow", "value": SourceExpanderBackend.TimingSlow },
            { "text": "Medium", "value": SourceExpanderBackend.TimingMedium },
            { "text": "Fast", "value": SourceExpanderBackend.TimingFast }
        ]
        Button {
            objectName: modelData.text + " Button"
            text: modelData.text
            highlighted: timing === modelData.value
            onClicked: backend.timingSelectionDriver.integerValue = modelData.value
        }
    }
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
    MeterBar { driver: backend !== null ? backend.sideChainOutputMeterDriver : null }
    MeterBar { driver: backend !== null ? backend.gainReductionMeterDriver : null }
}
