// "Metering Source Select": the input and the mix source point, each a list over its list-box
// back end; only the page's own family can be chosen.
import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15

Popup {
    id: popup
    property var backend: null
    property bool inputEnabled: false
    property bool mixEnabled: false
    modal: true
    x: 40
    y: 40
    padding: 16

    component SourceList: ColumnLayout {
        property alias label: caption.text
        property var driver: null
        property alias listEnabled: list.enabled
        property alias list: list
        Label { id: caption; color: "#d0d8e0" }
        ComboBox {
            id: list
            objectName: "sourceBox"
            Layout.preferredWidth: 260
            model: driver !== null ? driver.descriptions : null
            textRole: "qtVariant"
            currentIndex: driver !== null ? driver.currentIndex : -1
            onActivated: driver.setCurrentIndex(index)
        }
    }

    ColumnLayout {
        spacing: 12
        Label { text: "Metering Source Select"; font.bold: true; color: "white" }
        SourceList {
            objectName: "inputSourceList"
            label: "Input Metering Source Point"
            driver: popup.backend !== null ? popup.backend.inputMeteringSourcePointDriver : null
            listEnabled: popup.inputEnabled
        }
        SourceList {
            objectName: "mixSourceList"
            label: "Mix Metering Source Point"
            driver: popup.backend !== null ? popup.backend.mixMeteringSourcePointDriver : null
            listEnabled: popup.mixEnabled
        }
        Button { objectName: "closeOptions"; text: "Close"; onClicked: popup.close() }
    }
    background: Rectangle { color: "#2b3036"; border.color: "#606060" }
}
