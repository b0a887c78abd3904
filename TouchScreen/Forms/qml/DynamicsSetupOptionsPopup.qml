import QtQuick 2.15
import QtQuick.Controls 2.15

// The insert page's dynamics options: the unit's description, the three-band multiband switch, the
// insert's in switch and the dynamics library. Binds to its back end; the back end decides.
Popup {
    id: popup
    objectName: "DynamicsSetupOptionsPopup"
    property var dynamicsSetupOptionsPopupBackend: null
    // Whether the current user may use the library, as the back end follows it; the library back end
    // refuses a command without it too.
    readonly property bool havePermission: dynamicsSetupOptionsPopupBackend !== null
                                           && dynamicsSetupOptionsPopupBackend.havePermission
    readonly property var library: dynamicsSetupOptionsPopupBackend !== null
                                   ? dynamicsSetupOptionsPopupBackend.libraryPopupBackend : null
    readonly property string typeName: library !== null ? library.libraryTypeName : ""
    // The library of the list's current row, or null.
    property var selected: null
    // The pop-ups it raises, for whoever drives it.
    readonly property alias messagePopup: message
    readonly property alias keyboardPopup: keyboardPopup
    readonly property int minorSpacing: 6
    readonly property int majorSpacing: 12
    readonly property int optionsWidth: 250
    modal: false
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    width: libraryPanel.width + optionsWidth + 3 * majorSpacing
    height: libraryPanel.height + 2 * (minorSpacing + majorSpacing)
    // The frame's margins are the spacings themselves: the title heads the options column
    // beside the library panel, not a band above it.
    padding: 0
    background: Rectangle { color: "#2e343b"; border.color: "#5a6470"; radius: 6 }

    // A warning or a question; onAccepted runs for "Yes".
    function showMessage(titleText, bodyText, question, onYes) {
        message.title = titleText
        message.text = bodyText
        message.question = question
        message.onYes = onYes
        message.open()
    }
    function recall() {
        if (selected === null) {
            showMessage("Recall " + typeName + " Error", "Select a library", false, null)
            return
        }
        library.recallLibrary(selected, false)
    }
    function storeNew(name) {
        if (name === "") {
            showMessage("Empty Name", "Please enter a name", false, null)
            return
        }
        if (!dynamicsSetupOptionsPopupBackend.libraryMemoryFree()) {
            showMessage("Memory Error", "Out of library memory", false, null)
            return
        }
        if (library.wouldOverwrite(name)) {
            showMessage("Overwrite Library?", name + " will lose old settings.\nContinue?", true,
                        function () { library.storeNewLibrary(name, false) })
            return
        }
        library.storeNewLibrary(name, false)
    }
    function overwrite() {
        if (selected === null) {
            showMessage("Overwrite " + typeName + " Library Error", "Select a library", false, null)
            return
        }
        var key = selected
        showMessage("Overwrite Library?", key.libraryName + " will lose old settings.\nContinue?", true,
                    function () { library.overwriteLibrary(key, false) })
    }
    function remove() {
        if (selected === null) {
            showMessage("Delete " + typeName + " Library Error", "Select a library", false, null)
            return
        }
        var key = selected
        showMessage("Delete Library?", key.libraryName + " will be deleted.\nContinue?", true,
                    function () { library.deleteLibrary(key) })
    }

    Label {
        id: title
        objectName: "dynamicsOptionsTitle"
        x: popup.majorSpacing
        y: popup.minorSpacing + popup.majorSpacing
        text: "Wistro Options"
        color: "#ffffff"
        font.pixelSize: 18
    }
    Label {
        id: description
        objectName: "dynamicsOptionsDescription"
        anchors.top: title.bottom
        anchors.topMargin: popup.minorSpacing
        x: popup.majorSpacing
        width: 150
        height: 80
        color: "#d0d8e0"
        text: popup.dynamicsSetupOptionsPopupBackend !== null
              ? popup.dynamicsSetupOptionsPopupBackend.dynamicsUnitDescription : ""
    }
    Column {
        id: options
        anchors.top: description.bottom
        x: popup.majorSpacing
        width: popup.optionsWidth
        spacing: popup.majorSpacing
        Label { text: "Enable\nMulti BD 3"; color: "#d0d8e0" }
        StyledButton {
            objectName: "Dynamics Options Popup Enable MBD3 Button"
            styleName: "LATCHING_GREY_GREEN"
            checkable: true
            checked: popup.dynamicsSetupOptionsPopupBackend !== null
                     && popup.dynamicsSetupOptionsPopupBackend.wistroMBCTypeSwitchOn
            text: ""
            onClicked: popup.dynamicsSetupOptionsPopupBackend.setWistroMBCTypeSwitchOn(
                           !popup.dynamicsSetupOptionsPopupBackend.wistroMBCTypeSwitchOn)
        }
        Label { text: "Insert"; color: "#d0d8e0" }
        StyledButton {
            objectName: "Dynamics Options Popup In Button"
            styleName: "LATCHING_GREY_GREEN"
            readonly property bool on: popup.dynamicsSetupOptionsPopupBackend !== null
                                       && popup.dynamicsSetupOptionsPopupBackend.insertIn
            checkable: true
            checked: on
            text: on ? "In" : "Out"
            onClicked: popup.dynamicsSetupOptionsPopupBackend.setInsertIn(!popup.dynamicsSetupOptionsPopupBackend.insertIn)
        }
    }
    Rectangle {
        id: libraryPanel
        objectName: "dynamicsOptionsLibraryPanel"
        x: popup.optionsWidth + 2 * popup.majorSpacing
        y: popup.minorSpacing + popup.majorSpacing
        width: 700
        height: 492
        color: "#22272d"
        ListView {
            id: list
            objectName: "dynamicsOptionsLibraryList"
            x: 8; y: 8
            width: 450
            height: parent.height - 16
            clip: true
            model: popup.library !== null ? popup.library.libraries : null
            currentIndex: -1
            onCurrentIndexChanged: popup.selected = currentItem !== null ? currentItem.key : null
            onCountChanged: if (currentIndex >= count) currentIndex = -1
            delegate: Rectangle {
                objectName: "dynamicsOptionsLibraryRow"
                readonly property var key: model.qtObject
                readonly property string libraryName: key !== null ? key.libraryName : ""
                width: list.width
                height: 36
                color: ListView.isCurrentItem ? "#3c6e9a" : "transparent"
                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 6
                    Image {
                        objectName: "dynamicsOptionsLocationIcon"
                        width: 24; height: 24
                        // The factory paints an icon at the size asked for, and nothing without one.
                        sourceSize: Qt.size(24, 24)
                        source: key === null ? "" : key.factoryLibrary ? "image://graphicsfactory/ICON_FACTORY"
                                                  : key.usbLibrary ? "image://graphicsfactory/ICON_USB"
                                                  : "image://graphicsfactory/ICON_USER"
                    }
                    Label { text: key !== null ? key.libraryName : ""; color: "#ffffff" }
                }
                MouseArea { anchors.fill: parent; onClicked: list.currentIndex = index }
            }
        }
        Column {
            anchors.left: list.right
            anchors.leftMargin: popup.majorSpacing
            y: 8
            spacing: popup.majorSpacing
            StyledButton {
                objectName: "Dynamics Options Popup Recall Button"
                styleName: "MOMENTARY_GREEN"
                text: "Recall"
                enabled: popup.selected !== null && popup.havePermission
                onClicked: popup.recall()
            }
            StyledButton {
                objectName: "Dynamics Options Popup Store New Button"
                styleName: "MOMENTARY_YELLOW"
                text: "Store New"
                enabled: popup.havePermission
                onClicked: { keyboard.text = ""; keyboardPopup.open(); keyboard.forceActiveFocus() }
            }
            StyledButton {
                objectName: "Dynamics Options Popup Overwrite Button"
                styleName: "MOMENTARY_YELLOW"
                text: "Overwrite"
                enabled: popup.selected !== null && !popup.selected.factoryLibrary && popup.havePermission
                onClicked: popup.overwrite()
            }
            StyledButton {
                objectName: "Dynamics Options Popup Delete Button"
                styleName: "MOMENTARY_RED"
                text: "Delete"
                enabled: popup.selected !== null && !popup.selected.factoryLibrary && popup.havePermission
                onClicked: popup.remove()
            }
            // Only the input and mix libraries of a channel with a preamp recall a preamp.
            StyledButton {
                objectName: "Dynamics Options Popup Recall Preamp Button"
                styleName: "LATCHING_GREY_GREEN"
                text: "Recall Preamp"
                checkable: true
                visible: false
            }
        }
        Rectangle {
            objectName: "dynamicsOptionsPermissionBlocker"
            anchors.fill: parent
            visible: !popup.havePermission
            color: "#a0000000"
            MouseArea { anchors.fill: parent }
        }
    }

    Popup {
        id: keyboardPopup
        objectName: "dynamicsOptionsKeyboard"
        modal: true
        anchors.centerIn: parent
        Row {
            spacing: 6
            TextField {
                id: keyboard
                objectName: "dynamicsOptionsKeyboardField"
                width: 300
                maximumLength: 18
                // Printable characters other than the path separators.
                validator: RegularExpressionValidator { regularExpression: /[^\/\\\x00-\x1f]*/ }
            }
            Button {
                objectName: "dynamicsOptionsKeyboardApply"
                text: "Apply"
                onClicked: { keyboardPopup.close(); popup.storeNew(keyboard.text) }
            }
            Button { objectName: "dynamicsOptionsKeyboardCancel"; text: "Cancel"; onClicked: keyboardPopup.close() }
        }
    }
    Popup {
        id: message
        objectName: "dynamicsOptionsMessage"
        property string title: ""
        property string text: ""
        property bool question: false
        property var onYes: null
        modal: true
        anchors.centerIn: parent
        onClosed: list.forceActiveFocus()
        Column {
            spacing: 6
            Row {
                spacing: 6
                Image {
                    objectName: "dynamicsOptionsMessageIcon"
                    width: 24; height: 24
                    sourceSize: Qt.size(24, 24)
                    source: message.question ? "image://graphicsfactory/ICON_QUESTION" : "image://graphicsfactory/ICON_WARNING"
                }
                Label { objectName: "dynamicsOptionsMessageTitle"; text: message.title; color: "#ffffff" }
            }
            Label { objectName: "dynamicsOptionsMessageText"; text: message.text; color: "#d0d8e0" }
            Row {
                spacing: 6
                Button {
                    objectName: "dynamicsOptionsMessageYes"
                    text: message.question ? "Yes" : "OK"
                    onClicked: {
                        var action = message.question ? message.onYes : null
                        message.close()
                        if (action !== null)
                            action()
                    }
                }
                Button {
                    objectName: "dynamicsOptionsMessageNo"
                    text: "No"
                    visible: message.question
                    onClicked: message.close()
                }
            }
        }
    }
    onVisibleChanged: if (visible) list.forceActiveFocus()
}
