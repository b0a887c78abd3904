import QtQuick 2.15
import QtQuick.Controls 2.15

// A MADI card: the aux BNC mode, the redundant link and, while that is off, the input routing of
// each block of eight channels; beside them the receiver status of both links.
Item {
    id: page
    objectName: "madiOptionCardForm"
    property var madiOptionCardFormBackend: null
    readonly property var backend: madiOptionCardFormBackend
    readonly property bool redundant: backend !== null && backend.redundantLinkDriver.value

    Column {
        id: controls
        anchors.left: parent.left
        anchors.leftMargin: 20
        anchors.verticalCenter: parent.verticalCenter
        spacing: 24
        ListSelection {
            objectName: "madiAuxBNCMode"
            label: "Aux BNC Mode"
            selectionWidth: 420
            driver: page.backend !== null ? page.backend.auxBNCModeDriver : null
        }
        Column {
            spacing: 6
            Label { text: "Redundant Link"; color: "#d0d8e0"; font.pixelSize: 18 }
            LatchingButton {
                objectName: "madiRedundantLinkButton"
                lit: page.redundant
                text: lit ? "On" : "Off"
                onClicked: page.backend.redundantLinkDriver.value = !lit
            }
        }
        Column {
            visible: !page.redundant
            spacing: 6
            Label { text: "Input Routing"; color: "#d0d8e0"; font.pixelSize: 18 }
            Grid {
                columns: 4
                rows: 2
                spacing: 8
                Repeater {
                    model: page.backend !== null ? page.backend.inputRoutingSwitchWidgets : 0
                    Column {
                        spacing: 2
                        Label { text: (8 * index + 1) + "-" + (8 * index + 8); color: "#a0a8b0" }
                        LatchingButton {
                            objectName: "madiInputRouting" + index
                            width: 90
                            lit: qtObject.value
                            text: lit ? "2" : "1"
                            onClicked: qtObject.value = !lit
                        }
                    }
                }
            }
        }
    }
    // Beside the controls, made smaller where the page is narrower than the panel's design, so
    // that the two never lie over each other.
    Column {
        anchors.left: controls.right
        anchors.leftMargin: 30
        anchors.verticalCenter: parent.verticalCenter
        transformOrigin: Item.Left
        scale: width > 0 ? Math.min(1, Math.max(0.1, (page.width - controls.width - 70) / width)) : 1
        Label { text: "Receiver Status"; color: "#d0d8e0"; font.pixelSize: 18 }
        MADIMk2OptionCardFormStatus {
            width: 650
            height: 510
            linkInfo: page.backend !== null ? page.backend.linkInfo : null
            firstLink: 1
            numberOfLinks: 2
            scalingFactor: 1.47
        }
    }
}
