import QtQuick 2.15
import QtQuick.Controls 2.15
import "qrc:/qml/Trelon"

// A tab container of the Setup and Utility screens: a bar over its back end's tab model and the
// page of the current tab below it. pages maps a tab id to the page's URL, the back-end property
// it is given as "backend" (read only when the tab is first shown, which builds the page's back
// end) and any further properties; a tab without a page shows a placeholder named by the tab, given
// the back end of its entry if it has one without a URL. A container may title the page shown.
Item {
    id: form
    property var backend: null
    // Names the bar's buttons (prefix + "Tab" + id), the page loader (prefix + "Page") and the
    // title (prefix + "PageTitle").
    property string namePrefix: "setup"
    property var pages: ({})
    // Shown above the page while not empty.
    property string pageTitle: ""
    readonly property var pageItem: page.item
    readonly property var tabModel: backend !== null ? backend.tabModel : null
    readonly property var currentTab: tabModel !== null ? tabModel.currentTab : null
    readonly property int currentTabId: currentTab !== null ? currentTab.tabId : -1

    Rectangle {
        id: bar
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        // One row of buttons while they fit; in a narrower window they wrap onto further rows and
        // the bar grows, so no button lies past the form's edge under the panel or screen beside it.
        height: Math.max(44, buttons.implicitHeight + 4)
        color: "#000000"
        Flow {
            id: buttons
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 2
            spacing: 2
            Repeater {
                model: form.tabModel !== null ? form.tabModel.tabs : 0
                TabBarButton {
                    id: tabButton
                    objectName: form.namePrefix + "Tab" + qtObject.tabId
                    height: 40
                    text: qtObject.name
                    // Plain text: a button's own label takes "&" for a shortcut mark and would draw
                    // "Name & Colour" without its ampersand.
                    contentItem: Text {
                        objectName: tabButton.objectName + "Text"
                        text: tabButton.text
                        textFormat: Text.PlainText
                        font: tabButton.font
                        color: tabButton.checked ? tabButton.palette.brightText : tabButton.palette.buttonText
                        opacity: tabButton.enabled ? 1 : 0.3
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                    visible: qtObject.visible
                    enabled: qtObject.enabled
                    chosen: form.currentTabId === qtObject.tabId
                    onClicked: form.tabModel.currentIndex = index
                }
            }
        }
    }

    Component {
        id: placeholder
        Rectangle {
            objectName: "pagePlaceholder"
            property string title
            property var backend: null
            color: "#1c2228"
            border.color: "#3a4450"
            Label {
                anchors.centerIn: parent
                text: parent.title
                color: "#d0d8e0"
                font.pixelSize: 22
            }
        }
    }

    Label {
        id: title
        objectName: form.namePrefix + "PageTitle"
        anchors.top: bar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        height: visible ? 36 : 0
        visible: form.pageTitle !== ""
        text: form.pageTitle
        color: "#e0e6ec"
        font.pixelSize: 20
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        background: Rectangle { color: "#26303a" }
    }

    Loader {
        id: page
        objectName: form.namePrefix + "Page"
        anchors.top: title.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.topMargin: 4
        // The tab whose page is loaded, once it is.
        property int shownTabId: -1
        function show() {
            var tab = form.currentTab
            if (tab === null) {
                shownTabId = -1
                sourceComponent = undefined
                source = ""
                return
            }
            var entry = form.pages[tab.tabId]
            if (entry === undefined || entry.url === undefined) {
                source = ""
                sourceComponent = placeholder
                item.title = tab.name
                // A page still to come whose back end is there already.
                if (entry !== undefined && form.backend !== null)
                    item.backend = form.backend[entry.prop]
            } else {
                var properties = {}
                if (entry.prop !== undefined && form.backend !== null)
                    properties.backend = form.backend[entry.prop]
                if (entry.extra !== undefined)
                    for (var key in entry.extra)
                        properties[key] = entry.extra[key]
                sourceComponent = undefined
                setSource(entry.url, properties)
            }
            shownTabId = tab.tabId
        }
        Connections {
            target: form
            function onCurrentTabChanged() { page.show() }
            function onPagesChanged() { page.show() }
        }
        Component.onCompleted: show()
    }
}
