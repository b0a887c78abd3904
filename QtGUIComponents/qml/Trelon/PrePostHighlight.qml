import QtQuick 2.12
import UIManager 1.0
import Trelon 1.0

// A fader strip's pre/post toggle laid over what stands for the strip (its LCD). While the surface's
// Pre key is on, it covers the strip and names where the strip's send to the selected mix is taken
// ("Pre" or "Post", bright while pre); a touch toggles it through the strip's pre/post toggle on its
// bank (`display.prePostToggleDriver`), each touch a toggle. A page hides it with additionalOverrides.
SectionHighlightBase {
    id: highlight
    objectName: "prePostHighlight"
    // The LCD's back end: its pre/post toggle and the strip's pre state; none hides the highlight.
    property var display: null
    property real drawScale: 1.0
    readonly property var manager: UI.prePostSwitchManager
    readonly property var driver: display !== null ? display.prePostToggleDriver : null
    readonly property bool pre: display !== null && display.pre

    anchors.fill: parent
    z: 101
    visible: manager !== null && manager.overlaysVisible && driver !== null && !visibleOverride

    Loader {
        anchors.fill: parent
        active: highlight.visible
        sourceComponent: Item {
            Rectangle {
                objectName: "prePostHighlightFill"
                anchors.fill: parent
                radius: 3 * highlight.drawScale
                color: highlight.pre ? Qt.rgba(0.88, 0.75, 0.25, 0.9) : Qt.rgba(0.88, 0.75, 0.25, 0.35)
                border.width: 2 * highlight.drawScale
                border.color: Qt.rgba(0.88, 0.75, 0.25, 1)
            }
            HighlightLabel {
                text: highlight.pre ? "Pre" : "Post"
                drawScale: highlight.drawScale
            }
            MouseArea {
                objectName: "prePostHighlightTouch"
                anchors.fill: parent
                enabled: !highlight.inhibitMousePress
                // The bank toggles on every message: the driver only has to change to send one.
                onPressed: highlight.driver.value = !highlight.driver.value
            }
        }
    }
}
