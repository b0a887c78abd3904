import QtQuick 2.15
import QtQuick.Layouts 1.15
import "PageParts"

// The ducker's panel, shared by the gate page (on the gate's drivers) and the compressor page (on
// the manual compressor's drivers and graph).
RowLayout {
    objectName: "DuckerPanel"
    property var backend: null
    property bool compressorMode: false
    readonly property var graph: backend === null ? null : (compressorMode ? backend.graphDriver : backend.graphBackend)
    spacing: 10
    ValueBox { label: "Attack"; driver: backend !== null ? backend.attackDriver : null }
    ValueBox { label: "Hold"; driver: backend !== null ? backend.holdDriver : null }
    ValueBox { label: "Release"; driver: backend !== null ? backend.releaseDriver : null }
    ValueBox { label: "Threshold"; driver: graph !== null ? graph.thresholdDriver : null }
    ValueBox { label: "Depth"; driver: graph !== null ? graph.depthDriver : null }
    MeterBar { driver: backend !== null ? backend.gainReductionMeterDriver : null }
}
