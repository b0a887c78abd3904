import QtQuick 2.15
import QtQuick.Controls 2.15
import "qrc:/qml/Trelon"

// The USB audio page: the player's destinations and transport, the recorder's sources, meters and
// transport, and the three folders' tracks with copy and delete. Most state is the shared playback
// back end's; the page back end gives the texts, the enabled buttons, the play modes and the meters.
Rectangle {
    id: page
    objectName: "usbAudioManagerScreen"
    property var usbAudioManagerFormBackend: null
    readonly property var backend: usbAudioManagerFormBackend
    readonly property string helpTag: "USBAudio"
    // Its help tag on the screen's help path while it is shown.
    HelpItem { objectName: "helpItem"; helpTag: parent.helpTag }
    color: "#1c2228"

    component Transport: Button {
        width: 64; height: 48
        opacity: enabled ? 1.0 : 0.3
        palette.button: "#3a4450"
        palette.buttonText: "white"
    }
    component SideBox: Rectangle {
        property string side: ""
        property string number: ""
        property string name: ""
        width: 120; height: 64; color: "#262e36"; border.color: "#3a4450"
        Label { x: 6; y: 4; text: side; color: "#9aa4ae" }
        Label { anchors.horizontalCenter: parent.horizontalCenter; y: 10; text: number; color: "white"; font.pixelSize: 18 }
        Label { anchors.horizontalCenter: parent.horizontalCenter; y: 40; text: name; color: "#c8d0d8" }
    }

    Popup {
        id: message
        objectName: "USB Playback Assign Popup"
        property alias text: messageText.text
        x: 200; y: 150; width: 320; height: 120; modal: true
        Label { id: messageText; x: 10; y: 10; color: "black" }
        Button { objectName: "USB Playback Assign OK Button"; text: "Ok"; x: 120; y: 60; onClicked: message.close() }
    }

    Column {
        x: 12; y: 12; spacing: 12
        Rectangle {
            width: 760; height: 170; color: "#20272e"; border.color: "#3a4450"
            Label { x: 8; y: 4; text: "Play"; color: "white"; font.pixelSize: 16 }
            Row {
                x: 8; y: 30; spacing: 8
                SideBox { side: "L"; number: backend ? backend.leftPlayIpNumberDesc : ""; name: backend ? backend.leftPlayIpNameDesc : "" }
                SideBox { side: "R"; number: backend ? backend.rightPlayIpNumberDesc : ""; name: backend ? backend.rightPlayIpNameDesc : "" }
                Button { objectName: "USB Playback Assign Button"; text: "Assign"; onClicked: backend.buttonPlayAssignTouched() }
            }
            Row {
                x: 8; y: 108; spacing: 8
                Transport { objectName: "USB Playback Previous Button"; text: "\u23EE"; enabled: backend ? backend.buttonBackEnabled : false
                            onClicked: backend.buttonBackTouched() }
                Transport { objectName: "USB Playback Next Button"; text: "\u23ED"; enabled: backend ? backend.buttonForwardEnabled : false
                            onClicked: backend.buttonForwardTouched() }
                Transport { objectName: "USB Playback Stop Button"; text: "\u23F9"; enabled: backend ? backend.buttonStopEnabled : false
                            onClicked: backend.buttonStopTouched() }
                Transport {
                    objectName: "USB Playback Play Pause Button"; text: "\u23EF"
                    enabled: backend ? backend.buttonPlayPauseEnabled : false
                    onClicked: {
                        if (backend.leftPlayIpNumberDesc !== "" || backend.rightPlayIpNumberDesc !== "")
                            backend.buttonPlayPauseTouched()
                        else {
                            message.text = "Please assign playback channels"
                            message.open()
                        }
                    }
                }
                ComboBox {
                    objectName: "USB Audio Playback Modes ListBox"
                    width: 160
                    model: backend ? backend.playModeDriver.descriptions : []
                    currentIndex: backend ? backend.playModeDriver.currentIndex : -1
                    onActivated: backend.playModeDriver.currentIndex = index
                }
            }
        }
        Rectangle {
            width: 760; height: 120; color: "#20272e"; border.color: "#3a4450"
            Label { x: 8; y: 4; text: "Record"; color: "white"; font.pixelSize: 16 }
            Row {
                x: 8; y: 30; spacing: 8
                SideBox { side: "L"; number: backend ? backend.leftRecordMixNumberDesc : ""; name: backend ? backend.leftRecordMixNameDesc : "" }
                SideBox { side: "R"; number: backend ? backend.rightRecordMixNumberDesc : ""; name: backend ? backend.rightRecordMixNameDesc : "" }
                Button { objectName: "USB Playback Record Assign Button"; text: "Assign"; onClicked: backend.buttonRecAssignTouched() }
                Transport { objectName: "USB Playback Record Stop Button"; text: "\u23F9"; enabled: backend ? backend.buttonRecordEnabled : false
                            onClicked: backend.buttonStopRecordTouched() }
                Transport {
                    objectName: "USB Playback Record Start Button"; text: "\u23FA"
                    enabled: backend ? backend.buttonRecordEnabled : false
                    onClicked: {
                        if (backend.leftRecordMixNumberDesc !== "" || backend.rightRecordMixNumberDesc !== "")
                            backend.buttonRecordTouched()
                        else {
                            message.text = "Please assign record channels"
                            message.open()
                        }
                    }
                }
                // The recorder's two sides as chromatic lamps: the band's colour and glow, each
                // shown only while its side has a source to meter.
                Column {
                    spacing: 2
                    ChromaticMeter {
                        objectName: "Left Chromatic Meter"
                        meterSize: 60
                        visible: backend ? backend.showMetersLeft : false
                        enabled: visible
                        driver: backend ? backend.chromaticMeterLeft : null
                    }
                    Label {
                        objectName: "Left Chromatic Meter Label"
                        width: 60; horizontalAlignment: Text.AlignHCenter
                        text: "L"; color: "#d0d8e0"
                    }
                }
                Column {
                    spacing: 2
                    ChromaticMeter {
                        objectName: "Right Chromatic Meter"
                        meterSize: 60
                        visible: backend ? backend.showMetersRight : false
                        enabled: visible
                        driver: backend ? backend.chromaticMeterRight : null
                    }
                    Label {
                        objectName: "Right Chromatic Meter Label"
                        width: 60; horizontalAlignment: Text.AlignHCenter
                        text: "R"; color: "#d0d8e0"
                    }
                }
            }
        }
        Row {
            spacing: 8
            Button { objectName: "USB Playback Copy Button"; text: "Copy"; enabled: backend ? backend.buttonCopyVisible : false
                     onClicked: backend.buttonCopyTouched() }
            Button { objectName: "USB Playback Delete Button"; text: "Delete"; enabled: backend ? backend.buttonDeleteVisible : false
                     onClicked: backend.buttonDeleteTouched() }
            Button { objectName: "Delete All Button"; text: "Delete All Tracks"; enabled: backend ? backend.buttonDeleteVisible : false
                     onClicked: backend.deleteAllTracksConfirmed() }
        }
    }
}
