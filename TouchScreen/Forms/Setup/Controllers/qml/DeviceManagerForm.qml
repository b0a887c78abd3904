import QtQuick 2.15
import QtQuick.Controls 2.15
import UIManager 1.0

// The Controllers tab's "Device Manager" page, as far as it goes here: the slots of the chosen
// controller type with the unit each is assigned to and its connection, a touch on a slot shows
// that unit on the other pages, "Add" opens the list of units of that type found on the network
// and "Remove" frees the slot. While the unit shown is connected, "Unit Name" and "Network
// Settings" change its name and its network settings through the surface's holder. Offline, a
// latching button keeps every controller of every type unconnected (the surface holder's switch).
Rectangle {
    id: form
    objectName: "ipCtlrDeviceManagerForm"
    property var backend: null
    readonly property var status: backend !== null ? backend.ipCtlrStatusManager : null
    readonly property var typeTabs: backend !== null ? backend.ipTypeTabModel : null
    readonly property int typePosition: typeTabs !== null ? typeTabs.currentIndex : 0
    // The tab's id is the controller type; its position picks the status list (CY 1, CY 6, CY 8, GPIO).
    readonly property int type: typeTabs !== null && typeTabs.currentTab !== null ? typeTabs.currentTab.tabId : 2
    readonly property var slots: status === null ? null
                                 : [status.cy1Status, status.cy6Status, status.cy8Status, status.cyG8Status][Math.max(0, Math.min(3, typePosition))]
    readonly property var stateNames: ["Not connected", "Connecting", "Updating firmware", "Connected"]
    readonly property var manager: backend !== null ? backend.ipCtlrManager : null
    // The slot of the unit the controller manager shows, when it is of this page's type.
    readonly property var shownSlot: manager !== null && slots !== null && manager.targetManagerType === type
                                     ? slots.get(manager.targetManagerIndex) : null
    readonly property bool shownConnected: shownSlot !== null && shownSlot.connectionState === 3
    color: "#1c2228"
    clip: true

    Row {
        id: types
        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.topMargin: 8
        spacing: 6
        Repeater {
            model: form.typeTabs !== null ? form.typeTabs.tabs : null
            delegate: Button {
                objectName: "deviceManagerType" + index
                text: qtObject.name
                checkable: true
                checked: form.typePosition === index
                onClicked: form.typeTabs.currentIndex = index
            }
        }
    }
    Button {
        id: inhibit
        objectName: "deviceManagerInhibitConnections"
        readonly property var driver: form.backend !== null ? form.backend.inhibitConnectionsDriver : null
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottomMargin: 10
        width: 520; height: visible ? 64 : 0
        visible: UI.isOfflineEditor
        // Lit by the holder's switch, not by the touch: the touch only asks for the change.
        checked: driver !== null && driver.value
        text: "Don't connect to IP Controllers\nThis option applies globally to all controller types"
        onClicked: if (driver !== null) driver.value = !driver.value
        palette.button: checked ? "#2f7fc0" : "#3a4450"; palette.dark: "#2f7fc0"
        palette.buttonText: "white"
    }
    // The name and network settings shown follow the slot's unit as it comes and goes.
    Connections {
        target: form.shownSlot
        function onStatusChanged() { form.manager.updateSelectedUnitNameAndNetworkSettings() }
    }
    Row {
        id: unitButtons
        objectName: "deviceManagerUnitButtons"
        anchors.bottom: inhibit.visible ? inhibit.top : parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottomMargin: 10
        height: visible ? 48 : 0
        spacing: 12
        visible: form.shownConnected
        Button {
            objectName: "deviceManagerUnitName"
            text: "Unit Name"
            onClicked: unitNamePopup.open()
        }
        Button {
            objectName: "deviceManagerNetworkSettings"
            text: "Network Settings"
            onClicked: networkPopup.open()
        }
    }
    ListView {
        id: list
        objectName: "deviceManagerSlots"
        anchors.top: types.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: unitButtons.visible ? unitButtons.top : (inhibit.visible ? inhibit.top : parent.bottom)
        anchors.margins: 10
        clip: true
        spacing: 4
        model: form.slots
        delegate: Rectangle {
            readonly property var slot: qtObject
            width: list.width
            height: 40
            color: form.backend !== null && form.backend.ipCtlrManager.targetManagerType === form.type
                   && form.backend.ipCtlrManager.targetManagerIndex === index ? "#3d5a75" : "#2b3640"
            radius: 3
            MouseArea {
                anchors.fill: parent
                onClicked: form.backend.ipCtlrManager.selectTarget(form.type, index)
            }
            Row {
                anchors.verticalCenter: parent.verticalCenter
                x: 10
                spacing: 16
                Label { text: "Slot " + (index + 1); color: "#e0e6ec"; width: 70 }
                Label {
                    objectName: "deviceManagerName" + index
                    text: slot.unitName !== "" ? slot.unitName : (slot.targetHostName !== "" ? slot.targetHostName : "Empty")
                    color: "#e0e6ec"
                    width: 220
                }
                Label { text: form.stateNames[slot.connectionState] || ""; color: slot.error ? "#ff6060" : "#a0b0c0"; width: 150 }
                Button {
                    objectName: "deviceManagerAdd" + index
                    text: "Add"
                    onClicked: addDevice.openFor(index)
                }
                Button {
                    objectName: "deviceManagerRemove" + index
                    text: "Remove"
                    enabled: slot.targetHostName !== ""
                    onClicked: form.status.assignUnitToSlot(form.type, index, "")
                }
            }
        }
    }
    AddDevicePopup {
        id: addDevice
        backend: form.backend
        status: form.status
        type: form.type
    }
    UnitNamePopup {
        id: unitNamePopup
        unitName: form.manager !== null ? form.manager.unitNameNetObject : null
        status: form.status
    }
    NetworkSettingsPopup {
        id: networkPopup
        network: form.manager !== null ? form.manager.networkSettingsManager : null
    }
}
