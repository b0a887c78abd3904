import QtQuick 2.15
import QtQuick.Controls 2.15
import UIManager 1.0

// Scene keys: recall of one scene, Go, or a scene control (store, new, update, next, previous);
// update acts on one screen, the half-size unit's left one only.
SettingsPage {
    id: p
    objectName: "SceneControls Settings"
    readonly property bool halfSize: UI.isTarquelHalf
    readonly property int defaultScreen: halfSize ? 0 : 1
    property bool autoIncrement: false
    property int screen: defaultScreen
    ownFunctions: [12, 15, 16]
    valuesDiffer: ownFunction && (appliedFunction() !== keyFunction
                                  || (keyFunction === 12 && scene.value !== setting.sceneNumber)
                                  || (keyFunction === 15 && autoIncrement !== setting.autoIncrement)
                                  || (keyFunction === 16 && (sceneFunction.value - 2 !== setting.mode
                                                             || screen !== setting.screen)))
    function appliedFunction() { return sceneFunction.value === 0 ? 12 : (sceneFunction.value === 1 ? 15 : 16) }
    function colour() { return 2 }
    function values() {
        if (sceneFunction.value === 0) return { sceneNumber: scene.value }
        if (sceneFunction.value === 1) return { autoIncrement: autoIncrement }
        return { mode: sceneFunction.value - 2, screen: screen }
    }
    function load() {
        sceneFunction.value = keyFunction === 15 ? 1 : (keyFunction === 16 ? setting.mode + 2 : 0)
        scene.value = keyFunction === 12 && setting.sceneNumber < 500 ? setting.sceneNumber : 0
        autoIncrement = keyFunction === 15 ? setting.autoIncrement : false
        screen = keyFunction === 16 ? setting.screen : defaultScreen
    }
    ChoiceList {
        id: sceneFunction; label: "Scene Function"; buttonWidth: 120; editable: p.editable
        names: ["Specific Scene Recall", "Go", "Store", "New", "Update", "Next", "Previous"]
    }
    SceneChooser { id: scene; visible: sceneFunction.value === 0; editable: p.editable }
    ToggleButton {
        visible: sceneFunction.value === 1; text: "Auto Increment"; enabled: p.editable
        on: p.autoIncrement; onClicked: p.autoIncrement = !p.autoIncrement
    }
    Label {
        visible: sceneFunction.value === 4
        text: p.halfSize ? "Screen - Note: This unit only supports Left" : "Screen"
        color: "#d0d8e0"; font.pixelSize: 18
    }
    Row {
        visible: sceneFunction.value === 4
        spacing: 6
        ToggleButton { text: "Left"; objectName: "Screen Left"; enabled: p.editable; on: p.screen === 0; onClicked: p.screen = 0 }
        ToggleButton { text: "Right"; objectName: "Screen Right"; enabled: p.editable && !p.halfSize; on: p.screen === 1; onClicked: p.screen = 1 }
    }
}
