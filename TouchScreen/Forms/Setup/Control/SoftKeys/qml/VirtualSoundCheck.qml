import QtQuick 2.15
import QtQuick.Controls 2.15

// The virtual sound-check mode.
SettingsPage {
    id: p
    objectName: "VirtualSoundCheck Settings"
    property int mode: 0
    valuesDiffer: ownFunction && mode !== setting.mode
    function colour() { return 2 }
    function values() { return { mode: mode } }
    function load() { mode = ownFunction ? setting.mode : 0 }
    Label { text: "Virtual SoundCheck Mode"; color: "#d0d8e0"; font.pixelSize: 18 }
    Repeater {
        model: ["Inactive", "Record Send", "Virtual SoundCheck"]
        Button { objectName: modelData; text: modelData; width: 220; height: 40
                 enabled: p.editable; checked: p.mode === index; onClicked: p.mode = index
                 palette.button: checked ? "#2f7fc0" : "#3a4450"; palette.dark: "#2f7fc0"; palette.buttonText: "white" }
    }
}
