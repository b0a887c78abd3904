import QtQuick 2.15
import QtQuick.Shapes 1.15
import Trelon 1.0
import ThemeColours 1.0

// The manual compressor's transfer curve, from its graph back end's threshold, make-up gain,
// ratio, knee and model: the area under the curve filled, its line drawn once more raised by the
// make-up gain, and the threshold and ratio handles, which drag those values on the engine. Dimmed
// while the compressor is out.
Item {
    id: graph
    objectName: "Comp Graph"
    // A compressor graph back end.
    property var backend: null
    readonly property bool active: backend !== null && backend.bypassDriver.value
    readonly property var colours: active ? Theme.grGraphActive : Theme.grGraphBypassed
    readonly property alias curve: curve
    width: 260
    height: 260

    // A gain word's dB.
    function dB(driver) { return driver !== null ? (driver.networkValue - 0x8000) / 256 : 0 }

    CompQmlBackEnd {
        id: curve
        objectName: "Comp Curve"
        width: graph.width
        height: graph.height
        // One point a pixel column.
        numberOfPoints: Math.max(12, Math.round(graph.width) + 2)
        threshold: graph.backend !== null ? graph.dB(graph.backend.thresholdDriver) : 0
        makeUpGain: graph.backend !== null ? graph.dB(graph.backend.gainDriver) : 0
        ratio: graph.backend !== null ? graph.backend.ratioDriver.networkValue : 0
        softKnee: graph.backend !== null && graph.backend.kneeDriver.value
        type: graph.backend !== null ? graph.backend.typeDriver.integerValue : 1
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
            objectName: "Comp Curve Fill"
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
        // The curve raised by the make-up gain: what leaves the compressor.
        Shape {
            objectName: "Comp Make-up Line"
            anchors.fill: parent
            y: curve.yPixelMakeupGain * graph.height
            ShapePath {
                fillColor: "transparent"
                strokeColor: Qt.lighter(graph.colours.mainLineColour, 1.4)
                strokeWidth: 1
                strokeStyle: ShapePath.DashLine
                dashPattern: [4, 3]
                startX: 0; startY: graph.height
                PathPainterPath { path: curve.yPixelCoords }
            }
        }
        Shape {
            objectName: "Comp Curve Line"
            anchors.fill: parent
            ShapePath {
                fillColor: "transparent"
                strokeColor: graph.colours.mainLineColour
                strokeWidth: graph.colours.mainLineWidth
                startX: 0; startY: graph.height
                PathPainterPath { path: curve.yPixelCoords }
            }
        }
    }

    GraphHandle {
        objectName: "Threshold Handle"
        at: curve.thresholdDragPoint
        colour: graph.colours.mainLineColour
        onMoved: if (graph.backend !== null) graph.backend.setThresholdFromPos(px / graph.width, py / graph.height)
    }
    // Held to its column: up and down pick the ratio whose curve passes under the finger.
    GraphHandle {
        objectName: "Ratio Handle"
        at: curve.ratioDragPoint
        colour: graph.colours.mainLineColour
        onMoved: if (graph.backend !== null) graph.backend.ratioDriver.networkValue = curve.ratioIndexAt(curve.ratioDragPoint.x, py)
    }
}
