import QtQuick 2.15
import QtQuick.Controls 2.15

// The south strip of one screen: one LCD per fader strip of the bank below,
// each showing what the surface's display driver holds for it: the strip's
// channel, its rotary (a bar in the rotary's colour), its fader, its status
// icons and its GEQ band. Touching an LCD selects its channel, touching it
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

                Column {
                    anchors.fill: parent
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

                    // The status icons are all that can be wider than the LCD (a narrow strip):
                    // cut at its right edge. Only they are clipped, and only then, as a clip keeps
                    // what it holds out of the batches the scene graph draws in one go, and the
                    // window draws its 24 LCDs on every frame.
                    Item {
                        width: parent.width + 5
                        height: icons.height
                        clip: icons.width > width
                        Row {
                            id: icons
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

                MouseArea {
                    objectName: "touchArea"
                    anchors.fill: parent
                    onClicked: lcd.display.select()
                }
            }
        }
    }
}
