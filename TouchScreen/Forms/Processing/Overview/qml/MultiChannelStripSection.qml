import QtQuick 2.12

// One section of an overview strip: placed and sized by the widget's section geometry and
// opening the processing screen on the strip's channel and `tab` when touched (tab -1 opens
// nothing). Meant as a child of a MultiChannelStrip.
Rectangle {
    id: section
    property int section: 0
    property int tab: -1
    property string title: ""
    readonly property var strip: parent

    x: 2
    width: parent.width - 4
    y: strip.sectionY(section.section)
    height: strip.sectionHeight(section.section) - 2
    color: strip.sectionColour
    radius: 3

    Text {
        visible: section.title !== ""
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.margins: 3
        text: section.title
        color: section.strip.textColour
        font.pixelSize: 11 * section.strip.scale
    }
    MouseArea {
        objectName: "sectionTouch"
        anchors.fill: parent
        enabled: section.tab >= 0
        onClicked: section.strip.touch(section.tab)
    }
}
