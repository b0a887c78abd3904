import QtQuick 2.15

// The members of a DCA or of a monitor: one tab per member type, its cells in a 12-column grid;
// the routing options with the DCA's zero-dB fader switch.
Item {
    id: dcas
    objectName: "dcaMembers"
    property var backend: null
    property var tabModel: null
    readonly property var currentTab: tabModel !== null ? tabModel.tabs.get(tabs.currentIndex) : null
    RoutingTabBar {
        id: tabs
        x: 8; y: 8
        names: dcas.tabModel !== null ? dcas.tabModel.tabNames.length > 0 ? dcas.tabModel.tabNames : dcas.names() : []
    }
    function names() {
        var list = []
        if (tabModel === null)
            return list
        for (var i = 0; i < tabModel.tabs.count; ++i)
            list.push(tabModel.tabs.get(i).name)
        return list
    }
    AssignmentGrid {
        objectName: "memberGrid"
        x: 8; y: 72
        columns: 12
        cells: dcas.currentTab !== null && dcas.currentTab !== undefined ? dcas.currentTab.tabData : null
    }
    RoutingPageButton {
        objectName: "routingOptionsButton"
        x: 8
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 8
        width: 150; height: 48
        text: "Routing Options"
        onClicked: options.visible = !options.visible
    }
    Rectangle {
        id: options
        objectName: "routingOptionsPopup"
        visible: false
        anchors.centerIn: parent
        width: 300; height: 160
        color: "#2b3138"
        border.color: "#5a626b"
        Column {
            anchors.centerIn: parent
            spacing: 8
            Text { text: "Routing Options"; color: "#f0f0f0"; font.pixelSize: 16 }
            RoutingPageButton {
                objectName: "dcaFaderToZero"
                width: 200; height: 56
                text: "DCA Fader\nto Zero dB"
                readonly property var driver: dcas.backend !== null && dcas.backend.dcaSettingsBackend !== null
                                              ? dcas.backend.dcaSettingsBackend.dcaZeroDriver : null
                checked: driver !== null && driver.value
                onClicked: if (driver !== null) driver.value = !driver.value
            }
        }
    }
}
