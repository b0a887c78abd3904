import QtQuick 2.15
import QtQuick.Controls 2.15

// An AES/XLR card: the outputs' format and sample rate and, per AES input, its SRC bypass.
Item {
    id: page
    objectName: "aesXLROptionCardForm"
    property var aesXLROptionCardFormBackend: null
    readonly property var backend: aesXLROptionCardFormBackend
    Column {
        anchors.centerIn: parent
        spacing: 24
        ListSelection {
            objectName: "aesOutputMode"
            label: "Output Mode"
            selectionWidth: 260
            driver: page.backend !== null ? page.backend.modeDriver : null
        }
        ListSelection {
            objectName: "aesOutputSampleRate"
            label: "Output Sample Rate"
            selectionWidth: 520
            driver: page.backend !== null ? page.backend.sampleRateDriver : null
        }
        Column {
            visible: page.backend !== null && page.backend.srcBypasses.count > 0
            spacing: 6
            Label {
                text: "Input SRC Bypass"
                color: "#d0d8e0"
                font.pixelSize: 18
            }
            Row {
                spacing: 8
                Repeater {
                    model: page.backend !== null ? page.backend.srcBypasses : 0
                    Column {
                        spacing: 4
                        Label {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: index + 1
                            color: "#d0d8e0"
                        }
                        LatchingButton {
                            objectName: "aesSrcBypass" + index
                            width: 80
                            text: ""
                            lit: qtObject.value
                            onClicked: qtObject.value = !lit
                        }
                    }
                }
            }
        }
    }
}
