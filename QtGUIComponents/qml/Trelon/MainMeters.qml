import QtQuick 2.15
import QtQuick.Controls 2.15
import ThemeColours 1.0

// The west panel's PAFL meters: left and right, and the mono third main when
// the main mode has one, each a pip meter of the back end's stepped driver
// with its scale beside it.
Grid {
    id: meters
    property var backend: null
    // The mono meter gives way while a PAFL is active or listening is on.
    property bool paflActive: false
    property bool listening: false
    readonly property bool showMono: backend !== null && backend.showMonoMeter && !paflActive && !listening
    readonly property string offPips: "qrc:/South/Images/PAFLOffPips.png"
    readonly property string onPips: "qrc:/South/Images/PAFLOnPips.png"

    columns: showMono ? 5 : 3
    columnSpacing: 2
    rowSpacing: 2
    horizontalItemAlignment: Grid.AlignHCenter

    component MeterLabel: Label {
        color: "#c0c8d0"
        font.pixelSize: 10 * Theme.scaleFactor
        horizontalAlignment: Text.AlignHCenter
    }
    component MeterScale: PipMeterScale {
        maxHeight: 240 * Theme.scaleFactor
        fontPixelSize: 10 * Theme.scaleFactor
        labelPositionAdjust: 4
    }
    component PAFLMeter: PipMeter {
        maxHeight: 240 * Theme.scaleFactor
        offSource: meters.offPips
        onSource: meters.onPips
        step: 10
    }

    MeterLabel { text: "L" }
    Item { width: 1; height: 1 }
    MeterLabel { text: "R" }
    Item { width: 1; height: 1; visible: meters.showMono }
    MeterLabel { text: "M"; visible: meters.showMono }

    PAFLMeter {
        objectName: "leftPAFLMeter"
        driver: meters.backend !== null ? meters.backend.leftPAFLMeterDriver : null
    }
    MeterScale { objectName: "leftPAFLScale" }
    PAFLMeter {
        objectName: "rightPAFLMeter"
        driver: meters.backend !== null ? meters.backend.rightPAFLMeterDriver : null
    }
    MeterScale { objectName: "rightPAFLScale"; visible: meters.showMono }
    PAFLMeter {
        objectName: "monoPAFLMeter"
        visible: meters.showMono
        driver: meters.backend !== null ? meters.backend.monoPAFLMeterDriver : null
    }
}
