import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Trelon 1.0
import "qrc:/qml/Trelon"
import "PageParts"

// The dyna-comp model's panel.
RowLayout {
    objectName: "DynaComp"
    property var backend: null
    property bool stereo: false
    spacing: 10
    Button { objectName: "Detector"; text: "Detector"; onClicked: backend.detectorSwitchDriver.value = !backend.detectorSwitchDriver.value }
    ValueControl {
        label: "Gain"
        driver: backend !== null ? backend.gainDriver : null
        format: JVCCFormat.GAIN_OFFSET_DB; decimalPlaces: JVCCFormat.ONE_DECIMAL_PLACE
    }
    MeterBar { driver: backend !== null ? backend.leftPeakLEDDriver : null }
    MeterBar { visible: stereo; driver: backend !== null ? backend.rightPeakLEDDriver : null }
}
