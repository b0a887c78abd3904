// The digital trim with its meters and the polarity.
import QtQuick 2.15
import QtQuick.Controls 2.15
import Trelon 1.0
import "qrc:/qml/Trelon"

Rectangle {
    id: panel
    objectName: "trimPanel"
    property var backend: null
    height: column.height + 12
    color: "#20262d"
    border.color: "#3a4450"
    Column {
        id: column
        x: 6
        y: 6
        spacing: 4
        Label { text: "Trim"; color: "#d0d8e0" }
        ValueControl {
            objectName: "Preamp Trim"
            label: "Trim"
            sliderWidth: panel.width - 12
            driver: panel.backend !== null ? panel.backend.trimDriver : null
            format: JVCCFormat.GAIN_OFFSET_DB
            decimalPlaces: JVCCFormat.ONE_DECIMAL_PLACE
        }
        Row {
            spacing: 4
            Repeater {
                model: panel.backend !== null ? [panel.backend.trimMeterDriverLeft, panel.backend.trimMeterDriverRight] : []
                Rectangle {
                    width: 12
                    height: 80
                    color: "#0c0f12"
                    Rectangle {
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: parent.height * Math.max(0, Math.min(1, modelData.value))
                        color: "#40c060"
                    }
                }
            }
        }
        Switch {
            id: polarity
            palette.windowText: "#d0d8e0"
            contentItem: ControlName { control: polarity }
            objectName: "polaritySwitch"
            text: "Polarity"
            checked: panel.backend !== null && panel.backend.polarityDriver.value
            onToggled: panel.backend.polarityDriver.value = checked
        }
    }
}
