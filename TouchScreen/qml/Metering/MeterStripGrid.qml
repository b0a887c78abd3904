// A tab of channel strips: 24 to a row, a dB scale at both ends of every row, and for the
// input and mix tabs the current source point and the metering options.
import QtQuick 2.15
import QtQuick.Controls 2.15
import ThemeColours 1.0
import UIManager 1.0

Item {
    id: grid
    property var backend: null
    property var strips: null
    // "input", "mix" or "fx": which source point is shown and may be chosen.
    property string family: "input"
    readonly property var sources: UI.meteringSourcesManager
    readonly property int perRow: 24
    readonly property int rows: strips !== null ? Math.ceil(strips.count / perRow) : 0

    Row {
        id: header
        objectName: "sourcePointHeader"
        visible: grid.family !== "fx"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.margins: 8
        spacing: 16
        height: visible ? optionsButton.height : 0
        Label {
            objectName: "sourcePointText"
            anchors.verticalCenter: parent.verticalCenter
            color: "#d0d8e0"
            font.pixelSize: 16 * Theme.scaleFactor
            text: "Current Meter Source Point: " + (grid.sources === null ? ""
                  : grid.family === "input" ? grid.sources.inputMeterSourcePointDescription
                                            : grid.sources.mixMeterSourcePointDescription)
        }
        Button {
            id: optionsButton
            objectName: "meteringOptions"
            text: "Metering Options"
            onClicked: optionsPopup.open()
        }
    }

    Flickable {
        id: flick
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.topMargin: 8
        // Rows of 24 at their design size, shrunk as a whole where the page is narrower.
        readonly property real fit: column.width > 0 ? Math.min(1, width / column.width) : 1
        contentHeight: column.height * fit
        clip: true
        Column {
            id: column
            spacing: 10
            scale: flick.fit
            transformOrigin: Item.TopLeft
            x: Math.max(0, (flick.width - width * flick.fit) / 2)
            Repeater {
                model: grid.rows
                Row {
                    id: stripRow
                    readonly property int first: index * grid.perRow
                    spacing: 5
                    MeterScale {}
                    Repeater {
                        model: grid.strips !== null ? Math.min(grid.perRow, grid.strips.count - stripRow.first) : 0
                        ChannelMeterStrip { backend: grid.strips.get(stripRow.first + index) }
                    }
                    MeterScale {}
                }
            }
        }
    }

    // "Metering Options": read and made at its first opening, not with the tab.
    Loader {
        id: optionsPopup
        function open() {
            if (item === null)
                setSource("qrc:/Forms/Metering/MeteringOptionsPopup.qml",
                          { objectName: "meteringOptionsPopup", parent: grid, backend: grid.backend,
                            inputEnabled: grid.family === "input", mixEnabled: grid.family === "mix" })
            item.open()
        }
        onLoaded: {
            item.backend = Qt.binding(function () { return grid.backend })
            item.inputEnabled = Qt.binding(function () { return grid.family === "input" })
            item.mixEnabled = Qt.binding(function () { return grid.family === "mix" })
        }
    }
}
