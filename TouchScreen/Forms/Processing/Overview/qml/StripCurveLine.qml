import QtQuick 2.15
import QtQuick.Shapes 1.15
import ThemeColours 1.0
import Trelon 1.0

// One of the overview strips' summary curves over its path, dimmed while its block is out.
Shape {
    id: line
    property var path: null
    property bool active: true
    property color colour: Theme.grGraphActive.mainLineColour
    anchors.fill: parent
    ShapePath {
        fillColor: "transparent"
        strokeColor: line.active ? line.colour : Theme.grGraphBypassed.mainLineColour
        strokeWidth: 1.5
        PathPainterPath { path: line.path }
    }
}
