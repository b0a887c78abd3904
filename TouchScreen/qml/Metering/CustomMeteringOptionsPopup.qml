// A user view's configuration as the custom-metering client holds it: its two rows, applied
// to the surface or put back; blocked for users without the CONTROL permission.
import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import UIManager 1.0

Popup {
    id: popup
    property int view: 0
    readonly property var client: UI.customMeterManager
    readonly property var config: client !== null ? client.userMeterStrips.get(view) : null
    readonly property bool permitted: UI.userProfileManager === null || UI.userProfileManager.havePermission === undefined
                                      || UI.userProfileManager.havePermission(1)
    modal: true
    x: 40
    y: 40
    padding: 16
    ColumnLayout {
        spacing: 10
        Label { text: "User " + (popup.view + 1); font.bold: true; color: "white" }
        Repeater {
            model: popup.config !== null ? [popup.config.row1, popup.config.row2] : []
            Label {
                color: "#d0d8e0"
                text: "Row " + (index + 1) + ": " + modelData.count + " strips"
            }
        }
        RowLayout {
            Button {
                objectName: "applyCustomMeters"
                text: "Apply"
                enabled: popup.permitted && popup.config !== null && popup.config.dirty
                onClicked: popup.client.apply(popup.view)
            }
            Button {
                objectName: "resetCustomMeters"
                text: "Reset"
                enabled: popup.permitted && popup.config !== null
                onClicked: popup.config.reset()
            }
            Button { text: "Close"; onClicked: popup.close() }
        }
    }
    background: Rectangle { color: "#2b3036"; border.color: "#606060" }
}
