import QtQuick 2.15
import QtQuick.Controls 2.15

// The I/O Port pages' latching button: grey while off, green while lit; the page decides what a
// click does.
Button {
    id: button
    property bool lit: false
    property int fontSize: 18
    width: 120
    height: 56
    background: Rectangle {
        radius: 4
        color: button.lit ? "#2e9e44" : "#5a6068"
        border.color: button.down ? "#ffffff" : "#1c2228"
    }
    contentItem: Label {
        text: button.text
        color: "white"
        font.pixelSize: button.fontSize
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
}
