import QtQuick 2.15
import QtQuick.Controls 2.15
// After QtQuick: its Binding is the one with restoreMode.
import QtQml 2.15
import "qrc:/qml/Trelon"

// The "Mute Groups" tab: a bar of the eight groups, all tabs of one width, and the chosen group's
// page. The quick widget shows the group of the bar's current tab.
Item {
    id: form
    objectName: "muteGroupsForm"
    property var backend: null
    readonly property string helpTag: "MuteGroups"
    // Its help tag on the screen's help path while it is shown.
    HelpItem { objectName: "helpItem"; helpTag: parent.helpTag }
    readonly property int tabBarMargin: 2
    readonly property var tabModel: backend !== null ? backend.tabModel : null
    readonly property var widget: backend !== null ? backend.muteGroupsQuickWidget : null
    readonly property var currentTab: tabModel !== null ? tabModel.currentTab : null
    readonly property int currentTabId: currentTab !== null ? currentTab.tabId : -1

    Binding {
        target: form.widget
        property: "muteGroupNumber"
        value: form.currentTabId
        when: form.widget !== null && form.currentTabId >= 0
        restoreMode: Binding.RestoreNone
    }

    Rectangle {
        id: bar
        objectName: "muteGroupsTabBar"
        property string styleName: "NORMAL_TAB"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: 44
        color: "#000000"
        readonly property int count: form.tabModel !== null ? form.tabModel.tabs.count : 0
        Row {
            anchors.fill: parent
            anchors.margins: form.tabBarMargin
            Repeater {
                model: form.tabModel !== null ? form.tabModel.tabs : 0
                TabBarButton {
                    objectName: "muteGroupsTab" + qtObject.tabId
                    width: bar.count > 0 ? (form.width - 2 * form.tabBarMargin) / bar.count : 0
                    height: bar.height - 2 * form.tabBarMargin
                    text: qtObject.name
                    visible: qtObject.visible
                    enabled: qtObject.enabled
                    chosen: form.currentTabId === qtObject.tabId
                    onClicked: form.tabModel.currentIndex = index
                }
            }
        }
    }

    Loader {
        objectName: "muteGroupsPage"
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.topMargin: 4
        active: form.widget !== null
        source: "qrc:/Forms/Setup/MuteGroups/MuteGroups.qml"
        onLoaded: item.backend = Qt.binding(function() { return form.widget })
    }
}
