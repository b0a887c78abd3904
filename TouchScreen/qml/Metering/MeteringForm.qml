// The metering page of one screen: its own tab bar over the shared back end's tabs (the left
// screen's tab model on the left, the right one's otherwise) and the page of the current tab.
import QtQuick 2.15
import QtQuick.Controls 2.15
import UIManager 1.0
import "qrc:/Forms/Metering"
import "qrc:/qml/Trelon"

Rectangle {
    id: form
    property var dialog: null
    readonly property var backend: UI.meteringFormBackend
    readonly property var tabModel: backend === null ? null
                                    : dialog !== null && dialog === UI.rightScreen ? backend.rightFormTabModel
                                                                                   : backend.leftFormTabModel
    readonly property int tabId: tabModel !== null && tabModel.currentTab !== null ? tabModel.currentTab.tabId : 0
    color: "#14181c"

    Row {
        id: tabBar
        objectName: "meteringTabs"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.margins: 6
        spacing: 4
        Repeater {
            model: form.tabModel !== null ? form.tabModel.tabs : 0
            TabBarButton {
                objectName: "meteringTab" + qtObject.tabId
                width: (form.width - closeButton.width - 24 - 7 * tabBar.spacing) / 8
                text: qtObject.name
                visible: qtObject.visible
                enabled: qtObject.enabled
                chosen: form.tabId === qtObject.tabId
                onClicked: form.tabModel.currentIndex = index
            }
        }
    }
    Button {
        id: closeButton
        objectName: "closeButton"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 6
        text: "Close"
        onClicked: if (form.dialog !== null) form.dialog.mainTabModel.currentIndex = 0
    }

    Loader {
        id: tabPage
        objectName: "meteringTabPage"
        anchors.top: tabBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 6
        active: form.backend !== null
        // The tabs' files by name: only the shown tab's is read, when it is first shown.
        readonly property string wanted: {
            if (form.backend === null)
                return ""
            switch (form.tabId) {
            case 0: return "InputMeteringForm"
            case 1: return "FXMeteringForm"
            case 2: return "MixMeteringForm"
            case 7: return "RTAMeteringForm"
            }
            return "UserMeteringForm"
        }
        onWantedChanged: load()
        Component.onCompleted: load()
        function load() {
            if (wanted === "") {
                source = ""
                return
            }
            const url = "qrc:/Forms/Metering/" + wanted + ".qml"
            // Asked both as the page completes and as its tab first reads.
            if (item !== null && String(source) === url)
                return
            // Bound as the tabs' own declarations were, so that the tab follows the page.
            const backend = Qt.binding(function () { return form.backend })
            if (wanted === "RTAMeteringForm")
                setSource(url, { meters: UI.rtaMeters, sigGenSettings: UI.sigGenSettingsBackend })
            else if (wanted === "UserMeteringForm")
                setSource(url, { backend: backend, userTab: Qt.binding(function () { return form.tabId - 3 }) })
            else
                setSource(url, { backend: backend })
        }
    }
}
