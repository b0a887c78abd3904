import QtQuick 2.15
import QtQuick.Controls 2.15
import "qrc:/qml/Trelon"

// The "Firmware" page: the versions of the system's software parts, labels right-aligned beside
// their values. The update button and the compatibility line belong to a console; the editor
// leaves showUpdate false, so here the page is a version list.
Rectangle {
    id: page
    objectName: "firmwareScreen"
    readonly property string helpTag: "Firmware"
    // Its help tag on the screen's help path while it is shown.
    HelpItem { objectName: "helpItem"; helpTag: parent.helpTag }
    property var backend: null
    property bool showUpdate: false
    property string failure: ""
    color: "#1c2228"

    readonly property var rows: [
        { label: "Touchscreen Firmware", value: "touchscreenFirmware" },
        { label: "Surface Firmware", value: "surfaceFirmware" },
        { label: "User Controls", value: "surfaceProcessingBoard" },
        { label: "Main Board", value: "surfaceDigitalAudioBoard" },
        { label: "Motor Fader Drivers", value: "motorFaderDrivers" },
        { label: "Help Set", value: "helpSet" },
        { label: "Factory Shows", value: "factoryShows" },
        { label: "Factory Libraries", value: "factoryLibraries" },
        { label: "Bootloader", value: "bootloader" },
        { label: "Controllers", value: "controllers" },
        { label: "Operating System", value: "operatingSystem" }
    ]

    Connections {
        target: page.backend
        function onFirmwareRequestFailed(reason) { page.failure = "The update could not be requested: " + reason }
    }

    // The page blocks touches to what lies under it.
    MouseArea { anchors.fill: parent }

    Rectangle {
        anchors.fill: parent
        anchors.margins: 12
        color: "#242c34"
        border.color: "#3a4450"
        radius: 4

        Column {
            anchors.centerIn: parent
            spacing: 10
            Row {
                spacing: 16
                Label {
                    width: 300
                    horizontalAlignment: Text.AlignRight
                    text: "Surface:"
                    color: "#d0d8e0"
                    font.pixelSize: 24
                }
                Label {
                    objectName: "Firmware Version For Surface"
                    text: page.backend !== null ? page.backend.surfaceName : ""
                    color: "white"
                    font.pixelSize: 24
                    font.bold: true
                }
            }
            Repeater {
                model: page.rows
                delegate: Row {
                    spacing: 16
                    Label {
                        width: 300
                        horizontalAlignment: Text.AlignRight
                        text: modelData.label + ":"
                        color: "#d0d8e0"
                        font.pixelSize: 18
                    }
                    Label {
                        objectName: "Firmware Version For " + modelData.label
                        text: page.backend !== null ? page.backend[modelData.value] : ""
                        color: "white"
                        font.pixelSize: 18
                    }
                }
            }
            Button {
                objectName: "Firmware Update Button"
                visible: page.showUpdate
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Update"
                enabled: page.backend !== null && page.backend.FirmwareOK
                onClicked: page.backend.buttonUpdateFirmwareAccepted()
            }
            Label {
                objectName: "Firmware Compatibility"
                visible: page.showUpdate
                anchors.horizontalCenter: parent.horizontalCenter
                text: page.backend !== null ? page.backend.firmwareCompatibility : ""
                color: page.backend !== null && page.backend.USBKeyPresent && !page.backend.FirmwareOK ? "#ff4000" : "#d0d8e0"
                font.pixelSize: 18
            }
            Label {
                objectName: "Firmware Request Failure"
                visible: page.failure !== ""
                anchors.horizontalCenter: parent.horizontalCenter
                text: page.failure
                color: "#ff4000"
                font.pixelSize: 18
            }
        }
    }
}
