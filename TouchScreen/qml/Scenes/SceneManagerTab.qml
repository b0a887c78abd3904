// The scene manager tab: the scene list (all scenes or the cue list), and for the selected scene its
// cross-fade time, name, description and lock, the scene operations and the forms it opens.
import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Trelon 1.0
import ValueInterpreter 1.0
import "qrc:/Forms/Scenes"

Item {
    id: tab
    objectName: "sceneManagerTab"
    property var backend: null
    readonly property var client: backend !== null ? backend.sceneClient : null
    readonly property var sceneList: client === null ? null : (client.cueListSelected ? client.cueList : client.allScenes)
    readonly property var scene: sceneList !== null && client.currentSceneIndex >= 0
                                 && client.currentSceneIndex < sceneList.count ? sceneList.get(client.currentSceneIndex)
                                                                                : null
    readonly property bool sceneEditable: scene !== null && !scene.locked
    signal embeddedRecallRequested(int sceneNumberAsInt)

    ListView {
        id: sceneListView
        objectName: "sceneList"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: parent.width * 0.5
        clip: true
        model: tab.sceneList
        currentIndex: tab.client !== null ? tab.client.currentSceneIndex : -1
        ScrollBar.vertical: ScrollBar {}
        delegate: SceneListDelegate {
            width: sceneListView.width
            scene: qtObject
            rowIndex: index
            selected: ListView.isCurrentItem
            onClicked: tab.client.currentSceneIndex = index
        }
    }

    ColumnLayout {
        id: controls
        objectName: "sceneControls"
        anchors.left: sceneListView.right
        anchors.leftMargin: 12
        anchors.right: parent.right
        anchors.top: parent.top
        spacing: 8

        Text {
            objectName: "selectedSceneText"
            text: tab.scene !== null ? tab.scene.number + ") " + tab.scene.name : qsTr("No Scene")
            color: "#e6e9ec"
            font.pixelSize: 20
        }
        RowLayout {
            objectName: "crossfadeTime"
            Layout.fillWidth: true
            enabled: tab.sceneEditable
            spacing: 6
            Text { text: qsTr("Crossfade Time"); color: "#c8ced4"; font.pixelSize: 16 }
            Button {
                objectName: "crossfadeDown"
                text: "-"
                Layout.preferredWidth: 48
                onClicked: {
                    var driver = tab.backend.crossfadeDriver
                    driver.networkValue = Math.max(0, driver.networkValue - 26)
                }
            }
            Text {
                objectName: "crossfadeValue"
                // Seconds in 8.8 fixed point, one decimal.
                text: tab.backend !== null && tab.backend.crossfadeDriver !== null
                      ? Interpreter.interpretValueAndUnits(tab.backend.crossfadeDriver.networkValue,
                                                           JVCCFormat.TIME_8_DOT_8_SECONDS,
                                                           JVCCFormat.ONE_DECIMAL_PLACE, " ") : ""
                color: "#e6e9ec"
                font.pixelSize: 16
                Layout.preferredWidth: 70
                horizontalAlignment: Text.AlignHCenter
            }
            Button {
                objectName: "crossfadeUp"
                text: "+"
                Layout.preferredWidth: 48
                onClicked: {
                    var driver = tab.backend.crossfadeDriver
                    driver.networkValue = Math.min(5120, driver.networkValue + 26)
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 6
            TextField {
                id: nameField
                objectName: "sceneNameField"
                maximumLength: 20
                placeholderText: qsTr("Name")
                enabled: tab.sceneEditable
                text: tab.scene !== null ? tab.scene.name : ""
                Layout.fillWidth: true
            }
            Button {
                objectName: "renameButton"
                text: qsTr("Rename")
                enabled: tab.sceneEditable
                onClicked: tab.scene.name = nameField.text
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 6
            TextField {
                id: descriptionField
                objectName: "sceneDescriptionField"
                maximumLength: 300
                placeholderText: qsTr("Description")
                enabled: tab.sceneEditable
                text: tab.scene !== null ? tab.scene.description : ""
                Layout.fillWidth: true
            }
            Button {
                objectName: "descriptionButton"
                text: qsTr("Description")
                enabled: tab.sceneEditable
                onClicked: tab.scene.description = descriptionField.text
            }
        }
        Button {
            objectName: "lockButton"
            text: qsTr("Lock")
            checkable: true
            enabled: tab.scene !== null
            checked: tab.scene !== null && tab.scene.locked
            onToggled: tab.scene.locked = checked
        }
        GridLayout {
            Layout.fillWidth: true
            columns: 4
            Button { objectName: "storeButton"; text: qsTr("Store"); enabled: tab.sceneEditable; onClicked: tab.scene.store()
                     Layout.fillWidth: true; Layout.preferredWidth: 60 }
            Button { objectName: "deleteButton"; text: qsTr("Delete"); enabled: tab.sceneEditable; onClicked: tab.scene.deleteScene()
                     Layout.fillWidth: true; Layout.preferredWidth: 60 }
            Button { objectName: "copyButton"; text: qsTr("Copy"); enabled: tab.scene !== null; onClicked: tab.scene.copy()
                     Layout.fillWidth: true; Layout.preferredWidth: 60 }
            Button { objectName: "pasteButton"; text: qsTr("Paste"); enabled: tab.sceneEditable; onClicked: tab.scene.paste()
                     Layout.fillWidth: true; Layout.preferredWidth: 60 }
        }
        GridLayout {
            columns: 2
            Button {
                objectName: "recallFiltersButton"
                text: qsTr("Recall Filters")
                enabled: tab.scene !== null
                onClicked: {
                    tab.backend.loadRecallSafes()
                    recallFiltersPopup.open()
                }
            }
            Button {
                objectName: "copyFilterButton"
                text: qsTr("Copy Filters")
                enabled: tab.scene !== null
                onClicked: {
                    tab.backend.copyFilterFormBackend.setSourceScene(tab.scene.sceneNumberAsInt)
                    copyFilterPopup.open()
                }
            }
            Button {
                objectName: "embeddedRecallButton"
                text: qsTr("Embedded Recalls")
                enabled: tab.scene !== null
                onClicked: tab.embeddedRecallRequested(tab.scene.sceneNumberAsInt)
            }
            Button {
                objectName: "cueListSelected"
                text: qsTr("Current Cue List")
                checkable: true
                checked: tab.client !== null && tab.client.cueListSelected
                onToggled: tab.client.cueListSelected = checked
            }
        }
    }

    // The copy-filter pop-up, read and made at its first opening, not with the tab.
    Loader {
        id: copyFilterPopup
        function formBackend() { return tab.backend !== null ? tab.backend.copyFilterFormBackend : null }
        function open() {
            if (item === null)
                setSource("qrc:/Forms/Scenes/CopyFilterPopup.qml", { objectName: "copyFilterPopup", backend: formBackend() })
            item.open()
        }
        onLoaded: {
            item.backend = Qt.binding(formBackend)
            item.parent = Overlay.overlay
            item.anchors.centerIn = item.parent
        }
    }
    // The recall filters of the selected scene, filled in once both halves have answered.
    Popup {
        id: recallFiltersPopup
        objectName: "recallFiltersPopup"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(parent.width - 40, 1000)
        height: Math.min(parent.height - 40, 700)
        modal: true
        background: Rectangle { color: "#1c2228"; border.color: "#56616c" }
        // Made as the pop-up first opens: the tab's first showing does not build the safes it hides.
        onAboutToShow: {
            if (recallFilterContent.item === null)
                recallFilterContent.setSource("qrc:/Forms/Scenes/RecallFilterForm.qml",
                                              { backend: recallFilterContent.formBackend(), client: tab.client, visible: false })
        }
        Loader {
            id: recallFilterContent
            anchors.fill: parent
            function formBackend() { return tab.backend !== null ? tab.backend.recallFiltersFormBackend : null }
            onLoaded: {
                item.backend = Qt.binding(formBackend)
                item.client = Qt.binding(function () { return tab.client })
                item.visible = Qt.binding(function () { return recallFiltersPopup.opened })
                item.closeRequested.connect(recallFiltersPopup.close)
            }
        }
    }
    Popup {
        id: confirmation
        objectName: "sceneEditConfirmation"
        parent: Overlay.overlay
        anchors.centerIn: parent
        visible: tab.backend !== null && tab.backend.waitingForSceneEditConfirmation
        closePolicy: Popup.NoAutoClose
        modal: true
        width: 420
        height: 140
        background: Rectangle { color: "#1c2228"; border.color: "#56616c" }
        Text { anchors.centerIn: parent; text: qsTr("Waiting for confirmation"); color: "#e6e9ec"; font.pixelSize: 18 }
    }
}
