import QtQuick 2.15
import QtQuick.Controls 2.15
import UIManager 1.0

// A screen's notification area, at the foot of its east panel: the icons of
// the states that last (solo in place, virtual sound check, notifications not
// yet looked at), each opening its page through the area's back end, and the
// standing message of the highest priority the managers post.
Rectangle {
    id: area
    property var backend: null
    readonly property var sip: UI.sipSettings
    // As the utility panel's frame: on, and set to the PAFL bus the surface uses.
    readonly property bool sipActive: sip !== null && sip.sipStateIntegerSwitchDriver.value !== 0
                                      && sip.sipPAFLNumberContinuousControllerDriver.networkValue === sip.surfacePAFLNumber
    // 0 off, 1 record, 2 sound check.
    readonly property int soundCheckMode: backend !== null ? backend.soundCheckMode : 0
    readonly property var notifications: UI.notificationManager
    readonly property bool uncheckedErrors: notifications !== null && notifications.uncheckedErrors
    readonly property bool uncheckedNotifications: notifications !== null && notifications.uncheckedNotifications
    readonly property string message: backend !== null ? backend.message : ""
    readonly property bool anything: sipActive || soundCheckMode !== 0 || uncheckedErrors || uncheckedNotifications
                                     || message !== ""
    color: "#1c2228"
    border.color: "#3a4450"

    Column {
        anchors.fill: parent
        anchors.margins: 6
        spacing: 4
        Label {
            objectName: "notificationAreaTitle"
            text: "Notifications"
            color: "#8a949e"
            font.pixelSize: 12
        }
        Label {
            objectName: "noNotifications"
            visible: !area.anything
            text: "None"
            color: "#606870"
            font.pixelSize: 13
        }
        NotificationIcon {
            objectName: "sipIcon"
            visible: area.sipActive
            mark: "#e0a020"
            text: "SIP On"
            onClicked: area.backend.openSIPSetup()
        }
        NotificationIcon {
            objectName: "virtualSoundCheckIcon"
            visible: area.soundCheckMode !== 0
            mark: area.soundCheckMode === 1 ? "#e03030" : "#30b050"
            text: area.soundCheckMode === 1 ? "VSC Record" : "VSC Sound Check"
            onClicked: area.backend.openVirtualSoundCheck()
        }
        NotificationIcon {
            objectName: "notificationsIcon"
            visible: area.uncheckedErrors || area.uncheckedNotifications
            mark: area.uncheckedErrors ? "#e03030" : "#3080e0"
            text: area.uncheckedErrors ? "New Errors" : "New Notifications"
            onClicked: area.backend.openNotifications()
        }
        Rectangle {
            objectName: "notificationMessageBox"
            visible: area.message !== ""
            width: parent.width
            height: messageText.implicitHeight + 12
            radius: 4
            color: "#2e343b"
            border.color: "#f0c040"
            Label {
                id: messageText
                objectName: "notificationMessage"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                anchors.margins: 6
                text: area.message
                wrapMode: Text.WordWrap
                color: "#f0f4f8"
                font.pixelSize: 13
            }
        }
    }
}
