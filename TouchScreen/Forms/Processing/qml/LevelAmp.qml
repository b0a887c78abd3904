import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Trelon 1.0
import "qrc:/qml/Trelon"
import "PageParts"

// The level amplifier model's rack panel.
RowLayout {
    objectName: "LevelAmp"
    property var backend: null
    property bool stereo: false
    spacing: 10
    Button { objectName: "Limit"; text: "Limit"; onClicked: backend.limitSwitchDriver.value = !backend.limitSwitchDriver.value }
    ValueControl {
        label: "Gain"
        driver: backend !== null ? backend.gainDriver : null
        format: JVCCFormat.NO_UNITS
    }
    ValueControl {
        label: "Peak"
        driver: backend !== null ? backend.peakDriver : null
        format: JVCCFormat.NO_UNITS
    }
    MeterBar { driver: backend !== null ? backend.vuMeterGRDriver : null }
}
