import QtQuick 2.15

// One channel in an overview block: a bar of the AMM gain (black while muted; none while the
// mixer is bypassed or the slot is empty) and an indicator whose border tells on (green), muted
// (red), off (black) or bypassed (yellow), filled in NOM mode orange for solo and green for chair.
Item {
    id: channel
    property var controls: null
    property bool nomMode: true
    readonly property bool empty: controls === null || controls.ammNumber === 4
    readonly property bool bypassed: controls !== null && controls.bypassOnDriver.value
    readonly property bool muted: controls !== null && controls.muteOnDriver.value
    readonly property bool on: controls !== null && controls.inputOnDriver.value
    objectName: controls !== null ? "ammOverviewChannel" + controls.ammChannelIndex : "ammOverviewChannel"
    width: 14
    height: 80

    Rectangle {
        objectName: channel.objectName + " Bar"
        visible: !channel.empty && !channel.bypassed
        anchors.bottom: indicator.top
        anchors.bottomMargin: 2
        anchors.horizontalCenter: parent.horizontalCenter
        width: 8
        height: channel.controls !== null
                ? (channel.height - indicator.height - 4) * channel.controls.faderCCDriver.value : 0
        color: channel.muted ? "#000000" : "#39b54a"
    }
    Rectangle {
        id: indicator
        objectName: channel.objectName + " Indicator"
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: 12; height: 12; radius: 6
        visible: !channel.empty
        border.width: 2
        border.color: channel.bypassed ? "#f0e020" : channel.muted ? "#e02020" : channel.on ? "#39b54a" : "#000000"
        color: !channel.nomMode || channel.controls === null ? "transparent"
               : channel.controls.inputSoloDriver.value ? "#f19429"
               : channel.controls.inputChairDriver.value ? "#39b54a" : "transparent"
    }
}
