import QtQuick 2.15
import QtQuick.Controls 2.15

// A list of functions by name, showing the one in force; the choice is handed on at once.
ComboBox {
    id: chooser
    property string namePrefix: ""
    property var functions: []
    property var names: []
    property int value: -1
    signal chosen(int code)
    objectName: namePrefix
    width: 220; height: 44
    model: names
    currentIndex: functions.indexOf(value)
    displayText: currentIndex >= 0 ? currentText : ""
    delegate: ItemDelegate {
        objectName: chooser.namePrefix + " " + modelData
        width: chooser.width
        text: modelData
        highlighted: chooser.highlightedIndex === index
    }
    onActivated: chosen(functions[index])
}
