import QtQuick 2.15
import QtQuick.Controls 2.15
import UIManager 1.0

// An automatic mic mixer switched in or out, or one mono input made active in its mixer.
SettingsPage {
    id: p
    objectName: "AMM Settings"
    readonly property var inputs: UI.channelManager ? UI.channelManager.monoInputChannels : null
    readonly property int inputCount: inputs && inputs.count !== undefined ? inputs.count : 0
    property int inputIndex: 0
    readonly property int inputNumber: inputIndex < inputCount && inputs.get(inputIndex)
                                       ? inputs.get(inputIndex).channelNumber : inputIndex
    valuesDiffer: ownFunction && (mode.value !== setting.mode
                                  || (mode.value === 0 ? amm.value !== setting.ammNumber
                                                       : inputNumber !== setting.inputNumber))
    function colour() { return mode.value === 0 ? 2 : 6 }
    function values() { return { mode: mode.value, ammNumber: amm.value, inputNumber: inputNumber } }
    function indexOfInput(number) {
        for (var i = 0; i < inputCount; ++i)
            if (inputs.get(i) && inputs.get(i).channelNumber === number) return i
        return 0
    }
    function load() {
        mode.value = ownFunction ? setting.mode : 0
        amm.value = ownFunction ? setting.ammNumber : 0
        inputIndex = ownFunction ? indexOfInput(setting.inputNumber) : 0
    }
    ChoiceList { id: mode; label: "AMM Function"; names: ["AMM In/Out", "Channel Active"]; editable: p.editable }
    NumberStepper { id: amm; visible: mode.value === 0; label: "AMM Number"; last: 3; editable: p.editable }
    Column {
        visible: mode.value === 1
        spacing: 4
        Label { text: "Input Number"; color: "#d0d8e0"; font.pixelSize: 18 }
        Row {
            spacing: 6
            Button { objectName: "Input Number Previous"; text: "-"; width: 44; height: 40; enabled: p.editable
                     onClicked: p.inputIndex = Math.max(0, p.inputIndex - 1) }
            Label {
                objectName: "Input Number"; width: 160; height: 40; color: "white"; font.pixelSize: 16
                horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                readonly property var channel: p.inputIndex < p.inputCount ? p.inputs.get(p.inputIndex) : null
                text: (p.inputNumber + 1) + (channel && channel.name ? " " + channel.name : "")
            }
            Button { objectName: "Input Number Next"; text: "+"; width: 44; height: 40; enabled: p.editable
                     onClicked: p.inputIndex = Math.min(Math.max(0, p.inputCount - 1), p.inputIndex + 1) }
        }
    }
}
