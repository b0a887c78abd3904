import QtQuick 2.15
import QtQuick.Controls 2.15
import UIManager 1.0

// "Add Sennheiser Device": a receiver's IPv4 address handed to the media-control mirror, which
// refuses anything that is no receiver's address.
Popup {
    id: popup
    objectName: "addSennheiserDevicePopup"
    modal: true
    Column {
        spacing: 8
        Label { text: "Add Sennheiser Device"; color: "#ffffff"; font.pixelSize: 18 }
        Label { text: "IP Address"; color: "#d0d8e0" }
        TextField {
            id: address
            objectName: "addSennheiserDeviceAddress"
            width: 240
            inputMethodHints: Qt.ImhPreferNumbers
        }
        Row {
            spacing: 6
            Button {
                objectName: "addSennheiserDeviceAdd"
                text: "Add"
                onClicked: {
                    if (UI.sennheiserMediaControlManager !== null)
                        UI.sennheiserMediaControlManager.postAddNewMediaControlDevice(address.text)
                    popup.close()
                }
            }
            Button { objectName: "addSennheiserDeviceCancel"; text: "Cancel"; onClicked: popup.close() }
        }
    }
}
