import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import "qrc:/qml/Trelon"

// The 12-band mix EQ's options: whether the bands' curves are filled.
Popup {
    id: popup
    objectName: "NEQ12OptionsPopup"
    property var geqFormBackend: null
    modal: true
    padding: 16
    // Over the middle of its page, on the dark ground of the other pages' options.
    anchors.centerIn: parent
    width: 320
    background: Rectangle { color: "#2e343b"; radius: 6; border.color: "#5a6a7a" }
    ColumnLayout {
        anchors.fill: parent
        spacing: 6
        Label { text: "Options"; color: "#d0d8e0"; font.bold: true }
        CheckBox {
            id: fill
            objectName: "NEQ12 Fill Curves"
            Layout.fillWidth: true
            text: "Fill Curves"
            palette.windowText: "#d0d8e0"
            contentItem: ControlName { control: fill }
            enabled: popup.geqFormBackend !== null
            checked: popup.geqFormBackend !== null && popup.geqFormBackend.fillCurvesDriver.value
            onToggled: {
                popup.geqFormBackend.fillCurvesDriver.value = checked
                checked = Qt.binding(function() {
                    return popup.geqFormBackend !== null && popup.geqFormBackend.fillCurvesDriver.value
                })
            }
        }
        Button {
            id: close
            objectName: "NEQ12 Options Close"
            Layout.alignment: Qt.AlignRight
            text: "Close"
            contentItem: ControlName {
                control: close
                horizontalAlignment: Text.AlignHCenter
                color: close.palette.buttonText
            }
            onClicked: popup.close()
        }
    }
}
