import QtQuick 2.15
import QtQuick.Controls 2.15

// Solo in place: texts only; cyan.
SettingsPage {
    objectName: "SoloInPlace Settings"
    function colour() { return 6 }
    Repeater {
        model: ["To set SIP active:", "Press and hold softkey for 1 second",
                "When the SIP enabled PAFL is selected on a channel, other non-safed channels will be muted.",
                "To use SIP on a surface, check selected SIP and Surface PAFL numbers match."]
        Label { text: modelData; color: "#d0d8e0"; font.pixelSize: 16; wrapMode: Text.WordWrap; width: 420 }
    }
}
