import QtQuick 2.12
import "qrc:/qml/Trelon"

// One section of an overview strip: placed and sized by the widget's section geometry and
// opening the processing screen on the strip's channel and `tab` when touched (tab -1 opens
// nothing). Meant as a child of a MultiChannelStrip; a section's drawing goes below its title,
// from contentTop down, inside `margin`.
Rectangle {
    id: section
    property int section: 0
    property int tab: -1
    property string title: ""
    readonly property var strip: parent
    readonly property real margin: 3 * strip.scale
    readonly property real contentTop: title !== "" ? 16 * strip.scale : margin
    readonly property real contentWidth: width - 2 * margin
    readonly property real contentHeight: height - contentTop - margin

    x: 2
    width: parent.width - 4
    y: strip.sectionY(section.section)
    height: strip.sectionHeight(section.section) - 2
    color: strip.sectionColour
    radius: 3

    Text {
        objectName: "sectionTitle"
        visible: section.title !== ""
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.margins: 3
        text: section.title
        color: section.strip.textColour
        font.pixelSize: 11 * section.strip.scale
    }
    // The overlays are made only once one may show (or at the section's first press, for its press
    // light), and kept from then: a page lays many sections, and most visits show none of them.
    property bool overlaysMade: false
    readonly property bool overlaysPossible: strip.widget !== null && strip.widget.overlaysPossible
    onOverlaysPossibleChanged: if (overlaysPossible) overlaysMade = true
    Component.onCompleted: if (overlaysPossible) overlaysMade = true
    // Under the drawing: a touch anywhere on the section opens its page.
    MouseArea {
        objectName: "sectionTouch"
        anchors.fill: parent
        z: -1
        enabled: section.tab >= 0
        onClicked: section.strip.touch(section.tab)
        onPressedChanged: {
            if (pressed)
                section.overlaysMade = true
            if (sectionHighlights.item === null)
                return
            if (pressed)
                sectionHighlights.item.selectHighlight.entered()
            else
                sectionHighlights.item.selectHighlight.exited()
        }
    }
    // Over the drawing: the copy/paste/reset, listen and safe overlays of this section, read from
    // their file once made, so that a section never made them holds no component for them.
    onOverlaysMadeChanged: if (overlaysMade) sectionHighlights.make()
    Loader {
        id: sectionHighlights
        anchors.fill: parent
        z: 100
        function make() {
            if (source == "")
                setSource("qrc:/qml/Trelon/SectionHighlights.qml", {
                    objectName: "sectionHighlights",
                    sectionNumber: Qt.binding(function() { return section.section }),
                    channel: Qt.binding(function() { return section.strip.channel }),
                    drawScale: Qt.binding(function() { return section.strip.scale }),
                    listHost: section.strip
                })
        }
    }
}
