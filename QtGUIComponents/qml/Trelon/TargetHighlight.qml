import QtQuick 2.12
import Trelon 1.0

// A copy/paste/reset target laid over a section of a page. While the touch screen's
// copy/paste/reset manager has a task pending and that task can act on `target` of `channel` for
// the current user, the task's colour, icon and text ("Copy Gate") cover the section, brighter
// while it is the target acted on; a touch hands the target to the manager. A page hides it with
// additionalOverrides (a pop-up over the section, say).
SectionHighlightBase {
    id: targetOverlay
    objectName: "targetHighlight"
    property alias channel: backEnd.channel
    property alias target: backEnd.target
    property alias backEnd: backEnd
    // The page's drawing scale.
    property real drawScale: 1.0
    // After the back end took a touch.
    signal touched()

    anchors.fill: parent
    z: 100
    visible: backEnd.visible && !visibleOverride

    TargetHighlightBackEnd { id: backEnd }

    // Drawn only while shown: a page lays many of them.
    Loader {
        anchors.fill: parent
        active: targetOverlay.visible
        sourceComponent: Item {
            Repeater {
                model: backEnd.infoModel
                delegate: Rectangle {
                    // The entry; its roles (its "highlight" among them) would hide the overlay's names.
                    readonly property var info: qtObject
                    objectName: "targetHighlightEntry"
                    width: targetOverlay.width
                    height: targetOverlay.height
                    visible: info.targetVisible
                    radius: 3 * targetOverlay.drawScale
                    color: Qt.rgba(info.colour.r, info.colour.g, info.colour.b,
                                   info.highlight ? 240 / 255 : info.colour.a)
                    border.width: info.borderWidth
                    border.color: info.borderColour
                    HighlightLabel {
                        iconSource: info.targetIconSource
                        text: info.targetText
                        drawScale: targetOverlay.drawScale
                    }
                }
            }
            MouseArea {
                objectName: "targetHighlightTouch"
                anchors.fill: parent
                enabled: !targetOverlay.inhibitMousePress
                onPressed: {
                    backEnd.mousePressed()
                    targetOverlay.touched()
                }
            }
        }
    }
    Component.onCompleted: backEnd.connectToUICopyPasteResetManager()
}
