import QtQuick 2.15
import QtQuick.Controls 2.15

// An RUV link card: its mode and the chosen mode's description.
Item {
    id: page
    objectName: "ruvOptionCardForm"
    property var ruvOptionCardFormBackend: null
    readonly property var driver: ruvOptionCardFormBackend !== null ? ruvOptionCardFormBackend.modeComboDriver : null
    Column {
        anchors.centerIn: parent
        spacing: 12
        ListSelection {
            objectName: "ruvMode"
            label: "Mode"
            selectionWidth: 500
            columns: 1
            driver: page.driver
        }
        Rectangle {
            width: 500
            height: 150
            color: "#101418"
            border.color: "#3a4450"
            Text {
                objectName: "ruvModeDescription"
                anchors.fill: parent
                anchors.margins: 8
                color: "#d0d8e0"
                font.pixelSize: 16
                text: {
                    var page = ruvOptionCardFormBackend
                    if (page === null || driver === null || driver.currentIndex < 0)
                        return ""
                    return page.descriptions[driver.currentIndex]
                }
            }
        }
    }
}
