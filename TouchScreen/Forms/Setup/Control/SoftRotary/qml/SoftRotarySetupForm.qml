import QtQuick 2.15
import QtQuick.Controls 2.15
import UIManager 1.0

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
                Row {
                    spacing: 6
                    readonly property var driver: page.softControls !== null ? page.softControls.timerSelectionDriver : null
                    Button {
                        objectName: "Popout Timeout Down"; width: 40; height: 40; text: "-"
                        enabled: page.allowed && parent.driver !== null
                        onClicked: parent.driver.value = Math.max(0, parent.driver.value - 26)
                    }
                    Label {
                        objectName: "Popout Timeout Value"
                        width: 80; height: 40
                        horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                        color: "white"; font.pixelSize: 16
                        text: parent.driver !== null ? (parent.driver.value / 256).toFixed(1) : ""
                    }
                    Button {
                        objectName: "Popout Timeout Up"; width: 40; height: 40; text: "+"
                        enabled: page.allowed && parent.driver !== null
                        onClicked: parent.driver.value = Math.min(0x1400, parent.driver.value + 26)
                    }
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
