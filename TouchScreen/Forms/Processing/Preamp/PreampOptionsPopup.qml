// The preamp options: preamp on surface on or off for every input, and gain tracking over a range
// of the visible inputs, each after a question.
import QtQuick 2.15
import QtQuick.Controls 2.15
import UIManager 1.0
import "qrc:/qml/Trelon"

Popup {
    id: popup
    objectName: "preampOptionsPopup"
    property var backend: null
    property var pending: null
    // What the question asks about.
    property string pendingName: ""
    readonly property var inputs: UI.channelManager ? UI.channelManager.visibleInputChannels : null
    readonly property bool rangeChosen: inputs !== null && first.currentIndex >= 0 && last.currentIndex >= 0
    modal: true
    padding: 16
    // The window's overlay spans both screens: over the middle of its own page instead.
    anchors.centerIn: parent
    // A button as wide as its whole name, which the style's own label would cut to its width.
    component OptionButton: Button {
        id: button
        implicitWidth: Math.max(implicitBackgroundWidth, Math.ceil(contentItem.contentWidth) + leftPadding + rightPadding)
        contentItem: ControlName { control: button; horizontalAlignment: Text.AlignHCenter; color: button.palette.buttonText }
    }
    background: Rectangle { color: "#2e343b"; radius: 6; border.color: "#5a6a7a" }
    // The action, run after the question's "Yes".
    function ask(name, action) {
        pendingName = name
        pending = action
        question.open()
    }
    // The input channel's number (from 0) chosen in the box.
    function numberAt(box) {
        var channel = inputs !== null ? inputs.get(box.currentIndex) : null
        return channel !== null ? channel.ChannelNumber : -1
    }
    function trackRange(on) {
        var a = numberAt(first)
        var b = numberAt(last)
        if (a >= 0 && b >= 0)
            backend.setInputGainTrackingRange(a, b, on)
    }
    Column {
        spacing: 8
        Label { text: "Preamp Options"; color: "#d0d8e0"; font.bold: true }
        OptionButton {
            objectName: "enablePreampOnSurface"
            text: "Enable Preamp on Surface"
            onClicked: popup.ask(text, function () { popup.backend.resetAllAsPreampEnabled() })
        }
        OptionButton {
            objectName: "disablePreampOnSurface"
            text: "Disable Preamp on Surface"
            onClicked: popup.ask(text, function () { popup.backend.setAllAsPreampDisabled() })
        }
        Label { text: "Gain Tracking"; color: "#d0d8e0"; font.bold: true }
        // The range's ends, chosen from the input channels the console shows; a stereo pair by its
        // left channel (the engine widens the range to whole pairs).
        Row {
            spacing: 6
            Label { text: "Start Channel"; color: "#d0d8e0"; anchors.verticalCenter: parent.verticalCenter }
            ComboBox {
                id: first
                objectName: "gainTrackingStart"
                model: popup.inputs
                textRole: "shortName"
                currentIndex: 0
            }
            Label { text: "End Channel"; color: "#d0d8e0"; anchors.verticalCenter: parent.verticalCenter }
            ComboBox {
                id: last
                objectName: "gainTrackingEnd"
                model: popup.inputs
                textRole: "shortName"
                currentIndex: count - 1
            }
        }
        Row {
            spacing: 6
            OptionButton {
                objectName: "gainTrackingOn"
                text: "On"
                enabled: popup.rangeChosen
                onClicked: popup.ask("Gain Tracking On", function () { popup.trackRange(true) })
            }
            OptionButton {
                objectName: "gainTrackingOff"
                text: "Off"
                enabled: popup.rangeChosen
                onClicked: popup.ask("Gain Tracking Off", function () { popup.trackRange(false) })
            }
        }
    }
    Popup {
        id: question
        objectName: "preampOptionsQuestion"
        modal: true
        padding: 16
        anchors.centerIn: parent
        background: Rectangle { color: "#2e343b"; radius: 6; border.color: "#5a6a7a" }
        Column {
            spacing: 6
            Label { objectName: "preampOptionsQuestionText"; text: popup.pendingName + "\nContinue?"; color: "#d0d8e0" }
            Row {
                spacing: 6
                OptionButton {
                    objectName: "preampOptionsYes"
                    text: "Yes"
                    onClicked: {
                        var action = popup.pending
                        popup.pending = null
                        question.close()
                        if (action !== null && popup.backend !== null)
                            action()
                    }
                }
                OptionButton { objectName: "preampOptionsNo"; text: "No"; onClicked: question.close() }
            }
        }
    }
}
