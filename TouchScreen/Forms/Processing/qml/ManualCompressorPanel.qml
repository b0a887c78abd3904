import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Trelon 1.0
import "qrc:/qml/Trelon"
import "PageParts"

// The manual compressor's panel (peak and RMS): its curve with the threshold and ratio handles,
// threshold, ratio, attack, release, gain and the soft knee, and the side-chain, gain-reduction and
// output meters (the right output for a stereo channel).
RowLayout {
    id: panel
    objectName: "ManualCompressorPanel"
    property var backend: null
    property bool stereo: false
    property real availableWidth: 860
    // Five sliders of the usual width, the knee and the meters ran past a narrow page's right edge.
    readonly property int sliderWidth: 110
    spacing: 16
    CompGraph {
        id: graph
        backend: panel.backend !== null ? panel.backend.graphDriver : null
    }
    GridLayout {
        Layout.alignment: Qt.AlignTop
        columns: Math.max(1, Math.min(3, Math.floor((panel.availableWidth - graph.width - meters.width - 2 * panel.spacing) / 120)))
        columnSpacing: 10
        rowSpacing: 12
        ValueControl {
            sliderWidth: panel.sliderWidth
            label: "Threshold"
            driver: backend !== null ? backend.thresholdDriver : null
            format: JVCCFormat.GAIN_OFFSET_DB; decimalPlaces: JVCCFormat.ONE_DECIMAL_PLACE
        }
        ValueControl {
            sliderWidth: panel.sliderWidth
            label: "Ratio"
            driver: backend !== null ? backend.ratioDriver : null
            format: ProjectCCFormat.STANDARD_COMPRESSOR_RATIO
        }
        ValueControl {
            sliderWidth: panel.sliderWidth
            label: "Gain"
            driver: backend !== null ? backend.gainDriver : null
            format: JVCCFormat.GAIN_OFFSET_DB; decimalPlaces: JVCCFormat.ONE_DECIMAL_PLACE
        }
        ValueControl {
            sliderWidth: panel.sliderWidth
            label: "Attack"
            driver: backend !== null ? backend.attackDriver : null
            format: JVCCFormat.TIME_SEC
        }
        ValueControl {
            sliderWidth: panel.sliderWidth
            label: "Release"
            driver: backend !== null ? backend.releaseDriver : null
            format: JVCCFormat.TIME_SEC
        }
        CheckBox {
            id: softKnee
            objectName: "Soft Knee"
            text: "Soft Knee"
            // The page is dark: the label takes the pages' light text.
            palette.windowText: "#d0d8e0"
            // The style's label cut the name at a fractional screen scale.
            contentItem: ControlName { control: softKnee }
            checked: backend !== null && backend.kneeSwitchDriver.value
            onToggled: backend.kneeSwitchDriver.value = checked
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
        MeterBar {
            objectName: "Left Output Meter"
            label: panel.stereo ? "L" : "Out"
            meterHeight: graph.height - 20
            driver: backend !== null ? backend.leftOutputMeterDriver : null
        }
        MeterBar {
            objectName: "Right Output Meter"
            visible: panel.stereo
            label: "R"
            meterHeight: graph.height - 20
            driver: backend !== null ? backend.rightOutputMeterDriver : null
        }
    }
}
