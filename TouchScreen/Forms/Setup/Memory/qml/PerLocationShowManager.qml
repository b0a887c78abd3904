import QtQuick 2.15
import QtQuick.Controls 2.15
import Forms.Setup.Memory.Shows 1.0

// One list of the show page: the internal shows (with Store) or the USB shows, its selection kept
// with the back end's in both directions, and the buttons that act on the selected show. A store
// or a recall it started is marked, so that only this panel tells of its result. Questions and
// keyboards hold the show's name, and find the show again when answered: a rebuild may have
// replaced the item meanwhile.
Rectangle {
    id: panel
    property var backend: null
    property bool usb: false
    property string title: ""
    // How its messages name the location: the product name or "USB".
    property string locationName: ""
    property bool permitted: false
    property bool sceneUpdateActive: false
    property var messageBox: null
    property var keyboard: null
    property string restrictedCharacters: ""
    // The editor's lists of its own shows store nothing over the console's settings, and recall on
    // the connected console.
    property bool storeOffered: true
    property bool overwriteOffered: true
    property bool recallOnRemote: false
    // Names its parts: prefix + "List", prefix + "StoreButton" and so on.
    property string namePrefix: usb ? "usb" : "sbc"
    readonly property var model: backend === null ? null : usb ? backend.usbShowsModel : backend.sbcShowsModel
    // The current row's show, read again whenever the list is rebuilt (a rebuild replaces every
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
    property bool storing: false
    property bool spaceQueryPending: false
    property bool recallPending: false
    readonly property alias list: list

    signal recallSucceeded()

    color: "#22272d"
    border.color: "#3a4450"

    // The results are one-byte enumerations, which QML reads as a whole int: only the low byte is
    // the value.
    function resultOf(value) {
        return value & 0xFF
    }
    function warn(title, text) {
        messageBox.showMessage(title, text, "WARNING", true, null, null, "", "", true)
    }
    function ask(title, text, yes, no) {
        messageBox.showMessage(title, text, "QUESTION", true, yes, no !== undefined ? no : null, qsTr("Yes"),
                               qsTr("No"), false)
    }
    // The listed show of that name, or null once it has gone.
    function find(name) {
        if (model === null)
            return null
        for (var row = 0; row < model.count; ++row) {
            var show = model.get(row)
            if (show !== null && show.showName === name)
                return show
        }
        return null
    }
    function nameTaken(name) {
        return usb ? !backend.isShowNameUnique(name, true) : !backend.isShowNameUnique(name)
    }

    function store() {
        spaceQueryPending = true
        backend.requestShowStore()
    }
    function spaceAnswered(enough) {
        if (!spaceQueryPending)
            return
        spaceQueryPending = false
        if (!enough) {
            warn(qsTr("Not Enough Space"), qsTr("Not Enough Space to store show."))
            return
        }
        keyboard.openKeyboard(qsTr("Store Show"), "", backend.maxLengthShowName, restrictedCharacters, storeNamed)
    }
    function storeNamed(name) {
        if (name === "") {
            warn(qsTr("Empty Name?"), qsTr("Please Enter a name"))
            return
        }
        if (backend.isShowNameUnique(name)) {
            storing = true
            backend.storeShow(name)
            return
        }
        ask(qsTr("Overwrite?"), qsTr("Overwrite existing show.\nContinue?"), function() {
            storing = true
            backend.storeShow(name, true)
        })
    }
    function recall() {
        var name = selected.showName
        ask(qsTr("Recall Show?"), qsTr("Recall ") + locationName + qsTr(" Show '") + name + "'\n"
            + qsTr("This will overwrite all current settings. \nContinue?"), function() { recallNamed(name, false) })
    }
    function recallNamed(name, legacy) {
        var show = find(name)
        if (show === null)
            return
        lastRecalled = name
        if (recallOnRemote) {
            // The console answers on its own pages: nothing is pending here.
            backend.requestRecallOnRemote(show, legacy)
            return
        }
        recallPending = true
        backend.recallShow(show, legacy)
    }
    property string lastRecalled: ""
    function overwrite() {
        var name = selected.showName
        ask(qsTr("Overwrite?"), qsTr("This will overwrite all show settings."), function() {
            var show = find(name)
            if (show !== null) {
                storing = true
                backend.overwriteShow(show)
            }
        })
    }
    function info() {
        var show = selected
        messageBox.showMessage(locationName + qsTr(" Show Info"),
                               qsTr("Show Name: ") + show.showName + "\n" + qsTr("Show Size: ") + show.showSize
                               + "\n" + qsTr("Last Modified: ") + show.lastModified,
                               "INFORMATION", true, null, null, "", "", true)
    }
    function remove() {
        var name = selected.showName
        ask(qsTr("Delete Show?"), qsTr("Delete ") + locationName + qsTr(" Show '") + name + "'\n"
            + qsTr("This operation cannot be undone.\nContinue?"), function() {
                var show = find(name)
                if (show !== null)
                    backend.deleteShow(show)
            })
    }
    function rename() {
        var name = selected.showName
        keyboard.openKeyboard(qsTr("Rename"), name, backend.maxLengthShowName, restrictedCharacters,
                              function(typed) { renameTo(name, typed) })
    }
    function renameTo(name, typed) {
        if (typed === "") {
            warn(qsTr("Empty Name"), qsTr("Please Enter a name"))
            return
        }
        if (typed === name) {
            warn(qsTr("Rename Prevented"), qsTr("Show name not changed."))
            return
        }
        if (!nameTaken(typed)) {
            var show = find(name)
            if (show !== null)
                backend.renameShow(show, typed)
            return
        }
        ask(qsTr("Overwrite?"), qsTr("Overwrite existing show.\nContinue?"), function() {
            var again = find(name)
            if (again !== null)
                backend.renameShow(again, typed, true)
        })
    }

    function storeAnswered(result) {
        if (!storing)
            return
        storing = false
        if (result === ShowManager.ARCHIVE_COMPLETE_SUCCESS_RESULT)
            messageBox.showMessage(qsTr("Show Stored"), qsTr("Store Complete"), "INFORMATION", true, null, null,
                                   qsTr("Ok"), "", false)
        else
            warn(qsTr("Error Storing"), qsTr("Error storing show"))
    }
    function recallRequestAnswered(result) {
        if (!recallPending)
            return
        switch (result) {
        case ShowManager.RECALL_SUCCESS_RESULT:
            return
        case ShowManager.RECALL_LEGACY_VERSION_RESULT:
            var name = lastRecalled
            ask(qsTr("Legacy Show"), qsTr("New features will not be reset.\nContinue?"),
                function() { recallNamed(name, true) },
                function() { recallPending = false; backend.cancelLegacyRecall() })
            return
        }
        recallPending = false
        var texts = {}
        texts[ShowManager.RECALL_EXTRACT_FAIL_RESULT] = qsTr("Failed to extract show file")
        texts[ShowManager.RECALL_CORRUPT_SHOW_RESULT] = qsTr("Corrupt show file")
        texts[ShowManager.RECALL_INVALID_VERSION_RESULT] = qsTr("Invalid show version")
        texts[ShowManager.RECALL_SHOW_NOT_FOUND] = qsTr("Show not found")
        texts[ShowManager.RECALL_SHOW_ALREADY_PENDING] = qsTr("A show recall is already pending")
        texts[ShowManager.RECALL_REFUSED_AS_SHOW_BEING_STORED] = qsTr("A show is being stored")
        if (texts[result] !== undefined)
            warn(qsTr("Error Recalling"), texts[result])
    }
    function recallAnswered(result) {
        if (!recallPending)
            return
        recallPending = false
        if (result === ShowManager.RECALL_COMPLETE_SUCCESS_RESULT)
            panel.recallSucceeded()
        else
            warn(qsTr("Error Recalling"), qsTr("Error recalling show"))
    }

    Connections {
        target: panel.backend
        function onQuerySpaceQueryReceivedSignal(enough) { panel.spaceAnswered(enough) }
        function onShowStoreResultSignal(value) { panel.storeAnswered(panel.resultOf(value)) }
        function onShowArchiveRequestSignal(value) {
            // A refused store never completes.
            if (panel.resultOf(value) !== ShowManager.ARCHIVE_SUCCESS_RESULT)
                panel.storing = false
        }
        function onShowRecallRequestResultSignal(value) { panel.recallRequestAnswered(panel.resultOf(value)) }
        function onShowRecallResultSignal(value) { panel.recallAnswered(panel.resultOf(value)) }
        function onAdjustSBCSelectedShowIndex(index) { if (!panel.usb) list.currentIndex = index }
        function onAdjustUSBSelectedShowIndex(index) { if (panel.usb) list.currentIndex = index }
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
                panel.backend.usbSelectedShowIndex = currentIndex
            else
                panel.backend.sbcSelectedShowIndex = currentIndex
        }
        Component.onCompleted: if (panel.backend !== null)
                                   currentIndex = panel.usb ? panel.backend.usbSelectedShowIndex
                                                            : panel.backend.sbcSelectedShowIndex
        delegate: Rectangle {
            readonly property var show: model.qtObject
            objectName: panel.namePrefix + "Row_" + (show !== null ? show.showName : "")
            width: list.width
            height: 36
            color: ListView.isCurrentItem ? "#3c6e9a" : "transparent"
            Row {
                anchors.verticalCenter: parent.verticalCenter
                x: 6
                spacing: 8
                // Tells a factory, a user and a USB show apart.
                Rectangle {
                    objectName: "showKind"
                    readonly property string kind: show === null ? "" : show.factoryShow ? "factory"
                                                                        : show.usbShow ? "usb" : "user"
                    width: 40; height: 24; radius: 4
                    color: kind === "factory" ? "#7a5a1e" : kind === "usb" ? "#2f5d7d" : "#2f7d32"
                    Text {
                        anchors.centerIn: parent
                        text: parent.kind === "factory" ? "F" : parent.kind === "usb" ? "USB" : "U"
                        color: "white"
                    }
                }
                Label { text: show !== null ? show.showName : ""; color: "#ffffff"; font.pixelSize: 16 }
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
            objectName: panel.namePrefix + "StoreButton"
            width: parent.width
            visible: !panel.usb && panel.storeOffered
            text: qsTr("Store")
            enabled: panel.permitted
            onClicked: panel.store()
        }
        Button {
            objectName: panel.namePrefix + "RecallButton"
            width: parent.width
            text: qsTr("Recall")
            enabled: panel.permitted && panel.selected !== null && !panel.sceneUpdateActive
            onClicked: panel.recall()
        }
        Button {
            objectName: panel.namePrefix + "OverwriteButton"
            width: parent.width
            visible: panel.overwriteOffered
            text: qsTr("Overwrite")
            enabled: panel.permitted && panel.selected !== null && !panel.selected.factoryShow
            onClicked: panel.overwrite()
        }
        Button {
            objectName: panel.namePrefix + "InfoButton"
            width: parent.width
            text: qsTr("Info")
            enabled: panel.permitted && panel.selected !== null
            onClicked: panel.info()
        }
        Button {
            objectName: panel.namePrefix + "DeleteButton"
            width: parent.width
            text: qsTr("Delete")
            enabled: panel.permitted && panel.selected !== null && !panel.selected.factoryShow
            onClicked: panel.remove()
        }
        Button {
            objectName: panel.namePrefix + "RenameButton"
            width: parent.width
            text: qsTr("Rename")
            enabled: panel.permitted && panel.selected !== null && !panel.selected.factoryShow
            onClicked: panel.rename()
        }
    }
}
