import QtQuick 2.12
import Trelon 1.0

// An FX send's or FX return's overview strip: the unit's effect, the FX return's PEQ, routing and
// output sections over cMultiChannelFXStripBackEnd. Hidden FX channels show nothing.
MultiChannelStrip {
    id: strip
    objectName: "multiChannelFXStrip"
    visible: channel === null || !channel.isHiddenFX

    readonly property int unitType: backEnd !== null ? backEnd.fxUnitType : 0
    // The FX return's four PEQ bands, in the graph driver's order.
    property list<QtObject> peqBands: [
        PEQQmlBand { type: PEQTypes.LFSHELF; bandColour: "#ff46ff" },
        PEQQmlBand { type: PEQTypes.BELL; bandColour: "#32bebe" },
        PEQQmlBand { type: PEQTypes.BELL; bandColour: "#3264be" },
        PEQQmlBand { type: PEQTypes.HFSHELF; bandColour: "#fa3c3c" }
    ]

    MultiChannelStripSection {
        objectName: "fxSection"
        section: MultiChannelWidgetParent.FX
        tab: Processing.FX
        Image {
            objectName: "fxLogo"
            anchors.centerIn: parent
            visible: strip.unitType !== 0
            source: strip.unitType !== 0 ? "image://fximages/FX_BUTTON_LOGO_OFF UnitType: **" + strip.unitType + "**" : ""
        }
        Text {
            objectName: "noFX"
            anchors.centerIn: parent
            visible: strip.unitType === 0
            text: "No FX\nAssigned"
            horizontalAlignment: Text.AlignHCenter
            color: strip.textColour
            font.pixelSize: 12 * strip.scale
        }
    }
    MultiChannelStripSection {
        id: peqSection
        objectName: "peqSection"
        section: MultiChannelWidgetParent.PEQ
        tab: Processing.PEQ
        title: "PEQ"
        visible: strip.channel !== null && !strip.channel.isFXSend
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
