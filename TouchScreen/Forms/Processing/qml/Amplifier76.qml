import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import "PageParts"

// The 76 model's rack panel.
RowLayout {
    objectName: "Amplifier76"
    property var backend: null
    property bool stereo: false
    spacing: 10
    Slider { objectName: "Input"; value: backend !== null ? backend.inputDriver.value : 0; onMoved: backend.inputDriver.value = value }
    Slider { objectName: "Output"; value: backend !== null ? backend.outputDriver.value : 0; onMoved: backend.outputDriver.value = value }
    Button { objectName: "A/B"; text: "A/B"; onClicked: backend.abSwitchDriver.value = !backend.abSwitchDriver.value }
    // The VU meter's view, never sent to the engine: 0 the gain reduction, 1 the output, 2 the output
    // read 8 dB lower.
    Column {
        spacing: 6
        Repeater {
            model: ["GR", "Out", "Out +8"]
            Button {
                objectName: "VU " + modelData + " Button"
                text: modelData
                highlighted: backend !== null && backend.vuRadioButtonDriver.integerValue === index
                onClicked: backend.vuRadioButtonDriver.integerValue = index
            }
        }
    }
    MeterBar {
        objectName: "VU Meter"
        readonly property int view: backend !== null ? backend.vuRadioButtonDriver.integerValue : 0
        label: ["GR", "Out", "Out +8"][view] || ""
        gainReduction: view === 0
        meterHeight: 200
        driver: backend === null ? null : [backend.vuMeterGRDriver, backend.vuMeterOutputDriver,
                                           backend.vuMeterOutputPlus8Driver][view] || null
    }
}
