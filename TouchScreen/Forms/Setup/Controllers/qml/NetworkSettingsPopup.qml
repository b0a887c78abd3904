import QtQuick 2.15
import QtQuick.Controls 2.15

// The pop-up that changes the network settings of the unit the controller manager shows: DHCP, its
// address, subnet mask and gateway, and its web server. Filled from what the unit last reported;
// nothing is sent until the user confirms, since a wrong address can take the unit off the network.
// Drawn over its page (its parent), whose touches it takes while open.
Item {
    id: popup
    objectName: "networkSettingsPopup"
    property var network: null
    property bool confirming: false
    property string refusal: ""
    // Until the user changes a field, the fields follow what the unit reports. A touch on a field
    // takes the keys itself: the page sits in focus scopes of its own.
    property bool edited: false
    anchors.fill: parent
    visible: false
    z: 10
    function fill() {
        if (network !== null) {
            dhcp.checked = network.dhcpState
            http.checked = network.httpState
            address.text = network.ipAddress
            mask.text = network.subnetMask
            gateway.text = network.gateway
        }
    }
    function open() {
        fill()
        refusal = ""
        edited = false
        confirming = false
        visible = true
    }
    function close() { visible = false }
    function confirm() {
        if (network !== null)
            network.setNetworkSettings(dhcp.checked, address.text, mask.text, gateway.text, http.checked)
        close()
    }

    Connections {
        target: popup.network
        function onNetworkSettingsChanged() {
            if (!popup.edited && !popup.confirming)
                popup.fill()
        }
    }
    MouseArea { anchors.fill: parent; onClicked: popup.close() }
    Rectangle {
        x: 120; y: 60
        width: 420; height: 420
        color: "#2b3640"
        border.color: "#8895a0"
        radius: 4
        MouseArea { anchors.fill: parent }
        Column {
            objectName: "networkSettingsPopupContent"
            anchors.fill: parent
            anchors.margins: 12
            spacing: 6
            visible: !popup.confirming
            Label { text: "Network settings"; color: "#e0e6ec"; font.pixelSize: 16 }
            Switch { id: dhcp; onToggled: popup.edited = true; objectName: "networkDHCP"; text: "DHCP"; width: 300; palette.windowText: "#e0e6ec" }
            Label { text: "IP address"; color: "#a0b0c0" }
            TextField {
                id: address; objectName: "networkAddress"; width: 300; enabled: !dhcp.checked
                onPressed: forceActiveFocus()
                onTextEdited: { popup.edited = true; popup.refusal = "" }
            }
            Label { text: "Subnet mask"; color: "#a0b0c0" }
            TextField {
                id: mask; objectName: "networkMask"; width: 300; enabled: !dhcp.checked
                onPressed: forceActiveFocus()
                onTextEdited: { popup.edited = true; popup.refusal = "" }
            }
            Label { text: "Gateway"; color: "#a0b0c0" }
            TextField {
                id: gateway; objectName: "networkGateway"; width: 300; enabled: !dhcp.checked
                onPressed: forceActiveFocus()
                onTextEdited: { popup.edited = true; popup.refusal = "" }
            }
            Label {
                objectName: "networkRefusal"
                width: 396
                visible: popup.refusal !== ""
                text: popup.refusal
                wrapMode: Text.WordWrap
                color: "#ff7070"
            }
            Switch { id: http; onToggled: popup.edited = true; objectName: "networkHTTP"; text: "Web server"; width: 300; palette.windowText: "#e0e6ec" }
            Row {
                spacing: 10
                Button {
                    objectName: "networkApply"; text: "Apply"
                    // Unfit addresses are refused here, before the question.
                    onClicked: {
                        popup.refusal = popup.network !== null
                            ? popup.network.refusalOf(dhcp.checked, address.text, mask.text, gateway.text) : ""
                        if (popup.refusal === "")
                            popup.confirming = true
                    }
                }
                Button { objectName: "networkCancel"; text: "Cancel"; onClicked: popup.close() }
            }
        }
        Column {
            objectName: "networkConfirmContent"
            anchors.centerIn: parent
            spacing: 12
            visible: popup.confirming
            Label {
                text: "Send these network settings to the unit?\nIt may leave the network if they are wrong."
                color: "#e0e6ec"
            }
            Row {
                spacing: 10
                Button { objectName: "networkConfirm"; text: "Send"; onClicked: popup.confirm() }
                Button { objectName: "networkBack"; text: "Back"; onClicked: popup.confirming = false }
            }
        }
    }
}
