import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import "PageParts"

// The 16 VU model's rack panel: one VU meter, showing what its local switch picks.
RowLayout {
    objectName: "Comp16VU"
    property var backend: null
    property bool stereo: false
    spacing: 10
    ValueBox { label: "Threshold"; driver: backend !== null ? backend.thresholdDriver : null }
    ValueBox { label: "Ratio"; driver: backend !== null ? backend.ratioDriver : null }
    ValueBox { label: "Gain"; driver: backend !== null ? backend.gainDriver : null }
    MeterBar {
        driver: backend === null ? null : [backend.inputMeterDriver, backend.outputMeterDriver,
                                           backend.grMeterDriver][backend.meterSwitch.integerValue] || null
    }
}
