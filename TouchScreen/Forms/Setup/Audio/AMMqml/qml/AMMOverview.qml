import QtQuick 2.15
import QtQuick.Controls 2.15
import ThemeColours 1.0

// One mixer's overview, framed in its colour: its 8 / count blocks (block mixer * (8 / count) + k),
// the selected one highlighted, "Channel Active" (the inverse of the global bypass) and, in NOM
// mode only, "Best Mic". The buttons need the AMM controls permission.
Rectangle {
    id: overview
    property int mixer: 0
    property int numberOfAMMs: 1
    property var controls: null
    property var blocks: null
    property int selectedBlock: 0
    property bool nomMode: true
    property bool controlsAllowed: true
    readonly property int blocksShown: numberOfAMMs > 0 ? Math.floor(8 / numberOfAMMs) : 0
    signal blockSelected(int block)
    objectName: "ammOverview" + mixer
    width: content.width + 16
    height: content.height + 16
    radius: 4
    color: "#20262c"
    border.width: 3
    border.color: [Theme.ammColours.amm1, Theme.ammColours.amm2, Theme.ammColours.amm3,
                   Theme.ammColours.amm4][Math.max(0, Math.min(3, mixer))]

    Column {
        id: content
        x: 8; y: 8
        spacing: 6
        Row {
            spacing: 4
            Repeater {
                objectName: overview.objectName + " Blocks"
                model: overview.blocksShown
                AMMOverviewBlock {
                    readonly property int blockIndex: overview.mixer * overview.blocksShown + index
                    block: overview.blocks !== null ? overview.blocks.get(blockIndex) : null
                    selected: blockIndex === overview.selectedBlock
                    nomMode: overview.nomMode
                    onPressed: overview.blockSelected(blockIndex)
                }
            }
        }
        Row {
            spacing: 6
            enabled: overview.controlsAllowed
            Button {
                objectName: overview.objectName + " Channel Active"
                width: 110; height: 34
                text: "Channel Active"
                checked: overview.controls !== null && !overview.controls.globalBypassSwitch.value
                onClicked: overview.controls.globalBypassSwitch.setValue(!overview.controls.globalBypassSwitch.value)
                palette.button: checked ? "#39b54a" : "#3a4450"; palette.dark: "#39b54a"
                palette.buttonText: "white"
            }
            Button {
                objectName: overview.objectName + " Best Mic"
                visible: overview.nomMode
                width: 90; height: 34
                text: "Best Mic"
                checked: overview.controls !== null && overview.controls.bestMicOnSwitch.value
                onClicked: overview.controls.bestMicOnSwitch.setValue(!overview.controls.bestMicOnSwitch.value)
                palette.button: checked ? "#39b54a" : "#3a4450"; palette.dark: "#39b54a"
                palette.buttonText: "white"
            }
        }
    }
}
