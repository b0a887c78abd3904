import QtQuick 2.15
import QtQuick.Controls 2.15
import "qrc:/qml/Trelon"

// A channel's name and colour: its title, the eight colour circles (its own ringed), the name of up
// to 8 characters, "<<" and ">>" with stepping (each keeps the typed name first), and the library
// button for inputs and for mix outputs other than FX sends, which opens the channel library. A
// monitor has "Close" in place of the name. Without the channel kind's permission the circles and
// the name are blocked.
Rectangle {
    id: popup
    objectName: "nameAndColourPopupPage"
    property var backend: null
    readonly property string helpTag: "NameAndColourPopup"
    // Its help tag on the screen's help path while it is shown.
    HelpItem { objectName: "helpItem"; helpTag: parent.helpTag }
    readonly property var channel: backend !== null ? backend.channel : null
    readonly property bool allowed: backend !== null && backend.editAllowed
    readonly property bool monitor: channel !== null && channel.isMonitor !== undefined && channel.isMonitor
    signal closeRequested()
    signal libraryRequested(var libraryBackend)
    width: 760; height: 300
    color: "#232a31"
    radius: 6

    function storeName() {
        if (backend !== null && nameField.text !== (channel !== null ? channel.name : ""))
            backend.Apply(nameField.text)
    }
    function step(forward) {
        storeName()
        if (forward) backend.nextChannel(); else backend.previousChannel()
    }
    onChannelChanged: nameField.text = channel !== null ? channel.name : ""
    Connections {
        target: popup.channel
        ignoreUnknownSignals: true
        function onNameChanged() { nameField.text = popup.channel.name }
    }

    Keys.onTabPressed: if (backend !== null && backend.enablePrevNext) step(true)
    Keys.onBacktabPressed: if (backend !== null && backend.enablePrevNext) step(false)
    Keys.onEscapePressed: closeRequested()

    Label {
        objectName: "Name And Colour Title"
        x: 16; y: 12
        text: popup.backend !== null ? popup.backend.titleString : ""
        color: "white"; font.pixelSize: 18
    }
    Row {
        x: 16; y: 80
        spacing: 12
        Repeater {
            model: popup.backend !== null ? popup.backend.availableColours.list() : []
            Rectangle {
                objectName: "Colour " + modelData.enumValue
                width: 60; height: 60; radius: 30
                color: modelData.colour
                border.width: popup.channel !== null && popup.channel.rgbColour === modelData.enumValue ? 4 : 1
                border.color: border.width > 1 ? "white" : "#606870"
                opacity: popup.allowed ? 1 : 0.4
                MouseArea {
                    anchors.fill: parent
                    enabled: popup.allowed
                    onClicked: popup.backend.setSelectedColour(modelData.enumValue)
                }
            }
        }
    }
    Row {
        x: 16; y: 170
        spacing: 12
        Button {
            objectName: "Previous Channel"; text: "<<"; width: 70; height: 48
            visible: popup.backend !== null && popup.backend.enablePrevNext
            onClicked: popup.step(false)
        }
        TextField {
            id: nameField
            objectName: "Channel Name"
            visible: !popup.monitor
            width: 260; height: 48
            maximumLength: 8
            readOnly: !popup.allowed
            font.pixelSize: 18
            onAccepted: popup.storeName()
        }
        Button {
            objectName: "Close"; text: "Close"; width: 120; height: 48
            visible: popup.monitor
            onClicked: popup.closeRequested()
        }
        Button {
            objectName: "Next Channel"; text: ">>"; width: 70; height: 48
            visible: popup.backend !== null && popup.backend.enablePrevNext
            onClicked: popup.step(true)
        }
        Button {
            objectName: "Channel Library"; text: "Channel Library"; width: 180; height: 48
            visible: popup.channel !== null && (popup.channel.isInput || (popup.channel.isMixOutput
                                                                          && !popup.channel.isFXSend))
            onClicked: {
                var backend = popup.channel.isInput ? popup.backend.inputLibraryPopupBackend
                                                    : popup.backend.mixLibraryPopupBackend
                channelLibrary.libraryBackend = backend
                channelLibrary.open()
                popup.libraryRequested(backend)
            }
        }
    }
    ChannelLibraryPopup { id: channelLibrary }
}
