import QtQuick 2.15
import QtQuick.Controls 2.15

// An on-off button of the settings pages, lit while on.
Button {
    id: toggle
    property bool on: false
    objectName: text
    width: 120; height: 44
    checked: on
    palette.button: checked ? "#2f7fc0" : "#3a4450"; palette.dark: "#2f7fc0"
    palette.buttonText: "white"
}
