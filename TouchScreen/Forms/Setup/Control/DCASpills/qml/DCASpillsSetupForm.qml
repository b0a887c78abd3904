import QtQuick 2.15
import QtQuick.Controls 2.15
import "qrc:/qml/Trelon"

// The "DCA Spills" page: frozen strips, the order and the DCA's own place; the direction, the
// layout and, for a manual layout on the full-size unit, the banks; the spill itself. Every
// button shows its driver's value and asks the back end to invert it; the lists ask it for a row.
// Without the control permission every control is greyed.
Rectangle {
    id: page
    objectName: "dcaSpillsSetupForm"
    property var backend: null
    readonly property string helpTag: "Spills"
    // Its help tag on the screen's help path while it is shown.
    HelpItem { objectName: "helpItem"; helpTag: parent.helpTag }
    readonly property bool allowed: backend !== null && backend.controlAllowed
    readonly property bool halfSize: backend !== null && backend.unitTypeString === "TRELON_HALF"
    readonly property bool manualLayout: backend !== null && backend.spillLayoutSelectDriver.value === 1
    color: "#1c2228"

    component LatchButton: Button {
        property var driver: null
        width: 190; height: 56
        checkable: false
        checked: driver !== null && driver.value
        enabled: page.allowed && driver !== null
        onClicked: page.backend.toggle(driver)
        palette.button: checked ? "#2f7fc0" : "#3a4450"; palette.dark: "#2f7fc0"
        palette.buttonText: "white"
    }

    // A list as a labelled column of buttons, the current row lit.
    component SpillList: Column {
        id: list
        property var driver: null
        property string label
        property var choose: null
        spacing: 4
        Label { text: list.label; color: "#d0d8e0"; font.pixelSize: 18 }
        Repeater {
            model: list.driver !== null ? list.driver.descriptions.list() : []
            Button {
                objectName: list.label + " " + modelData
                width: 190; height: 40
                text: modelData
                checked: list.driver !== null && list.driver.currentIndex === index
                enabled: page.allowed
                onClicked: list.choose(index)
                palette.button: checked ? "#2f7fc0" : "#3a4450"; palette.dark: "#2f7fc0"
                palette.buttonText: "white"
            }
        }
    }

    Column {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 24
        Row {
            spacing: 24
            LatchButton {
                objectName: "Frozen Strips In Spill"
                text: "Frozen Strips In Spill"
                driver: page.backend !== null ? page.backend.frozenStripsSwitchDriver : null
            }
            SpillList {
                objectName: "Order"
                label: "Order"
                driver: page.backend !== null ? page.backend.spillOrderSelectDriver : null
                choose: function(index) { page.backend.selectOrder(index) }
            }
            LatchButton {
                objectName: "Place DCA On Surface"
                text: "Place DCA On Surface"
                driver: page.backend !== null ? page.backend.placeDCAOnSurfaceDriver : null
            }
        }
        Row {
            spacing: 24
            LatchButton {
                objectName: "Right To Left"
                text: page.halfSize ? "Layout" : "Right To Left"
                driver: page.backend !== null ? page.backend.rightToLeftSwitchDriver : null
            }
            SpillList {
                objectName: "Layout"
                label: "Layout"
                visible: !page.halfSize
                driver: page.backend !== null ? page.backend.spillLayoutSelectDriver : null
                choose: function(index) { page.backend.selectLayout(index) }
            }
            LatchButton {
                objectName: "Bank 1"
                text: "Bank 1"
                visible: !page.halfSize && page.manualLayout
                driver: page.backend !== null ? page.backend.bank1SwitchDriver : null
            }
            LatchButton {
                objectName: "Bank 2"
                text: "Bank 2"
                visible: !page.halfSize && page.manualLayout
                driver: page.backend !== null ? page.backend.bank2SwitchDriver : null
            }
        }
        LatchButton {
            objectName: "Spill Active"
            text: "Spill Active"
            driver: page.backend !== null ? page.backend.spillActiveSwitchDriver : null
        }
    }
}
