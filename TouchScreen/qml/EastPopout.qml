import QtQuick 2.15
import QtQuick.Controls 2.15

// A screen's east popout: its three soft-rotary blocks, top row first. It
// opens for the back end's time-out when a surface soft rotary of the screen
// is turned (or stays open while pinned), and shows the scene list while the
// screen's scene-list switch is on.
Rectangle {
    id: popout
    property var backend: null
    // The scene-list switch of this screen (a boolean switch driver), and the scene choice.
    property var sceneListSwitch: null
    property var sceneSelection: null
    property bool pinned: false
    readonly property bool opened: pinned || closeTimer.running
    readonly property bool showSceneList: sceneListSwitch !== null && sceneListSwitch.value

    visible: opened
    width: 260
    color: "#20262d"
    border.color: "#5a6470"

    function open() {
        if (backend !== null && backend.popoutTimeout > 0) {
            closeTimer.interval = backend.popoutTimeout
            closeTimer.restart()
        }
    }

    Timer { id: closeTimer; repeat: false }

    Connections {
        target: popout.backend
        function onOpenPopupOnValueChange() { popout.open() }
    }

    Column {
        anchors.fill: parent
        anchors.margins: 6
        spacing: 6
        Repeater {
            objectName: "eastBlocks"
            model: popout.backend !== null ? popout.backend.controlBlocks : 0
            Rectangle {
                objectName: "eastBlock" + index
                width: parent.width
                height: 96
                radius: 4
                color: "#2b3139"
                border.color: qtObject.rotaryColour.a > 0 ? qtObject.rotaryColour : "#3a4450"
                border.width: 3
                opacity: qtObject.controlVisible ? 1.0 : 0.35
                Column {
                    anchors.fill: parent
                    anchors.margins: 8
                    spacing: 2
                    Label { text: qtObject.title; color: "white"; font.pixelSize: 14; font.bold: true }
                    Label { text: qtObject.channelName; color: "#d0d8e0"; font.pixelSize: 12 }
                    Label { text: qtObject.controlLabel; color: "#a0a8b0"; font.pixelSize: 12 }
                }
            }
        }
        ListView {
            objectName: "eastSceneList"
            visible: popout.showSceneList
            width: parent.width
            height: 160
            clip: true
            model: popout.sceneSelection
            delegate: Label { text: qtObject.name; color: "#d0d8e0"; font.pixelSize: 12 }
        }
    }
}
