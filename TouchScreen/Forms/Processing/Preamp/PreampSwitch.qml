import QtQuick 2.15
import QtQuick.Controls 2.15
import "qrc:/qml/Trelon"

// A switch of the preamp page over a boolean switch driver: on while the driver is true (false,
// when inverted), a toggle writes it, and its name is drawn whole beside the indicator.
Switch {
    id: control
    property var driver: null
    property bool inverted: false
    enabled: driver !== null
    palette.windowText: "#d0d8e0"
    contentItem: ControlName { control: control }
    checked: driver !== null && driver.value !== inverted
    onToggled: {
        driver.value = checked !== inverted
        checked = Qt.binding(function() { return control.driver !== null && control.driver.value !== control.inverted })
    }
}
