// The Scenes page's "Global Safes" tab: the safes page over the global-safes back end, which polls
// for unapplied edits while this page tells it that it is shown.
import QtQuick 2.15

SceneSafesForm {
    id: globalSafes
    objectName: "scenesGlobalSafesPage"
    property var globalBackend: null
    backend: globalBackend !== null ? globalBackend.sceneSafeFormBackend : null
    Binding {
        target: globalSafes.globalBackend
        when: globalSafes.globalBackend !== null
        property: "visible"
        value: globalSafes.visible
    }
    Component.onDestruction: if (globalBackend !== null) globalBackend.visible = false
}
