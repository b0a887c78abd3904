import QtQuick 2.15
import QtQuick.Controls 2.15

// The Config tab's "Network" page while the editor runs offline: there is no console whose network
// settings it could show or change, so the page holds its title and says so.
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

    Label {
        objectName: "noNetworkNote"
        x: 16
        y: 56
        width: parent.width - 32
        wrapMode: Text.WordWrap
        text: "The network settings are the console's: connect to a console to see and change them."
        color: "#d0d8e0"
        font.pixelSize: 16
    }
}
