import QtQuick 2.15
import QtQuick.Controls 2.15
import ThemeColours 1.0
import "qrc:/Forms/Setup/SigGen"
import "qrc:/qml/Trelon"

// The "Talkback" tab: "Assign" routes talkback to mixes, "Settings" chooses and sets up its source.
// Each page is loaded only while its tab is current.
Item {
    id: form
    objectName: "talkbackForm"
    property var backend: null
    readonly property string helpTag: "Setup"
    // Its help tag on the screen's help path while it is shown.
    HelpItem { objectName: "helpItem"; helpTag: parent.helpTag }
    readonly property real scale: Theme.scaleFactor
    readonly property var tabModel: backend !== null ? backend.tabModel : null
    readonly property var currentTab: tabModel !== null ? tabModel.currentTab : null
    readonly property int currentTabId: currentTab !== null ? currentTab.tabId : -1
    readonly property var settings: backend !== null ? backend.talkbackSettingsBackend : null

    Rectangle {
        id: bar
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: 44
        color: "#000000"
        Row {
            anchors.fill: parent
            anchors.margins: 2
            spacing: 2
            Repeater {
                model: form.tabModel !== null ? form.tabModel.tabs : 0
                TabBarButton {
                    objectName: "talkbackTab" + qtObject.tabId
                    width: 200 * form.scale
                    height: bar.height - 4
                    text: qtObject.name
                    chosen: form.currentTabId === qtObject.tabId
                    onClicked: form.tabModel.currentIndex = index
                }
            }
        }
    }

    Loader {
        objectName: "talkbackAssignPage"
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.topMargin: 4
        visible: form.currentTabId === 0
        active: visible
        sourceComponent: AssignGrid {
            objectName: "talkbackAssignForm"
            readonly property string helpTag: "TalkbackAssigns"
            container: form.backend !== null ? form.backend.talkbackAssignBackend : null
            permitted: form.settings !== null && form.settings.havePermission
            routed: "Talkback"
        }
    }
    Loader {
        objectName: "talkbackSettingsPage"
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.topMargin: 4
        visible: form.currentTabId === 1
        active: visible
        source: "qrc:/Forms/Setup/Talkback/TalkbackSettingsForm.qml"
        onLoaded: item.backend = Qt.binding(function() { return form.settings })
    }
}
