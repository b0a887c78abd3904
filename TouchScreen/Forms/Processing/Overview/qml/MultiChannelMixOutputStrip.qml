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
    MultiChannelStripSection { objectName: "peqSection"; section: MultiChannelWidgetParent.PEQ; tab: Processing.PEQ; title: "PEQ" }
    MultiChannelStripSection {
        objectName: "geqSection"
        section: MultiChannelWidgetParent.GEQ
        tab: Processing.GEQ
        title: strip.backEnd !== null && strip.backEnd.geqTypeDriver !== null && strip.backEnd.geqTypeDriver.value === 4
               ? "NEQ12" : "GEQ"
    }
    MultiChannelStripSection { objectName: "compSection"; section: MultiChannelWidgetParent.MixComp; tab: Processing.COMP; title: "Comp" }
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
