import QtQuick 2.15
import QtQuick.Controls 2.15
import "qrc:/qml/Trelon"

// A page's meter over one meter driver, on the driver's own scale, and its name below. A level is
// lit from the bottom; a gain reduction from the top down, as far as the gain has fallen. An
// ordinary driver draws on the bar meter from its bottom to its top, with the scale's lines and
// levels; a stepped driver lights its own steps, one segment a threshold, the levels of the
// highest, middle and lowest steps beside them. A gain reduction not yet read shows none.
Column {
    id: bar
    property var driver: null
    property bool gainReduction: false
    property string label: ""
    property real meterWidth: 18
    property real meterHeight: 160
    // The page's background, round the bar's corners.
    property color background: "#101418"
    readonly property bool stepped: driver !== null && driver.stepCount !== undefined
    // Minus infinity: nothing read yet (the offline engine meters nothing). A gain reduction shows
    // none then, not the whole scale.
    readonly property bool reading: driver !== null && driver.gainValue > -32767
    readonly property alias meter: meter
    spacing: 4

    Meter {
        id: meter
        anchors.horizontalCenter: parent.horizontalCenter
        visible: !bar.stepped
        width: bar.meterWidth
        height: bar.meterHeight
        driver: bar.stepped ? null : bar.driver
        inverted: bar.gainReduction && bar.reading
        style: bar.gainReduction ? "GR_METER" : "METER_STYLE_DEFAULT"
        altStyle: style
        scaleLinesOnly: false
        cornerColour: bar.background
    }
    Item {
        id: steps
        objectName: "Stepped Meter"
        anchors.horizontalCenter: parent.horizontalCenter
        visible: bar.stepped
        width: bar.meterWidth + levels.width
        height: bar.meterHeight
        readonly property int count: bar.stepped ? bar.driver.stepCount : 0
        // The steps reached, counted from the lowest threshold up.
        readonly property int lit: !bar.stepped ? 0 : (bar.gainReduction && !bar.reading ? count : bar.driver.meterState.litPips)
        readonly property real pitch: count > 0 ? height / count : 0
        Rectangle {
            width: bar.meterWidth
            height: parent.height
            color: "black"
            border.color: "#606060"
        }
        Repeater {
            model: steps.count
            // Step 0 is the highest threshold, at the top.
            Rectangle {
                readonly property bool on: bar.gainReduction ? index < steps.count - steps.lit
                                                             : index >= steps.count - steps.lit
                x: 2
                y: index * steps.pitch
                width: bar.meterWidth - 4
                height: Math.max(1, steps.pitch - (steps.pitch >= 4 ? 1 : 0))
                color: on ? (bar.gainReduction ? "#e0a020" : (index < steps.count / 6 ? "#f03020" : "#30e030"))
                          : "#202820"
            }
        }
        Item {
            id: levels
            x: bar.meterWidth + 2
            width: 22
            height: parent.height
            Repeater {
                model: steps.count > 0 ? [0, Math.floor((steps.count - 1) / 2), steps.count - 1] : []
                Text {
                    y: Math.min(modelData * steps.pitch, levels.height - height)
                    text: Math.round(bar.driver.thresholds[modelData] / 256)
                    color: "#909090"
                    font.pixelSize: 10
                }
            }
        }
    }
    Label {
        anchors.horizontalCenter: parent.horizontalCenter
        visible: text !== ""
        text: bar.label
        color: "#d0d8e0"
        font.pixelSize: 12
    }
}
