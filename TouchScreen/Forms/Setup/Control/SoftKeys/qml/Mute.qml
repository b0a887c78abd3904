import QtQuick 2.15
import QtQuick.Controls 2.15

// Mute of a strip, or, inverted, its "On": red for mute, green when inverted.
SettingsPage {
    id: p
    objectName: "Mute Settings"
    property bool invert: false
    ownFunctions: [1, 2]
    valuesDiffer: ownFunction && (invert !== (keyFunction === 1) || !chooser.matches(setting.channelStripKey))
    function appliedFunction() { return invert ? 1 : 2 }
    function colour() { return invert ? 2 : 1 }
    function values() { return chooser.addValues({}) }
    function load() {
        invert = keyFunction === 1
        if (ownFunction) chooser.setKey(setting.channelStripKey)
    }
    ChannelChooser { id: chooser; listName: "channelStripTypes"; enabled: p.editable }
    Button {
        objectName: "Invert"; text: "Invert"; width: 160; height: 48
        enabled: p.editable
        checked: p.invert
        onClicked: p.invert = !p.invert
        palette.button: checked ? "#2f7fc0" : "#3a4450"; palette.dark: "#2f7fc0"; palette.buttonText: "white"
    }
}
