import QtQuick 2.12
import QtQuick.Shapes 1.12
import ThemeColours 1.0
import Trelon 1.0

// A strip's EQ or filters at a glance: the combined response of the bands given over the strip's
// graph driver, filled to the 0 dB line and stroked, on a dark plot with its 0 dB line; greyed while
// the EQ is out or every band is. The bands are the caller's (QML owns them), in the driver's order.
// A small filter plot (passBand) is drawn as the widget library draws its small filter graphs: 0 dB
// 2.5 pixels below the top and the pass band filled from the curve down to the bottom, so that a
// filter shows as the part it cuts away and both filters out fill the plot.
Item {
    id: graph
    objectName: "eqCurve"
    property alias bandList: curve.bandList
    property alias driver: curve.driver
    // The pages' EQ scale, so that a band sits where its page's graph shows it.
    property int gainRangeMin: -20
    property int gainRangeMax: 20
    property bool passBand: false
    readonly property real zeroOffset: passBand ? 2.5 : 0
    readonly property bool bypassed: curve.fullyBypassed || curve.allBandsBypassed
    readonly property color colour: bypassed ? Theme.peqGraphBypassed.overviewColour : Theme.peqGraphActive.overviewColour
    // The curve's line, for a check that it is drawn.
    readonly property alias path: curve.combinedPathLine

    PEQQmlBackEnd {
        id: curve
        objectName: "eqCurveBackEnd"
        width: graph.width
        height: graph.height
        calculateCombinedCurve: true
        // Its curves follow the plot's size, not the full page graph's.
        allowSizeChanges: true
        gainRangeMin: graph.gainRangeMin
        gainRangeMax: graph.gainRangeMax
    }
    Rectangle {
        anchors.fill: parent
        color: "#0b0e11"
        border.color: "#2c353e"
    }
    Rectangle {
        objectName: "zeroLine"
        visible: !graph.passBand
        y: Math.round(graph.height * graph.gainRangeMax / (graph.gainRangeMax - graph.gainRangeMin))
        width: graph.width
        height: 1
        color: Qt.darker(Theme.peqZeroLineColour, 1.6)
    }
    Item {
        anchors.fill: parent
        clip: true
        Shape {
            anchors.fill: parent
            visible: !graph.passBand
            ShapePath {
                strokeColor: "transparent"
                fillColor: Qt.rgba(graph.colour.r, graph.colour.g, graph.colour.b, 0.3)
                PathPainterPath { path: curve.combinedPath }
            }
        }
        Shape {
            objectName: "passBandFill"
            y: graph.zeroOffset
            width: parent.width
            height: parent.height
            visible: graph.passBand
            ShapePath {
                strokeColor: "transparent"
                fillColor: Qt.rgba(graph.colour.r, graph.colour.g, graph.colour.b, 0.3)
                PathPainterPath { path: curve.combinedPathLine }
                PathLine { x: graph.width; y: graph.height }
                PathLine { x: 0; y: graph.height }
            }
        }
        Shape {
            y: graph.zeroOffset
            width: parent.width
            height: parent.height
            ShapePath {
                fillColor: "transparent"
                strokeWidth: 1.5
                strokeColor: graph.colour
                PathPainterPath { path: curve.combinedPathLine }
            }
        }
    }
}
