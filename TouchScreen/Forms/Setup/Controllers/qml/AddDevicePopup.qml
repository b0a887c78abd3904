import QtQuick 2.15
import QtQuick.Controls 2.15

// The pop-up that gives a controller slot one of the units of its type found on the network. A
// unit already in another slot is first taken out of it. Drawn over its page (its parent), whose
// touches it takes while open.
Item {
    id: popup
    objectName: "addDevicePopup"
    property var backend: null
    property var status: null
    property int type: 0
    property int slot: 0
    readonly property var units: backend !== null && visible ? backend.availableUnits(type) : null
    anchors.fill: parent
    visible: false
    z: 10
    function openFor(slotIndex) {
        slot = slotIndex
        visible = true
    }
    function close() { visible = false }
    function assign(name) {
        if (status === null)
            return
        if (status.isIPControllerNameCurrentlyInUse(name)) {
            for (var t = 0; t < 4; ++t) {
                var held = status.getIndexOfIPControllerName(t, name)
                if (held >= 0)
                    status.assignUnitToSlot(t, held, "")
            }
        }
        status.assignUnitToSlot(type, slot, name)
        close()
    }

    MouseArea { anchors.fill: parent; onClicked: popup.close() }
    Rectangle {
        id: panel
        x: 120; y: 80
        width: 360; height: 320
        color: "#2b3640"
        border.color: "#8895a0"
        radius: 4
        MouseArea { anchors.fill: parent }
        Column {
            objectName: "addDevicePopupContent"
            anchors.fill: parent
            anchors.margins: 12
            spacing: 6
            Label {
                text: "Units found for slot " + (popup.slot + 1)
                color: "#e0e6ec"
                font.pixelSize: 16
            }
            Label {
                visible: popup.units === null || popup.units.units.count === 0
                text: "No units found"
                color: "#a0b0c0"
            }
            Repeater {
                model: popup.units !== null ? popup.units.units : null
                delegate: Button {
                    objectName: "addDeviceUnit" + index
                    width: panel.width - 30
                    text: qtObject.name
                    onClicked: popup.assign(qtObject.name)
                }
            }
            Button {
                objectName: "addDeviceCancel"
                text: "Cancel"
                onClicked: popup.close()
            }
        }
    }
}
