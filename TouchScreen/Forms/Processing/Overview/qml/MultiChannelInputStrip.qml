import QtQuick 2.12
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

    // The curves' bands, in the graph drivers' order: the filters' high- and low-pass, and the four
    // PEQ bands, whose kinds the engine sends.
    property list<QtObject> filterBands: [
        HPFQmlBand { bandColour: "#3ce63c" },
        PEQQmlBand { type: PEQTypes.LPASS; bandColour: "#e6e619" }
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
                text: "+48V"; visible: !strip.wireless && strip.backEnd !== null && strip.backEnd.hasPreamp; color: lit ? "#ff4040" : "#5a646e"; font.pixelSize: 11 * strip.scale
            }
            Text {
                objectName: "padLamp"
                readonly property bool lit: strip.switchOn(strip.backEnd.padDriver)
                text: "Pad"; visible: !strip.wireless && strip.backEnd !== null && strip.backEnd.hasPreamp; color: lit ? "#ffd040" : "#5a646e"; font.pixelSize: 11 * strip.scale
            }
            Text { text: "SRC"; visible: strip.backEnd !== null && strip.backEnd.hasSRCBypass; color: strip.switchOn(strip.backEnd.srcBypassDriver) ? "#5a646e" : "#40c0ff"; font.pixelSize: 11 * strip.scale }
            // The preamp model in use, as the preamp page names its modes; none while it is off.
            Rectangle {
                objectName: "preampModel"
                readonly property int mode: strip.backEnd !== null && strip.backEnd.preampModelTypeDriver !== null
                                            ? strip.backEnd.preampModelTypeDriver.value : 0
                visible: mode === 1 || mode === 2
                anchors.horizontalCenter: parent.horizontalCenter
                width: modelName.implicitWidth + 8 * strip.scale
                height: modelName.implicitHeight + 2 * strip.scale
                radius: 2
                color: "#3a2a14"
                border.color: "#c08030"
                Text {
                    id: modelName
                    objectName: "preampModelName"
                    anchors.centerIn: parent
                    text: parent.mode === 1 ? "Dual Stage" : "Tube Stage"
                    color: "#f0c070"
                    font.pixelSize: 10 * strip.scale
                }
            }
            // A wireless receiver's peak, mute and RF level: made only for a channel fed by one.
            Loader {
                active: strip.wireless
                visible: active
                sourceComponent: Column {
                    spacing: 2 * strip.scale
                    Text { objectName: "wirelessPeak"; text: "Pk!"; color: strip.backEnd !== null && strip.backEnd.externalDevicePk ? "#ff4040" : "#5a646e"; font.pixelSize: 11 * strip.scale }
                    Text { text: "Mute"; color: strip.backEnd !== null && strip.backEnd.externalDeviceMute ? "#ff4040" : "#5a646e"; font.pixelSize: 11 * strip.scale }
                    Rectangle {
                        objectName: "wirelessRF"
                        width: 60 * strip.scale * (strip.backEnd !== null ? strip.backEnd.externalDeviceRFLevelFloat : 0)
                        height: 4 * strip.scale
                        color: "#40ff80"
                    }
                }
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
        id: gateSection
        objectName: "gateSection"
        section: MultiChannelWidgetParent.Gate
        tab: Processing.GATE
        // The gate's kind as its page names it.
        title: gateCurve.kind === 0 ? "Gate" : (gateCurve.kind === 1 ? "Ducker" : "Expander")
        StripGateCurve {
            id: gateCurve
            x: gateSection.margin
            y: gateSection.contentTop
            width: gateSection.contentWidth
            height: gateSection.contentHeight
            backend: strip.backEnd !== null ? strip.backEnd.gateGraphBackend : null
            grMeter: strip.backEnd !== null ? strip.backEnd.gateGRMeterDriver : null
        }
    }
    MultiChannelStripSection {
        id: insertASection
        objectName: "insertASection"
        section: MultiChannelWidgetParent.InsertA
        tab: Processing.INSERT_A
        InsertSummary {
            anchors.fill: parent
            name: "Ins A"
            scale: strip.scale
            textColour: strip.textColour
            driver: strip.backEnd !== null ? strip.backEnd.insertADriver : null
        }
    }
    MultiChannelStripSection {
        id: filtersSection
        objectName: "filtersSection"
        section: MultiChannelWidgetParent.Filters
        tab: Processing.FILTERS
        title: "Filters"
        StripEQCurve {
            x: filtersSection.margin
            y: filtersSection.contentTop
            width: filtersSection.contentWidth
            height: filtersSection.contentHeight
            // A filter only cuts: 0 dB at the top, the Filters page's -25 dB at the bottom.
            gainRangeMin: -25
            gainRangeMax: 0
            passBand: true
            bandList: strip.filterBands
            driver: strip.backEnd !== null ? strip.backEnd.filtersGraphDriver : null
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
        id: compSection
        objectName: "compSection"
        section: MultiChannelWidgetParent.Comp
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
        objectName: "insertBSection"
        section: MultiChannelWidgetParent.InsertB
        tab: Processing.INSERT_B
        InsertSummary {
            anchors.fill: parent
            name: "Ins B"
            scale: strip.scale
            textColour: strip.textColour
            driver: strip.backEnd !== null ? strip.backEnd.insertBDriver : null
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
