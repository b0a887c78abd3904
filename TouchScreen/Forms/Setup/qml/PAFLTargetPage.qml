import QtQuick 2.15
import QtQuick.Controls 2.15
import Trelon 1.0
import "qrc:/qml/Trelon"

// The PAFL page as far as it is built: "Set Mix" opens the target mix pop-up, and the mix last
// applied is shown.
Rectangle {
    id: page
    objectName: "paflTargetPage"
    property var backend: null
    property string chosen: ""
    color: "#1c2228"

    Connections {
        target: page.backend
        function onChannelChanged(channel) { page.chosen = channel !== null ? channel.name : "Unavailable" }
    }
    Column {
        x: 16; y: 16; spacing: 12
        Label { text: "PAFL"; color: "#ffffff"; font.pixelSize: 22 }
        Button {
            objectName: "paflSetMixButton"
            text: "Set Mix"
            enabled: page.backend !== null
            onClicked: popup.open()
        }
        Label { objectName: "paflChosenMix"; text: page.chosen; color: "#d0d8e0"; font.pixelSize: 16 }
    }
    PopupSelMixToPAFL {
        id: popup
        objectName: "paflTargetPopup"
        backend: page.backend
        anchors.centerIn: parent
    }
}
