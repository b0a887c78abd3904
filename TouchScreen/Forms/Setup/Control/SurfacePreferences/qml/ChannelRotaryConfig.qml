import QtQuick 2.15
import QtQuick.Controls 2.15
import "../SoftKeys/SoftkeySetupFormData.js" as SoftkeyData

// One custom rotary's panel: its function list and, for "Send Level", the send channel over the
// receive kinds of the soft-key data file. Follows the definition's changes.
Column {
    id: panel
    property var definition: null
    property var backend: null
    property string title
    readonly property var modes: [[0, "Unused"], [4, "HPF"], [5, "Direct Out"], [6, "Send Level"],
                                  [7, "Compressor Threshold"], [8, "Channel Level"], [9, "AMM Priority Level"],
                                  [10, "PEQ Controls"], [11, "Gate & Compressor Controls"],
                                  [12, "L C R + Divergence"]]
    readonly property int mode: definition !== null ? definition.rotaryMode : 0
    readonly property var kinds: SoftkeyData.list("receiveChannelStripTypes")
    property int kindIndex: 0
    property int number: 0
    objectName: title
    spacing: 4
    width: 230

    function follow() {
        if (definition === null || backend === null)
            return
        var key = backend.sendChannelOf(definition)
        var index = kinds.types.indexOf(key.type)
        if (index >= 0) {
            kindIndex = index
            number = key.number
        }
    }
    Component.onCompleted: follow()
    Connections { target: panel.definition; function onRotaryDefinitionChanged() { panel.follow() } }

    Label { text: panel.title; color: "white"; font.pixelSize: 16 }
    Repeater {
        model: panel.modes
        Button {
            objectName: panel.title + " " + modelData[1]
            width: 230; height: 30
            font.pixelSize: 12
            // A single "&" would be taken for a shortcut mark.
            text: modelData[1].replace("&", "&&")
            checked: panel.mode === modelData[0]
            onClicked: panel.backend.setRotaryMode(panel.definition, modelData[0],
                                                    panel.kinds.types[panel.kindIndex], panel.number)
            palette.button: checked ? "#2f7fc0" : "#3a4450"; palette.dark: "#2f7fc0"
            palette.buttonText: "white"
        }
    }
    Row {
        visible: panel.mode === 6
        spacing: 4
        Button {
            objectName: panel.title + " Send Type Next"; width: 150; height: 34; font.pixelSize: 12
            text: panel.kinds.names[panel.kindIndex]
            onClicked: {
                panel.kindIndex = (panel.kindIndex + 1) % panel.kinds.types.length
                panel.backend.setRotarySendChannel(panel.definition, panel.kinds.types[panel.kindIndex], panel.number)
            }
        }
        Button {
            objectName: panel.title + " Send Number Next"; width: 70; height: 34
            text: panel.number + 1
            onClicked: {
                panel.number = (panel.number + 1) % 16
                panel.backend.setRotarySendChannel(panel.definition, panel.kinds.types[panel.kindIndex], panel.number)
            }
        }
    }
}
