import QtQuick 2.15
import QtQuick.Controls 2.15

// A static output: red while active, off otherwise; active by default.
SettingsPage {
    id: p
    objectName: "StaticLED Settings"
    property bool active: true
    valuesDiffer: ownFunction && active !== (setting.ledColour !== 0)
    function colour() { return active ? 1 : 0 }
    function load() { active = ownFunction ? setting.ledColour !== 0 : true }
    Button {
        objectName: "GPO Active"; width: 200; height: 48
        text: p.active ? "GPO Active" : "GPO Inactive"
        enabled: p.editable
        onClicked: p.active = !p.active
    }
}
