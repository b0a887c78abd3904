import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import "PageParts"

// The manual compressor's panel (peak and RMS).
RowLayout {
    objectName: "ManualCompressorPanel"
    property var backend: null
    property bool stereo: false
    spacing: 10
    ValueBox { label: "Threshold"; driver: backend !== null ? backend.thresholdDriver : null }
    ValueBox { label: "Ratio"; driver: backend !== null ? backend.ratioDriver : null }
    ValueBox { label: "Attack"; driver: backend !== null ? backend.attackDriver : null }
    ValueBox { label: "Release"; driver: backend !== null ? backend.releaseDriver : null }
    ValueBox { label: "Gain"; driver: backend !== null ? backend.gainDriver : null }
    CheckBox {
        objectName: "Soft Knee"
        text: "Soft Knee"
        // The page is dark: the label takes the pages' light text.
        palette.windowText: "#d0d8e0"
        checked: backend !== null && backend.kneeSwitchDriver.value
        onToggled: backend.kneeSwitchDriver.value = checked
    }
    MeterBar { driver: backend !== null ? backend.gainReductionMeterDriver : null }
    MeterBar { driver: backend !== null ? backend.leftOutputMeterDriver : null }
    MeterBar { visible: stereo; driver: backend !== null ? backend.rightOutputMeterDriver : null }
}
