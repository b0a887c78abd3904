import QtQuick 2.15
import QtQuick.Controls 2.15
import "qrc:/qml/Trelon"

// The "MIDI" page: the five transport buttons (rewind, fast forward, stop and record on while
// held; play/pause alternates) and the base channel, shown as the five channels the console uses
// from it, with Apply and Cancel while the chosen channel is not the applied one.
Rectangle {
    id: page
    objectName: "midiScreen"
    property var backend: null
    readonly property string helpTag: "MIDI"
    // Its help tag on the screen's help path while it is shown.
    HelpItem { objectName: "helpItem"; helpTag: parent.helpTag }
    color: "#1c2228"

    // The keys are drawn from the shared icons, not from symbol glyphs the shipped fonts lack; the
    // "on" image while on, the greyed one without permission.
    component ImageKey: Button {
        id: key
        property string image
        property bool on: down
        width: 90; height: 56
        palette.button: on ? "#2f7fc0" : "#3a4450"
        contentItem: Image {
            objectName: key.objectName + " Image"
            source: "qrc:/Icons/" + key.image + (key.on ? "_on" : "") + (key.enabled ? "" : "_dis") + ".png"
            fillMode: Image.PreserveAspectFit
            sourceSize: Qt.size(40, 40)
        }
    }
    component Transport: ImageKey {
        property var driver: null
        onPressedChanged: if (driver !== null) driver.value = pressed
    }

    Column {
        // Greyed without the user's permission.
        enabled: page.backend !== null && page.backend.havePermission
        x: 16; y: 16; spacing: 20
        Rectangle {
            width: 520; height: 110; color: "#262e36"; border.color: "#3a4450"; radius: 4
            Label { x: 10; y: 6; text: "MIDI Controls"; color: "#ffffff"; font.pixelSize: 16 }
            Row {
                x: 10; y: 40; spacing: 8
                Transport { objectName: "MIDI Rewind Button"; image: "REW"
                            driver: page.backend !== null ? page.backend.rewindDriver : null }
                Transport { objectName: "MIDI Fast Forward Button"; image: "FF"
                            driver: page.backend !== null ? page.backend.forwardDriver : null }
                Transport { objectName: "MIDI Stop Button"; image: "Stop"
                            driver: page.backend !== null ? page.backend.stopDriver : null }
                ImageKey {
                    objectName: "MIDI Play Button"
                    image: "Play_pause"
                    readonly property bool playing: page.backend !== null && page.backend.playDriver.value
                    on: down || playing
                    onClicked: page.backend.buttonPlayPauseTouched()
                }
                Transport { objectName: "MIDI Record Button"; image: "REC"
                            driver: page.backend !== null ? page.backend.recordDriver : null }
            }
        }
        Row {
            spacing: 8
            Label { text: "MIDI Channel"; color: "#d0d8e0"; font.pixelSize: 15; anchors.verticalCenter: parent.verticalCenter }
            Button {
                objectName: "MIDI Channel Down"
                width: 40; height: 36; text: "-"
                onClicked: page.backend.midiChannelNumberDriver.setNetworkValue(
                               Math.max(0, page.backend.midiChannelNumberDriver.networkValue - 1))
            }
            Label {
                objectName: "MIDI Channel"
                width: 100; horizontalAlignment: Text.AlignHCenter
                readonly property int channel: page.backend !== null ? page.backend.midiChannelNumberDriver.networkValue : 0
                text: (channel + 1) + " to " + (channel + 5)
                color: "#ffffff"; font.pixelSize: 15; anchors.verticalCenter: parent.verticalCenter
            }
            Button {
                objectName: "MIDI Channel Up"
                width: 40; height: 36; text: "+"
                onClicked: page.backend.midiChannelNumberDriver.setNetworkValue(
                               Math.min(11, page.backend.midiChannelNumberDriver.networkValue + 1))
            }
        }
        Row {
            spacing: 8
            Button {
                objectName: "MIDI Apply Button"; text: "Apply"; width: 100
                enabled: page.backend !== null && page.backend.isDirty
                palette.button: "#2f8f3f"; palette.buttonText: "white"
                onClicked: page.backend.apply()
            }
            Button {
                objectName: "MIDI Cancel Button"; text: "Cancel"; width: 100
                enabled: page.backend !== null && page.backend.isDirty
                palette.button: "#a03030"; palette.buttonText: "white"
                onClicked: page.backend.cancel()
            }
        }
    }
}
