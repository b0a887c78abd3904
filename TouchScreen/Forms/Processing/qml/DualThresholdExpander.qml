import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import "PageParts"

// The dual-threshold expander's panel.
RowLayout {
    objectName: "DualThresholdExpander"
    property var backend: null
    spacing: 10
    ValueBox { label: "Upper"; driver: backend !== null ? backend.upperThresholdDriver : null }
    ValueBox { label: "Lower"; driver: backend !== null ? backend.lowerThresholdDriver : null }
    ValueBox { label: "Attack"; driver: backend !== null ? backend.attackValueDriver : null }
    ValueBox { label: "Release"; driver: backend !== null ? backend.releaseValueDriver : null }
    ValueBox { label: "Depth"; driver: backend !== null ? backend.depthDriver : null }
    Button {
        objectName: "Release Law Button"
        // True is the exponential release.
        text: backend !== null && backend.expLinearSwitchDriver.value ? "EXP" : "LIN"
        onClicked: backend.expLinearSwitchDriver.value = !backend.expLinearSwitchDriver.value
    }
    MeterBar { driver: backend !== null ? backend.sideChainOutputMeterDriver : null }
    MeterBar { driver: backend !== null ? backend.gainReductionMeterDriver : null }
}
