import QtQuick 2.12
import QtQuick.Shapes 1.12
import Trelon 1.0

// A strip's gate at a glance: the transfer curve of its kind (gate or ducker: one threshold;
// expander: upper and lower thresholds; source expander: its threshold and the curve's own knee)
// and depth from the strip's gate graph back end, filled below, with the gain-reduction meter
// beside it; dimmed while the gate is out.
StripDynamicsGraph {
    id: graph
    objectName: "gateCurve"
    // A cExpanderGraphBackend, or null.
    property var backend: null
    // The gate kinds: gate 0, ducker 1, dual-threshold expander 2, source expander 3.
    readonly property int kind: backend !== null ? backend.typeDriver.integerValue : 0
    readonly property bool expander: kind === 2 || kind === 3
    readonly property alias path: curve.yPixelCoords
    active: backend !== null && backend.bypassDriver.value

    function dB(driver) { return driver !== null && driver !== undefined ? (driver.networkValue - 0x8000) / 256 : 0 }

    ExpanderQmlBackEnd {
        id: curve
        objectName: "gateCurveBackEnd"
        width: graph.plot.width
        height: graph.plot.height
        numberOfPoints: Math.max(12, Math.round(width) + 2)
        readonly property real threshold: graph.backend === null ? 0
                                          : graph.dB(graph.expander ? graph.backend.upperThresholdDriver
                                                                    : graph.backend.thresholdDriver)
        upperThreshold: threshold
        lowerThreshold: graph.backend !== null && graph.kind === 2 ? graph.dB(graph.backend.lowerThresholdDriver)
                                                                   : threshold
        depth: graph.backend !== null ? graph.dB(graph.backend.depthDriver) : 0
        sourceExpander: graph.kind === 3
    }
    Shape {
        anchors.fill: parent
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
        ShapePath {
            fillColor: "transparent"
            strokeColor: graph.colours.mainLineColour
            strokeWidth: 1.5
            PathPainterPath { path: curve.yPixelCoords }
        }
    }
}
