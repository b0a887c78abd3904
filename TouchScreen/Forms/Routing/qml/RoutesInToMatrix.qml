import QtQuick 2.15

// What sends into a matrix: every source as a cell under its type's header; the DCA and
// mute-group assignments; the follow-main-pan settings for a stereo matrix.
Item {
    id: matrixPage
    objectName: "routesInToMatrix"
    property var backend: null
    RoutingTabBar {
        id: tabs
        x: 8; y: 8
        names: ["Inputs", "DCA", "Mute Groups"]
    }
    Flickable {
        x: 8; y: 72
        width: parent.width - 16
        height: 360
        contentWidth: cells.width
        clip: true
        visible: tabs.currentIndex === 0
        Column {
            id: cells
            MatrixInputsRow {
                objectName: "matrixInputsRow"
                groupings: matrixPage.backend !== null ? matrixPage.backend.groupingsIn : null
                channelWidth: 80
            }
            Row {
                spacing: 4
                Repeater {
                    model: matrixPage.backend !== null ? matrixPage.backend.routingDataIn : null
                    Item {
                        width: shown.width
                        height: shown.height
                        VRoutingPanel { id: shown; cell: model.qtObject; panBlocked: blocker.blocked }
                        PanBlocker { id: blocker; blocked: matrixPage.backend.currentChannelFollowPan && !shown.cell.isMain && !shown.cell.isAux }
                    }
                }
            }
        }
    }
    AssignmentGrid { x: 8; y: 72; visible: tabs.currentIndex === 1; cells: matrixPage.backend !== null ? matrixPage.backend.dcas : null }
    AssignmentGrid { x: 8; y: 72; visible: tabs.currentIndex === 2; cells: matrixPage.backend !== null ? matrixPage.backend.muteGroups : null }
    FollowPanIndicators {
        x: 8
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 8
        backend: matrixPage.backend
        lightsShown: matrixPage.backend !== null && matrixPage.backend.currentChannel !== null
                     && matrixPage.backend.currentChannel.stereo
        onOpenRequested: followPanDialog.open()
    }
    FollowPanSetupDialog { id: followPanDialog; backend: matrixPage.backend }
}
