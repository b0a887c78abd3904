import QtQuick 2.15
import ThemeColours 1.0

// A tab bar over one of a patch matrix's tab models; the matrix answers every press, and the bar
// shows what it answered. Vertical bars run upwards, in reverse order.
Item {
    id: bar
    property var model: null
    property bool vertical: false
    property var activate: null
    property var activeTabs: ({})
    function respond(tabId, active) {
        var tabs = Object.assign({}, activeTabs)
        tabs[tabId] = active
        activeTabs = tabs
    }
    Grid {
        rows: bar.vertical ? Math.max(1, repeater.count) : 1
        columns: bar.vertical ? 1 : Math.max(1, repeater.count)
        spacing: 4 * Theme.scaleFactor
        layoutDirection: Qt.LeftToRight
        Repeater {
            id: repeater
            model: bar.model
            delegate: Rectangle {
                readonly property int tabIndex: bar.vertical ? repeater.count - 1 - index : index
                readonly property var tab: bar.model !== null ? bar.model.get(tabIndex) : null
                readonly property bool active: tab !== null && bar.activeTabs[tab.tabId] === true
                objectName: "tab_" + (tab !== null ? tab.name : "")
                width: bar.vertical ? bar.width : 150 * Theme.scaleFactor
                height: bar.vertical ? 150 * Theme.scaleFactor : bar.height
                radius: 4 * Theme.scaleFactor
                color: active ? "#2f7fd0" : "#2a3038"
                border.color: "#58636e"
                Text {
                    anchors.centerIn: parent
                    rotation: bar.vertical ? -90 : 0
                    text: parent.tab !== null ? parent.tab.name : ""
                    color: "#e8eef4"
                    font.pixelSize: 16 * Theme.scaleFactor
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: if (parent.tab !== null) bar.activate(parent.tab.tabId, !parent.active)
                }
            }
        }
    }
}
