// The media-control device's content of the RF area: for a transmitter, the way to associate a
// receiver; for a receiver, the "RF Info" panel with channel, mute, battery, RF bar, clip LED and
// audio meter, enabled while the device is online.
import QtQuick 2.15
import QtQuick.Controls 2.15

Rectangle {
    id: panel
    objectName: "sennheiserMediaControlRFInfoPanel"
    property var backend: null
    readonly property bool valid: backend !== null && backend.isDeviceTypeValid
    readonly property bool connected: backend !== null && backend.isConnected
    readonly property color textColour: connected ? "#d0d8e0" : "gray"
    color: "#1a2129"
    border.color: "#3a4450"
    Label {
        objectName: "rfTransmitterText"
        visible: !panel.valid
        anchors.centerIn: parent
        horizontalAlignment: Text.AlignHCenter
        text: "Sennheiser IEM Transmitter associated\n\nPress here to associate an RF Receiver"
        color: "#d0d8e0"
    }
    Column {
        visible: panel.valid
        enabled: panel.connected
        x: 6
        y: 4
        spacing: 4
        Label { text: "RF Info"; color: panel.textColour; font.bold: true }
        Label {
            objectName: "rfChannelName"
            text: panel.backend !== null ? panel.backend.channelDescription : ""
            color: panel.textColour
        }
        Row {
            spacing: 8
            Image {
                objectName: "rfMuteIcon"
                source: panel.backend !== null && panel.backend.muteState ? "qrc:/Icons/Muted_32.png"
                                                                         : "qrc:/Icons/Unmuted_32.png"
            }
            Image {
                objectName: "rfBatteryImage"
                source: panel.backend !== null && panel.backend.batteryBars >= 0 && panel.backend.batteryBars <= 5
                        ? "qrc:/Batteries/BatteryVert_" + panel.backend.batteryBars + "_Xlarge.png" : ""
            }
            Label { text: "RF"; color: panel.textColour; anchors.verticalCenter: parent.verticalCenter }
            RFBar { objectName: "rfBar"; driver: panel.backend !== null ? panel.backend.rfMeterDriver : null }
            Column {
                spacing: 2
                Image {
                    objectName: "rfClipLed"
                    source: panel.backend !== null && panel.backend.clipState ? "qrc:/Icons/LED_ON_16.png"
                                                                             : "qrc:/Icons/LED_OFF_16.png"
                }
                Label { text: "Pk!"; color: panel.textColour }
            }
            RFBar {
                objectName: "rfAudioMeter"
                fill: "#40c060"
                color: "#0c0f12"
                driver: panel.backend !== null ? panel.backend.audioMeterDriver : null
            }
        }
    }
}
