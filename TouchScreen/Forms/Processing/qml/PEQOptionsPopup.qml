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
    ColumnLayout {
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
                checked: modelData.driver.value
                onToggled: modelData.driver.value = checked
            }
        }
    }
}
