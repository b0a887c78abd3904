import QtQuick 2.12
import Trelon 1.0

// An FX send's or FX return's overview strip: the unit's effect, the FX return's PEQ, routing and
// output sections over cMultiChannelFXStripBackEnd. Hidden FX channels show nothing.
MultiChannelStrip {
    id: strip
    objectName: "multiChannelFXStrip"
    visible: channel === null || !channel.isHiddenFX

    readonly property int unitType: backEnd !== null ? backEnd.fxUnitType : 0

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
        objectName: "peqSection"
        section: MultiChannelWidgetParent.PEQ
        tab: Processing.PEQ
        title: "PEQ"
        visible: strip.channel !== null && !strip.channel.isFXSend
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
