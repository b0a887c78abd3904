import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import "PageParts"

// The bus compressor model's panel.
RowLayout {
    objectName: "BUS"
    property var backend: null
    property bool stereo: false
    spacing: 10
    ValueBox { label: "Threshold"; driver: backend !== null ? backend.thresholdDriver : null }
    ValueBox { label: "Ratio"; driver: backend !== null ? backend.ratioDriver : null }
    ValueBox { label: "Attack"; driver: backend !== null ? backend.attackDriver : null }
    ValueBox { label: "Release"; driver: backend !== null ? backend.releaseDriver : null }
    ValueBox { label: "Gain"; driver: backend !== null ? backend.gainDriver : null }
    MeterBar { driver: backend !== null ? backend.grMeterDriver : null }
    MeterBar { driver: backend !== null ? backend.outputMeterDriver : null }
    MeterBar { visible: stereo; driver: backend !== null ? backend.outputRHSMeterDriver : null }
}
