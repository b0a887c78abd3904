// The RF area of the preamp page: the receiver feeding the channel's socket, of whichever family
// reports an association, over the invitation to associate one. A touch opens that receiver's
// pop-up, or leads to the RF Devices page.
import QtQuick 2.15
import QtQuick.Controls 2.15

Rectangle {
    id: area
    objectName: "rfInfoPanel"
    property var backend: null
    property bool displayStatus: false
    readonly property var shure: backend !== null ? backend.externalDevicePreampPanelBackend : null
    readonly property var sennheiser: backend !== null ? backend.sennheiserMediaControlDevicePreampPanelBackend : null
    readonly property bool detection: (shure !== null && shure.externalDeviceDetectionEnabled)
                                      || (sennheiser !== null && sennheiser.sennheiserSystemEnabled)
    readonly property bool shown: displayStatus && detection
    readonly property bool shureAssociated: shure !== null && shure.isAssociated
    readonly property bool sennheiserAssociated: !shureAssociated && sennheiser !== null && sennheiser.isAssociated
    signal openShurePopup()
    signal openSennheiserPopup()
    height: 130
    color: shown ? "#20262d" : "#181d22"
    border.color: shown ? "#3a4450" : "#181d22"

    Label {
        objectName: "rfAssociateText"
        visible: area.shown && area.backend !== null && area.backend.audioSourceIsValidInput
        anchors.centerIn: parent
        text: "Press here to associate an External RF Device"
        color: "#8090a0"
    }
    // Each family's receiver panel is read and made as it is first shown, then kept: most channels
    // have no receiver.
    Loader {
        anchors.fill: parent
        anchors.margins: 2
        readonly property bool wanted: area.shown && area.shureAssociated && area.shure.audioSourceIsValidInput
        visible: wanted
        active: false
        onWantedChanged: if (wanted) active = true
        Component.onCompleted: if (wanted) active = true
        source: "qrc:/Forms/Processing/Preamp/ExternalDeviceRFInfoPanel.qml"
        onLoaded: item.backend = Qt.binding(function () { return area.shure })
    }
    Loader {
        anchors.fill: parent
        anchors.margins: 2
        readonly property bool wanted: area.shown && area.sennheiserAssociated
        visible: wanted
        active: false
        onWantedChanged: if (wanted) active = true
        Component.onCompleted: if (wanted) active = true
        source: "qrc:/Forms/Processing/Preamp/SennheiserMediaControlRFInfoPanel.qml"
        onLoaded: item.backend = Qt.binding(function () { return area.sennheiser })
    }
    MouseArea {
        objectName: "rfInfoArea"
        anchors.fill: parent
        enabled: area.shown
        onClicked: {
            if (area.shureAssociated) {
                if (area.shure.isConnected && area.shure.audioSourceIsValidInput)
                    area.openShurePopup()
            } else if (area.sennheiserAssociated) {
                if (area.sennheiser.isDeviceTypeValid)
                    area.openSennheiserPopup()
                else
                    area.sennheiser.associatePressed()
            } else if (area.backend.associatedChannelIsInput && area.backend.audioSourceIsValidInput) {
                area.backend.associatePressed()
            }
        }
    }
}
