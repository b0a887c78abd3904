import QtQuick 2.15
import "LabelColour.js" as LabelColour
import QtQuick.Controls 2.15

// One strip of the advanced controller page: a header that expands it and its controls, each
// filled with its function's colour; only an expanded strip shows the two lines of description.
// A touch on a control asks the widget for that control's set-up pop-up.
Column {
    id: strip
    property var backend: null
    property var widget: null
    property bool expanded: false
    property string title: ""
    // One entry per control: { kind: "key" | "rotary" | "fader", index: n, paired: n, label: "" }.
    property var controls: []
    property string namePrefix: "advStrip"
    signal headerTouched()
    spacing: 4
    width: expanded ? 150 : 96

    Rectangle {
        objectName: strip.namePrefix + "Header"
        width: parent.width; height: 30
        color: strip.expanded ? "#3d5a75" : "#2b3640"
        radius: 3
        Label {
            anchors.centerIn: parent
            text: strip.title
            color: "#e0e6ec"
            font.pixelSize: 13
        }
        MouseArea { anchors.fill: parent; onClicked: strip.headerTouched() }
    }
    Repeater {
        model: strip.controls.length
        delegate: Rectangle {
            readonly property var control: strip.controls[index]
            readonly property var item: strip.backend !== null ? strip.backend.colourAndTextObjects.get(index) : null
            objectName: strip.namePrefix + "Control" + index
            width: strip.width
            height: control.kind === "fader" ? 140 : (control.kind === "rotary" ? 64 : 44)
            radius: control.kind === "rotary" ? 32 : 4
            color: item !== null ? item.colour : "transparent"
            border.color: "#8895a0"
            border.width: 1
            Column {
                anchors.centerIn: parent
                Label {
                    anchors.horizontalCenter: parent.horizontalCenter
                    objectName: strip.namePrefix + "Control" + index + "Label"
                    text: strip.expanded && item !== null ? item.text1 : control.label
                    color: LabelColour.over(parent.parent.color, "#f0f0f0", "#101418")
                    font.pixelSize: 12
                }
                Label {
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: strip.expanded
                    text: item !== null ? item.text2 : ""
                    color: LabelColour.over(parent.parent.color, "#d8d8d8", "#202428")
                    font.pixelSize: 11
                }
            }
            MouseArea {
                anchors.fill: parent
                onClicked: {
                    if (strip.widget === null)
                        return
                    if (control.kind === "key")
                        strip.widget.requestKeySetup(control.index)
                    else
                        strip.widget.requestControllerSetup(control.index, control.paired)
                }
            }
        }
    }
}
