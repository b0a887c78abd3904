import QtQuick 2.15
import QtQuick.Controls 2.15

// The receiver status of some MADI links: a column per link with its channel count, green OK
// LEDs, yellow fault LEDs and the "Ignore" buttons that write the link's flags.
Item {
    id: panel
    objectName: "madiStatusPanel"
    property var linkInfo: null
    // The number of the first link shown, which is also the first list item shown.
    property int firstLink: 1
    property int numberOfLinks: 4
    property real scalingFactor: 1
    readonly property real rowHeight: 24 * scalingFactor
    readonly property var rows: [
        { label: "Channel Count", kind: "count" },
        { label: "MADI Signal", kind: "green", prop: "signalOK" },
        { label: "MADI Clock", kind: "green", prop: "clockOK" },
        { label: "Stream Lock", kind: "green", prop: "streamLock" },
        { label: "Stream OK", kind: "green", prop: "streamOK" },
        { label: "Symbol Error", kind: "yellow", prop: "symbolError", ignore: "ignoreSymbolErrors", button: "MADI Mk2 Symbol Error Ignore Button " },
        { label: "Parity Error", kind: "yellow", prop: "parityError" },
        { label: "Parity Inverted", kind: "yellow", prop: "parityInverted" },
        { label: "", kind: "ignore", ignore: "ignoreParity", button: "MADI Mk2 Parity Inverted Ignore Button " },
        { label: "Parity Stuck High", kind: "yellow", prop: "parityStuckHigh" },
        { label: "Parity Stuck Low", kind: "yellow", prop: "parityStuckLow" },
        { label: "Valid Inverted", kind: "yellow", prop: "validInverted", ignore: "ignoreValid", button: "MADI Mk2 Valid Inverted Ignore Button " },
        { label: "Active Inverted", kind: "yellow", prop: "activeInverted", ignore: "ignoreActive", button: "MADI Mk2 Active Inverted Ignore Button " }
    ]

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 12 * panel.scalingFactor
        Column {
            Item { width: 1; height: panel.rowHeight }
            Repeater {
                model: panel.rows
                Label {
                    height: panel.rowHeight
                    verticalAlignment: Text.AlignVCenter
                    text: modelData.label
                    color: "#d0d8e0"
                    font.pixelSize: Math.round(13 * panel.scalingFactor)
                }
            }
        }
        Repeater {
            model: panel.numberOfLinks
            Column {
                id: column
                readonly property int column: index
                readonly property var item: panel.linkInfo !== null ? panel.linkInfo.get(panel.firstLink - 1 + index) : null
                width: 110 * panel.scalingFactor
                Label {
                    height: panel.rowHeight
                    text: "Link " + (panel.firstLink + index)
                    color: "#d0d8e0"
                    font.pixelSize: 18
                }
                Repeater {
                    model: panel.rows
                    Row {
                        height: panel.rowHeight
                        spacing: 8
                        readonly property var row: modelData
                        Label {
                            visible: row.kind === "count"
                            text: column.item !== null ? column.item.channelCount : ""
                            color: "white"
                            font.pixelSize: Math.round(13 * panel.scalingFactor)
                        }
                        Rectangle {
                            visible: row.kind === "green" || row.kind === "yellow"
                            anchors.verticalCenter: parent.verticalCenter
                            width: 18 * panel.scalingFactor
                            height: width
                            radius: width / 2
                            readonly property bool on: column.item !== null && row.prop !== undefined && column.item[row.prop]
                            color: on ? (row.kind === "green" ? "#30d050" : "#f0d020") : "#3a4048"
                        }
                        LatchingButton {
                            visible: row.ignore !== undefined
                            objectName: row.button !== undefined ? row.button + column.column : ""
                            width: 70 * panel.scalingFactor
                            height: panel.rowHeight - 4
                            text: "Ignore"
                            fontSize: Math.round(12 * panel.scalingFactor)
                            lit: column.item !== null && row.ignore !== undefined && column.item[row.ignore]
                            onClicked: column.item[row.ignore] = !lit
                        }
                    }
                }
            }
        }
    }
}
