import QtQuick 2.15
import QtQuick.Controls 2.15
import "qrc:/qml/Trelon"

// The mixer configuration: the bus counts (mono counts shown as the buses they make), the PAFL
// count and the main mix mode, the main strips combined or individual, the buses and FX sends
// left, Apply after a confirmation and Cancel. A veil covers the controls while an apply runs.
Rectangle {
    id: page
    objectName: "mixerConfigScreen"
    property var backend: null
    readonly property string helpTag: "MixerConfig"
    // Its help tag on the screen's help path while it is shown.
    HelpItem { objectName: "helpItem"; helpTag: parent.helpTag }
    // Every control needs the current user's CONFIG permission.
    readonly property bool permitted: backend !== null && backend.havePermission
    color: "#1c2228"

    // One count: its driver's value (× 2 for a mono count), with - and +.
    component CountField: Row {
        property var driver: null
        property bool pairs: false
        property string name
        spacing: 4
        Button {
            objectName: parent.name + " Down"
            width: 40; height: 36
            text: "-"
            enabled: page.permitted && parent.driver !== null && parent.driver.networkValue > parent.driver.min
            onClicked: parent.driver.networkValue = parent.driver.networkValue - 1
        }
        Label {
            objectName: parent.name + " Value"
            width: 48; height: 36
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            color: "white"
            font.pixelSize: 20
            text: parent.driver !== null ? parent.driver.networkValue * (parent.pairs ? 2 : 1) : ""
        }
        Button {
            objectName: parent.name + " Up"
            width: 40; height: 36
            text: "+"
            enabled: page.permitted && parent.driver !== null && parent.driver.networkValue < parent.driver.max
            onClicked: parent.driver.networkValue = parent.driver.networkValue + 1
        }
    }

    Item {
        id: leftPanel
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.margins: 12
        width: parent.width * 0.68

        Grid {
            id: counts
            columns: 3
            spacing: 10
            Label { text: ""; width: 90 }
            Label { text: "Mono"; color: "#d0d8e0"; font.pixelSize: 18 }
            Label { text: "Stereo"; color: "#d0d8e0"; font.pixelSize: 18 }
            Label { text: "Group"; color: "white"; font.pixelSize: 18; width: 90 }
            CountField { name: "Mixer Config Group Mono"; driver: page.backend !== null ? page.backend.monoGroupsDriver : null; pairs: true }
            CountField { name: "Mixer Config Group Stereo"; driver: page.backend !== null ? page.backend.stereoGroupsDriver : null }
            Label { text: "FX"; color: "white"; font.pixelSize: 18 }
            CountField { name: "Mixer Config Fx Mono"; driver: page.backend !== null ? page.backend.monoFxDriver : null; pairs: true }
            CountField { name: "Mixer Config Fx Stereo"; driver: page.backend !== null ? page.backend.stereoFxDriver : null }
            Label { text: "Aux"; color: "white"; font.pixelSize: 18 }
            CountField { name: "Mixer Config Aux Mono"; driver: page.backend !== null ? page.backend.monoAuxDriver : null; pairs: true }
            CountField { name: "Mixer Config Aux Stereo"; driver: page.backend !== null ? page.backend.stereoAuxDriver : null }
            Label { text: "Matrix"; color: "white"; font.pixelSize: 18 }
            CountField { name: "Mixer Config Matrix Mono"; driver: page.backend !== null ? page.backend.monoMatrixDriver : null; pairs: true }
            CountField { name: "Mixer Config Matrix Stereo"; driver: page.backend !== null ? page.backend.stereoMatrixDriver : null }
            Label { text: "PAFL"; color: "white"; font.pixelSize: 18 }
            Item { width: 1; height: 1 }
            CountField { name: "Mixer Config PAFL"; driver: page.backend !== null ? page.backend.stereoPAFLDriver : null }
        }

        // The main mix mode, one button per mode the list offers.
        Row {
            id: modes
            objectName: "Mixer Config Main Mode List Selection"
            anchors.top: counts.bottom
            anchors.topMargin: 16
            spacing: 6
            Label { text: "Main"; color: "white"; font.pixelSize: 18; width: 90 }
            Repeater {
                model: page.backend !== null ? page.backend.mainMixModeDriver.descriptions : 0
                Button {
                    objectName: "Mixer Config Main Mode " + index
                    text: modelData
                    checkable: true
                    enabled: page.permitted
                    checked: page.backend.mainMixModeDriver.currentIndex === index
                    onClicked: page.backend.mainMixModeDriver.currentIndex = index
                }
            }
        }

        Column {
            objectName: "Main Channel Strips"
            anchors.top: modes.bottom
            anchors.topMargin: 16
            spacing: 6
            visible: page.backend !== null && !page.backend.mainMixModeNone
            Label { text: "Main Channel Strips"; color: "white"; font.pixelSize: 18 }
            Row {
                spacing: 8
                Button {
                    objectName: "Mixer Config Combined Button"
                    text: "LR\nCombined"
                    checkable: true
                    enabled: page.permitted
                    checked: page.backend !== null && page.backend.stereoLRChannels
                    onClicked: { page.backend.stereoLRChannels = true; page.backend.combinedButtonTouched() }
                }
                Button {
                    objectName: "Mixer Config Individual Button"
                    text: "L    R\nIndividual"
                    checkable: true
                    enabled: page.permitted
                    checked: page.backend !== null && !page.backend.stereoLRChannels
                    onClicked: { page.backend.stereoLRChannels = false; page.backend.individualButtonTouched() }
                }
            }
        }

        Row {
            anchors.bottom: parent.bottom
            spacing: 12
            Button {
                objectName: "Mixer Config Apply Button"
                text: "Apply"
                palette.button: enabled ? "#2e8b3e" : "#1f5a2a"
                // White on the green or red, as the momentary styles draw it; the face darkens while disabled.
                palette.buttonText: "white"
                enabled: page.permitted && page.backend.applyEnabled && page.backend.validConfiguration
                onClicked: confirm.open()
            }
            Button {
                objectName: "Mixer Config Cancel Button"
                text: "Cancel"
                palette.button: enabled ? "#a03030" : "#5e2424"
                // White on the green or red, as the momentary styles draw it; the face darkens while disabled.
                palette.buttonText: "white"
                enabled: page.permitted && page.backend.cancelEnabled && !page.backend.savedConfiguration
                onClicked: page.backend.cancelButtonTouched()
            }
        }

        // While an apply runs.
        Rectangle {
            objectName: "mixerConfigVeil"
            anchors.fill: parent
            color: "white"
            opacity: 0.85
            visible: page.backend !== null && page.backend.isBusy
            MouseArea { anchors.fill: parent }
            Label {
                anchors.centerIn: parent
                text: "Applying Config\nPlease Wait..."
                horizontalAlignment: Text.AlignHCenter
                color: "black"
                font.pixelSize: 26
            }
        }
    }

    Column {
        anchors.left: leftPanel.right
        anchors.top: parent.top
        anchors.margins: 12
        spacing: 8
        Label { text: "Mixes Remaining"; color: "#d0d8e0"; font.pixelSize: 18 }
        Row {
            spacing: 6
            Label { objectName: "mixesRemaining"; text: page.backend !== null ? page.backend.mixesRemaining : ""; color: "white"; font.pixelSize: 24 }
            Label { objectName: "mixesOverrun"; text: "\u2716"; color: "red"; font.pixelSize: 18
                    visible: page.backend !== null && parseInt(page.backend.mixesRemaining) < 0 }
        }
        Label { text: "FX Remaining"; color: "#d0d8e0"; font.pixelSize: 18 }
        Row {
            spacing: 6
            Label { objectName: "fxRemaining"; text: page.backend !== null ? page.backend.fxRemaining : ""; color: "white"; font.pixelSize: 24 }
            Label { objectName: "fxOverrun"; text: "\u2716"; color: "red"; font.pixelSize: 18
                    visible: page.backend !== null && parseInt(page.backend.fxRemaining) < 0 }
        }
    }

    Popup {
        id: confirm
        objectName: "mixerConfigConfirm"
        modal: true
        anchors.centerIn: parent
        width: 420
        height: 200
        Column {
            anchors.fill: parent
            spacing: 12
            Label { text: "Mixer Reconfiguration"; font.pixelSize: 20; font.bold: true }
            Label { text: "Apply selected configuration.\nContinue?"; font.pixelSize: 16 }
            Row {
                spacing: 12
                Button { objectName: "mixerConfigConfirmYes"; text: "Yes"; onClicked: { confirm.close(); page.backend.applyButtonTouched() } }
                Button { objectName: "mixerConfigConfirmNo"; text: "No"; onClicked: confirm.close() }
            }
        }
    }
}
