import QtQuick 2.15
import QtQuick.Controls 2.15
import UIManager 1.0
import "qrc:/qml/Trelon"

// The west panel's keys: the utility tabs (Library, Listen, Options, Help and
// the strip LCDs' view), which act through the utility switch manager and so
// on both screens; the PAFL bus the surface selects and the key that clears
// every PAFL selection; framed "SIP Enabled" while solo in place is active
// (on, and set to the PAFL bus the surface uses). In the editor Listen and
// Options toggle, each leaving the other, as Library and Help do.
Column {
    id: utility
    property var backend: null
    spacing: 4
    readonly property var sip: UI.sipSettings
    readonly property bool sipActive: sip !== null && sip.sipStateIntegerSwitchDriver.value !== 0
                                      && sip.sipPAFLNumberContinuousControllerDriver.networkValue === sip.surfacePAFLNumber
    readonly property var switches: UI.utilitySwitchManager
    // By the LCD view's value: name, fader level, socket.
    readonly property var viewNames: ["Names", "Levels", "Sockets"]

    Grid {
        objectName: "utilityTabs"
        width: parent.width
        columns: 2
        spacing: 4
        enabled: utility.switches !== null
        readonly property real cell: (width - spacing) / 2
        TabBarButton {
            objectName: "utilityLibraryButton"
            width: parent.cell
            leftPadding: 4
            rightPadding: 4
            text: "Library"
            chosen: utility.switches !== null && utility.switches.showLib
            onClicked: utility.switches.showLib ? utility.switches.libButtonReleased() : utility.switches.libButtonPressed()
        }
        TabBarButton {
            objectName: "utilityListenButton"
            width: parent.cell
            leftPadding: 4
            rightPadding: 4
            text: "Listen"
            chosen: utility.switches !== null && utility.switches.showListen
            onClicked: {
                utility.switches.resetSetup()
                if (utility.switches.showListen)
                    utility.switches.listenButtonReleased()
                else
                    utility.switches.listenButtonPressed()
            }
        }
        TabBarButton {
            objectName: "utilityOptionsButton"
            width: parent.cell
            leftPadding: 4
            rightPadding: 4
            text: "Options"
            chosen: utility.switches !== null && utility.switches.showSetup
            onClicked: {
                utility.switches.resetListen()
                if (utility.switches.showSetup)
                    utility.switches.setupButtonReleased()
                else
                    utility.switches.setupButtonPressed()
            }
        }
        TabBarButton {
            objectName: "utilityHelpButton"
            width: parent.cell
            leftPadding: 4
            rightPadding: 4
            text: "Help"
            chosen: utility.switches !== null && utility.switches.showHelp
            onClicked: utility.switches.showHelp ? utility.switches.helpButtonReleased() : utility.switches.helpButtonPressed()
        }
    }
    Button {
        objectName: "utilityViewButton"
        width: parent.width
        enabled: utility.switches !== null
        readonly property int view: utility.switches !== null ? utility.switches.lcdView : 0
        text: "View: " + utility.viewNames[Math.max(0, Math.min(2, view))]
        // On release, to the next view and from the last back to names.
        onClicked: utility.switches.lcdView = (view + 1) % 3
    }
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
