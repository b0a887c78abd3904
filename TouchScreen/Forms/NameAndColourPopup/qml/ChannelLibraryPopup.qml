import QtQuick 2.15
import QtQuick.Controls 2.15

// The channel library of the shown input or mix: its libraries (factory, then local, then USB), a
// new one stored under a typed name, and the picked one recalled, overwritten (not a factory one)
// or deleted. The back end checks the user's rights and the names and does the work.
Popup {
    id: library
    objectName: "channelLibraryPopup"
    property var libraryBackend: null
    property var picked: null
    modal: true
    width: 520; height: 420
    closePolicy: Popup.CloseOnEscape
    onOpened: { picked = null; nameField.text = "" }
    background: Rectangle { color: "#2e343b"; radius: 6; border.color: "#5a6a7a" }

    Label {
        objectName: "Channel Library Title"
        x: 8; y: 4
        text: library.libraryBackend !== null ? library.libraryBackend.title : ""
        color: "white"; font.pixelSize: 18
    }
    ListView {
        id: rows
        objectName: "Channel Library List"
        x: 8; y: 36; width: 300; height: 320
        clip: true
        model: library.libraryBackend !== null ? library.libraryBackend.libraries : null
        delegate: Button {
            readonly property var holder: qtObject
            objectName: "Library " + holder.libraryName + (holder.factoryLibrary ? " (Factory)" : "")
            width: rows.width; height: 34
            text: objectName.substring(8)
            checked: library.picked === holder
            onClicked: library.picked = holder
            palette.button: checked ? "#2f7fc0" : "#3a4450"; palette.dark: "#2f7fc0"; palette.buttonText: "white"
        }
    }
    Column {
        x: 320; y: 36; width: 184
        spacing: 8
        TextField {
            id: nameField
            objectName: "Library Name"
            width: parent.width; height: 40
            maximumLength: 18
            placeholderText: "New library name"
        }
        Button {
            objectName: "Store New Library"; text: "Store New"; width: parent.width; height: 40
            enabled: nameField.text.length > 0
            onClicked: library.libraryBackend.storeNewLibrary(nameField.text, false)
        }
        Button {
            objectName: "Recall Library"; text: "Recall"; width: parent.width; height: 40
            enabled: library.picked !== null && library.libraryBackend.channelIsValidForType
            onClicked: library.libraryBackend.recallLibrary(library.picked, false)
        }
        Button {
            objectName: "Overwrite Library"; text: "Overwrite"; width: parent.width; height: 40
            enabled: library.picked !== null && !library.picked.factoryLibrary
            onClicked: library.libraryBackend.overwriteLibrary(library.picked, false)
        }
        Button {
            objectName: "Delete Library"; text: "Delete"; width: parent.width; height: 40
            enabled: library.picked !== null && !library.picked.factoryLibrary
            onClicked: { library.libraryBackend.deleteLibrary(library.picked); library.picked = null }
        }
    }
    Button {
        objectName: "Close Channel Library"; text: "Close"; width: 120; height: 40
        x: library.availableWidth - width; y: library.availableHeight - height
        onClicked: library.close()
    }
}
