import QtQuick 2.15

// A section's summary on an overview strip: the area below the section's title. Meant as a child
// of a MultiChannelStripSection, whose strip gives the scale.
Item {
    anchors.fill: parent
    anchors.margins: 3
    anchors.topMargin: 16 * (parent !== null && parent.strip !== undefined ? parent.strip.scale : 1)
    clip: true
}
