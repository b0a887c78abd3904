import QtQuick 2.15
import ThemeColours 1.0
import Trelon 1.0
import ValueInterpreter 1.0

// A mix output's overview strip (group, aux, main, matrix): external-input preamp, trim, insert A,
// PEQ, graphic EQ or 12-band EQ, compressor, routing and output sections over
// cMultiChannelMixOutputStripBackEnd.
MultiChannelStrip {
    id: strip
    objectName: "multiChannelMixOutputStrip"

    // Whether the back end's switch driver of that name is on; off while there is no back end.
    function switchOn(name) { return backEnd !== null && backEnd[name] !== null && backEnd[name] !== undefined && backEnd[name].value }
    // A gain word's dB.
    function dB(driver) { return driver !== null && driver !== undefined ? (driver.networkValue - 0x8000) / 256 : 0 }
    readonly property bool neq12: backEnd !== null && backEnd.geqTypeDriver !== null && backEnd.geqTypeDriver.value === 4

    // The PEQ summary's curve, in its graph driver's band order, on the PEQ page's scale.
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
        Column {
            anchors.centerIn: parent
            spacing: 2 * strip.scale
            Text {
                objectName: "preampGain"
                // Less the pad's 20 dB while the pad is in, as the preamp page reads it.
                text: strip.backEnd !== null && strip.backEnd.preampDriver !== null
                      ? Interpreter.interpretValueAndUnits(strip.backEnd.preampDriver.networkValue,
                                                           strip.switchOn("padDriver") ? JVCCFormat.PADDED_GAIN_OFFSET_DB
                                                           : JVCCFormat.GAIN_OFFSET_DB,
                                                           JVCCFormat.ONE_DECIMAL_PLACE, " ") : ""
                color: strip.textColour
                font.pixelSize: 14 * strip.scale
            }
            Text { text: "+48V"; color: strip.switchOn("phantomPowerDriver") ? "#ff4040" : "#5a646e"; font.pixelSize: 11 * strip.scale }
            Text { text: "Pad"; color: strip.switchOn("padDriver") ? "#ffd040" : "#5a646e"; font.pixelSize: 11 * strip.scale }
            Text { objectName: "srcIndicator"; text: "SRC"; visible: strip.backEnd !== null && strip.backEnd.hasSRCBypass; color: strip.switchOn("srcBypassDriver") ? "#5a646e" : "#40c0ff"; font.pixelSize: 11 * strip.scale }
        }
    }
    MultiChannelStripSection {
        objectName: "trimSection"
        section: MultiChannelWidgetParent.DAtten
        tab: Processing.PREAMP_AND_EXT_IN
        Text { anchors.centerIn: parent; text: "Pol-"; color: strip.switchOn("polDriver") ? "#ffd040" : "#5a646e"; font.pixelSize: 11 * strip.scale }
    }
    MultiChannelStripSection { objectName: "insertASection"; section: MultiChannelWidgetParent.InsertA; tab: Processing.INSERT_A; title: "Ins A" }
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
        objectName: "geqSection"
        section: MultiChannelWidgetParent.GEQ
        tab: Processing.GEQ
        title: strip.neq12 ? "NEQ12" : "GEQ"
        // The graphic EQ's overall response; the 12-band EQ draws none here.
        StripSummary {
            id: geqGraph
            objectName: "geqGraph"
            visible: !strip.neq12
            readonly property alias backend: geqCurve
            GEQGraphBackend {
                id: geqCurve
                width: geqGraph.width
                height: geqGraph.height
                driver: strip.backEnd !== null ? strip.backEnd.geqGraphDriver : null
            }
            StripCurveLine { path: geqCurve.path; active: !geqCurve.bypassed; colour: Theme.peqGraphActive.overviewColour }
        }
    }
    MultiChannelStripSection {
        objectName: "compSection"; section: MultiChannelWidgetParent.MixComp; tab: Processing.COMP; title: "Comp"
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
