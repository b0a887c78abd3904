import QtQuick 2.15
import QtQuick.Controls 2.15

// A labelled number from first to last, shown one higher than held; a red cross beside it while
// the number is at or beyond a limit (the parts that exist).
Column {
    id: stepper
    property string label: ""
    // The object names of its parts: name, name + " Previous", name + " Next".
    property string name: label
    property int value: 0
    property int first: 0
    property int last: 0
    property int limit: -1
    property bool editable: true
    readonly property bool beyondLimit: limit >= 0 && value >= limit
    spacing: 4
    Label { text: stepper.label; color: "#d0d8e0"; font.pixelSize: 18; visible: stepper.label !== "" }
    Row {
        spacing: 6
        Button { objectName: stepper.name + " Previous"; text: "-"; width: 44; height: 40; enabled: stepper.editable
                 onClicked: stepper.value = Math.max(stepper.first, stepper.value - 1) }
        Label { objectName: stepper.name; text: stepper.value + 1; width: 60; height: 40; color: "white"
                font.pixelSize: 16; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter }
        Button { objectName: stepper.name + " Next"; text: "+"; width: 44; height: 40; enabled: stepper.editable
                 onClicked: stepper.value = Math.min(stepper.last, stepper.value + 1) }
        Label { objectName: stepper.name + " Missing"; visible: stepper.beyondLimit; text: "\u2716"; color: "#e03030"
                font.pixelSize: 20; height: 40; verticalAlignment: Text.AlignVCenter }
    }
}
