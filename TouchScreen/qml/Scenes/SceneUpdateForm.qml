// The Scenes page's "Update" tab, as far as its scope goes: the manual update's scope opens as the
// safes page over the scene-update manager's pop-up back end, whose Close closes it.
import QtQuick 2.15
import QtQuick.Controls 2.15

Rectangle {
    id: updatePage
    objectName: "scenesUpdatePage"
    property var updateManager: null
    readonly property var scope: updateManager !== null ? updateManager.manualUpdateSafes : null
    color: "#1c2228"

    Button {
        objectName: "updateScopeButton"
        anchors.centerIn: parent
        text: qsTr("Update Scope")
        enabled: updatePage.scope !== null
        onClicked: scopePopup.open()
    }
    Popup {
        id: scopePopup
        objectName: "updateScopePopup"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(parent.width - 40, 1000)
        height: Math.min(parent.height - 40, 700)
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
