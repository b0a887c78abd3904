// The digital trim with its meters and the polarity.
import QtQuick 2.15
import QtQuick.Controls 2.15
import Trelon 1.0
import "qrc:/qml/Trelon"
import "../PageParts"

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
        width: panel.width - 12
        spacing: 4
        Label { text: "Trim"; color: "#d0d8e0"; font.bold: true }
        Row {
            spacing: 8
            ValueControl {
                id: trim
                objectName: "Preamp Trim"
                label: "Trim"
                sliderWidth: column.width - 2 * 18 - 2 * 8
                driver: panel.backend !== null ? panel.backend.trimDriver : null
                format: JVCCFormat.GAIN_OFFSET_DB
                decimalPlaces: JVCCFormat.ONE_DECIMAL_PLACE
            }
            MeterBar {
                objectName: "Trim Meter Left"
                // The meter's height, not the bar's: the bar takes its meter's and would leave the
                // meter at its default height, past the panel.
                meterHeight: trim.height
                driver: panel.backend !== null ? panel.backend.trimMeterDriverLeft : null
            }
            MeterBar {
                objectName: "Trim Meter Right"
                meterHeight: trim.height
                driver: panel.backend !== null ? panel.backend.trimMeterDriverRight : null
            }
        }
        PreampSwitch { objectName: "polaritySwitch"; text: "Polarity"; driver: panel.backend !== null ? panel.backend.polarityDriver : null }
    }
}
