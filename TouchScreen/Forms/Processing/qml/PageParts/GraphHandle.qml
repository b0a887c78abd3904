import QtQuick 2.15

// A drag handle of a dynamics graph: a ring on its point, kept on the graph; pressed and moved by
// mouse or finger, it hands where the finger is, in the graph's pixels, to moved().
Item {
    id: handle
    property Item graph: parent
    property point at: Qt.point(0, 0)
    property color colour: "white"
    signal moved(real px, real py)
    width: 22
    height: 22
    x: Math.max(0, Math.min(graph.width, at.x)) - width / 2
    y: Math.max(0, Math.min(graph.height, at.y)) - height / 2
    z: 2

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: area.pressed ? Qt.rgba(1, 1, 1, 0.25) : "transparent"
        border.width: 2
        border.color: handle.colour
    }
    MouseArea {
        id: area
        anchors.fill: parent
        preventStealing: true
        onPositionChanged: {
            var point = mapToItem(handle.graph, mouse.x, mouse.y)
            handle.moved(point.x, point.y)
        }
    }
}
