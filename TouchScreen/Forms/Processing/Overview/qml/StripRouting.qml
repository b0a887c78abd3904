import QtQuick 2.12

// A strip's routing at a glance: the mix its pan works on ("Main" or the mix's short name) and
// where the pan sits, a mark on a bar from left to right; nothing while the send has no pan.
Item {
    id: routing
    objectName: "stripRouting"
    // A strip back end with panType, mixChannel and panDriver.
    property var backEnd: null
    property color textColour: "#d8dde2"
    property real scale: 1.0
    readonly property bool hasPan: backEnd !== null && backEnd.panType !== 0
    readonly property var pan: backEnd !== null ? backEnd.panDriver : null
    readonly property real position: pan !== null && pan.max > pan.min
                                     ? Math.max(0, Math.min(1, (pan.networkValue - pan.min) / (pan.max - pan.min))) : 0.5

    Text {
        objectName: "panLabel"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 3 * routing.scale
        visible: routing.hasPan
        text: routing.backEnd === null || routing.backEnd.mixChannel === null || routing.backEnd.panType === 1
              ? "Main" : routing.backEnd.mixChannel.shortName
        color: routing.textColour
        font.pixelSize: 11 * routing.scale
    }
    Rectangle {
        objectName: "panBar"
        visible: routing.hasPan
        x: 8 * routing.scale
        width: routing.width - 16 * routing.scale
        y: routing.height - 14 * routing.scale
        height: 6 * routing.scale
        radius: height / 2
        color: "#0b0e11"
        border.color: "#3a4450"
        Rectangle {
            objectName: "panMark"
            width: 4 * routing.scale
            height: parent.height + 4 * routing.scale
            y: -2 * routing.scale
            x: routing.position * (parent.width - width)
            radius: 1
            color: "#5fa8e0"
        }
    }
}
