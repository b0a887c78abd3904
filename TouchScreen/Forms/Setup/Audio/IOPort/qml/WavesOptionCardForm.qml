import QtQuick 2.15

// A Waves V3 card: nothing to set, the card's logo.
Item {
    objectName: "wavesOptionCardForm"
    Image {
        anchors.centerIn: parent
        source: "qrc:/Logos/WavesLogo.png"
    }
}
