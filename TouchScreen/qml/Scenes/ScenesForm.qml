// A screen's Scenes page: its tab bar over the back end's four tabs and the page of the current tab.
// Leaving a tab asks the back end first: the global safes keep the page while edits are unapplied.
import QtQuick 2.15
import QtQuick.Controls 2.15
import Forms.Scenes 1.0
import "qrc:/Forms/Scenes"
import "qrc:/qml/Trelon"

Rectangle {
    id: form
    objectName: "ScenesForm"
    property var dialog: null
    property var backend: null
    readonly property var tabModel: backend !== null ? backend.tabModel : null
    readonly property int tabId: tabModel !== null && tabModel.currentTab !== null ? tabModel.currentTab.tabId
                                                                                   : ScenesFormBackend.SCENE_MANAGER
    // Asked by the scene manager tab; the embedded-recall pop-up opens here.
    signal embeddedRecallRequested(int sceneNumberAsInt)
    color: "#14181c"

    Row {
        id: tabBar
        objectName: "scenesTabs"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.margins: 6
        spacing: 4
        Repeater {
            model: form.tabModel !== null ? form.tabModel.tabs : 0
            TabBarButton {
                objectName: "scenesTab" + qtObject.tabId
                width: (form.width - 12 - 3 * tabBar.spacing) / 4
                text: qtObject.name
                visible: qtObject.visible
                enabled: qtObject.enabled
                chosen: form.tabId === qtObject.tabId
                onClicked: {
                    // A refused change leaves the current tab shown chosen and this one not.
                    if (form.tabId !== qtObject.tabId && !form.backend.TabCanClose()) {
                        unappliedNotice.open()
                        return
                    }
                    form.tabModel.currentIndex = index
                }
            }
        }
    }

    Loader {
        id: tabPage
        objectName: "scenesTabPage"
        anchors.top: tabBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 6
        active: form.backend !== null
        property int shownTab: form.tabId
        // The tabs' files by name: only the shown tab's is read, when it is first shown.
        readonly property string wanted: {
            if (form.backend === null)
                return ""
            switch (form.tabId) {
            case ScenesFormBackend.SCENE_MANAGER: return "SceneManagerTab"
            case ScenesFormBackend.UPDATE: return "SceneUpdateForm"
            case ScenesFormBackend.CUE_LIST_EDITOR: return "CueListEditor"
            }
            return "GlobalSafesForm"
        }
        property var loadedBackend: null
        onWantedChanged: load()
        Component.onCompleted: load()
        Connections {
            target: form
            function onBackendChanged() { tabPage.load() }
        }
        function load() {
            if (wanted === "") {
                loadedBackend = null
                source = ""
                return
            }
            const url = "qrc:/Forms/Scenes/" + wanted + ".qml"
            if (item !== null && String(source) === url && loadedBackend === form.backend)
                return
            loadedBackend = form.backend
            switch (wanted) {
            case "SceneManagerTab": setSource(url, { backend: form.backend }); break
            case "SceneUpdateForm":
                setSource(url, { updateManager: form.backend.sceneUpdateManager, client: form.backend.sceneClient })
                break
            case "CueListEditor": setSource(url, { backend: form.backend.cueListEditorBackend }); break
            default: setSource(url, { globalBackend: form.backend.globalSafesFormBackend })
            }
        }
        onLoaded: {
            if (wanted === "SceneManagerTab")
                item.embeddedRecallRequested.connect(form.showEmbeddedRecall)
        }
    }
    function showEmbeddedRecall(sceneNumberAsInt) {
        form.embeddedRecallRequested(sceneNumberAsInt)
        embeddedRecallPopup.scene = sceneNumberAsInt - 1
        embeddedRecallContent.wanted = true
        embeddedRecallPopup.open()
        if (embeddedRecallContent.item !== null)
            embeddedRecallContent.item.refresh()
    }

    Popup {
        id: unappliedNotice
        objectName: "unappliedSafesNotice"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: 460
        height: 140
        modal: true
        background: Rectangle { color: "#1c2228"; border.color: "#56616c" }
        Text {
            anchors.centerIn: parent
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("There are modifications to the global safes\nwhich have not been applied.")
            color: "#e6e9ec"
            font.pixelSize: 18
        }
    }

    // The embedded-recall pop-up: its form is filled in by the embedded-recall page.
    Popup {
        id: embeddedRecallPopup
        objectName: "embeddedRecallPopup"
        anchors.centerIn: parent
        width: Math.min(form.width - 40, 900)
        height: Math.min(form.height - 40, 600)
        modal: true
        property alias content: embeddedRecallContent
        // The host scene, 0-based.
        property int scene: -1
        Loader {
            id: embeddedRecallContent
            objectName: "embeddedRecallContent"
            anchors.fill: parent
            // Made at the pop-up's first opening, not with the page.
            property bool wanted: false
            active: wanted && form.backend !== null
            onActiveChanged: {
                if (active && item === null)
                    setSource("qrc:/Forms/Scenes/EmbeddedRecallForm.qml",
                              { backend: form.backend.embeddedRecallFormBackend, sceneNumber: embeddedRecallPopup.scene })
            }
            onLoaded: {
                item.backend = Qt.binding(function () { return form.backend.embeddedRecallFormBackend })
                item.sceneNumber = Qt.binding(function () { return embeddedRecallPopup.scene })
                item.closeRequested.connect(embeddedRecallPopup.close)
            }
        }
    }
}
