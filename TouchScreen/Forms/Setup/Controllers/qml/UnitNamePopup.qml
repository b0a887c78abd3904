import QtQuick 2.15
import QtQuick.Controls 2.15

// The pop-up that renames the unit the controller manager shows: at most 16 characters, and never
// a name another slot's unit already goes by (the status lists say which). The name reaches the
// unit through the surface's holder; the page shows it once the unit reports it. Drawn over its
// page (its parent), whose touches it takes while open.
Item {
    id: popup
    objectName: "unitNamePopup"
    property var unitName: null
    property var status: null
    property bool inUse: false
    // Until the user types, the field follows the name the unit reports.
    property bool edited: false
    anchors.fill: parent
    visible: false
    z: 10
    function open() {
        field.text = unitName !== null ? unitName.unitName : ""
        inUse = false
        edited = false
        visible = true
        // The page sits in focus scopes of its own: a touch alone would leave the field deaf.
        field.forceActiveFocus()
    }
    function close() { visible = false }
    function apply() {
        if (unitName === null)
            return
        var name = field.text
        if (name === unitName.unitName) {
            close()
            return
        }
        if (status !== null && status.isIPControllerNameCurrentlyInUse(name)) {
            inUse = true
            return
        }
        unitName.unitName = name
        close()
    }

    Connections {
        target: popup.unitName
        function onUnitNameChanged(UnitName) {
            if (!popup.edited)
                field.text = UnitName
        }
    }
    MouseArea { anchors.fill: parent; onClicked: popup.close() }
    Rectangle {
        x: 120; y: 80
        width: 380; height: 200
        color: "#2b3640"
        border.color: "#8895a0"
        radius: 4
        MouseArea { anchors.fill: parent }
        Column {
            objectName: "unitNamePopupContent"
            anchors.fill: parent
            anchors.margins: 12
            spacing: 8
            Label { text: "Unit name"; color: "#e0e6ec"; font.pixelSize: 16 }
            TextField {
                id: field
                objectName: "unitNameField"
                width: 340
                maximumLength: 16
                onPressed: forceActiveFocus()
                onTextEdited: {
                    popup.inUse = false
                    popup.edited = true
                }
            }
            Label {
                objectName: "unitNameInUse"
                visible: popup.inUse
                text: "That name is already in use"
                color: "#ff6060"
            }
            Row {
                spacing: 10
                Button { objectName: "unitNameApply"; text: "OK"; onClicked: popup.apply() }
                Button { objectName: "unitNameCancel"; text: "Cancel"; onClicked: popup.close() }
            }
        }
    }
}
