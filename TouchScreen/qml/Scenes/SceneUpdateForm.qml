// The Scenes page's "Update" tab: the scenes a scene update writes the present settings into, chosen
// row by row (only scenes stored, unlocked and allowed for the role), from all scenes or the cue
// list; the update's scope (manual, with the safes pop-up of what it writes, or automatic) and mode
// (relative or absolute) on the scene client; and the update itself. The scene-update manager
// decides and says "Scenes Updated" when both halves have written.
import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import Trelon 1.0
import "qrc:/Forms/Scenes"

Rectangle {
    id: updatePage
    objectName: "scenesUpdatePage"
    property var updateManager: null
    property var client: null
    readonly property var scope: updateManager !== null ? updateManager.manualUpdateSafes : null
    readonly property bool manual: client !== null && client.updateScope !== SceneUpdate.AUTO
    color: "#1c2228"

    RowLayout {
        anchors.fill: parent
        anchors.margins: 6
        spacing: 12

        ListView {
            id: sceneView
            objectName: "updateSceneList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredWidth: 3
            clip: true
            model: updatePage.updateManager !== null ? updatePage.updateManager.scenes : null
            ScrollBar.vertical: ScrollBar {}
            delegate: Rectangle {
                id: row
                objectName: "updateScene" + index
                readonly property bool selectable: qtObject !== null && qtObject.exists && !qtObject.locked
                                                   && qtObject.allowed
                width: sceneView.width
                height: 34
                color: selectedForUpdate ? "#2e5f8a" : (index % 2 === 0 ? "#1c2228" : "#20272e")
                opacity: selectable ? 1.0 : 0.5
                Rectangle {
                    id: mark
                    objectName: "updateMark"
                    anchors.left: parent.left
                    anchors.leftMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    width: 22
                    height: 22
                    radius: 3
                    color: selectedForUpdate ? "#3fa34d" : "transparent"
                    border.color: "#8a96a3"
                    Text {
                        anchors.centerIn: parent
                        visible: selectedForUpdate
                        text: "\u2713"
                        color: "white"
                        font.pixelSize: 16
                    }
                }
                Text {
                    anchors.left: mark.right
                    anchors.leftMargin: 8
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: qtObject !== null ? qtObject.number + ") " + qtObject.name : ""
                    color: "#e6e9ec"
                    elide: Text.ElideRight
                    font.pixelSize: 16
                }
                MouseArea {
                    anchors.fill: parent
                    enabled: row.selectable
                    onClicked: selectedForUpdate = !selectedForUpdate
                }
            }
        }

        ColumnLayout {
            objectName: "updateControls"
            Layout.alignment: Qt.AlignTop
            Layout.fillWidth: true
            Layout.preferredWidth: 2
            spacing: 8

            Text { text: qsTr("Scope"); color: "#c8ced4"; font.pixelSize: 18 }
            RowLayout {
                Layout.fillWidth: true
                Button {
                    objectName: "updateManualButton"
                    text: qsTr("Manual")
                    Layout.fillWidth: true
                    checkable: true
                    checked: updatePage.client !== null && updatePage.client.updateScope === SceneUpdate.MANUAL
                    onClicked: updatePage.client.updateScope = SceneUpdate.MANUAL
                }
                Button {
                    objectName: "updateAutoButton"
                    text: qsTr("Auto")
                    Layout.fillWidth: true
                    checkable: true
                    checked: updatePage.client !== null && updatePage.client.updateScope === SceneUpdate.AUTO
                    onClicked: updatePage.client.updateScope = SceneUpdate.AUTO
                }
            }
            Button {
                objectName: "updateScopeButton"
                Layout.fillWidth: true
                text: qsTr("Update Scope")
                enabled: updatePage.scope !== null && updatePage.manual
                onClicked: scopePopup.open()
            }
            Text {
                objectName: "updateTracking"
                Layout.fillWidth: true
                visible: updatePage.client !== null && updatePage.client.trackingChanges
                text: qsTr("Tracking changes")
                color: "#d68a1e"
                font.pixelSize: 14
            }

            Text { text: qsTr("Mode"); color: "#c8ced4"; font.pixelSize: 18 }
            RowLayout {
                Layout.fillWidth: true
                Button {
                    objectName: "updateRelativeButton"
                    text: qsTr("Relative")
                    Layout.fillWidth: true
                    checkable: true
                    checked: updatePage.client !== null && updatePage.client.updateMode === SceneUpdate.RELATIVE_MODE
                    onClicked: updatePage.client.updateMode = SceneUpdate.RELATIVE_MODE
                }
                Button {
                    objectName: "updateAbsoluteButton"
                    text: qsTr("Absolute")
                    Layout.fillWidth: true
                    checkable: true
                    checked: updatePage.client !== null && updatePage.client.updateMode === SceneUpdate.ABSOLUTE_MODE
                    onClicked: updatePage.client.updateMode = SceneUpdate.ABSOLUTE_MODE
                }
            }

            Text { text: qsTr("Scenes"); color: "#c8ced4"; font.pixelSize: 18 }
            Button {
                objectName: "updateViewCueListButton"
                Layout.fillWidth: true
                text: qsTr("Show Cue List")
                checkable: true
                checked: updatePage.updateManager !== null && updatePage.updateManager.viewingCueList
                onToggled: updatePage.updateManager.viewingCueList = checked
            }
            RowLayout {
                Layout.fillWidth: true
                Button {
                    objectName: "updateSelectAllButton"
                    text: qsTr("Select All")
                    Layout.fillWidth: true
                    onClicked: updatePage.updateManager.selectAll()
                }
                Button {
                    objectName: "updateSelectNoneButton"
                    text: qsTr("Select None")
                    Layout.fillWidth: true
                    onClicked: updatePage.updateManager.selectNone()
                }
            }
            Text {
                objectName: "updateChosenCount"
                Layout.fillWidth: true
                readonly property int chosen: updatePage.updateManager !== null
                                              ? updatePage.updateManager.scenesToUpdate.count : 0
                text: chosen === 1 ? qsTr("1 scene chosen") : qsTr("%1 scenes chosen").arg(chosen)
                color: "#e6e9ec"
                font.pixelSize: 16
            }
            Button {
                objectName: "updateApplyButton"
                Layout.fillWidth: true
                text: qsTr("Update Scenes")
                enabled: updatePage.updateManager !== null && updatePage.updateManager.scenesToUpdate.count > 0
                onClicked: updatePage.updateManager.applyUpdate()
            }
        }
    }

    // Over this page, not the window: the window holds both screens, and the pop-up stays on this one.
    Popup {
        id: scopePopup
        objectName: "updateScopePopup"
        parent: updatePage
        anchors.centerIn: parent
        width: Math.min(updatePage.width - 20, 1000)
        height: Math.min(updatePage.height - 20, 700)
        modal: true
        SceneSafesForm {
            objectName: "updateScopeSafes"
            anchors.fill: parent
            backend: updatePage.scope !== null ? updatePage.scope.sceneSafeFormBackend : null
        }
    }
    // The signal's name begins with a capital, which a handler cannot name: connected by hand.
    property var connectedScope: null
    function follow() {
        if (scope !== null && scope !== connectedScope) {
            scope.RequestToClose.connect(scopePopup.close)
            connectedScope = scope
        }
    }
    onScopeChanged: follow()
    Component.onCompleted: follow()
    Component.onDestruction: if (connectedScope !== null) connectedScope.RequestToClose.disconnect(scopePopup.close)
}
