import QtQuick 2.12
import QtQuick.Shapes 1.12
import ThemeColours 1.0
import Trelon 1.0

// A mix strip's graphic EQ at a glance: the overall response of its 28 bands from the strip's
// graphic EQ driver on a dark plot with its 0 dB line; greyed while the EQ is out.
Item {
    id: graph
    objectName: "geqCurve"
    property alias driver: curve.driver
    readonly property bool bypassed: curve.bypassed
    readonly property alias path: curve.path

    GEQGraphBackend {
        id: curve
        objectName: "geqCurveBackEnd"
        width: graph.width
        height: graph.height
    }
    Rectangle {
        anchors.fill: parent
        color: "#0b0e11"
        border.color: "#2c353e"
    }
    // The back end's 0 dB lies 24 of its 54 dB from the top.
    Rectangle {
        y: Math.round(graph.height / 54 * 24)
        width: graph.width
        height: 1
        color: Qt.darker(Theme.peqZeroLineColour, 1.6)
    }
    Item {
        anchors.fill: parent
        clip: true
        Shape {
            anchors.fill: parent
            ShapePath {
                strokeColor: curve.bypassed ? Theme.peqGraphBypassed.overviewColour : Theme.peqGraphActive.overviewColour
                strokeWidth: 1.5
                fillColor: "transparent"
                PathPainterPath { path: curve.path }
            }
        }
    }
}
