// The Setup screen's "Role Safes" page: the safes page over the screen's role filter form, which
// polls for unapplied edits while this page tells it that it is shown.
import QtQuick 2.15

SceneSafesForm {
    id: roleSafes
    objectName: "roleFilterPage"
    property var form: null
    backend: form !== null ? form.sceneSafeFormBackend : null
    Binding {
        target: roleSafes.form
        when: roleSafes.form !== null
        property: "shown"
        value: roleSafes.visible
    }
    Component.onDestruction: if (form !== null) form.shown = false
}
