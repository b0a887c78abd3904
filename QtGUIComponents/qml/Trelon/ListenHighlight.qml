import QtQuick 2.12
import ThemeColours 1.0
import Trelon 1.0

// A listen point laid over a section of a page. While the listen switch is on it shows, in the
// listen colour with its text and icon, wherever the current user may listen; the point being
// listened to shows faint with a border; a touch listens there, or, on the point being listened
// to, switches listening off. A page hides it with additionalOverrides.
SectionHighlightBase {
    id: highlight
    objectName: "listenHighlight"
    property alias channel: backEnd.channel
    property alias sourcePoint: backEnd.sourcePoint
    property alias dynamicsUnitNumber: backEnd.dynamicsUnitNumber
    property alias dynamicsUnitStereo: backEnd.dynamicsUnitStereo
    property alias backEnd: backEnd
    readonly property bool highlighted: backEnd.highlighted
    property real drawScale: 1.0

    anchors.fill: parent
    z: 101
    visible: !visibleOverride && (backEnd.highlighted || backEnd.visible)

    ListenHighlightBackEnd { id: backEnd }

    // Drawn only while shown: a page lays many of them.
    Loader {
        anchors.fill: parent
        active: highlight.visible
        sourceComponent: Item {
            Rectangle {
                objectName: "listenHighlightFill"
                anchors.fill: parent
                radius: 3 * highlight.drawScale
                color: highlight.highlighted
                       ? Qt.rgba(Theme.listenColour.r, Theme.listenColour.g, Theme.listenColour.b, 0.16)
                       : Theme.listenColour
                border.width: highlight.highlighted ? 4 * highlight.drawScale : 0
                border.color: Qt.rgba(Theme.listenColour.r, Theme.listenColour.g, Theme.listenColour.b, 1)
            }
            HighlightLabel {
                visible: !highlight.highlighted
                iconSource: backEnd.iconStyle !== "" ? "image://graphicsfactory/" + backEnd.iconStyle : ""
                text: backEnd.text
                drawScale: highlight.drawScale
            }
            MouseArea {
                objectName: "listenHighlightTouch"
                anchors.fill: parent
                enabled: !highlight.inhibitMousePress
                onPressed: backEnd.mousePressed()
            }
        }
    }
}
