import QtQuick 2.15
import QtQuick.Controls 2.15
import "qrc:/qml/Trelon"

// One button for each choice of an integer setting, the current one shown chosen; a press asks
// for its value. The buttons wrap to the width given, so that each name is drawn whole.
Flow {
    id: choices
    // The names, and the value each stands for (by default its place).
    property var names: []
    property var values: []
    property int current: -1
    // The buttons' object names: this prefix and the name.
    property string prefix: objectName
    signal chosen(int value)
    spacing: 4
    function valueAt(index) { return index < values.length ? values[index] : index }
    Repeater {
        model: choices.names
        Button {
            id: button
            objectName: choices.prefix + " " + modelData
            text: modelData
            checked: choices.valueAt(index) === choices.current
            // Wide enough for the whole name: the style's width holds only a short one.
            implicitWidth: Math.max(implicitBackgroundWidth, Math.ceil(contentItem.contentWidth) + leftPadding + rightPadding)
            contentItem: ControlName {
                control: button
                horizontalAlignment: Text.AlignHCenter
                color: button.checked ? button.palette.brightText : button.palette.buttonText
            }
            onClicked: choices.chosen(choices.valueAt(index))
        }
    }
}
