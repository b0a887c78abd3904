import QtQuick 2.15
import QtQuick.Controls 2.15
import "qrc:/qml/Trelon"

// A MADI Mk2 card: its tabs (routing, BNC links 1-4, optical links 5-8) and the sync source link.
Item {
    id: page
    objectName: "madiMk2OptionCardForm"
    property var madiMk2OptionCardFormBackend: null
    readonly property var backend: madiMk2OptionCardFormBackend
    readonly property var tabModel: backend !== null ? backend.tabModel : null
    readonly property int currentTabId: tabModel !== null && tabModel.currentTab !== null ? tabModel.currentTab.tabId : -1
    Component.onCompleted: console.log("MADIMk2OptionCardForm complete")

    Row {
        id: bar
        anchors.top: parent.top
        anchors.left: parent.left
        spacing: 2
        Repeater {
            model: page.tabModel !== null ? page.tabModel.tabs : 0
            TabBarButton {
                objectName: "madiMk2Tab" + qtObject.tabId
                height: 40
                text: qtObject.name
                chosen: page.currentTabId === qtObject.tabId
                onClicked: page.tabModel.currentIndex = index
            }
        }
    }
    Row {
        anchors.top: parent.top
        anchors.right: parent.right
        spacing: 8
        Label {
            anchors.verticalCenter: parent.verticalCenter
            text: "Sync source link: "
            color: "#d0d8e0"
            font.pixelSize: 18
        }
        ListSelection {
            objectName: "madiMk2SyncSource"
            selectionWidth: 520
            driver: page.backend !== null ? page.backend.syncSourceListSlection : null
        }
    }
    Loader {
        anchors.top: bar.bottom
        anchors.topMargin: 30
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        sourceComponent: page.currentTabId === 0 ? routing : status
        Component {
            id: routing
            MADIMk2OptionCardFormRouting { backend: page.backend }
        }
        Component {
            id: status
            MADIMk2OptionCardFormStatus {
                linkInfo: page.backend !== null ? page.backend.linkInfo : null
                firstLink: page.currentTabId === 2 ? 5 : 1
            }
        }
    }
}
