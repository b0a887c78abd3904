import QtQuick 2.15
import QtQuick.Controls 2.15

// The west panel's keys: the PAFL bus the surface selects and the key that
// clears every PAFL selection.
Column {
    id: utility
    property var backend: null
    spacing: 4

    Label {
        objectName: "paflNumber"
        readonly property int number: utility.backend !== null ? utility.backend.paflNumberDriver.value : 0
        text: "PAFL " + (number + 1)
        color: "#d0d8e0"
        font.pixelSize: 14
    }
    Button {
        objectName: "paflClearButton"
        width: parent.width
        text: "Clear PAFL"
        enabled: utility.backend !== null
        onClicked: utility.backend.clearPAFL()
    }
}
