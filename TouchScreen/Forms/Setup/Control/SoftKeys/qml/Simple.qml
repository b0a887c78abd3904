import QtQuick 2.15

// Functions without data: the function shown, LED off (or the colour the function fixes).
SettingsPage {
    objectName: "Simple Settings"
}
