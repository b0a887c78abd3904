import QtQuick 2.15
import Trelon 1.0

// What sends into an aux, FX send or main: tabs of inputs, FX returns and groups as an overview of
// level bars and a strip of cells, with the DCA and mute-group assignments; the source point of an
// aux's sends and the follow-main-pan settings.
Item {
    id: routesIn
    objectName: "routesIn"
    property var backend: null
    property bool mainPage: false
    readonly property int maxMixes: 64
    readonly property var lists: backend === null ? [] : mainPage
        ? [backend.routingDataInToMainInputs, backend.routingDataInToMainFXReturns, backend.routingDataInToMainGroups]
        : [backend.routingDataInInputs, backend.routingDataInFXReturns, backend.routingDataInGroups]
    readonly property var shownList: tabs.currentIndex < 3 ? lists[tabs.currentIndex] : null
    readonly property bool stereoMix: backend !== null && backend.currentChannel !== null
                                      && backend.currentChannel.stereo && !backend.currentChannel.isMain
                                      && !backend.currentChannel.isGroup

    RoutingTabBar {
        id: tabs
        objectName: "routesInTabs"
        x: 8; y: 8
        names: ["Inputs", "FX\nReturns", "Groups", "DCA", "Mute\nGroup"]
    }
    // The overview: 2 rows of 32 level bars.
    Grid {
        objectName: "overview"
        x: 8; y: 72
        columns: 32
        rows: 2
        spacing: 2
        visible: routesIn.shownList !== null
        Repeater {
            model: routesIn.shownList
            SendLevelBar { cell: model.qtObject; vertical: true; width: 26; height: 60; visible: index < routesIn.maxMixes }
        }
    }
    ListView {
        objectName: "detailStrip"
        x: 8; y: 210
        width: parent.width - 16
        height: 310
        orientation: ListView.Horizontal
        spacing: 4
        // Only the cells in view: the others are made as the strip is flicked to them.
        cacheBuffer: 0
        clip: true
        visible: routesIn.shownList !== null
        model: routesIn.shownList
        delegate: Item {
            width: shown.width
            height: shown.height
            VRoutingPanel { id: shown; cell: model.qtObject; panBlocked: blocker.blocked }
            PanBlocker { id: blocker; blocked: routesIn.backend !== null && routesIn.backend.currentChannelFollowPan && !shown.cell.isMain && !shown.cell.isAux }
        }
    }
    AssignmentGrid {
        objectName: "dcaGrid"
        x: 8; y: 72
        visible: tabs.currentIndex === 3
        cells: routesIn.backend !== null ? routesIn.backend.dcas : null
    }
    AssignmentGrid {
        objectName: "muteGroupGrid"
        x: 8; y: 72
        visible: tabs.currentIndex === 4
        cells: routesIn.backend !== null ? routesIn.backend.muteGroups : null
    }
    Row {
        x: 8
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 8
        spacing: 12
        Column {
            visible: !routesIn.mainPage
            Text { text: "Source\nPoint"; color: "#f0f0f0"; font.pixelSize: 13 }
            Row {
                spacing: 4
                Repeater {
                    model: routesIn.backend !== null ? routesIn.backend.auxSendSourceBackend.count : 0
                    RoutingPageButton {
                        objectName: "sourcePoint" + index
                        width: 96; height: 40
                        text: routesIn.backend.auxSendSourceBackend.descriptions.get(index) !== undefined
                              ? routesIn.backend.auxSendSourceBackend.descriptions.get(index) : ""
                        checked: routesIn.backend.auxSendSourceBackend.currentIndex === index
                        onClicked: routesIn.backend.auxSendSourceBackend.currentIndex = index
                    }
                }
            }
        }
        FollowPanIndicators {
            backend: routesIn.backend
            lightsShown: routesIn.stereoMix
            onOpenRequested: followPanDialog.open()
        }
    }
    FollowPanSetupDialog {
        id: followPanDialog
        backend: routesIn.backend
    }
}
