import QtQuick 2.15
import QtQuick.Layouts 1.15
import Trelon 1.0
import "qrc:/qml/Trelon"
import "PageParts"

// The ducker's panel, shared by the gate page (on the gate's drivers) and the compressor page (on
// the manual compressor's drivers and graph).
RowLayout {
    objectName: "DuckerPanel"
    property var backend: null
    property bool compressorMode: false
    readonly property var graph: backend === null ? null : (compressorMode ? backend.graphDriver : backend.graphBackend)
    spacing: 10
    ValueControl {
        label: "Attack"
        driver: backend !== null ? backend.attackDriver : null
        format: JVCCFormat.TIME_SEC
    }
    ValueControl {
        label: "Hold"
        driver: backend !== null ? backend.holdDriver : null
        format: JVCCFormat.TIME_SEC
    }
    ValueControl {
        label: "Release"
        driver: backend !== null ? backend.releaseDriver : null
        format: JVCCFormat.TIME_SEC
    }
    ValueControl {
        label: "Threshold"
        driver: graph !== null ? graph.thresholdDriver : null
        format: JVCCFormat.GAIN_OFFSET_DB; decimalPlaces: JVCCFormat.ONE_DECIMAL_PLACE
    }
    ValueControl {
        label: "Depth"
        driver: graph !== null ? graph.depthDriver : null
        format: JVCCFormat.GAIN_OFFSET_DB; decimalPlaces: JVCCFormat.ONE_DECIMAL_PLACE
    }
    MeterBar { driver: backend !== null ? backend.gainReductionMeterDriver : null }
}
