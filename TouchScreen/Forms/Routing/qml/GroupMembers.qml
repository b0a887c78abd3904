import QtQuick 2.15

// What sends into a group: the inputs in 12 columns and the FX returns in 2, as switches; the DCA
// and mute-group assignments.
Item {
    id: members
    objectName: "groupMembers"
    property var backend: null
    RoutingTabBar {
        id: tabs
        x: 8; y: 8
        names: ["Ip & FX", "DCA", "Mute Groups"]
    }
    Flickable {
        x: 8; y: 72
        width: parent.width - 16
        height: parent.height - 80
        contentHeight: Math.max(inputs.height, returns.height)
        clip: true
        visible: tabs.currentIndex === 0
        AssignmentGrid { id: inputs; objectName: "groupInputs"; columns: 12; cells: members.backend !== null ? members.backend.routingDataInToGroupInputs : null }
        AssignmentGrid { id: returns; objectName: "groupFXReturns"; x: inputs.width + 24; columns: 2; cells: members.backend !== null ? members.backend.routingDataInToGroupFXReturns : null }
    }
    AssignmentGrid { x: 8; y: 72; visible: tabs.currentIndex === 1; cells: members.backend !== null ? members.backend.dcas : null }
    AssignmentGrid { x: 8; y: 72; visible: tabs.currentIndex === 2; cells: members.backend !== null ? members.backend.muteGroups : null }
}
