import QtQuick 2.15
import QtQuick.Controls 2.15

// The Config tab's "Network" page while the editor runs offline: there is no console whose network
// settings it could show or change, so the page holds only its title.
Rectangle {
    objectName: "noNetworkForm"
    color: "#1c2228"
    border.color: "#3a4450"

    Label {
        objectName: "noNetworkTitle"
        x: 16
        y: 12
        text: "Network"
        color: "#ffffff"
        font.pixelSize: 22
    }
}
