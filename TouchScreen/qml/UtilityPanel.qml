import QtQuick 2.15
import QtQuick.Controls 2.15
import UIManager 1.0

// The west panel's keys: the PAFL bus the surface selects and the key that
// clears every PAFL selection; framed "SIP Enabled" while solo in place is
// active (on, and set to the PAFL bus the surface uses).
Column {
    id: utility
    property var backend: null
    spacing: 4
    readonly property var sip: UI.sipSettings
    readonly property bool sipActive: sip !== null && sip.sipStateIntegerSwitchDriver.value !== 0
                                      && sip.sipPAFLNumberContinuousControllerDriver.networkValue === sip.surfacePAFLNumber

    Label {
        objectName: "paflNumber"
        readonly property int number: utility.backend !== null ? utility.backend.paflNumberDriver.value : 0
        text: "PAFL " + (number + 1)
        color: "#d0d8e0"
        font.pixelSize: 14
    }
    Button {
        objectName: "paflClearButton"
        width: parent.width
        text: "Clear PAFL"
        enabled: utility.backend !== null
        onClicked: utility.backend.clearPAFL()
    }
    Rectangle {
        objectName: "sipEnabledFrame"
        visible: utility.sipActive
        width: parent.width
        height: 26
        color: "transparent"
        border.color: "#e0a020"
        border.width: 2
        radius: 3
        Label {
            anchors.centerIn: parent
            text: "SIP Enabled"
            color: "#e0a020"
            font.pixelSize: 13
        }
    }
}
