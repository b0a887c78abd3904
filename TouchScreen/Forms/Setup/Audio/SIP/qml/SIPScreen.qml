import QtQuick 2.15
import QtQuick.Controls 2.15
import Trelon 1.0
import UIManager 1.0
import "qrc:/qml/Trelon"

// The "SIP" page: the solo-in-place state and the PAFL bus used for it (the holder's sipSettings),
// a warning while that bus is not the surface's, and one tab per SIP-safe family with a switch per
// channel. Every control needs the audio permission; switching SIP on asks first.
Rectangle {
    id: page
    objectName: "sipScreen"
    property var backend: null
    readonly property string helpTag: "SIP"
    // Its help tag on the screen's help path while it is shown.
    HelpItem { objectName: "helpItem"; helpTag: parent.helpTag }
    readonly property var settings: UI.sipSettings
    readonly property var stateDriver: settings !== null ? settings.sipStateIntegerSwitchDriver : null
    readonly property var paflDriver: settings !== null ? settings.sipPAFLNumberContinuousControllerDriver : null
    readonly property bool permitted: settings !== null && settings.havePermission
    readonly property bool sipOn: stateDriver !== null && stateDriver.value !== 0
    readonly property bool paflMatches: settings === null || paflDriver === null
                                        || settings.surfacePAFLNumber === paflDriver.networkValue
    color: "#1c2228"

    function setSIP(on) {
        page.stateDriver.value = on ? 1 : 0
    }

    Column {
        x: 16; y: 16; spacing: 14
        enabled: page.permitted
        Button {
            objectName: "sipStateButton"
            width: 200; height: 44
            text: page.sipOn ? "SIP Enabled" : "SIP Disabled"
            checked: page.sipOn
            palette.button: checked ? "#2f7fc0" : "#3a4450"; palette.dark: "#2f7fc0"
            palette.buttonText: "white"
            enabled: page.stateDriver !== null
            // Turning it on mutes channels: asked first. Off needs no question.
            onClicked: page.sipOn ? page.setSIP(false) : enableQuestion.open()
        }
        Row {
            spacing: 10
            Label { text: "PAFL Used For SIP"; color: "#d0d8e0"; font.pixelSize: 16; anchors.verticalCenter: parent.verticalCenter }
            // The bus's number as a user counts them, from 1: the driver's word plus one.
            ValueControl {
                objectName: "sipPAFLNumber"
                label: "Number"
                adjuster: "steps"
                driver: page.paflDriver
                format: ProjectCCFormat.PLUS_ONE
                anchors.verticalCenter: parent.verticalCenter
            }
            Row {
                objectName: "sipPAFLMismatch"
                visible: !page.paflMatches
                spacing: 6
                Label { text: "\u2716"; color: "#e02020"; font.pixelSize: 20; anchors.verticalCenter: parent.verticalCenter }
                Label { text: "Does not match\ncurrent PAFL number"; color: "#e02020"; font.pixelSize: 13 }
            }
        }
        Button {
            objectName: "sipSoftKeySetupButton"
            width: 200; height: 40
            text: "SoftKey Setup"
            // The back end knows this page's own screen, left or right.
            enabled: page.backend !== null
            onClicked: page.backend.showSoftKeySetup()
        }
        Rectangle {
            objectName: "sipSafesPanel"
            width: page.width - 32; height: page.height - y - 32
            color: "#262e36"; border.color: "#3a4450"; radius: 4
            Label { x: 10; y: 6; text: "SIP Safes"; color: "#ffffff"; font.pixelSize: 16 }
            Row {
                id: tabBar
                x: 10; y: 32; spacing: 4
                readonly property var tabModel: page.backend !== null ? page.backend.sipSafeChannelTabModel : null
                readonly property int currentTabId: tabModel !== null && tabModel.currentTab !== null
                                                    ? tabModel.currentTab.tabId : 0
                onCurrentTabIdChanged: if (page.backend !== null) page.backend.tabId = currentTabId
                Repeater {
                    model: tabBar.tabModel !== null ? tabBar.tabModel.tabs : 0
                    TabBarButton {
                        objectName: "sipSafeTab" + qtObject.tabId
                        height: 36
                        text: qtObject.name
                        chosen: tabBar.currentTabId === qtObject.tabId
                        onClicked: tabBar.tabModel.currentIndex = index
                    }
                }
            }
            Grid {
                id: safes
                objectName: "sipSafeGrid"
                x: 10; y: 76; columns: 12; spacing: 4
                // Twelve to a row, whatever the panel's width.
                readonly property real cellWidth: Math.min(74, (parent.width - 20 - (columns - 1) * spacing) / columns)
                Repeater {
                    model: page.backend !== null ? page.backend.sipSafeChannelListModel : null
                    Button {
                        id: safe
                        objectName: "sipSafe" + qtObject.channelNumber
                        width: safes.cellWidth; height: 40
                        text: qtObject.shortName !== "" ? qtObject.shortName : qtObject.name
                        // Twelve to a row leave a narrow page's cells too narrow for "FXRet10" in the
                        // style's font, which elided it: the name takes a smaller size instead.
                        leftPadding: 2; rightPadding: 2
                        contentItem: ControlName {
                            control: safe
                            horizontalAlignment: Text.AlignHCenter
                            color: safe.palette.buttonText
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: 9
                        }
                        checked: qtObject.isSIPSafe
                        palette.button: checked ? "#c08020" : "#3a4450"; palette.dark: "#c08020"
                        palette.buttonText: "white"
                        onClicked: qtObject.isSIPSafe = !qtObject.isSIPSafe
                    }
                }
            }
        }
    }

    Popup {
        id: enableQuestion
        objectName: "sipEnableQuestion"
        modal: true
        anchors.centerIn: parent
        width: 560; height: 240
        Column {
            anchors.fill: parent
            spacing: 12
            Label { objectName: "sipEnableQuestionTitle"; text: "Enable SIP?"; font.pixelSize: 20; font.bold: true }
            Label {
                text: "This will mute other non-safed channels when selected PAFL is activated.\n"
                      + "To use SIP, check selected SIP and PAFL numbers match.\nContinue?"
                font.pixelSize: 15
            }
            Row {
                spacing: 12
                Button { objectName: "sipEnableQuestionYes"; text: "Yes"; onClicked: { enableQuestion.close(); page.setSIP(true) } }
                Button { objectName: "sipEnableQuestionNo"; text: "No"; onClicked: enableQuestion.close() }
            }
        }
    }
}
