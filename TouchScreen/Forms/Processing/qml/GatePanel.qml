import QtQuick 2.15
import QtQuick.Layouts 1.15
import "PageParts"

// The gate kind's panel: attack, hold, release, threshold and depth with both meters.
RowLayout {
    objectName: "GatePanel"
    property var backend: null
    spacing: 10
    ValueBox { label: "Attack"; driver: backend !== null ? backend.attackDriver : null }
    ValueBox { label: "Hold"; driver: backend !== null ? backend.holdDriver : null }
    ValueBox { label: "Release"; driver: backend !== null ? backend.releaseDriver : null }
    ValueBox { label: "Threshold"; driver: backend !== null ? backend.graphBackend.thresholdDriver : null }
    ValueBox { label: "Depth"; driver: backend !== null ? backend.graphBackend.depthDriver : null }
    MeterBar { objectName: "Side Chain Meter"; driver: backend !== null ? backend.sideChainOutputMeterDriver : null }
    MeterBar { objectName: "GR Meter"; driver: backend !== null ? backend.gainReductionMeterDriver : null }
}
