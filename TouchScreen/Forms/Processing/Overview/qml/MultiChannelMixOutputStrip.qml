import QtQuick 2.12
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

    // The graphic EQ type that runs it as the 12-band PEQ.
    readonly property bool neq12: backEnd !== null && backEnd.geqTypeDriver !== null && backEnd.geqTypeDriver.value === 4
    // The curves' bands, in the graph drivers' order; the engine sends their kinds.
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
    MultiChannelStripSection {
        objectName: "insertASection"
        section: MultiChannelWidgetParent.InsertA
        tab: Processing.INSERT_A
        InsertSummary {
            anchors.fill: parent
            name: "Ins A"
            scale: strip.scale
            textColour: strip.textColour
            driver: strip.backEnd !== null ? strip.backEnd.insertDriver : null
        }
    }
    MultiChannelStripSection {
        id: peqSection
        objectName: "peqSection"
        section: MultiChannelWidgetParent.PEQ
        tab: Processing.PEQ
        title: "PEQ"
        StripEQCurve {
            x: peqSection.margin
            y: peqSection.contentTop
            width: peqSection.contentWidth
            height: peqSection.contentHeight
            bandList: strip.peqBands
            driver: strip.backEnd !== null ? strip.backEnd.peqGraphDriver : null
        }
    }
    MultiChannelStripSection {
        id: geqSection
        objectName: "geqSection"
        section: MultiChannelWidgetParent.GEQ
        tab: Processing.GEQ
        title: strip.neq12 ? "NEQ12" : "GEQ"
        StripGEQCurve {
            visible: !strip.neq12
            x: geqSection.margin
            y: geqSection.contentTop
            width: geqSection.contentWidth
            height: geqSection.contentHeight
            driver: strip.backEnd !== null ? strip.backEnd.geqGraphDriver : null
        }
        // Made only while the graphic EQ runs as the 12-band PEQ: its twelve bands cost a curve each.
        Loader {
            objectName: "neq12Curve"
            active: strip.neq12
            visible: active
            x: geqSection.margin
            y: geqSection.contentTop
            width: geqSection.contentWidth
            height: geqSection.contentHeight
            sourceComponent: StripEQCurve {
                bandList: [
                    PEQQmlBand { type: PEQTypes.BELL }, PEQQmlBand { type: PEQTypes.BELL }, PEQQmlBand { type: PEQTypes.BELL },
                    PEQQmlBand { type: PEQTypes.BELL }, PEQQmlBand { type: PEQTypes.BELL }, PEQQmlBand { type: PEQTypes.BELL },
                    PEQQmlBand { type: PEQTypes.BELL }, PEQQmlBand { type: PEQTypes.BELL }, PEQQmlBand { type: PEQTypes.BELL },
                    PEQQmlBand { type: PEQTypes.BELL }, PEQQmlBand { type: PEQTypes.BELL }, PEQQmlBand { type: PEQTypes.BELL }
                ]
                driver: strip.backEnd !== null ? strip.backEnd.neq12GraphDriver : null
            }
        }
    }
    MultiChannelStripSection {
        id: compSection
        objectName: "compSection"
        section: MultiChannelWidgetParent.MixComp
        tab: Processing.COMP
        title: compCurve.model === 5 ? "Ducker" : "Comp"
        StripCompCurve {
            id: compCurve
            x: compSection.margin
            y: compSection.contentTop
            width: compSection.contentWidth
            height: compSection.contentHeight
            backend: strip.backEnd !== null ? strip.backEnd.compGraphBackend : null
            grMeter: strip.backEnd !== null ? strip.backEnd.compGRMeterDriver : null
        }
    }
    MultiChannelStripSection {
        objectName: "routingSection"
        section: MultiChannelWidgetParent.Routing
        StripRouting { anchors.fill: parent; backEnd: strip.backEnd; scale: strip.scale; textColour: strip.textColour }
    }
    MultiChannelStripSection {
        objectName: "outputSection"
        section: MultiChannelWidgetParent.Output
        StripOutput {
            anchors.fill: parent
            backEnd: strip.backEnd
            channel: strip.channel
            scale: strip.scale
            textColour: strip.textColour
        }
    }
}
