import QtQuick 2.15
import "qrc:/qml/Trelon"

// The channel library of the shown input or mix: the shared library pop-up on the input or mix
// library back end the name-and-colour pop-up hands it, with "Recall Preamp" for a channel with a
// preamp.
LibraryPopup {
    objectName: "channelLibraryPopup"
    namePrefix: "Channel Library"
}
