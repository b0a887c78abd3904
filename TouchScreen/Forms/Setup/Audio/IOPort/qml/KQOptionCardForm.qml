import QtQuick 2.15
import QtQuick.Controls 2.15

// A KQ link card: dual redundancy of its links, lit while on.
Item {
    objectName: "kqOptionCardForm"
    property var kqOptionCardFormBackend: null
    readonly property var driver: kqOptionCardFormBackend !== null ? kqOptionCardFormBackend.redundancyDriver : null
    Column {
        anchors.centerIn: parent
        spacing: 8
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Redundancy"
            color: "#d0d8e0"
            font.pixelSize: 18
        }
        LatchingButton {
            objectName: "kqRedundancyButton"
            lit: driver !== null && driver.value
            text: lit ? "On" : "Off"
            onClicked: driver.value = !lit
        }
    }
}
