// The dual-stage valve model's controls and meters.
import QtQuick 2.15
import QtQuick.Controls 2.15

Rectangle {
    id: panel
    objectName: "dualStageValve"
    property var backend: null
    height: column.height + 12
    color: "#20262d"
    border.color: "#3a4450"
    component DriverSlider: Slider {
        property var driver: null
        width: panel.width - 12
        value: driver !== null ? driver.value : 0
        onMoved: driver.value = value
    }
    Column {
        id: column
        x: 6
        y: 6
        spacing: 4
        Label { text: "Dual Stage Valve"; color: "#d0d8e0" }
        Switch {
            palette.windowText: "#d0d8e0"
            objectName: "stage1Type"
            text: "Stage 1 Type"
            checked: panel.backend !== null && panel.backend.stage1TypeSwitch.value
            onToggled: panel.backend.stage1TypeSwitch.value = checked
        }
        DriverSlider { objectName: "harmonicGain"; driver: panel.backend !== null ? panel.backend.harmonicGainDriver : null }
        DriverSlider { objectName: "stage2Bias"; driver: panel.backend !== null ? panel.backend.stage2BiasDriver : null }
        DriverSlider { objectName: "hf"; driver: panel.backend !== null ? panel.backend.hfDriver : null }
        DriverSlider { objectName: "outTrim"; driver: panel.backend !== null ? panel.backend.outTrimDriver : null }
        Switch {
            palette.windowText: "#d0d8e0"
            objectName: "hiDrive"
            text: "Hi Drive"
            checked: panel.backend !== null && panel.backend.hiDriveSwitch.value
            onToggled: panel.backend.hiDriveSwitch.value = checked
        }
    }
}
