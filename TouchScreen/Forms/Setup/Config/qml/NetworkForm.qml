import QtQuick 2.15
import QtQuick.Controls 2.15
import UIManager 1.0
import "qrc:/qml/Trelon"
import "qrc:/qml/Trelon/CharSets.js" as CharSets

// The Config tab's "Network" page while the editor is online: the console's DHCP switch, address,
// subnet mask, gateway and unit name, as the console last reported them. Edits stay on the page
// until Apply; the network settings manager refuses what is not fit (its text shows here, nothing
// is sent) and otherwise asks first, since a wrong address takes the console off the network.
// Cancel puts the console's values back; Defaults fills in the unit's factory addresses. A touch on
// a field opens the pop-up keyboard on its text: addresses take digits and dots, the unit name
// letters, digits, the space, "-" and "_", at most 16 of them.
Rectangle {
    id: form
    objectName: "networkForm"
    property var backend: null
    readonly property var network: UI.pendrixNetworkSettings
    // Until the user changes a field, the fields follow what the console reports.
    property bool edited: false
    property string refusal: ""

    color: "#1c2228"
    border.color: "#3a4450"

    function fill() {
        if (network === null)
            return
        dhcp.checked = network.dhcpState
        address.text = network.ipAddress
        mask.text = network.subnetMask
        gateway.text = network.gateway
        unitName.text = network.unitName
        edited = false
        refusal = ""
    }
    function changed() {
        edited = true
        refusal = ""
    }
    readonly property string addressCharacters: "0123456789."
    readonly property string nameCharacters: CharSets.restrictedCharacters + "-_"
    // The field's text on the keyboard; what "Apply" hands back becomes the field's, to be sent by
    // the page's own Apply.
    function edit(field, title, maxLength, characters) {
        keyboard.openKeyboard(title, field.text, maxLength, characters, function(text) {
            if (text !== field.text) {
                field.text = text
                form.changed()
            }
            return true
        })
    }
    function apply() {
        if (network === null)
            return
        // Asked without sending: the same check runs again as the settings go.
        refusal = network.refusalOf(dhcp.checked, address.text, mask.text, gateway.text, unitName.text)
        if (refusal === "")
            confirmation.open()
    }
    function send() {
        confirmation.close()
        refusal = network.applySettings(dhcp.checked, address.text, mask.text, gateway.text, unitName.text)
        if (refusal === "")
            fill()
    }

    Component.onCompleted: fill()
    Connections {
        target: form.network
        function onNetworkSettingsChanged() { if (!form.edited) form.fill() }
        function onUnitNameChanged() { if (!form.edited) unitName.text = form.network.unitName }
    }

    Label {
        id: title
        objectName: "networkTitle"
        x: 16
        y: 12
        text: "Network"
        color: "#ffffff"
        font.pixelSize: 22
    }

    Grid {
        id: fields
        objectName: "networkFields"
        anchors.top: title.bottom
        anchors.topMargin: 16
        x: 16
        columns: 2
        columnSpacing: 16
        rowSpacing: 12
        verticalItemAlignment: Grid.AlignVCenter

        Label { text: "DHCP"; color: "#d0d8e0"; font.pixelSize: 16 }
        Switch {
            id: dhcp
            objectName: "networkDHCP"
            text: checked ? "On" : "Off"
            palette.windowText: "#e0e6ec"
            onToggled: form.changed()
        }
        Label { text: "IP Address"; color: "#d0d8e0"; font.pixelSize: 16 }
        TextField {
            id: address
            objectName: "networkAddress"
            width: 260
            font.pixelSize: 16
            enabled: !dhcp.checked
            readOnly: true
            activeFocusOnPress: false
            onReleased: form.edit(address, "IP Address", 15, form.addressCharacters)
        }
        Label { text: "Subnet Mask"; color: "#d0d8e0"; font.pixelSize: 16 }
        TextField {
            id: mask
            objectName: "networkMask"
            width: 260
            font.pixelSize: 16
            enabled: !dhcp.checked
            readOnly: true
            activeFocusOnPress: false
            onReleased: form.edit(mask, "Subnet Mask", 15, form.addressCharacters)
        }
        Label { text: "Gateway"; color: "#d0d8e0"; font.pixelSize: 16 }
        TextField {
            id: gateway
            objectName: "networkGateway"
            width: 260
            font.pixelSize: 16
            enabled: !dhcp.checked
            readOnly: true
            activeFocusOnPress: false
            onReleased: form.edit(gateway, "Gateway", 15, form.addressCharacters)
        }
        Label { text: "Unit Name"; color: "#d0d8e0"; font.pixelSize: 16 }
        TextField {
            id: unitName
            objectName: "networkUnitName"
            width: 260
            font.pixelSize: 16
            readOnly: true
            activeFocusOnPress: false
            onReleased: form.edit(unitName, "Unit Name", 16, form.nameCharacters)
        }
    }

    Label {
        id: refusalText
        objectName: "networkRefusal"
        anchors.top: fields.bottom
        anchors.topMargin: 12
        x: 16
        width: form.width - 32
        visible: form.refusal !== ""
        text: form.refusal
        wrapMode: Text.WordWrap
        color: "#ff7070"
        font.pixelSize: 15
    }

    Row {
        anchors.top: refusalText.bottom
        anchors.topMargin: 12
        x: 16
        spacing: 12
        Button {
            objectName: "networkApply"
            text: "Apply"
            width: 120
            height: 44
            enabled: form.network !== null
            onClicked: form.apply()
        }
        Button {
            objectName: "networkCancel"
            text: "Cancel"
            width: 120
            height: 44
            onClicked: form.fill()
        }
        // The unit's factory addresses in the fields, sent only by Apply like any edit.
        Button {
            objectName: "networkDefaults"
            text: "Defaults"
            width: 120
            height: 44
            enabled: form.network !== null
            onClicked: {
                dhcp.checked = form.network.defaultDHCPState
                address.text = form.network.defaultIPAddress
                mask.text = form.network.defaultSubnetMask
                gateway.text = form.network.defaultGateway
                form.changed()
            }
        }
    }

    PopupKeyboard { id: keyboard; objectName: "networkKeyboard" }

    Popup {
        id: confirmation
        objectName: "networkConfirmation"
        x: 16
        y: title.height + 28
        width: Math.min(form.width - 32, 520)
        modal: true
        closePolicy: Popup.NoAutoClose
        background: Rectangle { color: "#2b3640"; border.color: "#8895a0"; radius: 4 }
        Column {
            spacing: 12
            width: parent.width
            Label {
                objectName: "networkConfirmationText"
                width: parent.width
                wrapMode: Text.WordWrap
                text: "Send these network settings to the console? If they are wrong the console leaves the network."
                color: "#e0e6ec"
                font.pixelSize: 16
            }
            Row {
                spacing: 12
                Button { objectName: "networkSend"; text: "Send"; width: 120; height: 44; onClicked: form.send() }
                Button { objectName: "networkBack"; text: "Back"; width: 120; height: 44; onClicked: confirmation.close() }
            }
        }
    }
}
