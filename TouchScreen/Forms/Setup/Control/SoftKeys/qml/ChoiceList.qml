import QtQuick 2.15
import QtQuick.Controls 2.15

// A labelled one-of list: the buttons of names, the value the index of the one picked (or the
// entry of values at that index when values is given).
Column {
    id: choice
    property string label: ""
    property var names: []
    property var values: null
    property int value: 0
    property bool editable: true
    property int buttonWidth: 180
    property int flowWidth: 372
    spacing: 4
    function valueAt(index) { return choice.values !== null ? choice.values[index] : index }
    Label { text: choice.label; color: "#d0d8e0"; font.pixelSize: 18; visible: choice.label !== "" }
    // Placed by bindings, not by a positioner, so a new list's buttons stand where they show at once.
    Item {
        readonly property int columns: Math.max(1, Math.floor((choice.flowWidth + 4) / (choice.buttonWidth + 4)))
        id: grid
        width: choice.flowWidth
        height: Math.ceil(choice.names.length / columns) * 42
        Repeater {
            model: choice.names
            Button {
                objectName: (choice.label !== "" ? choice.label + " " : "") + modelData; text: modelData
                x: (index % grid.columns) * (choice.buttonWidth + 4); y: Math.floor(index / grid.columns) * 42
                width: choice.buttonWidth; height: 38
                enabled: choice.editable
                checked: choice.value === choice.valueAt(index)
                onClicked: choice.value = choice.valueAt(index)
                palette.button: checked ? "#2f7fc0" : "#3a4450"; palette.dark: "#2f7fc0"; palette.buttonText: "white"
            }
        }
    }
}
