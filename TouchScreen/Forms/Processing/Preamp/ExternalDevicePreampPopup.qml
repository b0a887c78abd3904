// "External Device Channel": a receiver channel of the receiver registry in detail, with locate,
// gain, mute and unassign. Greyed while the receiver is offline; closes itself once the channel
// is no longer associated while it is hidden.
import QtQuick 2.15
import QtQuick.Controls 2.15

Popup {
    id: popup
    objectName: "externalDevicePreampPopup"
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
            Image { source: "qrc:/RFDeviceManufacturerLogos/shure_rgb.svg" }
            Button {
                objectName: "externalDeviceCloseButton"
                property string buttonStyle: "MOMENTARY_RED"
                text: "Close"
                onClicked: { popup.backend.closeButtonPressed(); popup.close() }
            }
        }
        Grid {
            columns: 4
            spacing: 10
            Label { width: 160; text: "Node"; color: popup.textColour }
            Label { width: 160; text: "Model"; color: popup.textColour }
            Label { width: 160; text: "Name"; color: popup.textColour }
            Label { width: 160; text: "Status"; color: popup.textColour }
            Label { width: 160; objectName: "popupNodeName"; text: popup.backend !== null ? popup.backend.nodeName : ""; color: popup.textColour }
            Label { width: 160; objectName: "popupModelName"; text: popup.backend !== null ? popup.backend.modelName : ""; color: popup.textColour }
            Label { width: 160; objectName: "popupDeviceName"; text: popup.backend !== null ? popup.backend.deviceName : ""; color: popup.textColour }
            Label {
                width: 160
                objectName: "popupStatus"
                text: popup.connected ? "Online" : "Offline"
                color: popup.connected ? "#00ff00" : "gray"
            }
        }
        Button {
            objectName: "externalDeviceLocateButton"
            property string buttonStyle: "MOMENTARY_GREEN"
            text: "Locate"
            enabled: popup.connected
            onClicked: popup.backend.locateButtonPressed()
        }
        Row {
            spacing: 16
            Column {
                spacing: 6
                Label { text: "Channel"; color: popup.textColour; font.bold: true }
                Label { text: "Name"; color: popup.textColour }
                Label { objectName: "popupChannelName"; text: popup.backend !== null ? popup.backend.channelName : ""; color: popup.textColour }
                Image {
                    visible: popup.backend !== null && popup.backend.powerStateText === ""
                    source: popup.backend !== null && popup.backend.batteryBars >= 0 && popup.backend.batteryBars <= 5
                            ? "qrc:/Batteries/BatteryVert_" + popup.backend.batteryBars + "_Xlarge.png" : ""
                }
                Image {
                    visible: popup.backend !== null && popup.backend.powerStateText !== ""
                    source: "qrc:/Batteries/BatteryHoriz_blank_Xlarge.png"
                    Label {
                        anchors.centerIn: parent
                        text: popup.backend !== null ? popup.backend.powerStateText : ""
                        color: popup.textColour
                    }
                }
                Label { text: "Assigned"; color: popup.textColour }
                Label {
                    objectName: "popupAudioSource"
                    text: popup.backend !== null ? popup.backend.audioSourceDescription : ""
                    color: popup.textColour
                }
                Button {
                    objectName: "externalDeviceUnassignButton"
                    property string buttonStyle: "MOMENTARY_RED"
                    text: "Unassign"
                    onClicked: unassignQuestion.open()
                }
            }
            Column {
                spacing: 6
                Label { text: "Frequency"; color: popup.textColour }
                Label { objectName: "popupFrequency"; text: popup.backend !== null ? popup.backend.frequencyText : ""; color: popup.textColour }
                Row {
                    spacing: 6
                    Label { text: "RF"; color: popup.textColour }
                    RFBar { driver: popup.backend !== null ? popup.backend.externalDeviceRFMeterDriver : null }
                }
                Label { text: "Gain"; color: popup.textColour }
                Label { objectName: "popupGain"; text: popup.backend !== null ? popup.backend.gainText : ""; color: popup.textColour }
                Row {
                    spacing: 6
                    Button { objectName: "externalDeviceGainUp"; text: "Up"; enabled: popup.connected; onClicked: popup.backend.gainUpButtonPressed() }
                    Button { objectName: "externalDeviceGainDown"; text: "Down"; enabled: popup.connected; onClicked: popup.backend.gainDownButtonPressed() }
                    Button {
                        objectName: "externalDeviceMute"
                        property string buttonStyle: "LATCHING_GREY_RED"
                        text: "Mute"
                        checkable: true
                        checked: popup.backend !== null && popup.backend.muteState
                        enabled: popup.connected
                        onClicked: popup.backend.muteButtonPressed()
                    }
                }
                Row {
                    spacing: 6
                    Label { text: "Audio"; color: popup.textColour }
                    Image {
                        source: popup.backend !== null && popup.backend.clipState ? "qrc:/Icons/LED_ON_16.png" : "qrc:/Icons/LED_OFF_16.png"
                    }
                    Label { text: "Pk!"; color: popup.textColour }
                    RFBar {
                        fill: "#40c060"
                        color: "#0c0f12"
                        driver: popup.backend !== null ? popup.backend.externalDeviceAudioMeterDriver : null
                    }
                }
            }
        }
    }
    Dialog {
        id: unassignQuestion
        objectName: "externalDeviceUnassignQuestion"
        title: "Unassign"
        modal: true
        anchors.centerIn: parent
        Label { text: "Unassign external device channel and socket?"; color: "#d0d8e0" }
        footer: DialogButtonBox {
            Button { objectName: "externalDeviceUnassignYes"; text: "Yes"; DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole }
            Button { text: "No"; DialogButtonBox.buttonRole: DialogButtonBox.RejectRole }
        }
        onAccepted: { popup.backend.unassignButtonPressed(); popup.backend.closeButtonPressed(); popup.close() }
    }
}
