import QtQuick 2.15
import QtQuick.Controls 2.15
import "qrc:/qml/Trelon"

// A page's meter over one meter driver, on the driver's own scale, and its name below. A level is
// lit from the bottom; a gain reduction from the top down, as far as the gain has fallen. An
// ordinary driver draws on the bar meter from its bottom to its top, with the scale's lines and
// levels; a stepped driver lights the steps of its model's own meter pictures, one a threshold.
// A gain reduction not yet read shows none.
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
    // The model's meter pictures for a stepped driver (ProjectGraphicsFactory's SteppedMeterFace
    // looks): a lamp strip, or a VU face ("VU_...") as wide as meterWidth.
    property string look: "STRIP_16T"
    readonly property bool vu: look.indexOf("VU_") === 0
    // The levels to mark, in dB on the meter's table; by default its top, middle and bottom steps.
    property var marks: []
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
    // A stepped driver's meter: the model's own pictures (look), lit from the driver's state, with
    // the levels of marks (dB on the meter's own table) on the face.
    SteppedMeter {
        id: steps
        objectName: "Stepped Meter"
        // On whole pixels: the pictures' lamps drawn one to one, not smeared across two.
        x: Math.round((bar.width - width) / 2)
        visible: bar.stepped
        readonly property int count: bar.stepped ? bar.driver.stepCount : 0
        readonly property int pictureWidth: bar.vu ? bar.meterWidth : bar.meterWidth + (marksText !== "" ? 28 : 0)
        readonly property int pictureHeight: bar.meterHeight
        // "<step>=<text>;..." for the marks, each at the step whose threshold lies nearest, counted
        // from the bottom (or the left); a step marked once.
        readonly property string marksText: {
            if (count === 0)
                return ""
            var thresholds = bar.driver.thresholds
            var values = bar.marks.length > 0 ? bar.marks
                                              : [thresholds[0] / 256, thresholds[Math.floor((count - 1) / 2)] / 256,
                                                 thresholds[count - 1] / 256]
            var used = {}
            var parts = []
            for (var m = 0; m < values.length; ++m) {
                var best = 0
                for (var i = 1; i < count; ++i) {
                    if (Math.abs(thresholds[i] - values[m] * 256) < Math.abs(thresholds[best] - values[m] * 256))
                        best = i
                }
                var step = count - 1 - best
                if (used[step])
                    continue
                used[step] = true
                var dB = Math.round(thresholds[best] / 256)
                parts.push(step + "=" + (dB > 0 ? "+" + dB : "" + dB))
            }
            return parts.join(";")
        }
        function source(state) {
            return "image://graphicsfactory/STEPPED_METER " + bar.look + " " + state + " Steps:" + count
                   + (bar.gainReduction && !bar.vu ? " GR" : "") + " Size:" + pictureWidth + "x" + pictureHeight
                   + (marksText !== "" ? " Marks:" + marksText : "")
        }
        horizontal: bar.vu
        // A gain reduction lights down from the top as far as the gain has fallen; none before a
        // reading. A VU face shows it where the level lies on its own scale.
        inverted: bar.gainReduction && bar.reading && !bar.vu
        driver: bar.stepped ? bar.driver : null
        step: count > 0 ? (bar.vu ? pictureWidth : pictureHeight) / count : 10
        offSource: count > 0 ? source("OFF") : ""
        onSource: count > 0 ? source("ON") : ""
    }
    Label {
        anchors.horizontalCenter: parent.horizontalCenter
        visible: text !== ""
        text: bar.label
        color: "#d0d8e0"
        font.pixelSize: 12
    }
}
