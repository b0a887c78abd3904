import QtQuick 2.12

// The LCR-mode choices of a main cell, one row each, the current one lit.
Column {
    id: list

    property var modes: null

    spacing: 2
    Repeater {
        model: list.modes ? list.modes.count : 0
        Rectangle {
            width: 96
            height: 26
            radius: 3
            color: list.modes && list.modes.currentIndex === index ? "#3c6e9a" : "#2a2e33"
            Text {
                anchors.centerIn: parent
                text: list.modes ? ["L R", "L C R", "L C R +"][index] : ""
                color: "#ffffff"
                font.pixelSize: 12
            }
            MouseArea {
                anchors.fill: parent
                onClicked: list.modes.currentIndex = index
            }
        }
    }
}
