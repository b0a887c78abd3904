import QtQuick 2.15
import QtQuick.Shapes 1.15
import Trelon 1.0
import ThemeColours 1.0

// The transfer curve of a gate or an expander from its drivers: below the lower threshold the
// level falls by the depth, above the upper one it passes, with a smooth knee between when they
// lie apart. A gate (no lower threshold driver) has one threshold, both ends of a hard step; its
// handle at the step's foot drags the threshold across and the depth up and down. An expander's
// handles drag the upper threshold across, and the lower threshold across and the depth up and
// down, the two thresholds kept their least distance apart. A source expander (sourceExpander) has
// only its upper threshold: the curve's own law puts the knee's foot 16 dB below it, and the foot's
// handle drags both across together and the depth up and down. Dimmed while the gate is out.
Item {
    id: graph
    objectName: "Expander Graph"
    property var upperDriver: null
    property var lowerDriver: null
    property var depthDriver: null
    property var bypassDriver: null
    property bool sourceExpander: false
    readonly property bool active: bypassDriver !== null && bypassDriver.value
    readonly property var colours: active ? Theme.grGraphActive : Theme.grGraphBypassed
    readonly property alias curve: curve
    readonly property real upper: dB(upperDriver)
    readonly property real lower: lowerDriver !== null ? dB(lowerDriver) : (sourceExpander ? curve.curveLowerThreshold : upper)
    readonly property real depth: depthDriver !== null ? dB(depthDriver) : 0
    // The gate's least distance between the thresholds, in gain words.
    readonly property int minimumDistance: 556
    width: 260
    height: 260

    function dB(driver) { return driver !== null ? (driver.networkValue - 0x8000) / 256 : 0 }
    // A driver's word for a level, held to its range and to the bounds given.
    function word(driver, dB, low, high) {
        var w = Math.round(0x8000 + dB * 256)
        return Math.max(driver.min, low, Math.min(driver.max, high, w))
    }
    function setDepth(threshold, py) {
        if (depthDriver !== null)
            depthDriver.networkValue = word(depthDriver, Math.max(0, threshold - curve.levelOutAt(py)), 0x8000, 0xBC00)
    }

    ExpanderQmlBackEnd {
        id: curve
        objectName: "Expander Curve"
        width: graph.width
        height: graph.height
        numberOfPoints: Math.max(12, Math.round(graph.width) + 2)
        upperThreshold: graph.upper
        // Not the graph's lower, which follows the curve's own for a source expander.
        lowerThreshold: graph.lowerDriver !== null ? graph.dB(graph.lowerDriver) : graph.upper
        depth: graph.depth
        sourceExpander: graph.sourceExpander
    }

    Item {
        id: plot
        anchors.fill: parent
        clip: true
        GraphScale {
            anchors.fill: parent
            columns: curve.numberOfPoints + 1
        }
        Shape {
            objectName: "Expander Curve Fill"
            anchors.fill: parent
            ShapePath {
                strokeColor: "transparent"
                fillGradient: LinearGradient {
                    x1: 0; y1: 0; x2: 0; y2: graph.height
                    GradientStop { position: 0.0; color: graph.colours.fillColourTop }
                    GradientStop { position: 1.0; color: graph.colours.fillColourBottom }
                }
                startX: 0; startY: graph.height
                PathPainterPath { path: curve.yPixelCoords }
                PathLine { x: curve.numberOfPoints; y: graph.height }
            }
        }
        Shape {
            objectName: "Expander Curve Line"
            anchors.fill: parent
            ShapePath {
                fillColor: "transparent"
                strokeColor: graph.colours.mainLineColour
                strokeWidth: graph.colours.mainLineWidth
                PathPainterPath { path: curve.yPixelCoords }
            }
        }
    }

    GraphHandle {
        objectName: graph.lowerDriver !== null ? "Lower Threshold Handle" : "Threshold Handle"
        // Read again when the curve's size changes, as well as its levels.
        at: curve.height > 0 && curve.numberOfPoints >= 0 ? curve.pointAt(graph.lower, graph.lower - graph.depth) : Qt.point(0, 0)
        colour: graph.colours.mainLineColour
        onMoved: {
            if (graph.lowerDriver !== null) {
                graph.lowerDriver.networkValue = graph.word(graph.lowerDriver, curve.levelInAt(px), 0,
                                                            graph.upperDriver.networkValue - graph.minimumDistance)
            } else if (graph.upperDriver !== null) {
                // A source expander's foot lies below its threshold by the curve's own distance.
                graph.upperDriver.networkValue = graph.word(graph.upperDriver, curve.levelInAt(px) + graph.upper - graph.lower,
                                                            0, 0xFFFF)
            }
            graph.setDepth(graph.lower, py)
        }
    }
    GraphHandle {
        objectName: "Upper Threshold Handle"
        visible: graph.lowerDriver !== null
        at: curve.height > 0 && curve.numberOfPoints >= 0 ? curve.pointAt(graph.upper, graph.upper) : Qt.point(0, 0)
        colour: graph.colours.mainLineColour
        onMoved: graph.upperDriver.networkValue = graph.word(graph.upperDriver, curve.levelInAt(px),
                                                             graph.lowerDriver.networkValue + graph.minimumDistance, 0xFFFF)
    }
}
