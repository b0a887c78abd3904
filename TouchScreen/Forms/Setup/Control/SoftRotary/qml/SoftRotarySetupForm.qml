import QtQuick 2.15
import QtQuick.Controls 2.15
import Trelon 1.0
import UIManager 1.0
import "qrc:/qml/Trelon"

// The "Custom Rotary" page: the popout's time-out and scene lists (one editor switch in the
// editor), each screen's three soft rotaries and the one selection popup they share. The rotaries'
// function buttons need the control permission; Apply asks the back end, which checks the rotary
// function permission.
Rectangle {
    id: page
    objectName: "softRotarySetupForm"
    property var backend: null
    readonly property string helpTag: "Setup"
    readonly property var softControls: UI.eastSoftControlNetObject
    readonly property bool half: UI.isTarquelHalf
    readonly property bool editor: typeof _editor !== "undefined" && _editor === true
    readonly property bool allowed: backend !== null && backend.controlAllowed
    color: "#1c2228"

    Column {
        x: 16; y: 16
        spacing: 16
        Row {
            spacing: 40
            Column {
                visible: !page.editor
                spacing: 6
                Label { text: "Popout Timeout - in Seconds"; color: "white"; font.pixelSize: 18 }
                // The time-out travels in 1/256 s: a step is a tenth of a second.
                ValueControl {
                    objectName: "Popout Timeout"
                    label: ""
                    adjuster: "steps"
                    step: 26
                    enabled: page.allowed
                    driver: page.softControls !== null ? page.softControls.timerSelectionDriver : null
                    format: JVCCFormat.TIME_8_DOT_8_SECONDS
                    decimalPlaces: JVCCFormat.ONE_DECIMAL_PLACE
                }
            }
            Column {
                spacing: 6
                Label { text: "Popout Scene List"; color: "white"; font.pixelSize: 18 }
                SoftRotarySceneListButton {
                    allowed: page.allowed
                    visible: !page.editor
                    label: page.half ? "" : "Left Screen"; buttonName: "Left Scene List"
                    driver: page.softControls !== null ? page.softControls.leftSceneList : null
                }
                SoftRotarySceneListButton {
                    allowed: page.allowed
                    visible: !page.editor && !page.half
                    label: "Right Screen"; buttonName: "Right Scene List"
                    driver: page.softControls !== null ? page.softControls.rightSceneList : null
                }
                SoftRotarySceneListButton {
                    allowed: page.allowed
                    visible: page.editor
                    label: "Scene List"; buttonName: "Editor Scene List"
                    driver: page.softControls !== null ? page.softControls.editorPopoutSceneList : null
                }
            }
        }
        Row {
            spacing: 16
            SoftRotarySetupControlPanel {
                objectName: "Left Screen Rotaries"
                title: page.half ? "Rotaries" : "Left Screen Rotaries"
                rotaries: page.backend !== null ? page.backend.leftRotaryModel : null
                allowed: page.allowed
                width: (page.width - 48) / 2
                onEdit: popup.openFor(panel)
            }
            SoftRotarySetupControlPanel {
                objectName: "Right Screen Rotaries"
                visible: !page.half
                title: "Right Screen Rotaries"
                rotaries: page.backend !== null ? page.backend.rightRotaryModel : null
                allowed: page.allowed
                width: (page.width - 48) / 2
                onEdit: popup.openFor(panel)
            }
        }
    }

    SoftRotarySelectionPopup {
        id: popup
        rootFunctions: page.backend !== null ? page.backend.rootFunctionsList : null
        x: Math.max(0, (page.width - width) / 2)
        y: 40
    }
}
