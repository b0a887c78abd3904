import QtQuick 2.15
import QtQuick.Controls 2.15
import Trelon 1.0 as Trelon
import UIManager 1.0
import "CharSets.js" as CharSets

// A page's library pop-up over its page: the libraries of one type (factory, then local, then USB,
// each with its location's icon), and "Recall", "Store New", "Overwrite" and "Delete" on the picked
// one or a name typed on the keyboard, each checked and confirmed here before the back end is
// called; "Recall Preamp" for a whole-channel library of a channel with a preamp. Blocked without
// the user's library permission. Its items' names begin with namePrefix, so that the pop-ups of one
// screen stay apart.
Popup {
    id: popup
    objectName: "LibraryPopup"
    property var libraryBackend: null
    property string namePrefix: "Library"
    // The picked library, or null; a list that no longer holds it drops it.
    property var selected: null
    property bool includePreamp: false
    readonly property var channel: libraryBackend !== null ? libraryBackend.channel : null
    readonly property string typeName: libraryBackend !== null ? libraryBackend.libraryTypeName : ""
    readonly property bool wholeChannel: libraryBackend !== null
                                         && (libraryBackend.type === Trelon.Libraries.TYPE_INPUT
                                             || libraryBackend.type === Trelon.Libraries.TYPE_MIX)
    readonly property bool offersPreamp: wholeChannel && channel !== null && channel.HasPreamp
    readonly property var user: UI.userProfileManager !== null ? UI.userProfileManager.currentUser : null
    readonly property bool havePermission: permitted(Trelon.Permissions.LIBRARY)
    // The back end names the permission a recall into this channel needs, or none.
    readonly property bool recallPermitted: {
        if (libraryBackend === null || channel === null)
            return false
        var needed = libraryBackend.getRecallPermission(libraryBackend.type, channel)
        return needed !== undefined && needed !== null && permitted(Number(needed))
    }
    // The pop-ups it raises, for whoever drives it.
    readonly property alias messageBox: message
    readonly property alias keyboard: keys
    readonly property int gap: 12
    // The longest name the back end stores.
    readonly property int maximumNameLength: 18

    modal: true
    closePolicy: Popup.CloseOnEscape
    anchors.centerIn: parent
    width: 700
    height: 492
    padding: gap
    background: Rectangle { color: "#2e343b"; border.color: "#5a6470"; radius: 6 }
    onOpened: { selected = null; list.currentIndex = -1; includePreamp = false; list.forceActiveFocus() }

    function permitted(permission) {
        if (user === null || user === undefined || isNaN(permission))
            return false
        var entry = user.permission(permission)
        return entry !== null && entry.permitted
    }
    function warn(title, text) {
        message.showMessage(title, text, "WARNING", true, null, null, "OK", "", false)
    }
    function ask(title, text, onYes) {
        message.showMessage(title, text, "QUESTION", true, onYes, null, "Yes", "No", false)
    }
    function recall() {
        if (selected === null) {
            warn("Recall " + typeName + " Error", "Select a library")
            return
        }
        libraryBackend.recallLibrary(selected, includePreamp)
    }
    function openKeyboard() {
        keys.openKeyboard("", "", popup.maximumNameLength, CharSets.restrictedCharacters, popup.storeNew)
    }
    function storeNew(name) {
        var preamp = includePreamp
        if (name === "") {
            warn("Empty Name", "Please enter a name")
            return
        }
        if (UI.libraryManager === null || !UI.libraryManager.localLibraryMemoryFree()) {
            warn("Memory Error", "Out of library memory")
            return
        }
        if (libraryBackend.wouldOverwrite(name)) {
            ask("Overwrite Library?", name + " will lose old settings.\nContinue?",
                function () { libraryBackend.storeNewLibrary(name, preamp) })
            return
        }
        libraryBackend.storeNewLibrary(name, preamp)
    }
    function overwrite() {
        if (selected === null) {
            warn("Overwrite " + typeName + " Library Error", "Select a library")
            return
        }
        var key = selected
        var preamp = includePreamp
        ask("Overwrite Library?", key.libraryName + " will lose old settings.\nContinue?",
            function () { libraryBackend.overwriteLibrary(key, preamp) })
    }
    function remove() {
        if (selected === null) {
            warn("Delete " + typeName + " Library Error", "Select a library")
            return
        }
        var key = selected
        ask("Delete Library?", key.libraryName + " will be deleted.\nContinue?",
            function () { libraryBackend.deleteLibrary(key) })
    }

    Label {
        id: title
        objectName: popup.namePrefix + " Title"
        text: popup.libraryBackend !== null ? popup.libraryBackend.title : ""
        color: "#ffffff"
        font.pixelSize: 18
    }
    Rectangle {
        id: panel
        anchors.top: title.bottom
        anchors.topMargin: 6
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        color: "#22272d"
        ListView {
            id: list
            objectName: popup.namePrefix + " List"
            x: 8; y: 8
            width: 450
            height: parent.height - 16
            clip: true
            model: popup.libraryBackend !== null ? popup.libraryBackend.libraries : null
            currentIndex: -1
            onCurrentIndexChanged: popup.selected = currentItem !== null ? currentItem.key : null
            // A refresh may take the picked library away, or move it.
            onCountChanged: {
                var row = -1
                for (var index = 0; index < count && popup.selected !== null; ++index) {
                    var item = itemAtIndex(index)
                    if (item !== null && item.key === popup.selected)
                        row = index
                }
                currentIndex = row
                if (row < 0)
                    popup.selected = null
            }
            delegate: Rectangle {
                readonly property var key: model.qtObject
                objectName: popup.namePrefix + " " + (key !== null ? key.libraryName : "")
                            + (key !== null && key.factoryLibrary ? " (Factory)" : key !== null && key.usbLibrary ? " (USB)" : "")
                width: list.width
                height: 36
                color: ListView.isCurrentItem ? "#3c6e9a" : "transparent"
                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    x: 4
                    spacing: 6
                    Image {
                        objectName: "Location Icon"
                        width: 24; height: 24
                        // The factory draws an icon at the size asked for.
                        sourceSize: Qt.size(24, 24)
                        source: key === null ? "" : key.factoryLibrary ? "image://graphicsfactory/ICON_FACTORY"
                                                  : key.usbLibrary ? "image://graphicsfactory/ICON_USB"
                                                  : "image://graphicsfactory/ICON_USER"
                    }
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: key !== null ? key.libraryName : ""
                        color: "#ffffff"
                        font.pixelSize: 16
                    }
                }
                MouseArea { anchors.fill: parent; onClicked: list.currentIndex = index }
            }
        }
        Column {
            id: actions
            anchors.left: list.right
            anchors.leftMargin: popup.gap
            anchors.right: parent.right
            anchors.rightMargin: 8
            y: 8
            spacing: popup.gap
            Button {
                objectName: popup.namePrefix + " Recall Button"
                property string styleName: "MOMENTARY_GREEN"
                width: parent.width
                text: "Recall"
                enabled: popup.selected !== null && popup.recallPermitted
                onClicked: popup.recall()
            }
            Button {
                objectName: popup.namePrefix + " Store New Button"
                property string styleName: "MOMENTARY_YELLOW"
                width: parent.width
                text: "Store New"
                enabled: popup.libraryBackend !== null && (popup.channel !== null || popup.libraryBackend.channelIsValidForType)
                onClicked: popup.openKeyboard()
            }
            Button {
                objectName: popup.namePrefix + " Overwrite Button"
                property string styleName: "MOMENTARY_YELLOW"
                width: parent.width
                text: "Overwrite"
                enabled: popup.selected !== null && !popup.selected.factoryLibrary
                onClicked: popup.overwrite()
            }
            Button {
                objectName: popup.namePrefix + " Delete Button"
                property string styleName: "MOMENTARY_RED"
                width: parent.width
                text: "Delete"
                enabled: popup.selected !== null && !popup.selected.factoryLibrary
                onClicked: popup.remove()
            }
            Button {
                objectName: popup.namePrefix + " Recall Preamp Button"
                property string styleName: "LATCHING_GREY_GREEN"
                width: parent.width
                text: "Recall Preamp"
                visible: popup.offersPreamp
                checkable: true
                checked: popup.includePreamp
                onToggled: popup.includePreamp = checked
            }
        }
        Rectangle {
            objectName: popup.namePrefix + " Permission Blocker"
            anchors.fill: parent
            visible: !popup.havePermission
            color: "#a0000000"
            MouseArea { anchors.fill: parent }
        }
        // Above the blocker: a user without the permission still leaves the pop-up.
        Button {
            objectName: popup.namePrefix + " Close Button"
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 8
            width: actions.width
            text: "Close"
            onClicked: popup.close()
        }
    }

    // The message over the pop-up, the keyboard over its page: both inside the screen.
    PopupMessage {
        id: message
        objectName: popup.namePrefix + " Message"
        parent: popup.contentItem
        onClosed: list.forceActiveFocus()
    }
    PopupKeyboard {
        id: keys
        objectName: popup.namePrefix + " Keyboard"
        parent: popup.parent
    }
}
