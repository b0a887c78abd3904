import QtQuick 2.15

// A placeholder bar over a meter driver: the share of its scale that its value reaches.
Rectangle {
    property var driver: null
    width: 16
    height: 160
    color: "#202428"
    border.color: "#606060"
    Rectangle {
        objectName: "level"
        anchors.bottom: parent.bottom
        width: parent.width
        height: parent.height * (parent.driver !== null ? Math.max(0, Math.min(1, parent.driver.value)) : 0)
        color: "#3ce63c"
    }
}
