import QtQuick 2.15
import QtQuick.Controls 2.15
import ValueInterpreter 1.0
import "qrc:/qml/Trelon"

// The south strip of one screen: one LCD per fader strip of the bank below,
// each showing what the surface's display driver holds for it: the strip's
// channel, its rotary (a bar in the rotary's colour), its fader, its status
// icons, its GEQ band and its meters with their peak LEDs; while the surface's
// preference shows fader levels on the LCDs, the fader's level as the
// interpreter writes it. Touching an LCD selects its channel, touching it
// again selects none. The back end decides; this only lays out.
Item {
    id: strip
    property var backend: null
    readonly property int lcdCount: backend !== null ? backend.displays.count : 0

    Row {
        anchors.fill: parent
        anchors.margins: 4
        spacing: 4

        Repeater {
            model: strip.backend !== null ? strip.backend.displays : null

            delegate: Rectangle {
                id: lcd
                readonly property var display: model.qtObject
                readonly property var channel: display !== null ? display.channel : null
                readonly property bool selected: channel !== null && strip.backend !== null
                                                 && strip.backend.selectedChannel === channel
                objectName: "southLCD" + index
                width: (strip.width - 8 - 4 * (strip.lcdCount - 1)) / Math.max(1, strip.lcdCount)
                height: strip.height - 8
                radius: 4
                color: "#0c1a26"
                border.width: selected ? 3 : 1
                border.color: selected ? "#f0f4f8" : "#3c5a74"
                readonly property real meterWidth: 5

                Column {
                    anchors.left: parent.left
                    anchors.top: parent.top
                    anchors.bottom: parent.bottom
                    anchors.right: meters.left
                    anchors.margins: 5
                    spacing: 4

                    Label {
                        objectName: "channelName"
                        width: parent.width
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignHCenter
                        text: lcd.channel === null ? "-" : lcd.channel.name !== "" ? lcd.channel.name : lcd.channel.shortName
                        color: "#e8f0f8"
                        font.pixelSize: 15
                        font.bold: true
                    }

                    // The rotary: its share of the range, in its colour.
                    Rectangle {
                        objectName: "rotaryBar"
                        width: parent.width
                        height: 10
                        color: "#24384a"
                        border.color: "#5fa8e0"
                        Rectangle {
                            width: parent.width * Math.max(0, Math.min(1, lcd.display.rotaryValue.normalisedValue))
                            height: parent.height
                            color: lcd.display.rotaryColour
                        }
                    }

                    // The fader's share of its range.
                    Rectangle {
                        objectName: "faderBar"
                        width: parent.width
                        height: 10
                        color: "#24384a"
                        Rectangle {
                            width: parent.width * Math.max(0, Math.min(1, lcd.display.faderValue.normalisedValue))
                            height: parent.height
                            color: "#d8dce0"
                        }
                    }

                    // The status icons, on a second row where the LCD is too narrow for one, so
                    // that each stays whole beside the meters.
                    Flow {
                        id: icons
                        objectName: "statusIcons"
                        width: parent.width
                        spacing: 2
                        Repeater {
                            model: [
                                { text: "ON", lit: lcd.display.on, colour: "#40c060" },
                                { text: "PRE", lit: lcd.display.pre, colour: "#e0c040" },
                                { text: "S", lit: lcd.display.safe, colour: "#e06040" },
                                { text: "DCA", lit: lcd.display.dca, colour: "#40a0e0" }
                            ]
                            delegate: Rectangle {
                                width: icon.implicitWidth + 6
                                height: 16
                                radius: 2
                                color: modelData.lit ? modelData.colour : "#1c2a36"
                                Label {
                                    id: icon
                                    anchors.centerIn: parent
                                    text: modelData.text
                                    color: modelData.lit ? "#101418" : "#60788c"
                                    font.pixelSize: 9
                                }
                            }
                        }
                    }

                    // The fader's level in its units, while the surface's preference asks for it; a
                    // strip with no channel has no level to show.
                    Label {
                        objectName: "faderValue"
                        readonly property var value: lcd.display.faderValue
                        visible: lcd.channel !== null && lcd.display.faderValueOverride
                        width: parent.width
                        elide: Text.ElideRight
                        horizontalAlignment: Text.AlignHCenter
                        text: visible ? Interpreter.interpretValueAndUnits(value.rawValue, Number(value.ccType),
                                                                           value.numberOfDecimalPlaces, " ")
                                      : ""
                        color: "#e8f0f8"
                        font.pixelSize: 14
                    }

                    Label {
                        objectName: "geqBand"
                        visible: text.length > 0
                        text: lcd.display.geqBandText
                        color: "#f0a040"
                        font.pixelSize: 12
                        font.family: "monospace"
                    }
                }

                // The strip's levels, left and right, each under its peak LED.
                Row {
                    id: meters
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.bottom: parent.bottom
                    anchors.margins: 5
                    spacing: 2
                    Repeater {
                        model: [lcd.display.leftMeterDriver, lcd.display.rightMeterDriver]
                        delegate: Column {
                            readonly property var meter: modelData
                            readonly property var peak: index === 0 ? lcd.display.leftMeterPeakLEDDriver
                                                                    : lcd.display.rightMeterPeakLEDDriver
                            objectName: index === 0 ? "leftMeter" : "rightMeter"
                            readonly property real level: meter !== null ? Math.max(0, Math.min(1, meter.value)) : 0
                            spacing: 2
                            Rectangle {
                                objectName: "peakLED"
                                width: lcd.meterWidth
                                height: lcd.meterWidth
                                color: parent.peak !== null && parent.peak.value ? "#f03c30" : "#2a1c1c"
                            }
                            Rectangle {
                                width: lcd.meterWidth
                                height: meters.height - lcd.meterWidth - 2
                                color: "#0b0e11"
                                border.color: "#2c353e"
                                Rectangle {
                                    objectName: "meterLevel"
                                    anchors.bottom: parent.bottom
                                    width: parent.width
                                    height: parent.height * parent.parent.level
                                    color: "#40c060"
                                }
                            }
                        }
                    }
                }

                MouseArea {
                    objectName: "touchArea"
                    anchors.fill: parent
                    onClicked: lcd.display.select()
                }
                // Over the LCD while the surface's Freeze key is on: a touch freezes or frees its strip.
                FreezeHighlight { driver: lcd.display.freezeDriver }
                // Over the LCD while the surface's Pre key is on: a touch toggles its strip's send
                // to the selected mix between pre and post.
                PrePostHighlight { display: lcd.display }
            }
        }
    }
}
