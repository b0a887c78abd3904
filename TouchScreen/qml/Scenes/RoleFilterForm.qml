// The Setup screen's "Role Safes" page: the safes page over the screen's role filter form, which
// polls for unapplied edits while this page tells it that it is shown. Leaving it with unapplied
// edits asks first (requestLeave): "Apply" applies them, "Discard" puts the role's filter back,
// either then leaves; "Cancel" stays with the edits.
import QtQuick 2.15
import "qrc:/qml/Trelon"

SceneSafesForm {
    id: roleSafes
    objectName: "roleFilterPage"
    property var form: null
    // What to do once the page may be left, kept while the question is open; a later request
    // replaces it.
    property var leaveAction: null
    backend: form !== null ? form.sceneSafeFormBackend : null
    Binding {
        target: roleSafes.form
        when: roleSafes.form !== null
        property: "shown"
        value: roleSafes.visible
    }
    Component.onDestruction: if (form !== null) form.shown = false

    // Calls action at once when nothing is unapplied, else once the question is answered so.
    function requestLeave(action) {
        if (form === null || form.leaveRequested()) {
            action()
            return
        }
        leaveAction = action
    }
    function answer(choice) {
        const action = leaveAction
        leaveAction = null
        if (form.answerUnsavedChanges(choice) && typeof action === "function")
            action()
    }
    Connections {
        target: roleSafes.form
        function onUnsavedChangesAsked() {
            unsavedChanges.showMessage(qsTr("Unsaved Changes"),
                qsTr("There are modifications to the role filters\nwhich have not been applied.\n\nWhat would you like to do?"),
                "QUESTION", true, function() { roleSafes.answer(0) }, function() { roleSafes.answer(1) },
                qsTr("Apply"), qsTr("Discard"), true)
            unsavedChanges.closeText = qsTr("Cancel")
        }
    }
    // Its third button, "Cancel", only closes it: the page and its edits stay.
    // Over the page, inside its screen.
    PopupMessage {
        id: unsavedChanges
        objectName: "roleFilterUnsavedChanges"
        parent: roleSafes
    }
}
