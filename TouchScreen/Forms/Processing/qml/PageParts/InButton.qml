import QtQuick 2.15
import QtQuick.Controls 2.15
import "qrc:/qml/Trelon"

// An in/out button over a bypass switch: "In" while the switch is false (the block is in).
Button {
    id: button
    property var driver: null
    // Some blocks carry an in switch instead: true means in.
    property bool inverted: false
    readonly property bool isIn: driver !== null && (inverted ? driver.value : !driver.value)
    checkable: false
    text: isIn ? "In" : "Out"
    // The style's label elided the short word to nothing at a fractional screen scale.
    contentItem: ControlName {
        control: button
        horizontalAlignment: Text.AlignHCenter
        color: button.palette.buttonText
    }
    onClicked: if (driver !== null) driver.value = !driver.value
}
