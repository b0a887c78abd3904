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
    // Each tab's length along the bar: 150 at the design scale, less where the bar is too short
    // for all of them.
    readonly property real tabSpacing: 4 * Theme.scaleFactor
    readonly property real tabLength: {
        var count = Math.max(1, repeater.count)
        var room = ((vertical ? height : width) - tabSpacing * (count - 1)) / count
        return room > 0 ? Math.min(150 * Theme.scaleFactor, room) : 150 * Theme.scaleFactor
    }
    function respond(tabId, active) {
        var tabs = Object.assign({}, activeTabs)
        tabs[tabId] = active
        activeTabs = tabs
    }
    Grid {
        rows: bar.vertical ? Math.max(1, repeater.count) : 1
        columns: bar.vertical ? 1 : Math.max(1, repeater.count)
        spacing: bar.tabSpacing
        layoutDirection: Qt.LeftToRight
        Repeater {
            id: repeater
            model: bar.model
            delegate: Rectangle {
                readonly property int tabIndex: bar.vertical ? repeater.count - 1 - index : index
                readonly property var tab: bar.model !== null ? bar.model.get(tabIndex) : null
                readonly property bool active: tab !== null && bar.activeTabs[tab.tabId] === true
                objectName: "tab_" + (tab !== null ? tab.name : "")
                width: bar.vertical ? bar.width : bar.tabLength
                height: bar.vertical ? bar.tabLength : bar.height
                radius: 4 * Theme.scaleFactor
                color: active ? "#2f7fd0" : "#2a3038"
                border.color: "#58636e"
                Text {
                    anchors.centerIn: parent
                    rotation: bar.vertical ? -90 : 0
                    // Along the tab, before the turn; a long name takes a smaller size, never an ellipsis.
                    width: bar.tabLength - 8 * Theme.scaleFactor
                    horizontalAlignment: Text.AlignHCenter
                    text: parent.tab !== null ? parent.tab.name : ""
                    color: "#e8eef4"
                    font.pixelSize: 16 * Theme.scaleFactor
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 10
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: if (parent.tab !== null) bar.activate(parent.tab.tabId, !parent.active)
                }
            }
        }
    }
}
