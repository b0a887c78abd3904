import QtQuick 2.15
import QtQuick.Shapes 1.15
import QtGraphicalEffects 1.15
import Trelon 1.0

// The scrolling history of a gain reduction, newest at the right: the back end's path (from the
// top edge down to each value) shows the lit scale inside it and the unlit one outside. The back
// end is told the drawing area's size and whether it is shown; greyed while disabled.
Item {
    id: histogram
    objectName: "Histogram"
    property var backend: null
    width: 220
    height: 120

    readonly property string range: backend !== null ? "Min:**" + backend.min + "** Max:**" + backend.max + "** " : ""
    readonly property string look: enabled ? "HISTOGRAM: " : "GREY_HISTOGRAM: "

    Binding { target: histogram.backend; property: "width"; value: histogram.width; when: histogram.backend !== null }
    Binding { target: histogram.backend; property: "height"; value: histogram.height; when: histogram.backend !== null }
    Binding { target: histogram.backend; property: "visible"; value: histogram.visible; when: histogram.backend !== null }

    Image {
        objectName: "Histogram Unlit Scale"
        anchors.fill: parent
        sourceSize: Qt.size(Math.max(1, width), Math.max(1, height))
        source: histogram.backend !== null
                ? "image://graphicsfactory/" + histogram.look + histogram.range + "INACTIVE_NUMERICAL_SCALE" : ""
    }
    Image {
        id: lit
        anchors.fill: parent
        visible: false
        sourceSize: Qt.size(Math.max(1, width), Math.max(1, height))
        source: histogram.backend !== null
                ? "image://graphicsfactory/" + histogram.look + histogram.range + "ACTIVE_NUMERICAL_SCALE" : ""
    }
    Shape {
        id: shape
        objectName: "Histogram Path"
        anchors.fill: parent
        visible: false
        ShapePath {
            strokeColor: "transparent"
            fillColor: "white"
            PathPainterPath { id: element; path: histogram.backend !== null ? histogram.backend.path : null }
        }
    }
    OpacityMask {
        anchors.fill: parent
        source: lit
        maskSource: shape
    }
}
