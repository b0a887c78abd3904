import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15

// The PEQ page's options: fill the curves, and each kind's full-range switch.
Popup {
    id: popup
    objectName: "PEQOptionsPopup"
    property var backend: null
    modal: true
    padding: 16
    // Over the middle of its page, wide enough for its longest label.
    anchors.centerIn: parent
    width: 320
    background: Rectangle { color: "#2e343b"; radius: 6; border.color: "#5a6a7a" }
    ColumnLayout {
        anchors.fill: parent
        Repeater {
            model: popup.backend === null ? [] : [
                { "text": "Fill Curves", "driver": popup.backend.fillCurvesDriver },
                { "text": "Input Full Range", "driver": popup.backend.inputFullRangeDriver },
                { "text": "Mix Full Range", "driver": popup.backend.mixFullRangeDriver },
                { "text": "FX Full Range", "driver": popup.backend.fxFullRangeDriver }
            ]
            CheckBox {
                objectName: modelData.text
                text: modelData.text
                Layout.fillWidth: true
                checked: modelData.driver.value
                onToggled: modelData.driver.value = checked
            }
        }
    }
}
