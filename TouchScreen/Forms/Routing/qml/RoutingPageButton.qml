import QtQuick 2.15

// A plain button of the routing page: lit while checked; enabled follows the permission asked.
Rectangle {
    id: button
    property alias text: label.text
    property bool checked: false
    property color onColour: "#3c8dbc"
    signal clicked()
    width: 100
    height: 48
    radius: 4
    opacity: enabled ? 1.0 : 0.4
    color: checked ? onColour : "#2e343b"
    border.color: "#5a626b"
    Text {
        id: label
        anchors.centerIn: parent
        horizontalAlignment: Text.AlignHCenter
        color: "#f0f0f0"
        font.pixelSize: 15
    }
    MouseArea {
        anchors.fill: parent
        onClicked: button.clicked()
    }
}
