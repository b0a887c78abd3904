import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Trelon 1.0
import "qrc:/qml/Trelon"
import "PageParts"

// The manual compressor's panel (peak and RMS).
RowLayout {
    id: panel
    objectName: "ManualCompressorPanel"
    property var backend: null
    property bool stereo: false
    // Five sliders of the usual width, the knee and the meters ran past a narrow page's right edge.
    readonly property int sliderWidth: 110
    spacing: 10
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
    ValueControl {
        sliderWidth: panel.sliderWidth
        label: "Gain"
        driver: backend !== null ? backend.gainDriver : null
        format: JVCCFormat.GAIN_OFFSET_DB; decimalPlaces: JVCCFormat.ONE_DECIMAL_PLACE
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
    MeterBar { driver: backend !== null ? backend.gainReductionMeterDriver : null }
    MeterBar { driver: backend !== null ? backend.leftOutputMeterDriver : null }
    MeterBar { visible: stereo; driver: backend !== null ? backend.rightOutputMeterDriver : null }
}
