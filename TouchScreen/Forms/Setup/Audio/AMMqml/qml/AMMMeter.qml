import QtQuick 2.15

// A vertical meter over a continuous driver's fraction (0 at the bottom, 1 at the top) in a colour;
// greyed while bypassed.
Rectangle {
    id: meter
    property var driver: null
    property color barColour: "#39b54a"
    property bool bypassed: false
    readonly property real level: driver !== null ? Math.max(0, Math.min(1, driver.value)) : 0
    width: 14
    height: 200
    color: "#0c1014"
    border.color: "#3a4450"

    Rectangle {
        objectName: "ammMeterBar"
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width - 4
        height: (parent.height - 4) * meter.level
        color: meter.bypassed ? "#5a5a5a" : meter.barColour
    }
}
