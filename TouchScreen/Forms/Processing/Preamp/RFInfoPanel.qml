// The wireless receiver feeding the source, when there is one; nothing without receivers.
import QtQuick 2.15
import QtQuick.Controls 2.15

Rectangle {
    id: panel
    objectName: "rfInfoPanel"
    property var backend: null
    readonly property bool hasReceiver: backend !== null && (backend.externalDevicePreampPanelBackend !== null
                                                              || backend.sennheiserMediaControlDevicePreampPanelBackend !== null)
    height: 40
    color: "#20262d"
    border.color: "#3a4450"
    Label {
        anchors.centerIn: parent
        text: panel.hasReceiver ? "RF" : ""
        color: "#d0d8e0"
    }
}
