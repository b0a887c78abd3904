import QtQuick 2.15
import QtQuick.Controls 2.15
import ValueInterpreter 1.0
import "qrc:/qml/Trelon"

// A screen's east popout: its three soft-rotary blocks, top row first, each
// turned on its driver through the shared value control. It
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
            // One block: its title, its channel's name and description, its control's labels, and
            // the rotary on the block's driver with its value in the block's units (an FX value as
            // the FX formats write it, none where the FX parameter shows no value); the border is
            // the arc in the surface rotary's colour.
            Rectangle {
                id: block
                objectName: "eastBlock" + index
                readonly property var driver: qtObject.rotaryDriver !== null ? qtObject.rotaryDriver.linearDriver : null
                width: parent.width
                height: 170
                radius: 4
                color: "#2b3139"
                border.color: qtObject.rotaryColour.a > 0 ? qtObject.rotaryColour : "#3a4450"
                border.width: 3
                opacity: qtObject.controlVisible ? 1.0 : 0.35
                Column {
                    anchors.left: parent.left
                    anchors.right: rotary.left
                    anchors.top: parent.top
                    anchors.margins: 8
                    spacing: 2
                    Label {
                        objectName: "blockTitle"
                        width: parent.width
                        elide: Text.ElideRight
                        text: qtObject.title
                        color: "white"
                        font.pixelSize: 15
                        font.bold: true
                    }
                    Label {
                        objectName: "blockChannelName"
                        width: parent.width
                        elide: Text.ElideRight
                        text: qtObject.channelName
                        color: "#d0d8e0"
                        font.pixelSize: 13
                    }
                    Label {
                        objectName: "blockChannelInfo"
                        width: parent.width
                        elide: Text.ElideRight
                        text: qtObject.channelInfo
                        color: "#a0a8b0"
                        font.pixelSize: 12
                    }
                    Label {
                        objectName: "blockControlLabel2"
                        visible: text !== ""
                        width: parent.width
                        elide: Text.ElideRight
                        text: qtObject.controlLabel2
                        color: "#a0a8b0"
                        font.pixelSize: 12
                    }
                }
                ValueControl {
                    id: rotary
                    objectName: "blockRotary"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.rightMargin: 6
                    label: qtObject.controlLabel
                    driver: block.driver
                    adjuster: "rotary"
                    valueMinimumWidth: 100
                    format: qtObject.valueFormat
                    decimalPlaces: qtObject.decimalPlaces
                    formatter: qtObject.isFXControl ? fxFormat : null
                    visible: driver !== null
                    // An FX parameter's value in the FX formats, none where the parameter shows none.
                    readonly property var fxFormat: ({
                        valueText: function (word, driver) {
                            return qtObject.hideFXValue ? ""
                                   : Interpreter.interpretValueAndUnitsFX(word, qtObject.valueFormat,
                                                                          qtObject.decimalPlaces, " ")
                        }
                    })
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
