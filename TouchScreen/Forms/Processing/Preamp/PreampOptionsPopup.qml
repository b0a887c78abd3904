// The preamp options: preamp on surface on or off for every input, and gain tracking over a range
// of inputs, each after a question.
import QtQuick 2.15
import QtQuick.Controls 2.15
import UIManager 1.0
import "qrc:/qml/Trelon"

Popup {
    id: popup
    objectName: "preampOptionsPopup"
    property var backend: null
    property var pending: null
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
    Column {
        spacing: 8
        Label { text: "Preamp Options"; color: "#d0d8e0"; font.bold: true }
        OptionButton {
            objectName: "enablePreampOnSurface"
            text: "Enable Preamp on Surface"
            onClicked: { popup.pending = function () { popup.backend.resetAllAsPreampEnabled() }; question.open() }
        }
        OptionButton {
            objectName: "disablePreampOnSurface"
            text: "Disable Preamp on Surface"
            onClicked: { popup.pending = function () { popup.backend.setAllAsPreampDisabled() }; question.open() }
        }
        Label { text: "Gain Tracking"; color: "#d0d8e0"; font.bold: true }
        Row {
            spacing: 6
            Label { text: "Start Channel"; color: "#d0d8e0" }
            SpinBox { id: first; objectName: "gainTrackingStart"; from: 1; to: 96; value: 1 }
            Label { text: "End Channel"; color: "#d0d8e0" }
            SpinBox { id: last; objectName: "gainTrackingEnd"; from: 1; to: 96; value: 96 }
        }
        Row {
            spacing: 6
            OptionButton {
                objectName: "gainTrackingOn"
                text: "On"
                onClicked: {
                    popup.pending = function () { popup.backend.setInputGainTrackingRange(first.value - 1, last.value - 1, true) }
                    question.open()
                }
            }
            OptionButton {
                objectName: "gainTrackingOff"
                text: "Off"
                onClicked: {
                    popup.pending = function () { popup.backend.setInputGainTrackingRange(first.value - 1, last.value - 1, false) }
                    question.open()
                }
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
            Label { text: "Continue?"; color: "#d0d8e0" }
            Row {
                spacing: 6
                OptionButton {
                    objectName: "preampOptionsYes"
                    text: "Yes"
                    onClicked: { if (popup.pending !== null && popup.backend !== null) popup.pending(); question.close() }
                }
                OptionButton { objectName: "preampOptionsNo"; text: "No"; onClicked: question.close() }
            }
        }
    }
}
