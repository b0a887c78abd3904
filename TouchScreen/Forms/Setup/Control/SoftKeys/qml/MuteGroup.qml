import QtQuick 2.15
import QtQuick.Controls 2.15

// A mute group, as the DCA strip numbered from the first mute group; "On" when inverted.
SettingsPage {
    id: p
    objectName: "MuteGroup Settings"
    // Mute groups follow the 16 DCAs among the DCA strips.
    readonly property int firstMuteGroup: 16
    property int group: 0
    property bool invert: false
    ownFunctions: [20, 21]
    valuesDiffer: ownFunction && (invert !== (keyFunction === 21)
                                  || setting.channelStripKey.number !== group + firstMuteGroup)
    function appliedFunction() { return invert ? 21 : 20 }
    function colour() { return invert ? 2 : 1 }
    function values() { return { channelStripType: 12, channelStripTypeNumber: group + firstMuteGroup } }
    function load() {
        invert = keyFunction === 21
        group = ownFunction ? Math.max(0, setting.channelStripKey.number - firstMuteGroup) : 0
    }
    Label { text: "Mute Group"; color: "#d0d8e0"; font.pixelSize: 18 }
    Row {
        spacing: 6
        Button { objectName: "Mute Group Previous"; text: "-"; width: 44; height: 40; enabled: p.editable
                 onClicked: p.group = Math.max(0, p.group - 1) }
        Label { objectName: "Mute Group Number"; text: p.group + 1; width: 60; color: "white"; font.pixelSize: 16
                horizontalAlignment: Text.AlignHCenter }
        Button { objectName: "Mute Group Next"; text: "+"; width: 44; height: 40; enabled: p.editable
                 onClicked: p.group = Math.min(7, p.group + 1) }
    }
    Button {
        objectName: "Invert"; text: "Invert"; width: 160; height: 48
        enabled: p.editable; checked: p.invert
        onClicked: p.invert = !p.invert
        palette.button: checked ? "#2f7fc0" : "#3a4450"; palette.dark: "#2f7fc0"; palette.buttonText: "white"
    }
}
