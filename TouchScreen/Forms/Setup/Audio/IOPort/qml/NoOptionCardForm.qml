import QtQuick 2.15
import QtQuick.Controls 2.15

// An I/O port slot without a card.
Item {
    objectName: "noOptionCardForm"
    Label {
        anchors.centerIn: parent
        text: "No I/O Port Card Fitted"
        color: "#d0d8e0"
        font.pixelSize: 26
    }
}
