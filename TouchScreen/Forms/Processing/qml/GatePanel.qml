import QtQuick 2.15
import QtQuick.Layouts 1.15
import Trelon 1.0
import "qrc:/qml/Trelon"
import "PageParts"

// The gate kind's panel: attack, hold, release, threshold and depth with both meters.
RowLayout {
    objectName: "GatePanel"
    property var backend: null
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
        driver: backend !== null ? backend.graphBackend.thresholdDriver : null
        format: JVCCFormat.GAIN_OFFSET_DB; decimalPlaces: JVCCFormat.ONE_DECIMAL_PLACE
    }
    ValueControl {
        label: "Depth"
        driver: backend !== null ? backend.graphBackend.depthDriver : null
        format: JVCCFormat.GAIN_OFFSET_DB; decimalPlaces: JVCCFormat.ONE_DECIMAL_PLACE
    }
    MeterBar { objectName: "Side Chain Meter"; driver: backend !== null ? backend.sideChainOutputMeterDriver : null }
    MeterBar { objectName: "GR Meter"; driver: backend !== null ? backend.gainReductionMeterDriver : null }
}
