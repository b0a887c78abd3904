import QtQuick 2.15
import Forms.Setup.Memory.Shows 1.0

// The messages of one show back end's results that are not one panel's own (a store's and a
// recall's are told by the panel that started it), and its progress pop-up while it works.
QtObject {
    id: messages
    property var backend: null
    property var messageBox: null
    property var progressBox: null

    // The results are one-byte enumerations, which QML reads as a whole int: only the low byte is
    // the value.
    function resultOf(value) {
        return value & 0xFF
    }
    function warn(title, text) {
        messageBox.showMessage(title, text, "WARNING", true, null, null, "", "", true)
    }
    function showProgress() {
        if (progressBox === null)
            return
        if (backend !== null && backend.popupInProgressVisible)
            progressBox.showProgressMessage(backend.progressTitle, qsTr("Please Wait"))
        else
            progressBox.close()
    }

    property Connections results: Connections {
        target: messages.backend
        function onPopupInProgressVisibleChanged() { messages.showProgress() }
        function onProgressTitleChanged() {
            if (messages.progressBox !== null)
                messages.progressBox.title = messages.backend.progressTitle
        }
        function onShowArchiveRequestSignal(value) {
            var result = messages.resultOf(value)
            var texts = {}
            texts[ShowManager.ARCHIVE_FILE_ERROR] = qsTr("Error storing show")
            texts[ShowManager.ARCHIVE_INVALID_LOCATION] = qsTr("Error invalid location")
            texts[ShowManager.ARCHIVE_REFUSED_AS_SHOW_RECALLING] = qsTr("Currently recalling a show")
            texts[ShowManager.ARCHIVE_REFUSED_AS_ALREADY_ARCHIVING] = qsTr("Already storing a show")
            if (texts[result] !== undefined)
                messages.warn(qsTr("Error Storing"), texts[result])
        }
        function onShowDeleteResultSignal(value) {
            var result = messages.resultOf(value)
            if (result === ShowManager.DELETE_FILE_ERROR)
                messages.warn(qsTr("Error Deleting"), qsTr("Could not delete show"))
            else if (result === ShowManager.DELETE_SHOW_NOT_FOUND)
                messages.warn(qsTr("Error Deleting"), qsTr("Show not found"))
        }
        function onShowCopyResultSignal(value) {
            var result = messages.resultOf(value)
            if (result === ShowManager.COPY_FILE_ERROR)
                messages.warn(qsTr("Error Copying"), qsTr("Error copying show"))
            else if (result === ShowManager.COPY_SHOW_NOT_FOUND)
                messages.warn(qsTr("Error Copying"), qsTr("Show not Found"))
            else if (result === ShowManager.COPY_SPACE_INSUFFICIENT)
                messages.warn(qsTr("Error Copying"), qsTr("Not enough space available"))
        }
        function onShowRenameResultSignal(value) {
            var result = messages.resultOf(value)
            if (result === ShowManager.RENAME_FILE_ERROR)
                messages.warn(qsTr("Error Renaming"), qsTr("Error renaming show"))
            else if (result === ShowManager.RENAME_SHOW_NOT_FOUND)
                messages.warn(qsTr("Error Renaming"), qsTr("Show not found"))
        }
    }
    Component.onCompleted: showProgress()
}
