import QtQuick 2.12
import UIManager 1.0
import Trelon 1.0

// A fader strip's freeze laid over what stands for the strip (its LCD). While the surface's Freeze
// key is on, it covers the strip, bright while the strip is frozen; a touch freezes the strip on the
// layer it shows, or frees it, through `driver` (the strip's freeze switch on its bank). A page hides
// it with additionalOverrides.
SectionHighlightBase {
    id: highlight
    objectName: "freezeHighlight"
    // The strip's freeze switch; none hides the highlight.
    property var driver: null
    property real drawScale: 1.0
    readonly property var manager: UI.freezeSwitchManager
    readonly property bool frozen: driver !== null && driver.value

    anchors.fill: parent
    z: 102
    visible: manager !== null && manager.overlaysVisible && driver !== null && !visibleOverride

    Loader {
        anchors.fill: parent
        active: highlight.visible
        sourceComponent: Item {
            Rectangle {
                objectName: "freezeHighlightFill"
                anchors.fill: parent
                radius: 3 * highlight.drawScale
                color: highlight.frozen ? Qt.rgba(0.25, 0.63, 0.88, 0.9) : Qt.rgba(0.25, 0.63, 0.88, 0.35)
                border.width: 2 * highlight.drawScale
                border.color: Qt.rgba(0.25, 0.63, 0.88, 1)
            }
            HighlightLabel {
                text: highlight.frozen ? "Frozen" : "Freeze"
                drawScale: highlight.drawScale
            }
            MouseArea {
                objectName: "freezeHighlightTouch"
                anchors.fill: parent
                enabled: !highlight.inhibitMousePress
                onPressed: highlight.driver.value = !highlight.frozen
            }
        }
    }
}
