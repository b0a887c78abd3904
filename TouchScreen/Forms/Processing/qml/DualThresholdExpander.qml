import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Trelon 1.0
import "qrc:/qml/Trelon"
import "PageParts"

// The dual-threshold expander's panel.
RowLayout {
    objectName: "DualThresholdExpander"
    property var backend: null
    spacing: 10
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
        label: "Attack"
        driver: backend !== null ? backend.attackValueDriver : null
        format: JVCCFormat.TIME_SEC
    }
    ValueControl {
        label: "Release"
        driver: backend !== null ? backend.releaseValueDriver : null
        format: JVCCFormat.TIME_SEC
    }
    ValueControl {
        label: "Depth"
        driver: backend !== null ? backend.depthDriver : null
        format: JVCCFormat.GAIN_OFFSET_DB; decimalPlaces: JVCCFormat.ONE_DECIMAL_PLACE
    }
    Button {
        objectName: "Release Law Button"
        // True is the exponential release.
        text: backend !== null && backend.expLinearSwitchDriver.value ? "EXP" : "LIN"
        onClicked: backend.expLinearSwitchDriver.value = !backend.expLinearSwitchDriver.value
    }
    MeterBar { driver: backend !== null ? backend.sideChainOutputMeterDriver : null }
    MeterBar { driver: backend !== null ? backend.gainReductionMeterDriver : null }
}
