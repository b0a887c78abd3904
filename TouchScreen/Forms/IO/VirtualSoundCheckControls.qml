import QtQuick 2.15
import QtQuick.Controls 2.15
import ThemeColours 1.0
import Trelon 1.0
import "qrc:/qml/Trelon"

// The virtual sound-check controls above its matrix: the I/O port to record through, the range of
// channels and the three mode buttons. The port and the range can be changed only while the mode
// is off; switching a mode on asks first when it would override active patches ("overridePopup").
Column {
    id: controls
    property var soundCheckBackend: null
    property bool havePermission: true
    property bool tftConnectable: false
    readonly property var modeDriver: soundCheckBackend !== null ? soundCheckBackend.modeDriver : null
    readonly property int mode: modeDriver !== null ? modeDriver.value : 0
    readonly property bool editable: mode === 0 && havePermission
    readonly property real scale: Theme.scaleFactor > 0 ? Theme.scaleFactor : 1
    // The three mode buttons share a narrow page's width rather than run past its edge.
    readonly property real modeButtonWidth: width > 0 ? Math.min(300 * scale, (width - 2 * 8) / 3) : 300 * scale
    property alias overridePopup: overridePopup
    spacing: 8
    enabled: havePermission

    // Switches the mode on, asking first when active patches would be overridden.
    function requestMode(newMode, title, sentence) {
        if (soundCheckBackend === null || mode === newMode)
            return
        const patches = soundCheckBackend.willOverrideActive(newMode)
        if (patches === "") {
            applyMode(newMode)
            return
        }
        overridePopup.mode = newMode
        overridePopup.title = title
        overridePopup.text = "The following active patches are within the range of channels allocated for Virtual SoundCheck.\n\n"
                             + sentence + patches
        overridePopup.open()
    }
    function applyMode(newMode) {
        soundCheckBackend.applySelection()
        modeDriver.setValue(newMode)
    }

    Row {
        spacing: 8
        Label {
            text: "Select Port:"
            color: "#d1d3d4"
            font.family: "Arial"
            font.pixelSize: 16
            anchors.verticalCenter: parent.verticalCenter
        }
        ComboBox {
            objectName: "Virtual SoundCheck Form Port Select"
            readonly property var backend: controls.soundCheckBackend !== null ? controls.soundCheckBackend.portSelectBackend : null
            width: 200 * controls.scale
            enabled: controls.editable
            model: backend !== null ? backend.descriptions : null
            textRole: "qtVariant"
            currentIndex: backend !== null ? backend.currentIndex : -1
            onActivated: backend.setCurrentIndex(index)
        }
        Image {
            objectName: "portInvalidIcon"
            visible: controls.soundCheckBackend !== null && !controls.soundCheckBackend.currentPortValid
            source: "image://graphicsfactory/ICON_CROSS"
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    // The range's first and last channel, each turned on a rotary and named as the matrix's rows
    // name the input channels.
    QtObject {
        id: channelText
        function valueText(word, driver) { return "Ip" + word }
    }
    Row {
        spacing: 16
        ValueControl {
            label: "Start"
            adjuster: "rotary"
            rotarySize: 72
            enabled: controls.editable
            driver: controls.soundCheckBackend !== null ? controls.soundCheckBackend.startSocketBackend : null
            formatter: channelText
        }
        ValueControl {
            label: "End"
            adjuster: "rotary"
            rotarySize: 72
            enabled: controls.editable
            driver: controls.soundCheckBackend !== null ? controls.soundCheckBackend.endSocketBackend : null
            formatter: channelText
        }
        Image {
            objectName: "rangeLockIcon"
            visible: controls.mode !== 0
            source: "image://graphicsfactory/ICON_WHITE_LOCK"
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    Row {
        spacing: 8
        Button {
            objectName: "Virtual SoundCheck Off Button"
            text: "Inactive"
            width: controls.modeButtonWidth
            checkable: false
            highlighted: controls.mode === 0
            onClicked: if (controls.mode !== 0) controls.modeDriver.setValue(0)
        }
        Button {
            objectName: "Record Send Button"
            property string style: "LATCHING_GREY_VS_RECORD_SEND"
            text: "Record Send"
            width: controls.modeButtonWidth
            highlighted: controls.mode === 1
            onClicked: controls.requestMode(1, "Enable Record Sends",
                "Enabling Record Sends will temporarily override the existing patches with the Record Sends.\n\nActive Patches:\n")
        }
        Button {
            objectName: "Virtual SoundCheck Button"
            property string style: "LATCHING_GREY_VIRTUAL_SOUND_CHECK"
            text: "Virtual SoundCheck"
            width: controls.modeButtonWidth
            highlighted: controls.mode === 2
            onClicked: controls.requestMode(2, "Enable Virtual SoundCheck",
                "Enabling Virtual SoundCheck will temporarily override the existing patches with the Virtual SoundCheck returns.\n\nActive Patches:\n")
        }
    }

    // The blocking question before active patches are overridden.
    Popup {
        id: overridePopup
        objectName: "overridePopup"
        property int mode: 0
        property string title: ""
        property string text: ""
        property string icon: "QUESTION"
        modal: true
        closePolicy: Popup.NoAutoClose
        Column {
            spacing: 8
            Row {
                spacing: 8
                Image {
                    objectName: "overrideIcon"
                    source: "image://graphicsfactory/ICON_" + overridePopup.icon
                    sourceSize: Qt.size(32 * controls.scale, 32 * controls.scale)
                    anchors.verticalCenter: parent.verticalCenter
                }
                Label {
                    objectName: "overrideTitle"
                    text: overridePopup.title
                    font.bold: true
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
            Label { objectName: "overrideText"; text: overridePopup.text; wrapMode: Text.Wrap; width: 500 }
            Row {
                spacing: 8
                Button {
                    objectName: "overrideContinue"
                    text: "Continue"
                    onClicked: { overridePopup.close(); controls.applyMode(overridePopup.mode) }
                }
                Button {
                    objectName: "overrideCancel"
                    text: "Cancel"
                    onClicked: overridePopup.close()
                }
            }
        }
    }
}
