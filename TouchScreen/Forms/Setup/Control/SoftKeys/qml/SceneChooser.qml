import QtQuick 2.15
import QtQuick.Controls 2.15
import UIManager 1.0

// A scene, 0 to 499 held (shown one higher), with the entry of the scene list beside it: its
// number, ") " and its name, or its name alone when it has no number.
Row {
    id: chooser
    property alias value: stepper.value
    property bool editable: true
    readonly property var scenes: UI.sceneManager ? UI.sceneManager.allScenes : null
    readonly property var entry: scenes && value < scenes.count ? scenes.get(value) : null
    spacing: 8
    NumberStepper { id: stepper; name: "Scene Number"; label: "Scene"; last: 499; editable: chooser.editable }
    Label {
        objectName: "Scene Number Text"
        anchors.bottom: stepper.bottom
        width: 150; height: 40; verticalAlignment: Text.AlignVCenter; elide: Text.ElideRight
        text: chooser.entry === null ? "" : (chooser.entry.number !== "" ? chooser.entry.number + ") " + chooser.entry.name
                                                                        : chooser.entry.name)
        color: "white"; font.pixelSize: 14
    }
}
