import QtQuick 2.12

// A two-state button of a routing cell: it shows the state it is given and asks for the other on a
// click; the cell decides (and refuses without the user's permission).
Rectangle {
    id: button

    property bool on: false
    property string onText: "On"
    property string offText: "Off"
    property color onColour: "#3c9a3c"
    signal toggled(bool wanted)

    implicitWidth: 56
    implicitHeight: 28
    radius: 4
    color: on ? onColour : "#2a2e33"
    border.color: "#8a9099"

    Text {
        anchors.centerIn: parent
        text: button.on ? button.onText : button.offText
        color: "#ffffff"
        font.pixelSize: 12
    }

    MouseArea {
        anchors.fill: parent
        onClicked: button.toggled(!button.on)
    }
}
