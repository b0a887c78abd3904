// The stereo image of a stereo channel: its mode and width.
import QtQuick 2.15
import QtQuick.Controls 2.15
import Trelon 1.0
import "qrc:/qml/Trelon"

Rectangle {
    id: panel
    objectName: "stereoImagePanel"
    property var backend: null
    readonly property var modes: backend !== null ? backend.stereoImageModeBackend : null
    height: column.height + 12
    color: "#20262d"
    border.color: "#3a4450"
    Column {
        id: column
        x: 6
        y: 6
        width: panel.width - 12
        spacing: 4
        Label { text: "Stereo Image"; color: "#d0d8e0"; font.bold: true }
        ComboBox {
            objectName: "stereoImageMode"
            width: column.width
            model: panel.modes !== null ? panel.modes.descriptions : 0
            textRole: "qtVariant"
            currentIndex: panel.modes !== null ? panel.modes.currentIndex : -1
            onActivated: panel.modes.currentIndex = index
        }
        ValueControl {
            objectName: "Stereo Image Width"
            label: "Width"
            sliderWidth: column.width
            driver: panel.backend !== null ? panel.backend.stereoImageWidthDriver : null
            format: ProjectCCFormat.STEREO_IMAGE_WIDTH
        }
    }
}
