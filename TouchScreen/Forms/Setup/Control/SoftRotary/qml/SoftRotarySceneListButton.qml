import QtQuick 2.15
import QtQuick.Controls 2.15

// A scene-list switch of the popout: its label and On and Off buttons.
Row {
    id: sceneList
    property bool allowed: false
    property var driver: null
    property string label
    property string buttonName
    spacing: 6
    Label { width: 120; text: sceneList.label; color: "#d0d8e0"; font.pixelSize: 14
            anchors.verticalCenter: parent.verticalCenter }
    Repeater {
        model: [[true, "On"], [false, "Off"]]
        Button {
            objectName: sceneList.buttonName + " " + modelData[1]
            width: 70; height: 40
            text: modelData[1]
            checked: sceneList.driver !== null && sceneList.driver.value === modelData[0]
            enabled: sceneList.allowed && sceneList.driver !== null
            onClicked: sceneList.driver.value = modelData[0]
            palette.button: checked ? "#2f7fc0" : "#3a4450"; palette.dark: "#2f7fc0"
            palette.buttonText: "white"
        }
    }
}
