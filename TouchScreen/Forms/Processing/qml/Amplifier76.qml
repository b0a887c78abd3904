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
    MeterBar { driver: backend !== null ? backend.vuMeterGRDriver : null }
}
