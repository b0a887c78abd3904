import QtQuick 2.15
import QtQuick.Controls 2.15
import "qrc:/qml/Trelon"

// The lower part of a screen's west panel: the PAFL meters over the PAFL
// keys, from the screen's west back end.
Rectangle {
    id: west
    property var backend: null
    color: "#1c2228"
    border.color: "#3a4450"
    implicitHeight: content.implicitHeight + 12

    Column {
        id: content
        anchors.fill: parent
        anchors.margins: 6
        spacing: 6
        MainMeters { objectName: "mainMeters"; backend: west.backend; anchors.horizontalCenter: parent.horizontalCenter }
        UtilityPanel { objectName: "utilityPanel"; backend: west.backend; width: parent.width }
    }
}
