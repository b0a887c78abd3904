import QtQuick 2.15

// Says over a cell that its pan follows the main pan and so is not changed here.
Rectangle {
    id: blocker
    objectName: "panBlocker"
    property bool blocked: false
    visible: blocked
    anchors.left: parent.left
    anchors.right: parent.right
    anchors.bottom: parent.bottom
    height: 34
    color: "#c0000000"
    Text {
        anchors.fill: parent
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.Wrap
        // Every send cell has a blocker, hidden but for a few: a hidden one lays out no text.
        text: blocker.blocked ? "Pan Change not allowed when \nFollow Main Pan is on" : ""
        color: "#f0f0f0"
        font.pixelSize: 9
    }
}
