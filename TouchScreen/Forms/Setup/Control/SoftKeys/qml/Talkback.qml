import QtQuick 2.15
import QtQuick.Controls 2.15

// The talkback key: latching on by default.
SettingsPage {
    id: p
    objectName: "Talkback Settings"
    property bool latching: true
    valuesDiffer: ownFunction && latching !== setting.latching
    function colour() { return 2 }
    function values() { return { latching: latching } }
    function load() { latching = ownFunction ? setting.latching : true }
    Label { text: "Enable Latching"; color: "#d0d8e0"; font.pixelSize: 18 }
    Button {
        objectName: "Enable Latching"; width: 160; height: 48
        text: p.latching ? "ON" : "OFF"
        enabled: p.editable
        onClicked: p.latching = !p.latching
        palette.button: p.latching ? "#2f7fc0" : "#3a4450"; palette.buttonText: "white"
    }
}
