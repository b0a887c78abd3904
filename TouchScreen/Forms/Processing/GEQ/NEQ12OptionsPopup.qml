import QtQuick 2.15
import QtQuick.Controls 2.15

// The 12-band mix EQ's options: whether the bands' curves are filled.
Popup {
    id: popup
    objectName: "NEQ12OptionsPopup"
    property var geqFormBackend: null
    modal: true
    anchors.centerIn: parent
    Column {
        spacing: 6
        Label { text: "Options"; color: "#d0d8e0" }
        CheckBox {
            objectName: "NEQ12 Fill Curves"
            text: "Fill Curves"
            checked: popup.geqFormBackend !== null && popup.geqFormBackend.fillCurvesDriver.value
            onToggled: popup.geqFormBackend.fillCurvesDriver.value = checked
        }
        Button { objectName: "NEQ12 Options Close"; text: "Close"; onClicked: popup.close() }
    }
}
