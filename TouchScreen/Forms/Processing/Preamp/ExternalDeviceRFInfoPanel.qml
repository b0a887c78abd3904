// The "RF Info" panel of a receiver channel of the receiver registry: channel name, mute,
// battery or power state, RF bar, clip LED and audio meter; grey while the receiver is offline.
import QtQuick 2.15
import QtQuick.Controls 2.15

Rectangle {
    id: panel
    objectName: "externalDeviceRFInfoPanel"
    property var backend: null
    readonly property bool connected: backend !== null && backend.isConnected
    readonly property color textColour: connected ? "#d0d8e0" : "gray"
    enabled: connected
    color: "#1a2129"
    border.color: "#3a4450"
    Column {
        x: 6
        y: 4
        spacing: 4
        Label { text: "RF Info"; color: panel.textColour; font.bold: true }
        Label {
            objectName: "rfChannelName"
            text: panel.backend !== null ? panel.backend.channelName : ""
            color: panel.textColour
        }
        Row {
            spacing: 8
            Image {
                objectName: "rfMuteIcon"
                visible: panel.connected
                source: panel.backend !== null && panel.backend.muteState ? "qrc:/Icons/Muted_32.png"
                                                                         : "qrc:/Icons/Unmuted_32.png"
            }
            Image {
                objectName: "rfBatteryImage"
                visible: panel.connected && panel.backend.powerStateText === ""
                source: panel.backend !== null && panel.backend.batteryBars >= 0 && panel.backend.batteryBars <= 5
                        ? "qrc:/Batteries/BatteryVert_" + panel.backend.batteryBars + "_Xlarge.png" : ""
            }
            Image {
                visible: panel.connected && panel.backend.powerStateText !== ""
                source: "qrc:/Batteries/BatteryHoriz_blank_Xlarge.png"
                Label {
                    objectName: "rfPowerStateText"
                    anchors.centerIn: parent
                    text: panel.backend !== null ? panel.backend.powerStateText : ""
                    color: panel.textColour
                }
            }
            Label { text: "RF"; color: panel.textColour; anchors.verticalCenter: parent.verticalCenter }
            RFBar { objectName: "rfBar"; driver: panel.backend !== null ? panel.backend.externalDeviceRFMeterDriver : null }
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
                driver: panel.backend !== null ? panel.backend.externalDeviceAudioMeterDriver : null
            }
        }
    }
}
