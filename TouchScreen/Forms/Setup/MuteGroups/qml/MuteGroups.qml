import QtQuick 2.15
import QtQuick.Controls 2.15
// After QtQuick: its Binding is the one with restoreMode.
import QtQml 2.15
import "qrc:/Forms/Routing"
import "qrc:/qml/Trelon"

// One mute group: its mute and PAFL switches, the way to the soft-key set-up, and per member type
// a grid of the channels that can join it. Every control needs the user's mute-group assignment
// permission.
Rectangle {
    id: page
    objectName: "muteGroupsPanel"
    property var backend: null
    readonly property bool permitted: backend !== null && backend.havePermission
    readonly property var tabModel: backend !== null ? backend.muteGroupTabs : null
    readonly property var currentTab: tabModel !== null ? tabModel.currentTab : null
    color: "#1c2228"
    border.color: "#3a4450"

    Binding {
        target: page.backend
        property: "tabId"
        value: page.currentTab !== null ? page.currentTab.tabId : 0
        when: page.backend !== null && page.currentTab !== null
        restoreMode: Binding.RestoreNone
    }

    Row {
        id: header
        x: 12
        y: 10
        spacing: 16
        Label {
            objectName: "muteGroupHeader"
            width: 220
            height: 44
            verticalAlignment: Text.AlignVCenter
            text: "Mute Group " + ((page.backend !== null ? page.backend.muteGroupNumber : 0) + 1)
            color: "#e0e8f0"
            font.pixelSize: 24
            font.bold: true
        }
        Button {
            objectName: "Mute Group Mute Button"
            property string styleName: "LATCHING_GREY_RED"
            readonly property var driver: page.backend !== null ? page.backend.muteIntegerSwitchDriver : null
            width: 110
            height: 44
            text: "Mute"
            checkable: true
            checked: driver !== null && driver.value !== 0
            enabled: page.permitted
            palette.button: checked ? "#c03030" : "#4a5058"; palette.dark: "#c03030"
            palette.buttonText: "#ffffff"
            onClicked: driver.value = driver.value !== 0 ? 0 : 1
        }
        Button {
            objectName: "Mute Group PAFL Button"
            property string styleName: "LATCHING_GREY_YELLOW"
            readonly property var driver: page.backend !== null ? page.backend.paflIntegerSwitchDriver : null
            width: 110
            height: 44
            text: "PAFL"
            checkable: true
            checked: driver !== null && driver.value !== 0
            enabled: page.permitted
            palette.button: checked ? "#d0b020" : "#4a5058"; palette.dark: "#d0b020"
            palette.buttonText: checked ? "#000000" : "#ffffff"
            onClicked: driver.value = driver.value !== 0 ? 0 : 1
        }
        Button {
            objectName: "Mute Group SoftKey Setup Button"
            property string styleName: "MOMENTARY_YELLOW"
            width: 150
            height: 44
            text: "SoftKey Setup"
            palette.button: "#b09020"
            palette.buttonText: "#000000"
            onClicked: if (page.backend !== null) page.backend.showSoftKeySetup()
        }
    }

    Rectangle {
        id: tabs
        objectName: "muteGroupMemberTabBar"
        property string styleName: "NORMAL_TAB"
        anchors.top: header.bottom
        anchors.topMargin: 10
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        height: 40
        color: "#000000"
        Row {
            anchors.fill: parent
            anchors.margins: 2
            spacing: 2
            Repeater {
                model: page.tabModel !== null ? page.tabModel.tabs : 0
                TabBarButton {
                    objectName: "muteGroupMemberTab" + qtObject.tabId
                    height: tabs.height - 4
                    text: qtObject.name
                    visible: qtObject.visible
                    enabled: qtObject.enabled
                    chosen: page.currentTab === qtObject
                    onClicked: page.tabModel.currentIndex = index
                }
            }
        }
    }

    Rectangle {
        id: pane
        objectName: "muteGroupMembersPane"
        property string styleName: "TAB_PANE_TRANSPARENT_BLUE_BORDER"
        anchors.top: tabs.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 8
        color: "transparent"
        border.color: "#3070c0"
        border.width: 2
        clip: true
        Grid {
            id: grid
            objectName: "muteGroupMembers"
            anchors.fill: parent
            anchors.margins: 8
            columns: 12
            spacing: 6
            Repeater {
                model: page.backend !== null ? page.backend.routingDataForMuteGroup : null
                RoutingSwitch {
                    objectName: "muteGroupMember" + index
                    // Twelve to a row, whatever the pane's width.
                    width: Math.min(implicitWidth, (grid.width - (grid.columns - 1) * grid.spacing) / grid.columns)
                    height: width
                    cell: model.qtObject
                    enabled: page.permitted
                }
            }
        }
        // Several fingers on a touch pad press no member switch.
        MultiPointTouchArea {
            anchors.fill: parent
            enabled: Qt.platform.os === "osx"
            visible: enabled
            minimumTouchPoints: 2
            maximumTouchPoints: 10
            mouseEnabled: false
        }
    }
}
