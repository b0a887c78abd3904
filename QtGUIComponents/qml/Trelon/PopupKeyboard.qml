import QtQuick 2.15
import QtQuick.Controls 2.15
import "CharSets.js" as CharSets

// The shared keyboard as a pop-up in the window's overlay: a title, a starting text, a length and
// the characters it may type; "Apply" closes it and hands the text to the result callback, "Close"
// only closes it.
Popup {
    id: popup
    objectName: "popupKeyboard"
    readonly property alias keyboard: keys
    property var resultCallback: null

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(parent !== null ? parent.width : 900, 900)
    // Taller by the two rows of the wrapped text when multi-line.
    height: width * (keys.multiLine ? 0.58 : 0.45)
    modal: true
    closePolicy: Popup.CloseOnEscape
    padding: 0

    function openKeyboard(title, initialText, maxLength, characters, resultCallback) {
        popup.resultCallback = resultCallback !== undefined ? resultCallback : null
        keys.title = title
        keys.regExp = CharSets.characterPattern(characters)
        popup.open()
        keys.open(initialText, maxLength, popup.apply)
    }
    // The same with the keyboard's text masked (a password), or shown whole over more lines.
    function openPasswordKeyboard(title, initialText, maxLength, characters, resultCallback) {
        openKeyboard(title, initialText, maxLength, characters, resultCallback)
        keys.passwordMode = true
    }
    function openMultiLineKeyboard(title, initialText, maxLength, characters, resultCallback) {
        openKeyboard(title, initialText, maxLength, characters, resultCallback)
        keys.multiLine = true
    }
    function apply(text) {
        var callback = popup.resultCallback
        popup.resultCallback = null
        popup.close()
        if (typeof callback === "function")
            callback(text)
        return true
    }

    Keyboard {
        id: keys
        anchors.fill: parent
        closeOnApply: false
        onRequestClose: popup.close()
    }
}
