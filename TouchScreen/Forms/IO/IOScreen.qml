import QtQuick 2.15
import QtQuick.Controls 2.15
import Trelon 1.0
import UIManager 1.0
import "qrc:/qml/Trelon"

// The I/O page of a screen: four patch matrices on the tabs "Outputs", "Inputs", "Tie Lines" and
// "Virtual SoundCheck" (tab ids 0 to 3), the socket information pop-up and the name-and-colour
// pop-up. A matrix page is loaded when its tab is first shown and kept; each gets the back end, the
// patch mode (the "Patch" button held, or externalAssign, Shift in the editor) and the virtual
// sound-check mode driver. The back end's screen requests switch the tabs.
Item {
    id: page
    objectName: "ioScreen"
    property var ioFormBackend: null
    // Held from outside (the editor's Shift key); the page's own "Patch" button does the same.
    property bool externalAssign: false
    readonly property bool assignMode: patchButton.pressed || externalAssign
    readonly property var vsModeDriver: ioFormBackend !== null && ioFormBackend.soundCheckBackend !== null
                                        ? ioFormBackend.soundCheckBackend.modeDriver : null
    // The inputs tab first, as the page opened before it had the others.
    property int currentTab: 1
    readonly property var tabs: [
        { name: "Outputs", tabId: 0, source: "qrc:/Forms/IO/OutputPatchingMatrix.qml" },
        { name: "Inputs", tabId: 1, source: "qrc:/Forms/IO/InputPatchingMatrix.qml" },
        { name: "Tie Lines", tabId: 2, source: "qrc:/Forms/IO/TieLinePatchingMatrix.qml" },
        { name: "Virtual SoundCheck", tabId: 3, source: "qrc:/Forms/IO/VirtualSoundcheckPatchingMatrix.qml" }
    ]
    readonly property var currentPage: pageRepeater.count === tabs.length
                                       ? pageRepeater.itemAt(currentTab).item : null
    property alias socketInfoPopup: socketInfoPopup
    property alias nameAndColourPopup: nameAndColourPopup

    // Selects a tab and tells the back end.
    function selectTab(tabId) {
        if (tabId < 0 || tabId >= tabs.length)
            return
        currentTab = tabId
        if (ioFormBackend !== null)
            ioFormBackend.inputOutputTabChanged(tabId)
    }
    // The tab's page, loaded now when it was not yet; null while its file is missing.
    function pageOf(tabId) {
        const loader = pageRepeater.itemAt(tabId)
        if (loader === null)
            return null
        loader.visited = true
        return loader.item
    }
    function selectUSBSubTab(tabId) {
        selectTab(tabId)
        const shown = pageOf(tabId)
        if (shown !== null && typeof shown.selectUSBSubTab === "function")
            shown.selectUSBSubTab()
    }
    // The pages call these for a socket's details and a channel's name and colour.
    function showSocketInfo(socket) {
        if (socket === null || socket === undefined)
            return
        socketInfoPopup.socket = socket
        socketInfoPopup.open()
    }
    function showNameAndColour(channel) {
        if (ioFormBackend === null || channel === null || channel === undefined)
            return
        ioFormBackend.nameAndColourPopupBackend.channel = channel
        nameAndColourPopup.open()
    }

    Connections {
        target: page.ioFormBackend
        function onUsbOutputStateRequested() { page.selectUSBSubTab(0) }
        function onUsbInputStateRequested() { page.selectUSBSubTab(1) }
        function onVirtualSoundCheckStateRequested() { page.selectTab(3) }
        function onShowNameAndColourPopup(channel) { page.showNameAndColour(channel) }
    }

    Row {
        id: tabBar
        objectName: "ioTabBar"
        anchors.top: parent.top
        anchors.left: parent.left
        height: 48
        spacing: 2
        Repeater {
            model: page.tabs
            TabBarButton {
                objectName: "ioTab" + modelData.tabId
                text: modelData.name
                height: tabBar.height
                chosen: page.currentTab === modelData.tabId
                onClicked: page.selectTab(modelData.tabId)
            }
        }
    }
    Button {
        id: patchButton
        objectName: "patchButton"
        anchors.top: parent.top
        anchors.right: parent.right
        height: tabBar.height
        text: "Patch"
        highlighted: page.assignMode
    }

    Item {
        id: pages
        anchors.top: tabBar.bottom
        anchors.topMargin: 4
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        Repeater {
            id: pageRepeater
            model: page.tabs
            Loader {
                objectName: "ioTabPage" + modelData.tabId
                property bool visited: false
                readonly property bool shown: page.currentTab === modelData.tabId
                onShownChanged: if (shown) visited = true
                Component.onCompleted: if (shown) visited = true
                anchors.fill: parent
                visible: shown
                active: visited
                source: modelData.source
                onLoaded: {
                    item.ioFormBackend = Qt.binding(function () { return page.ioFormBackend })
                    item.assignMode = Qt.binding(function () { return page.assignMode })
                    if (item.hasOwnProperty("vsModeDriver"))
                        item.vsModeDriver = Qt.binding(function () { return page.vsModeDriver })
                }
            }
        }
    }

    SocketInfoPopup {
        id: socketInfoPopup
        objectName: "socketInfoPopup"
        ioFormBackend: page.ioFormBackend
        anchors.centerIn: parent
    }

    Popup {
        id: nameAndColourPopup
        objectName: "ioNameAndColourPopup"
        readonly property var backend: page.ioFormBackend !== null ? page.ioFormBackend.nameAndColourPopupBackend : null
        anchors.centerIn: parent
        modal: true
        // The page inside draws its own frame: none of the style's white around it.
        padding: 0
        background: Rectangle { color: "#232a31"; radius: 6; border.color: "#5a6a7a" }
        // The name field takes the keys.
        focus: true
        // Made at the first opening: most visits open none.
        onAboutToShow: nameAndColourContent.wanted = true
        Loader {
            id: nameAndColourContent
            property bool wanted: false
            active: wanted
            source: "qrc:/Forms/NameAndColourPopup/NameAndColourPopup.qml"
            onLoaded: {
                item.backend = Qt.binding(function() { return nameAndColourPopup.backend })
                item.closeRequested.connect(nameAndColourPopup.close)
            }
        }
    }
}
