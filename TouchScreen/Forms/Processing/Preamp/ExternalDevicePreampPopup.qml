// A wireless receiver's details; shown only when the RF panel finds one.
import QtQuick 2.15
import QtQuick.Controls 2.15

Popup {
    objectName: "externalDevicePreampPopup"
    property var backend: null
    modal: true
    Label { text: "Receiver"; color: "#d0d8e0" }
}
