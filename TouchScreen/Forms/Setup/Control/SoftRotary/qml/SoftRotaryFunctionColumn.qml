import QtQuick 2.15
import QtQuick.Controls 2.15

// One column of the rotary function popup: its entries as buttons, the current one lit.
ListView {
    id: column
    property int current: 0
    signal picked(int row)
    width: 180; height: 360
    clip: true
    delegate: Button {
        objectName: column.objectName + " " + qtObject.description
        width: column.width; height: 36
        text: qtObject.description !== "" ? qtObject.description : " "
        checked: index === column.current
        onClicked: column.picked(index)
        palette.button: checked ? "#2f7fc0" : "#3a4450"; palette.dark: "#2f7fc0"
        palette.buttonText: "white"
    }
}
