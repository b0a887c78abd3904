import QtQuick 2.15
import QtQuick.Controls 2.15
import "qrc:/qml/Trelon"

// The name-and-colour setup page: a range of channels of one type, renamed (one channel at a time,
// through the keyboard) and coloured (all of the range at once), each with a reset to the defaults.
Rectangle {
    id: form
    objectName: "nameAndColourForm"

    property var backend: null
    readonly property string helpTag: "NameAndColour"
    // Its help tag on the screen's help path while it is shown.
    HelpItem { objectName: "helpItem"; helpTag: parent.helpTag }
    readonly property bool editAllowed: backend !== null && backend.editAllowed
    readonly property int stripType: backend !== null ? backend.typeSelectBackend.data : 0
    property var channels: []
    property int first: 0
    property int last: 0
    readonly property var selection: channels.slice(first, Math.min(last, channels.length - 1) + 1)
    // Wedges and in-ear mixes keep the names the console gives them.
    readonly property bool namesEditable: stripType !== 13 && stripType !== 14

    color: "#1c2228"

    function reloadChannels() {
        channels = backend !== null ? backend.channelsOfType(stripType) : []
        first = 0
        last = 0
    }
    function describeSelection() {
        if (selection.length === 0)
            return ""
        var type = backend.typeSelectBackend.currentDescription
        if (selection.length === 1)
            return type + " " + selection[0].channelNumberString
        return type + " " + selection[0].channelNumberString + " to "
                + selection[selection.length - 1].channelNumberString
    }

    onStripTypeChanged: reloadChannels()
    Component.onCompleted: reloadChannels()

    // ---- Channel Selection
    Rectangle {
        id: selectionPanel
        objectName: "channelSelectionPanel"
        x: 16; y: 16; width: 420; height: 300
        radius: 6; color: "#262d35"
        Label { x: 12; y: 8; text: "Channel Selection"; color: "#ffffff"; font.pixelSize: 18 }
        Column {
            x: 12; y: 44; spacing: 10
            Label { text: "Type"; color: "#d0d8e0"; font.pixelSize: 15 }
            ComboBox {
                objectName: "typeList"
                width: 390
                enabled: form.editAllowed
                model: form.backend !== null ? form.backend.typeSelectBackend.descriptions.list() : []
                currentIndex: form.backend !== null ? form.backend.typeSelectBackend.currentIndex : -1
                onActivated: form.backend.typeSelectBackend.currentIndex = index
            }
            Row {
                spacing: 12
                Column {
                    Label { text: "Start"; color: "#d0d8e0"; font.pixelSize: 15 }
                    SpinBox {
                        objectName: "startChannel"
                        enabled: form.editAllowed && form.channels.length > 0
                        from: 0; to: Math.max(0, form.channels.length - 1)
                        value: form.first
                        textFromValue: function (v) { return form.channels.length > v ? form.channels[v].channelNumberString : "" }
                        onValueModified: { form.first = value; if (form.last < value) form.last = value }
                    }
                }
                Column {
                    Label { text: "End"; color: "#d0d8e0"; font.pixelSize: 15 }
                    SpinBox {
                        objectName: "endChannel"
                        enabled: form.editAllowed && form.channels.length > 0
                        from: 0; to: Math.max(0, form.channels.length - 1)
                        value: form.last
                        textFromValue: function (v) { return form.channels.length > v ? form.channels[v].channelNumberString : "" }
                        onValueModified: { form.last = value; if (form.first > value) form.first = value }
                    }
                }
            }
            Button {
                objectName: "selectAllButton"
                text: "Select All"
                enabled: form.editAllowed && form.channels.length > 0
                onClicked: { form.first = 0; form.last = form.channels.length - 1 }
            }
        }
    }

    // ---- Name
    Rectangle {
        id: namePanel
        objectName: "namePanel"
        anchors.left: selectionPanel.right; anchors.leftMargin: 16; y: 16
        width: 360; height: 160
        radius: 6; color: "#262d35"
        enabled: form.editAllowed && form.namesEditable
        opacity: enabled ? 1.0 : 0.4
        Label { x: 12; y: 8; text: "Name"; color: "#ffffff"; font.pixelSize: 18 }
        Button {
            objectName: "nameButton"
            x: 12; y: 48; width: 220
            // One channel at a time.
            enabled: form.selection.length === 1
            text: form.selection.length === 1 ? form.selection[0].name : ""
            onClicked: { keyboard.text = form.selection[0].name; keyboardPopup.open() }
        }
        Button {
            objectName: "resetNameButton"
            x: 12; y: 104
            text: "Reset"
            enabled: form.selection.length > 0
            onClicked: confirm.ask("Reset Name?", "Reset the name of " + form.describeSelection()
                                   + " to default.\nContinue?", function () {
                                       for (var i = 0; i < form.selection.length; ++i)
                                           form.selection[i].name = form.selection[i].defaultName
                                   })
        }
    }

    // ---- Colour
    Rectangle {
        id: colourPanel
        objectName: "colourPanel"
        anchors.left: namePanel.left; anchors.top: namePanel.bottom; anchors.topMargin: 16
        width: 360; height: 150
        radius: 6; color: "#262d35"
        enabled: form.editAllowed
        opacity: enabled ? 1.0 : 0.4
        Label { x: 12; y: 8; text: "Colour"; color: "#ffffff"; font.pixelSize: 18 }
        Row {
            x: 12; y: 48; spacing: 8
            Repeater {
                model: form.backend !== null ? form.backend.availableColours.list() : []
                delegate: Rectangle {
                    objectName: "colour" + modelData.enumValue
                    width: 34; height: 34; radius: 17
                    color: modelData.colour
                    border.color: "#b4b4b4"; border.width: 2
                    MouseArea {
                        anchors.fill: parent
                        onClicked: {
                            for (var i = 0; i < form.selection.length; ++i)
                                form.selection[i].rgbColour = modelData.enumValue
                        }
                    }
                }
            }
        }
        Button {
            objectName: "resetColourButton"
            x: 12; y: 96
            text: "Reset"
            enabled: form.selection.length > 0
            onClicked: confirm.ask("Reset Colour?", "Reset colour of " + form.describeSelection() + " to "
                                   + form.backend.getColourName(form.selection[0].defaultColour) + ".\nContinue?",
                                   function () {
                                       for (var i = 0; i < form.selection.length; ++i)
                                           form.selection[i].rgbColour = form.selection[i].defaultColour
                                   })
        }
    }

    // The keyboard: at most 8 characters and no backslash; it stays open after Apply.
    Popup {
        id: keyboardPopup
        objectName: "nameKeyboard"
        anchors.centerIn: parent
        modal: true
        width: 420; height: 150
        background: Rectangle { color: "#2e343b"; radius: 6 }
        Column {
            anchors.fill: parent; spacing: 12
            TextField {
                id: keyboard
                objectName: "nameKeyboardText"
                width: parent.width
                maximumLength: 8
                validator: RegularExpressionValidator { regularExpression: /[^\\]{0,8}/ }
            }
            Row {
                spacing: 12
                Button {
                    objectName: "nameKeyboardApply"
                    text: "Apply"
                    // A backslash is refused; the field takes no more than eight characters.
                    enabled: keyboard.acceptableInput
                    onClicked: if (form.selection.length === 1) form.selection[0].name = keyboard.text
                }
                Button { objectName: "nameKeyboardClose"; text: "Close"; onClicked: keyboardPopup.close() }
            }
        }
    }

    Popup {
        id: confirm
        objectName: "resetConfirm"
        property string title: ""
        property string message: ""
        property var action: null
        function ask(t, m, a) { title = t; message = m; action = a; open() }
        anchors.centerIn: parent
        modal: true
        width: 460; height: 190
        background: Rectangle { color: "#2e343b"; radius: 6 }
        Column {
            anchors.fill: parent; spacing: 10
            Label { objectName: "resetConfirmTitle"; text: confirm.title; color: "#ffffff"; font.pixelSize: 18 }
            Label { objectName: "resetConfirmText"; text: confirm.message; color: "#d0d8e0"; font.pixelSize: 14 }
            Row {
                spacing: 12
                Button {
                    objectName: "resetConfirmOk"
                    text: "OK"
                    onClicked: { var a = confirm.action; confirm.close(); if (a) a() }
                }
                Button { objectName: "resetConfirmCancel"; text: "Cancel"; onClicked: confirm.close() }
            }
        }
    }
}
