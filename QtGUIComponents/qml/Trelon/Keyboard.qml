import QtQuick 2.15
import QtQuick.Controls 2.15
import "CharSets.js" as CharSets

// The on-screen keyboard the pages share: a text field, four rows of keys with a one-shot Shift,
// Space, Back, "Apply" and "Close". A key whose character regExp (the pattern one character must
// match, CharSets.characterPattern) refuses is greyed and types nothing, neither keys nor the
// physical keyboard type past the maximum length, and a text set from outside is shown as it is.
// "Apply" hands the text to the callback given to open() and then asks to close when closeOnApply,
// unless the callback answered false (it refused the text). "Close" only asks to close. Opened
// multi-line (a comment), the whole text also shows wrapped over the rows above the keys.
Rectangle {
    id: keyboard
    objectName: "keyboard"

    property bool closeOnApply: true
    // What one character of the text must match; any character by default.
    property var regExp: /[\s\S]/
    property alias text: field.text
    property string title: ""
    property int maxLength: CharSets.noLimit
    property bool shifted: false
    property bool passwordMode: false
    property bool multiLine: false
    property var applyCallback: null
    readonly property var fieldPattern: CharSets.textPattern(regExp, maxLength)

    signal requestClose()

    readonly property real margin: 10
    readonly property real spacing: 6
    readonly property real keyWidth: (width - 2 * margin - 12 * spacing) / 13
    // Six rows, or eight with the two of the wrapped text.
    readonly property int rowCount: multiLine ? 8 : 6
    readonly property real rowHeight: (height - 2 * margin - (rowCount - 1) * spacing) / rowCount

    color: "#1b2026"

    function open(initialText, maxLength, applyCallback) {
        keyboard.maxLength = maxLength < 0 ? CharSets.noLimit : maxLength
        keyboard.applyCallback = applyCallback !== undefined ? applyCallback : null
        keyboard.passwordMode = false
        keyboard.multiLine = false
        keyboard.shifted = false
        field.text = initialText !== undefined && initialText !== null ? initialText : ""
        field.cursorPosition = field.text.length
        field.forceActiveFocus()
    }
    function openPassword(initialText, maxLength, applyCallback) {
        open(initialText, maxLength, applyCallback)
        keyboard.passwordMode = true
    }
    function openMultiLine(initialText, maxLength, applyCallback) {
        open(initialText, maxLength, applyCallback)
        keyboard.multiLine = true
    }
    // Whether a character may be typed at all.
    function allows(character) {
        return CharSets.isCharacter(regExp, character)
    }
    function accepts(candidate) {
        return fieldPattern.test(candidate)
    }
    function type(character) {
        keyboard.shifted = false
        var from = Math.min(field.selectionStart, field.selectionEnd)
        var to = Math.max(field.selectionStart, field.selectionEnd)
        var candidate = field.text.slice(0, from) + character + field.text.slice(to)
        if (!allows(character) || !accepts(candidate))
            return
        field.text = candidate
        field.cursorPosition = from + character.length
    }
    function backspace() {
        var from = Math.min(field.selectionStart, field.selectionEnd)
        var to = Math.max(field.selectionStart, field.selectionEnd)
        if (from === to) {
            if (from === 0)
                return
            from = from - 1
        }
        field.text = field.text.slice(0, from) + field.text.slice(to)
        field.cursorPosition = from
    }
    function apply() {
        var answer = applyCallback !== null ? applyCallback(field.text) : undefined
        if (answer !== false && closeOnApply)
            requestClose()
    }

    // Each key: its plain character and its shifted one.
    readonly property var rows: [
        [["`", "~"], ["1", "!"], ["2", "@"], ["3", "#"], ["4", "$"], ["5", "%"], ["6", "^"], ["7", "&"],
         ["8", "*"], ["9", "("], ["0", ")"], ["-", "_"], ["=", "+"]],
        [["q", "Q"], ["w", "W"], ["e", "E"], ["r", "R"], ["t", "T"], ["y", "Y"], ["u", "U"], ["i", "I"],
         ["o", "O"], ["p", "P"], ["[", "{"], ["]", "}"], ["/", "?"]],
        [["a", "A"], ["s", "S"], ["d", "D"], ["f", "F"], ["g", "G"], ["h", "H"], ["j", "J"], ["k", "K"],
         ["l", "L"], [";", ":"], ["'", "\""]],
        [["z", "Z"], ["x", "X"], ["c", "C"], ["v", "V"], ["b", "B"], ["n", "N"], ["m", "M"], [",", "<"],
         [".", ">"], ["\\", "|"]]
    ]

    component KeyFace: Rectangle {
        id: face
        property string label
        property bool lit: false
        property color faceColour: lit ? "#3d6f9e" : "#4a545e"
        signal activated()
        radius: 4
        color: !enabled ? "#2b3137" : area.pressed ? "#8a9aa9" : faceColour
        border.color: "#10151a"
        Text {
            anchors.centerIn: parent
            text: face.label
            color: face.enabled ? "white" : "#5d656d"
            font.pixelSize: Math.max(8, keyboard.rowHeight * 0.4)
        }
        MouseArea {
            id: area
            anchors.fill: parent
            onClicked: face.activated()
        }
    }

    Column {
        x: keyboard.margin
        y: keyboard.margin
        spacing: keyboard.spacing

        Row {
            spacing: keyboard.spacing
            Text {
                visible: keyboard.title.length > 0
                width: visible ? 3 * keyboard.keyWidth : 0
                height: keyboard.rowHeight
                text: keyboard.title
                color: "white"
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                font.pixelSize: Math.max(8, keyboard.rowHeight * 0.4)
            }
            TextField {
                id: field
                objectName: "Keyboard Text"
                width: keyboard.width - 2 * keyboard.margin - (keyboard.title.length > 0 ? 3 * keyboard.keyWidth
                                                                                           + keyboard.spacing : 0)
                height: keyboard.rowHeight
                focus: true
                echoMode: keyboard.passwordMode ? TextInput.Password : TextInput.Normal
                validator: RegularExpressionValidator { regularExpression: keyboard.fieldPattern }
                font.pixelSize: Math.max(8, keyboard.rowHeight * 0.45)
                onAccepted: keyboard.apply()
            }
        }

        // The whole of a long text, wrapped, where the field shows only the part at the cursor.
        Rectangle {
            visible: keyboard.multiLine
            width: keyboard.width - 2 * keyboard.margin
            height: visible ? 2 * keyboard.rowHeight + keyboard.spacing : 0
            color: "#262d34"
            border.color: "#10151a"
            radius: 4
            Text {
                objectName: "Keyboard Lines"
                anchors.fill: parent
                anchors.margins: 6
                text: field.text
                color: "white"
                wrapMode: Text.WrapAnywhere
                elide: Text.ElideNone
                clip: true
                font.pixelSize: Math.max(8, keyboard.rowHeight * 0.4)
            }
        }

        Repeater {
            model: keyboard.rows
            Row {
                readonly property var keys: modelData
                // Shorter rows centred under the longest.
                x: (13 - keys.length) * (keyboard.keyWidth + keyboard.spacing) / 2
                spacing: keyboard.spacing
                Repeater {
                    model: keys
                    KeyFace {
                        readonly property string plain: modelData[0]
                        readonly property string shiftedCharacter: modelData[1]
                        readonly property string character: keyboard.shifted ? shiftedCharacter : plain
                        objectName: "Key_" + character.charCodeAt(0)
                        width: keyboard.keyWidth
                        height: keyboard.rowHeight
                        label: character
                        enabled: keyboard.allows(character)
                        onActivated: keyboard.type(character)
                    }
                }
            }
        }

        Row {
            spacing: keyboard.spacing
            KeyFace {
                objectName: "Shift"
                width: 2 * keyboard.keyWidth + keyboard.spacing
                height: keyboard.rowHeight
                label: "Shift"
                lit: keyboard.shifted
                onActivated: keyboard.shifted = !keyboard.shifted
            }
            KeyFace {
                objectName: "Key_32"
                width: 5 * keyboard.keyWidth + 4 * keyboard.spacing
                height: keyboard.rowHeight
                label: "Space"
                enabled: keyboard.allows(" ")
                onActivated: keyboard.type(" ")
            }
            KeyFace {
                objectName: "Back"
                width: 2 * keyboard.keyWidth + keyboard.spacing
                height: keyboard.rowHeight
                label: "Back"
                onActivated: keyboard.backspace()
            }
            KeyFace {
                objectName: "Apply"
                width: 2 * keyboard.keyWidth + keyboard.spacing
                height: keyboard.rowHeight
                label: qsTr("Apply")
                faceColour: "#2f7d32"
                onActivated: keyboard.apply()
            }
            KeyFace {
                objectName: "Close"
                width: 2 * keyboard.keyWidth + keyboard.spacing
                height: keyboard.rowHeight
                label: qsTr("Close")
                onActivated: keyboard.requestClose()
            }
        }
    }
}
