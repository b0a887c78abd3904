// A vertical bar filled from the bottom to a meter driver's fraction: the RF level, or an audio
// meter in another colour.
import QtQuick 2.15

Rectangle {
    id: bar
    property var driver: null
    property color fill: "#ff7f00"
    width: 14
    height: 60
    border.color: "#3f3f3f"
    color: "#280900"
    Rectangle {
        objectName: "rfBarFill"
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width - 2
        height: (parent.height - 2) * (bar.driver !== null ? Math.max(0, Math.min(1, bar.driver.value)) : 0)
        color: bar.fill
    }
}
