import QtQuick 2.15
import QtQuick.Controls 2.15

// One list of the library page: the internal libraries or the USB ones, its selection kept with
// the back end's in both directions, with Delete and Rename for the selected library. Questions and
// keyboards hold the library's name and type, and find it again when answered.
Rectangle {
    id: panel
    property var backend: null
    property bool usb: false
    property string title: ""
    property bool permitted: false
    property var messageBox: null
    property var keyboard: null
    property string restrictedCharacters: ""
    property string namePrefix: usb ? "usb" : "sbc"
    readonly property var model: backend === null ? null : usb ? backend.usbLibrariesModel : backend.sbcLibrariesModel
    // The current row's library, read again whenever the list is rebuilt (a rebuild replaces every
    // item); the view's current delegate may come only later.
    readonly property var selected: model !== null && rebuilds >= 0 && model.count >= 0 && list.currentIndex >= 0
                                    && list.currentIndex < model.count ? model.get(list.currentIndex) : null
    // Counts the model's resets: a rebuild replaces every item in one reset, which may leave the
    // count and the current row as they were.
    property int rebuilds: 0
    Connections {
        target: panel.model
        function onModelReset() { ++panel.rebuilds }
    }
    readonly property alias list: list

    color: "#22272d"
    border.color: "#3a4450"

    function warn(title, text) {
        messageBox.showMessage(title, text, "WARNING", true, null, null, "", "", true)
    }
    function find(name, type) {
        if (model === null)
            return null
        for (var row = 0; row < model.count; ++row) {
            var library = model.get(row)
            if (library !== null && library.libraryName === name && library.libraryType === type)
                return library
        }
        return null
    }
    function remove() {
        var name = selected.libraryName
        var type = selected.libraryType
        messageBox.showMessage(qsTr("Delete Library?"), qsTr("Delete Library '") + name + "'\n"
                               + qsTr("This operation cannot be undone.\nContinue?"), "QUESTION", true,
                               function() {
                                   var library = find(name, type)
                                   if (library !== null)
                                       backend.deleteLibrary(library)
                               }, null, qsTr("Yes"), qsTr("No"), false)
    }
    function rename() {
        var name = selected.libraryName
        var type = selected.libraryType
        keyboard.openKeyboard(qsTr("Rename"), name, backend.maxLengthLibraryName, restrictedCharacters,
                              function(typed) { renameTo(name, type, typed) })
    }
    function renameTo(name, type, typed) {
        if (typed === "") {
            warn(qsTr("Empty Name"), qsTr("Please Enter a name"))
            return
        }
        if (typed === name) {
            warn(qsTr("Rename Prevented"), qsTr("Library name not changed."))
            return
        }
        var library = find(name, type)
        if (library === null)
            return
        if (backend.isLibraryUnique(library, typed))
            backend.renameLibrary(library, typed)
        else
            warn(qsTr("Not Unique"), qsTr("Library is not unique"))
    }

    Connections {
        target: panel.backend
        function onAdjustSBCSelectedLibraryIndex(index) { if (!panel.usb) list.currentIndex = index }
        function onAdjustUSBSelectedLibraryIndex(index) { if (panel.usb) list.currentIndex = index }
    }

    Label {
        id: heading
        objectName: panel.namePrefix + "Title"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: 36
        text: panel.title
        color: "#e0e6ec"
        font.pixelSize: 18
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    ListView {
        id: list
        objectName: panel.namePrefix + "List"
        anchors.top: heading.bottom
        anchors.left: parent.left
        anchors.right: buttons.left
        anchors.bottom: parent.bottom
        anchors.margins: 6
        clip: true
        model: panel.model
        currentIndex: -1
        highlightMoveDuration: 0
        onCurrentIndexChanged: {
            if (panel.backend === null)
                return
            if (panel.usb)
                panel.backend.usbSelectedLibraryIndex = currentIndex
            else
                panel.backend.sbcSelectedLibraryIndex = currentIndex
        }
        Component.onCompleted: if (panel.backend !== null)
                                   currentIndex = panel.usb ? panel.backend.usbSelectedLibraryIndex
                                                            : panel.backend.sbcSelectedLibraryIndex
        delegate: Rectangle {
            readonly property var library: model.qtObject
            objectName: panel.namePrefix + "Row_" + (library !== null ? library.libraryName + "_" + library.libraryType : "")
            width: list.width
            height: 36
            color: ListView.isCurrentItem ? "#3c6e9a" : "transparent"
            Row {
                anchors.verticalCenter: parent.verticalCenter
                x: 6
                spacing: 8
                Rectangle {
                    objectName: "libraryKind"
                    readonly property string kind: panel.usb ? "usb" : "local"
                    width: 40; height: 24; radius: 4
                    color: kind === "usb" ? "#2f5d7d" : "#2f7d32"
                    Text { anchors.centerIn: parent; text: parent.kind === "usb" ? "USB" : "L"; color: "white" }
                }
                Label { text: library !== null ? library.libraryName : ""; color: "#ffffff"; font.pixelSize: 16; width: 200 }
                Label { text: library !== null ? library.libraryType : ""; color: "#a0b0c0"; font.pixelSize: 14 }
            }
            MouseArea { anchors.fill: parent; onClicked: list.currentIndex = index }
        }
    }
    Column {
        id: buttons
        anchors.top: heading.bottom
        anchors.right: parent.right
        anchors.margins: 6
        width: 120
        spacing: 6
        Button {
            objectName: panel.namePrefix + "DeleteButton"
            width: parent.width
            text: qsTr("Delete")
            enabled: panel.permitted && panel.selected !== null && !panel.selected.factoryLibrary
            onClicked: panel.remove()
        }
        Button {
            objectName: panel.namePrefix + "RenameButton"
            width: parent.width
            text: qsTr("Rename")
            enabled: panel.permitted && panel.selected !== null && !panel.selected.factoryLibrary
            onClicked: panel.rename()
        }
    }
}
