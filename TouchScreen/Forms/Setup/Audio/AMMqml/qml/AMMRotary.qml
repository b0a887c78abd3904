import QtQuick 2.15
import QtQuick.Controls 2.15

// A rotary over a continuous driver's fraction, with its label and its value as the page formats it.
Column {
    id: rotary
    property var driver: null
    property string label
    property var format: function(value) { return String(value) }
    spacing: 2
    width: 120

    Label {
        objectName: rotary.objectName + " Label"
        width: rotary.width
        horizontalAlignment: Text.AlignHCenter
        text: rotary.label
        color: "#d0d8e0"
        font.pixelSize: 12
    }
    Dial {
        objectName: rotary.objectName + " Dial"
        anchors.horizontalCenter: parent.horizontalCenter
        width: 80
        height: 80
        from: 0
        to: 1
        value: rotary.driver !== null ? rotary.driver.value : 0
        onMoved: if (rotary.driver !== null) rotary.driver.setValue(value)
    }
    Label {
        objectName: rotary.objectName + " Value"
        width: rotary.width
        horizontalAlignment: Text.AlignHCenter
        text: rotary.driver !== null ? rotary.format(rotary.driver.networkValue) : ""
        color: "#ffffff"
        font.pixelSize: 14
    }
}
