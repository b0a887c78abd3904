import QtQuick 2.15
import ThemeColours 1.0
import "qrc:/qml/Trelon"
import "qrc:/qml/Trelon/CharSets.js" as CharSets

// The pop-up keyboard form's page: the shared keyboard on a black panel, following its form
// ("_parent"): the form's text is copied in whenever it changes or the form is given one (the same
// text too, over typing not applied), the form's open request opens the keyboard with that text and
// the form's length, "Apply" hands the text to the form, and the keyboard's close request goes to the
// form's cancel. The keys follow the form's character set.
Rectangle {
    id: page
    objectName: "keyboardWrapper"
    color: "black"

    // Laid out at the design size and scaled as the editor scales its screens.
    readonly property real editorScale: Theme.editorScaleFactor > 0 ? Theme.editorScaleFactor : 1

    function openKeyboard() {
        if (!_parent)
            return
        if (!_parent.passwordEchoMode) {
            keyboard.open(_parent.text, _parent.maxLength, page.apply)
        } else {
            console.log("open password")
            keyboard.openPassword(_parent.text, _parent.maxLength, page.apply)
        }
    }
    function showText() {
        if (keyboard.text !== _parent.text)
            keyboard.text = _parent.text
    }
    function apply(result) {
        return _parent ? _parent.applyButtonPressed(result) : false
    }

    Item {
        width: page.width / page.editorScale
        height: page.height / page.editorScale
        scale: page.editorScale
        transformOrigin: Item.TopLeft

        Keyboard {
            id: keyboard
            anchors.fill: parent
            anchors.margins: 4
            closeOnApply: _parent ? _parent.closeOnApply : true
            regExp: CharSets.characterPattern(_parent ? _parent.allowedCharacters : "")
            onRequestClose: if (_parent) _parent.cancelButtonPressed()
        }
    }

    Connections {
        target: _parent
        ignoreUnknownSignals: true
        function onTextChanged() { page.showText() }
        function onTextGiven() { page.showText() }
        function onOpenRequested() { page.openKeyboard() }
    }
    Component.onCompleted: {
        if (!_parent)
            return
        keyboard.maxLength = _parent.maxLength < 0 ? CharSets.noLimit : _parent.maxLength
        keyboard.text = _parent.text
    }
}
