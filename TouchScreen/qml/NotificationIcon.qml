import QtQuick 2.15
import QtQuick.Controls 2.15

// One icon of the notification area: a coloured mark and its name, the width
// of the area; a touch opens its page.
Button {
    id: icon
    property color mark: "#3080e0"
    width: parent.width
    height: 30
    leftPadding: 26
    rightPadding: 4
    font.pixelSize: 13
    contentItem: Label {
        text: icon.text
        font: icon.font
        color: "#f0f4f8"
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
    background: Rectangle {
        radius: 4
        color: icon.down ? "#3a4450" : "#2b3036"
        border.color: icon.mark
        Rectangle {
            x: 8
            anchors.verticalCenter: parent.verticalCenter
            width: 12
            height: 12
            radius: 6
            color: icon.mark
        }
    }
}
