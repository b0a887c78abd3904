import QtQuick 2.12
import QtQuick.Shapes 1.12
import Trelon 1.0

// A strip's compressor at a glance: the transfer curve of its threshold, make-up gain, ratio, knee
// and model from the strip's compressor graph back end, filled below, with the gain-reduction
// meter beside it; dimmed while the compressor is out. The models without a curve of their own
// (the rack models) keep the plot empty and show their state only.
StripDynamicsGraph {
    id: graph
    objectName: "compCurve"
    // A cCompGraphBackend, or null.
    property var backend: null
    readonly property int model: backend !== null ? backend.typeDriver.integerValue : 1
    readonly property bool drawn: model === 0 || model === 1
    // The curve's path, for a check that it is drawn.
    readonly property alias path: curve.yPixelCoords
    active: backend !== null && backend.bypassDriver.value

    function dB(driver) { return driver !== null ? (driver.networkValue - 0x8000) / 256 : 0 }

    CompQmlBackEnd {
        id: curve
        objectName: "compCurveBackEnd"
        width: graph.plot.width
        height: graph.plot.height
        numberOfPoints: Math.max(12, Math.round(width) + 2)
        threshold: graph.backend !== null ? graph.dB(graph.backend.thresholdDriver) : 0
        makeUpGain: graph.backend !== null ? graph.dB(graph.backend.gainDriver) : 0
        ratio: graph.backend !== null ? Math.max(0, Math.min(40, graph.backend.ratioDriver.networkValue)) : 0
        softKnee: graph.backend !== null && graph.backend.kneeDriver.value
        type: graph.model
    }
    Shape {
        anchors.fill: parent
        visible: graph.drawn
        ShapePath {
            strokeColor: "transparent"
            fillColor: Qt.rgba(graph.colours.mainLineColour.r, graph.colours.mainLineColour.g,
                               graph.colours.mainLineColour.b, 0.3)
            startX: 0; startY: curve.height
            PathPainterPath { path: curve.yPixelCoords }
            PathLine { x: curve.numberOfPoints; y: curve.height }
        }
    }
    Shape {
        anchors.fill: parent
        visible: graph.drawn
        ShapePath {
            fillColor: "transparent"
            strokeColor: graph.colours.mainLineColour
            strokeWidth: 1.5
            startX: 0; startY: curve.height
            PathPainterPath { path: curve.yPixelCoords }
        }
    }
}
