// "External Device Channel" of a media-control receiver: node, name, status, channel, battery,
// assignment, frequency, gain and RF, with gain, mute and unassign. Closes itself when the device
// turns out a transmitter, and once it is no longer associated while hidden.
import QtQuick 2.15
import QtQuick.Controls 2.15

Popup {
    id: popup
    objectName: "sennheiserMediaControlDevicePreampPopup"
    property var backend: null
    readonly property bool connected: backend !== null && backend.isConnected
    readonly property color textColour: connected ? "#d0d8e0" : "gray"
    modal: true
    anchors.centerIn: Overlay.overlay
    width: 750
    height: 600
    background: Rectangle { color: "#20262d"; border.color: "#3a4450" }

    Connections {
        target: popup.backend
        function onIsDeviceTypeValidChanged() {
            if (!popup.backend.isDeviceTypeValid)
                popup.close()
        }
        function onIsAssociatedChanged(associated) {
            if (!associated && !popup.visible)
                popup.close()
        }
    }
    Column {
        anchors.fill: parent
        anchors.margins: 10
        spacing: 10
        Row {
            spacing: 20
            Label { text: "External Device Channel"; color: "#d0d8e0"; font.pixelSize: 22 }
            Button {
                objectName: "sennheiserCloseButton"
                text: "Close"
                onClicked: { popup.backend.closeButtonPressed(); popup.close() }
            }
        }
        Grid {
            columns: 3
            spacing: 10
            Label { width: 160; text: "Node"; color: popup.textColour }
            Label { width: 160; text: "Name"; color: popup.textColour }
            Label { width: 160; text: "Status"; color: popup.textColour }
            Label { width: 160; objectName: "popupNodeName"; text: popup.backend !== null ? popup.backend.nodeName : ""; color: popup.textColour }
            Label { width: 160; objectName: "popupDeviceName"; text: popup.backend !== null ? popup.backend.deviceName : ""; color: popup.textColour }
            Label { width: 160; objectName: "popupStatus"; text: popup.connected ? "Online" : "Offline"; color: popup.connected ? "#00ff00" : "gray" }
        }
        Row {
            spacing: 16
            Column {
                spacing: 6
                Label { objectName: "popupChannelName"; text: popup.backend !== null ? popup.backend.channelDescription : ""; color: popup.textColour }
                Image {
                    source: popup.backend !== null && popup.backend.batteryBars >= 0 && popup.backend.batteryBars <= 5
                            ? "qrc:/Batteries/BatteryVert_" + popup.backend.batteryBars + "_Xlarge.png" : ""
                }
                Label { text: "Assigned"; color: popup.textColour }
                Label { objectName: "popupAudioSource"; text: popup.backend !== null ? popup.backend.audioSourceDescription : ""; color: popup.textColour }
                Button {
                    objectName: "sennheiserUnassignButton"
                    text: "Unassign"
                    onClicked: unassignQuestion.open()
                }
            }
            Column {
                spacing: 6
                Label { text: "Frequency"; color: popup.textColour }
                Label { objectName: "popupFrequency"; text: popup.backend !== null ? popup.backend.frequencyText : ""; color: popup.textColour }
                Label { text: "Gain"; color: popup.textColour }
                Label { objectName: "popupGain"; text: popup.backend !== null ? popup.backend.gainText : ""; color: popup.textColour }
                Row {
                    spacing: 6
                    Label { text: "RF"; color: popup.textColour }
                    RFBar { driver: popup.backend !== null ? popup.backend.rfMeterDriver : null }
                }
                Row {
                    spacing: 6
                    Button { objectName: "sennheiserGainUp"; text: "Up"; enabled: popup.connected; onClicked: popup.backend.gainUpButtonPressed() }
                    Button { objectName: "sennheiserGainDown"; text: "Down"; enabled: popup.connected; onClicked: popup.backend.gainDownButtonPressed() }
                    Button {
                        objectName: "sennheiserMute"
                        text: "Mute"
                        checkable: true
                        checked: popup.backend !== null && popup.backend.muteState
                        enabled: popup.connected
                        onClicked: popup.backend.muteButtonPressed()
                    }
                }
            }
        }
    }
    Dialog {
        id: unassignQuestion
        objectName: "sennheiserUnassignQuestion"
        title: "Unassign"
        modal: true
        anchors.centerIn: parent
        Label { text: "Unassign external device channel and socket?"; color: "#d0d8e0" }
        footer: DialogButtonBox {
            Button { objectName: "sennheiserUnassignYes"; text: "Yes"; DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole }
            Button { text: "No"; DialogButtonBox.buttonRole: DialogButtonBox.RejectRole }
        }
        onAccepted: { popup.backend.unassignButtonPressed(); popup.backend.closeButtonPressed(); popup.close() }
    }
}
