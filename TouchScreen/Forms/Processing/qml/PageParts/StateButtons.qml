import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15

// A model's switch of a few states: a caption over one button per state, the state the driver
// holds lit; a press sends its state's index. The texts name the states in the order of their
// values.
ColumnLayout {
    id: group
    objectName: label
    property string label: ""
    // An integer switch driver.
    property var driver: null
    property var texts: []
    readonly property int current: driver !== null ? driver.integerValue : -1
    spacing: 4
    Label {
        Layout.alignment: Qt.AlignHCenter
        text: group.label
        color: group.enabled ? "#d0d8e0" : "#707880"
        font.pixelSize: 16
    }
    Row {
        Layout.alignment: Qt.AlignHCenter
        spacing: 4
        Repeater {
            model: group.texts
            Button {
                objectName: group.label + " " + modelData
                // Sized to its text, not to the style's wide button, so that a row of states keeps
                // to the panel's column; still a finger's width.
                width: Math.max(44, contentItem.implicitWidth + leftPadding + rightPadding)
                height: 40
                text: modelData
                enabled: group.driver !== null
                highlighted: group.current === index
                onClicked: group.driver.integerValue = index
            }
        }
    }
}
