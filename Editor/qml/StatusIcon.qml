import QtQuick 2.15

// One status icon of the home page, by device status: a green tick for OK, an
// information or a warning sign, a red cross for unknown, not yet synced and
// error, a blue arrow turning once a second while updating, a question mark
// for anything else. Drawn from plain shapes: no image, no font glyph needed.
Item {
    id: icon
    objectName: "statusIcon"
    property int status: 0
    readonly property string kind: status === 1 ? "ok"
                                 : status === 2 ? "information"
                                 : status === 3 ? "warning"
                                 : (status === 0 || status === 4 || status === 5) ? "cross"
                                 : status === 6 ? "updating" : "unknown"
    width: 24
    height: 24

    // The tick: a short and a long stroke.
    Item {
        anchors.fill: parent
        visible: icon.kind === "ok"
        Rectangle { x: 3; y: 13; width: 9; height: 4; radius: 2; color: "#2fbf4a"; rotation: 45 }
        Rectangle { x: 7; y: 10; width: 16; height: 4; radius: 2; color: "#2fbf4a"; rotation: -55 }
    }
    // The cross.
    Item {
        anchors.fill: parent
        visible: icon.kind === "cross"
        Rectangle { anchors.centerIn: parent; width: 22; height: 4; radius: 2; color: "#e03030"; rotation: 45 }
        Rectangle { anchors.centerIn: parent; width: 22; height: 4; radius: 2; color: "#e03030"; rotation: -45 }
    }
    // Information: a blue disc with an i.
    Rectangle {
        anchors.fill: parent
        visible: icon.kind === "information"
        radius: width / 2
        color: "#3080e0"
        Rectangle { x: 10; y: 4; width: 4; height: 4; radius: 2; color: "white" }
        Rectangle { x: 10; y: 10; width: 4; height: 10; color: "white" }
    }
    // Warning: a yellow diamond with an exclamation mark.
    Item {
        anchors.fill: parent
        visible: icon.kind === "warning"
        Rectangle { anchors.centerIn: parent; width: 17; height: 17; rotation: 45; color: "#f0c020" }
        Rectangle { x: 10; y: 5; width: 4; height: 9; color: "#202020" }
        Rectangle { x: 10; y: 16; width: 4; height: 3; color: "#202020" }
    }
    // Updating: a blue ring with an arrow head, turning.
    Item {
        id: arrow
        anchors.fill: parent
        visible: icon.kind === "updating"
        Rectangle { anchors.fill: parent; anchors.margins: 2; radius: width / 2; color: "transparent"; border.color: "#3080e0"; border.width: 3 }
        Rectangle { x: 15; y: 0; width: 9; height: 9; color: "#101418" }
        Rectangle { x: 17; y: 3; width: 7; height: 7; rotation: 45; color: "#3080e0" }
        RotationAnimation on rotation {
            running: icon.kind === "updating"
            from: 0; to: 360; duration: 1000
            loops: Animation.Infinite
        }
    }
    // Anything else.
    Rectangle {
        anchors.fill: parent
        visible: icon.kind === "unknown"
        radius: width / 2
        color: "#606870"
        Text { anchors.centerIn: parent; text: "?"; color: "white"; font.pixelSize: 16; font.bold: true }
    }
}
