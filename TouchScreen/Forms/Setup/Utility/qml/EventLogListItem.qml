import QtQuick 2.15
import QtQuick.Controls 2.15

// One row of an event list: the list-item image (touched, current), the row's text and the red
// cross of an error or the "i" of a notification. A release inside the row calls the list's
// selected(index).
Item {
    id: row
    objectName: "eventLogRow"
    property var list: ListView.view
    property bool isError: false
    property bool isNotification: false
    property string text: ""
    property real scale_: 1.0
    readonly property bool current: ListView.isCurrentItem
    height: 34

    Image {
        anchors.fill: parent
        source: mouse.pressed ? "image://graphicsfactory/LIST_ITEM_TOUCHED"
                              : (row.current ? "image://graphicsfactory/LIST_ITEM_SELECTED"
                                             : "image://graphicsfactory/LIST_ITEM")
    }
    // Under the image, so that a missing image still shows the row.
    Rectangle {
        anchors.fill: parent
        z: -1
        color: mouse.pressed ? "#c8ccd0" : (row.current ? "#3a4450" : (index % 2 ? "#242a31" : "#2b3036"))
    }
    Row {
        anchors.verticalCenter: parent.verticalCenter
        anchors.left: parent.left
        anchors.leftMargin: 6
        spacing: 6
        Image {
            objectName: row.isError ? "errorIcon" : (row.isNotification ? "notificationIcon" : "noIcon")
            width: 18 * row.scale_; height: 18 * row.scale_
            anchors.verticalCenter: parent.verticalCenter
            visible: row.isError || row.isNotification
            source: row.isError ? "qrc:/Icons/Red_Cross_18x18.png" : "qrc:/Icons/Information_44x44.png"
            // Drawn in its place when the icon is not there.
            Rectangle {
                anchors.fill: parent
                visible: parent.status !== Image.Ready
                radius: row.isError ? 2 : 9
                color: row.isError ? "#d01818" : "#2070d0"
                Label {
                    anchors.centerIn: parent
                    text: row.isError ? "\u2715" : "i"
                    color: "white"
                    font.pixelSize: 13
                    font.bold: true
                }
            }
        }
        Label {
            anchors.verticalCenter: parent.verticalCenter
            width: row.width - 40
            elide: Text.ElideRight
            text: row.text
            color: mouse.pressed ? "#1d1d1d" : "#d1d3d4"
            font.pixelSize: 16
        }
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        onReleased: if (containsMouse && row.list !== null) row.list.selected(index)
    }
}
