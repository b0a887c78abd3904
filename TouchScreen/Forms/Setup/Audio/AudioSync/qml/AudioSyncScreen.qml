import QtQuick 2.15
import QtQuick.Controls 2.15
import UIManager 1.0
import "qrc:/qml/Trelon"

// The "Audio Sync" page: the clock source and its lock, the AES outputs' rate and the AES input's
// converter bypass, the word clock BNC's rate and direction. Every control is a driver of the back
// end; a list row sends its value, a button inverts its switch.
Rectangle {
    id: page
    objectName: "audioSyncScreen"
    property var backend: null
    readonly property string helpTag: "AudioSync"
    // Its help tag on the screen's help path while it is shown.
    HelpItem { objectName: "helpItem"; helpTag: parent.helpTag }
    readonly property bool halfSize: UI.isTarquelHalf
    color: "#1c2228"

    component Panel: Rectangle {
        property alias title: caption.text
        default property alias content: body.data
        width: 300; height: body.childrenRect.height + 56
        color: "#262e36"; border.color: "#3a4450"; radius: 4
        Label { id: caption; x: 10; y: 6; color: "#ffffff"; font.pixelSize: 18 }
        Column { id: body; x: 10; y: 40; spacing: 8 }
    }
    // A list as a labelled column of buttons, the current row lit.
    component DriverList: Column {
        id: list
        property var driver: null
        property string label
        spacing: 4
        Label { text: list.label; color: "#d0d8e0"; font.pixelSize: 15 }
        Repeater {
            model: list.driver !== null ? list.driver.descriptions.list() : []
            Button {
                objectName: list.objectName + " " + modelData
                width: 270; height: 36
                text: modelData
                checked: list.driver !== null && list.driver.currentIndex === index
                onClicked: list.driver.currentIndex = index
                palette.button: checked ? "#2f7fc0" : "#3a4450"; palette.dark: "#2f7fc0"
                palette.buttonText: "white"
            }
        }
    }
    component Latch: Button {
        id: latch
        property var driver: null
        property string onText: "On"
        property string offText: "Off"
        width: 120; height: 44
        checked: driver !== null && driver.value
        text: checked ? onText : offText
        // The style's label is sized to the text and, under a fractional screen scale, at times
        // measured a fraction short of it: "In" was elided to nothing.
        contentItem: ControlName {
            control: latch
            horizontalAlignment: Text.AlignHCenter
            color: latch.palette.buttonText
        }
        enabled: driver !== null
        onClicked: driver.value = !driver.value
        palette.button: checked ? "#2f7fc0" : "#3a4450"; palette.dark: "#2f7fc0"
        palette.buttonText: "white"
    }

    // The panels wrap onto a second row where three side by side would run past a narrow page.
    Flow {
        // Greyed without the user's permission.
        enabled: page.backend !== null && page.backend.havePermission
        x: 16; y: 16; spacing: 16
        width: parent.width - 2 * x
        Panel {
            title: "Sync"
            DriverList {
                objectName: "Audio Clock Source"
                label: "Audio Clock Source"
                driver: page.backend !== null ? page.backend.audioClockSourceBackEnd : null
            }
            Row {
                spacing: 10
                Label { text: "Audio Sync Lock"; color: "#d0d8e0"; font.pixelSize: 15 }
                Label {
                    objectName: "Audio Sync Lock Icon"
                    readonly property bool locked: page.backend !== null && page.backend.audioSyncLockInDriver.value
                    width: 18; height: 18
                    text: locked ? "\u2714" : "\u2716"
                    color: locked ? "#30c030" : "#e02020"
                    font.pixelSize: 16
                }
            }
        }
        Panel {
            title: "AES"
            DriverList {
                objectName: "AES Out Sample Rate"
                label: page.halfSize ? "AES 13/14 Out Sample Rate" : "AES 13/14, 15/16 Out Sample Rate"
                driver: page.backend !== null ? page.backend.aesSampleRateBackEnd : null
            }
            Label { text: "AES In 13/14 SRC Bypass"; color: "#d0d8e0"; font.pixelSize: 15 }
            Latch {
                objectName: "AES In 13 14 SRC Bypass Button"
                driver: page.backend !== null ? page.backend.aesInSrcBypassDriver : null
            }
        }
        Panel {
            title: "Word Clock"
            DriverList {
                objectName: "BNC Word Clock (Mixer)"
                label: "BNC Word Clock (Mixer)"
                driver: page.backend !== null ? page.backend.bncWordClockSourceBackEnd : null
            }
            Label { text: "Mixer BNC Word Clock"; color: "#d0d8e0"; font.pixelSize: 15 }
            Latch {
                objectName: "BNC Word Clock In Button"
                onText: "In"; offText: "Out"
                driver: page.backend !== null ? page.backend.bncWordClockInDriver : null
            }
        }
    }
}
