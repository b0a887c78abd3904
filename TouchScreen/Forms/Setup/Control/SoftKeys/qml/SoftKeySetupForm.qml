import QtQuick 2.15
import QtQuick.Controls 2.15

// One key's function page: the "Function" list, the settings page of the function shown, Apply and
// Cancel. Shared with the controller set-up pages, which give it their own key and list.
Item {
    id: form
    objectName: "softKeySetupForm"
    property var softKey: null
    property var functionSelectDriver: null
    property var popupParent: null
    property bool haveSetupPermission: true
    property bool softkeyAvailable: true
    property bool canAlwaysCancel: false
    signal requestClose()
    readonly property int shownFunction: functionSelectDriver !== null ? functionSelectDriver.data : 0
    readonly property var settingsPage: settingsLoader.item

    // The settings page of each function kind.
    function pageFor(code) {
        var pages = {
            0: "Simple", 22: "Simple", 19: "Simple", 27: "Simple", 37: "Simple",
            1: "Mute", 2: "Mute", 3: "ChannelBased", 24: "ChannelBased", 25: "ChannelBased", 10: "ChannelBased",
            14: "PAFLClear", 31: "PAFLClear", 20: "MuteGroup", 21: "MuteGroup", 32: "Talkback",
            11: "TapTempo", 18: "LayerChange", 29: "SoloInPlace", 26: "StaticLED", 34: "VirtualSoundCheck",
            33: "Sel", 4: "PAFL", 5: "PAFLCombo", 17: "PAFLCombo", 6: "Level", 7: "Level", 8: "SendLevel",
            9: "SendLevel", 12: "SceneControls", 15: "SceneControls", 16: "SceneControls", 13: "CustomMIDI",
            23: "AMM", 28: "SendAssign", 30: "SendAssign", 35: "ChannelProcessing", 36: "USBMediaTransport"
        }
        return pages[code] === undefined ? "" : pages[code] + ".qml"
    }

    Column {
        id: functionColumn
        width: 256
        spacing: 6
        Label { text: "Function"; color: "#d0d8e0"; font.pixelSize: 18 }
        Grid {
            columns: 2
            spacing: 4
            Repeater {
                model: form.functionSelectDriver !== null ? form.functionSelectDriver.descriptions.list() : []
                Button {
                    id: functionButton
                    objectName: "Function " + modelData
                    width: 126; height: 34
                    text: modelData
                    font.pixelSize: 11
                    // A long name takes a second line, broken between words, and a smaller size only
                    // where a word alone is wider than the button.
                    contentItem: Text {
                        objectName: functionButton.objectName + " Text"
                        text: functionButton.text
                        textFormat: Text.PlainText
                        font: functionButton.font
                        color: functionButton.palette.buttonText
                        opacity: functionButton.enabled ? 1 : 0.3
                        wrapMode: Text.WordWrap
                        maximumLineCount: 2
                        fontSizeMode: Text.Fit
                        minimumPixelSize: 8
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                    enabled: form.haveSetupPermission
                    checked: form.functionSelectDriver.currentIndex === index
                    onClicked: form.functionSelectDriver.currentIndex = index
                    palette.button: checked ? "#2f7fc0" : "#3a4450"; palette.dark: "#2f7fc0"
                    palette.buttonText: "white"
                }
            }
        }
    }

    Item {
        id: settingsArea
        x: functionColumn.width + 16
        width: form.width - x; height: form.height - 80
        Label {
            objectName: "Softkey Unavailable Text"
            visible: !form.softkeyAvailable
            text: "Softkey unavailable\nfor current surface."
            color: "#ffb060"; font.pixelSize: 20
        }
        Loader {
            id: settingsLoader
            y: form.softkeyAvailable ? 0 : 64
            width: parent.width; height: parent.height - y
            source: form.pageFor(form.shownFunction)
            onLoaded: {
                item.softKey = Qt.binding(function() { return form.softKey })
                item.shownFunction = Qt.binding(function() { return form.shownFunction })
                item.editable = Qt.binding(function() { return form.haveSetupPermission })
                item.load()
            }
        }
        Connections {
            target: form
            function onSoftKeyChanged() { if (settingsLoader.item) settingsLoader.item.load() }
        }
    }

    Row {
        anchors.right: parent.right; anchors.bottom: parent.bottom
        spacing: 16
        Button {
            id: applyButton
            objectName: "SoftKey Setup Apply Button"
            property string style: "MOMENTARY_GREEN"
            width: 160; height: 56
            text: "Apply"
            enabled: form.haveSetupPermission && form.softKey !== null && form.settingsPage !== null
                     && form.settingsPage.dirty
            onClicked: { form.settingsPage.apply(); form.requestClose() }
            palette.button: enabled ? "#2f9040" : "#34403a"
            palette.buttonText: "white"
        }
        Button {
            objectName: "SoftKey Setup Cancel Button"
            property string style: "MOMENTARY_RED"
            width: 160; height: 56
            text: "Cancel"
            enabled: form.canAlwaysCancel || applyButton.enabled
            onClicked: { if (form.settingsPage !== null) form.settingsPage.reset(); form.requestClose() }
            palette.button: enabled ? "#b03030" : "#403434"
            palette.buttonText: "white"
        }
    }
}
