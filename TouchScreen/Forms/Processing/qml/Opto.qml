import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import "PageParts"

// The opto model's panel.
RowLayout {
    objectName: "Opto"
    property var backend: null
    property bool stereo: false
    spacing: 10
    ValueBox { label: "Threshold"; driver: backend !== null ? backend.thresholdDriver : null }
    ValueBox { label: "Ratio"; driver: backend !== null ? backend.ratioDriver : null }
    ValueBox { label: "Gain"; driver: backend !== null ? backend.gainDriver : null }
    Button { objectName: "Burn"; text: "Burn"; onClicked: backend.burnSwitchDriver.value = !backend.burnSwitchDriver.value }
    Button { objectName: "Transient"; text: "Transient"; onClicked: backend.transientSwitchDriver.value = !backend.transientSwitchDriver.value }
    MeterBar { driver: backend !== null ? backend.gainReductionVUMeterDriver : null }
}
