import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import "PageParts"

// The 16T model's rack panel.
RowLayout {
    objectName: "Comp16T"
    property var backend: null
    property bool stereo: false
    spacing: 10
    ValueBox { label: "Threshold"; driver: backend !== null ? backend.thresholdDriver : null }
    ValueBox { label: "Ratio"; driver: backend !== null ? backend.ratioDriver : null }
    ValueBox { label: "Gain"; driver: backend !== null ? backend.gainDriver : null }
    Button { objectName: "Input Output"; text: "Input Output"; onClicked: backend.inputOutputSwitchDriver.value = !backend.inputOutputSwitchDriver.value }
    MeterBar { driver: backend !== null ? backend.grMeterDriver : null }
}
