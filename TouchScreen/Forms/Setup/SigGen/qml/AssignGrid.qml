import QtQuick 2.15
import QtQuick.Controls 2.15

// A panel of per-mix assign switches in 12 columns, one per row of the container's assignObjects.
// Switching a main on asks first ("Activate Mains?"); switching anything off, or another mix on,
// does not. The switches work only while permitted.
Rectangle {
    id: grid
    property var container: null
    property bool permitted: true
    // What the warning says is routed to the mains: "Talkback" or "SigGen".
    property string routed: ""
    property string title: "General"
    readonly property var model: container !== null ? container.assignObjects : null
    // The switch waiting for the answer to the warning.
    property var pendingDriver: null
    color: "#1c2228"
    border.color: "#3a4450"

    function press(widget) {
        var driver = widget.switchDriver
        if (driver === null || !grid.permitted)
            return
        if (!driver.value && widget.channel !== null && widget.channel.isMain) {
            grid.pendingDriver = driver
            warning.open()
            return
        }
        driver.value = !driver.value
    }

    Label {
        id: heading
        x: 12
        y: 6
        text: grid.title
        color: "#e0e8f0"
        font.pixelSize: 20
        font.bold: true
    }

    Grid {
        id: cells
        objectName: "assignGrid"
        anchors.top: heading.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 10
        columns: 12
        spacing: 6
        Repeater {
            model: grid.model
            Button {
                objectName: "assignSwitch" + index
                readonly property var widget: qtObject
                readonly property var driver: qtObject.switchDriver
                // Twelve to a row, whatever the page's width.
                width: Math.floor((cells.width - (cells.columns - 1) * cells.spacing) / cells.columns)
                height: 56
                text: qtObject.channel !== null ? qtObject.channel.shortName : ""
                checkable: true
                checked: driver !== null && driver.value
                enabled: grid.permitted
                palette.button: checked ? "#30a050" : "#4a5058"; palette.dark: "#30a050"
                palette.buttonText: "#ffffff"
                // The driver says what is on; a click only asks.
                onClicked: {
                    checked = Qt.binding(function() { return driver !== null && driver.value })
                    grid.press(qtObject)
                }
            }
        }
    }

    Popup {
        id: warning
        objectName: "activateMainsPopup"
        readonly property string title: "Activate Mains?"
        readonly property string text: "This will route " + grid.routed + " to the Mains channel.\nContinue?"
        readonly property string kind: "WARNING"
        parent: Overlay.overlay
        x: parent !== null ? (parent.width - width) / 2 : 0
        y: parent !== null ? (parent.height - height) / 2 : 0
        width: 460
        height: 220
        modal: true
        closePolicy: Popup.NoAutoClose
        onClosed: grid.pendingDriver = null
        background: Rectangle { color: "#2a3038"; border.color: "#d0a020"; border.width: 2 }
        Column {
            anchors.fill: parent
            anchors.margins: 12
            spacing: 12
            Label { objectName: "activateMainsTitle"; text: warning.title; color: "#f0c040"; font.pixelSize: 22; font.bold: true }
            Label { text: warning.text; color: "#e0e8f0"; font.pixelSize: 18 }
            Row {
                spacing: 16
                Button {
                    objectName: "activateMainsYes"
                    text: "Yes"
                    width: 120
                    onClicked: {
                        var driver = grid.pendingDriver
                        warning.close()
                        if (driver !== null)
                            driver.value = !driver.value
                    }
                }
                Button {
                    objectName: "activateMainsNo"
                    text: "No"
                    width: 120
                    onClicked: warning.close()
                }
            }
        }
    }
}
