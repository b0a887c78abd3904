// The recall-filter pop-up's content: "Loading…" until both of the scene's records are in, then the
// safes page after a short delay. Apply hands the filter back and closes; Cancel or a change of the
// current or next scene while it is shown drop it and close; so does the back end dropping what it
// had loaded (a configuration change, the user losing SCENE_EDIT).
import QtQuick 2.15
import QtQuick.Controls 2.15

Item {
    id: recall
    objectName: "recallFilterForm"
    property var backend: null
    property var client: null
    readonly property bool ready: backend !== null && backend.ready
    property bool showGrid: false
    property bool wasReady: false
    signal closeRequested()

    onReadyChanged: {
        if (ready) {
            wasReady = true
            gridDelay.restart()
            return
        }
        gridDelay.stop()
        showGrid = false
        if (wasReady) {
            wasReady = false
            if (visible)
                closeRequested()
        }
    }
    Timer { id: gridDelay; interval: 300; onTriggered: recall.showGrid = recall.ready }
    // Made while the records are in already (the pop-up opened again): the same delay to the grid.
    Component.onCompleted: {
        if (ready) {
            wasReady = true
            gridDelay.restart()
        }
    }

    function drop() {
        if (backend !== null)
            backend.invalidateFilter()
        closeRequested()
    }

    Text {
        objectName: "recallFilterLoading"
        anchors.centerIn: parent
        visible: !recall.showGrid
        text: qsTr("Loading…")
        color: "#c8ced4"
        font.pixelSize: 20
    }
    SceneSafesForm {
        objectName: "recallFilterSafes"
        anchors.fill: parent
        visible: recall.showGrid
        backend: recall.backend !== null ? recall.backend.sceneSafeFormBackend : null
    }
    Connections {
        target: recall.backend !== null ? recall.backend.sceneSafeFormBackend : null
        function onApply() {
            recall.backend.applyFilter()
            recall.closeRequested()
        }
        function onCancel() { recall.drop() }
    }
    Connections {
        target: recall.visible ? recall.client : null
        function onCurrentSceneIndexChanged() { recall.drop() }
        function onGoSceneIndexChanged() { recall.drop() }
    }
}
