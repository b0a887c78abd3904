import QtQuick 2.15
import Trelon 1.0
import ValueInterpreter 1.0

// An input channel's overview strip: preamp, trim, gate, inserts, filters, PEQ, compressor,
// routing and output sections over cMultiChannelInputStripBackEnd.
MultiChannelStrip {
    id: strip
    objectName: "multiChannelInputStrip"

    readonly property bool wireless: backEnd !== null && backEnd.externalDeviceDetectionEnabled
                                     && backEnd.displayExternalDeviceStatus && backEnd.associatedChannelIsInput
    readonly property bool preampHidden: widget !== null && widget.virtualSoundCheckMode === 2
                                         && channel !== null && channel.virtualInputActive

    function switchOn(driver) { return driver !== null && driver !== undefined && driver.value }
    // A gain word's dB.
    function dB(driver) { return driver !== null && driver !== undefined ? (driver.networkValue - 0x8000) / 256 : 0 }

    // The summaries' EQ curves, in their graph drivers' band order, on the processing pages' scales.
    property list<QtObject> filterBands: [
        HPFQmlBand { addToCombined: false; bandColour: "#3ce63c" },
        PEQQmlBand { type: PEQTypes.LPASS; addToCombined: false; bandColour: "#e6e619" }
    ]
    property list<QtObject> peqBands: [
        PEQQmlBand { type: PEQTypes.LFSHELF; bandColour: "#ff46ff" },
        PEQQmlBand { type: PEQTypes.BELL; bandColour: "#32bebe" },
        PEQQmlBand { type: PEQTypes.BELL; bandColour: "#3264be" },
        PEQQmlBand { type: PEQTypes.HFSHELF; bandColour: "#fa3c3c" }
    ]

    MultiChannelStripSection {
        objectName: "preampSection"
        section: MultiChannelWidgetParent.Preamp
        tab: Processing.PREAMP_AND_EXT_IN
        visible: !strip.preampHidden
        Column {
            anchors.centerIn: parent
            spacing: 2 * strip.scale
            // The gain rotary: a drag of 270 pixels to the right turns it from its least to its
            // most, as a touch-screen rotary does; the driver decides what the value becomes.
            Item {
                id: gainRotary
                objectName: "preampGainRotary"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: strip.backEnd !== null && strip.backEnd.hasPreamp
                width: 52 * strip.scale
                height: width
                readonly property var driver: strip.backEnd !== null ? strip.backEnd.preampDriver : null
                // Less the pad's 20 dB while the pad is in, as the preamp page reads it.
                readonly property int format: strip.switchOn(strip.backEnd.padDriver) ? JVCCFormat.PADDED_GAIN_OFFSET_DB
                                                                                      : JVCCFormat.GAIN_OFFSET_DB
                readonly property bool formatKnown: true
                readonly property string valueText: driver !== null
                    ? Interpreter.interpretValueAndUnits(driver.networkValue, format, JVCCFormat.ONE_DECIMAL_PLACE, " ")
                    : ""
                readonly property real position: driver !== null && driver.max > driver.min
                                                 ? Math.max(0, Math.min(1, (driver.networkValue - driver.min) / (driver.max - driver.min)))
                                                 : 0
                Rectangle {
                    anchors.fill: parent
                    radius: width / 2
                    color: "#2e3842"
                    border.color: gainTouch.pressed ? "#f0f4f8" : "#5fa8e0"
                    border.width: 2
                }
                // The pointer, from the centre, over 270 degrees.
                Rectangle {
                    objectName: "preampGainPointer"
                    x: parent.width / 2 - width / 2
                    y: 3
                    width: 3
                    height: parent.height / 2 - 3
                    radius: 1
                    color: "#f0f4f8"
                    transformOrigin: Item.Bottom
                    rotation: -135 + 270 * gainRotary.position
                }
                MouseArea {
                    id: gainTouch
                    objectName: "preampGainTouch"
                    anchors.fill: parent
                    enabled: gainRotary.driver !== null
                    preventStealing: true
                    property real startX: 0
                    property int startWord: 0
                    property bool turned: false
                    onPressed: { startX = mouse.x; startWord = gainRotary.driver.networkValue; turned = false }
                    onPositionChanged: {
                        const driver = gainRotary.driver
                        const word = startWord + (mouse.x - startX) / 270 * (driver.max - driver.min)
                        turned = turned || Math.abs(mouse.x - startX) >= 2
                        driver.networkValue = Math.max(driver.min, Math.min(driver.max, Math.round(word)))
                    }
                    // A tap that turns nothing is a touch on the section, as anywhere else on it.
                    onReleased: if (!turned) strip.touch(Processing.PREAMP_AND_EXT_IN)
                }
            }
            Text {
                objectName: "preampGain"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: gainRotary.visible
                text: gainRotary.valueText
                color: strip.textColour
                font.pixelSize: 14 * strip.scale
            }
            Text {
                objectName: "phantomLamp"
                readonly property bool lit: strip.switchOn(strip.backEnd.phantomPowerDriver)
                text: "+48V"; visible: !strip.wireless && strip.backEnd !== null && strip.backEnd.hasPreamp
                color: lit ? "#ff4040" : "#5a646e"; font.pixelSize: 11 * strip.scale
            }
            Text {
                objectName: "padLamp"
                readonly property bool lit: strip.switchOn(strip.backEnd.padDriver)
                text: "Pad"; visible: !strip.wireless && strip.backEnd !== null && strip.backEnd.hasPreamp
                color: lit ? "#ffd040" : "#5a646e"; font.pixelSize: 11 * strip.scale
            }
            Text { text: "SRC"; visible: strip.backEnd !== null && strip.backEnd.hasSRCBypass; color: strip.switchOn(strip.backEnd.srcBypassDriver) ? "#5a646e" : "#40c0ff"; font.pixelSize: 11 * strip.scale }
            Text { objectName: "wirelessPeak"; text: "Pk!"; visible: strip.wireless; color: strip.backEnd !== null && strip.backEnd.externalDevicePk ? "#ff4040" : "#5a646e"; font.pixelSize: 11 * strip.scale }
            Text { text: "Mute"; visible: strip.wireless; color: strip.backEnd !== null && strip.backEnd.externalDeviceMute ? "#ff4040" : "#5a646e"; font.pixelSize: 11 * strip.scale }
            Rectangle {
                objectName: "wirelessRF"
                visible: strip.wireless
                width: 60 * strip.scale * (strip.backEnd !== null ? strip.backEnd.externalDeviceRFLevelFloat : 0)
                height: 4 * strip.scale
                color: "#40ff80"
            }
        }
    }
    MultiChannelStripSection {
        objectName: "trimSection"
        section: MultiChannelWidgetParent.DAtten
        tab: Processing.PREAMP_AND_EXT_IN
        Text {
            objectName: "polarityLamp"
            readonly property bool lit: strip.switchOn(strip.backEnd.polDriver)
            anchors.centerIn: parent; text: "Pol-"; color: lit ? "#ffd040" : "#5a646e"; font.pixelSize: 11 * strip.scale
        }
    }
    MultiChannelStripSection {
        objectName: "gateSection"; section: MultiChannelWidgetParent.Gate; tab: Processing.GATE; title: "Gate"
        // The gate's curve: a gate's one threshold, an expander's two, a source expander's own law.
        StripSummary {
            id: gateGraph
            objectName: "gateGraph"
            readonly property var graphBackend: strip.backEnd !== null ? strip.backEnd.gateGraphBackend : null
            readonly property int kind: graphBackend !== null ? graphBackend.typeDriver.integerValue : 0
            readonly property bool active: graphBackend !== null && graphBackend.bypassDriver.value
            readonly property alias curve: gateCurve
            ExpanderQmlBackEnd {
                id: gateCurve
                width: gateGraph.width
                height: gateGraph.height
                numberOfPoints: Math.max(12, Math.round(gateGraph.width) + 2)
                upperThreshold: gateGraph.graphBackend === null ? 0
                                : strip.dB(gateGraph.kind >= 2 ? gateGraph.graphBackend.upperThresholdDriver
                                                               : gateGraph.graphBackend.thresholdDriver)
                lowerThreshold: gateGraph.graphBackend === null ? 0
                                : gateGraph.kind === 2 ? strip.dB(gateGraph.graphBackend.lowerThresholdDriver) : upperThreshold
                depth: gateGraph.graphBackend !== null ? strip.dB(gateGraph.graphBackend.depthDriver) : 0
                sourceExpander: gateGraph.kind === 3
            }
            StripCurveLine { path: gateCurve.yPixelCoords; active: gateGraph.active }
        }
    }
    MultiChannelStripSection { objectName: "insertASection"; section: MultiChannelWidgetParent.InsertA; tab: Processing.INSERT_A; title: "Ins A" }
    MultiChannelStripSection {
        objectName: "filtersSection"; section: MultiChannelWidgetParent.Filters; tab: Processing.FILTERS; title: "Filters"
        StripEQSummary {
            objectName: "filtersGraph"
            combined: false
            bandList: strip.filterBands
            // A filter cuts: the scale reaches further down than up, as on the filters page.
            gainRangeMin: -25
            gainRangeMax: 6
            driver: strip.backEnd !== null ? strip.backEnd.filtersGraphDriver : null
        }
    }
    MultiChannelStripSection {
        objectName: "peqSection"; section: MultiChannelWidgetParent.PEQ; tab: Processing.PEQ; title: "PEQ"
        StripEQSummary {
            objectName: "peqGraph"
            bandList: strip.peqBands
            gainRangeMin: -20
            gainRangeMax: 20
            driver: strip.backEnd !== null ? strip.backEnd.peqGraphDriver : null
        }
    }
    MultiChannelStripSection {
        objectName: "compSection"; section: MultiChannelWidgetParent.Comp; tab: Processing.COMP; title: "Comp"
        StripSummary {
            id: compGraph
            objectName: "compGraph"
            readonly property var graphBackend: strip.backEnd !== null ? strip.backEnd.compGraphBackend : null
            readonly property bool active: graphBackend !== null && graphBackend.bypassDriver.value
            readonly property alias curve: compCurve
            CompQmlBackEnd {
                id: compCurve
                width: compGraph.width
                height: compGraph.height
                numberOfPoints: Math.max(12, Math.round(compGraph.width) + 2)
                threshold: compGraph.graphBackend !== null ? strip.dB(compGraph.graphBackend.thresholdDriver) : 0
                makeUpGain: compGraph.graphBackend !== null ? strip.dB(compGraph.graphBackend.gainDriver) : 0
                ratio: compGraph.graphBackend !== null ? compGraph.graphBackend.ratioDriver.networkValue : 0
                softKnee: compGraph.graphBackend !== null && compGraph.graphBackend.kneeDriver.value
                type: compGraph.graphBackend !== null ? compGraph.graphBackend.typeDriver.integerValue : 1
            }
            StripCurveLine { path: compCurve.yPixelCoords; active: compGraph.active }
        }
    }
    MultiChannelStripSection { objectName: "insertBSection"; section: MultiChannelWidgetParent.InsertB; tab: Processing.INSERT_B; title: "Ins B" }
    MultiChannelStripSection {
        objectName: "routingSection"
        section: MultiChannelWidgetParent.Routing
        Text {
            objectName: "panLabel"
            anchors.centerIn: parent
            visible: strip.backEnd !== null && strip.backEnd.panType !== 0
            text: strip.backEnd === null || strip.backEnd.mixChannel === null || strip.backEnd.panType === 1
                  ? "Main" : strip.backEnd.mixChannel.shortName
            color: strip.textColour
            font.pixelSize: 11 * strip.scale
        }
    }
    MultiChannelStripSection {
        objectName: "outputSection"
        section: MultiChannelWidgetParent.Output
        Text {
            anchors.centerIn: parent
            text: strip.channel !== null ? strip.channel.name : ""
            color: strip.textColour
            font.pixelSize: 13 * strip.scale
            width: parent.width - 6
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignHCenter
        }
    }
}
