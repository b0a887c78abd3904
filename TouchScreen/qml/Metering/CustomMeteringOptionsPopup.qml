// A user view's configuration as the custom-metering client holds it, edited strip by strip: its
// two rows, a strip chosen in them moved along its row, to the other row or removed, channels and
// spacers added to the row chosen for adding; then applied to the surface or put back. Blocked for
// users without the CONTROL permission.
import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import UIManager 1.0
import "qrc:/qml/Trelon"

Popup {
    id: popup
    property int view: 0
    readonly property var client: UI.customMeterManager
    readonly property var config: client !== null ? client.userMeterStrips.get(view) : null
    readonly property var meters: UI.meteringFormBackend
    readonly property bool permitted: UI.userProfileManager === null || UI.userProfileManager.havePermission === undefined
                                      || UI.userProfileManager.havePermission(1)
    // The strip chosen for an edit: its row (0 or 1, -1 for none) and place.
    property int chosenRow: -1
    property int chosenStrip: -1
    // The row that new strips go to.
    property int addRow: 0
    // The channels offered: 0 inputs, 1 mixes, 2 FX.
    property int family: 0
    readonly property var rows: config !== null ? [config.row1, config.row2] : []
    readonly property var chosenRowModel: chosenRow >= 0 && config !== null ? rows[chosenRow] : null
    readonly property bool hasChoice: chosenRowModel !== null && chosenStrip >= 0 && chosenStrip < chosenRowModel.count

    function choose(row, strip) {
        chosenRow = row
        chosenStrip = strip
    }
    function forget() {
        chosenRow = -1
        chosenStrip = -1
    }
    // Whether the row new strips go to shows the channel already (count: read again as it changes).
    function addRowHolds(channel, count) {
        var row = rows.length > addRow ? rows[addRow] : null
        for (var i = 0; row !== null && i < count; ++i) {
            var strip = row.get(i)
            if (strip !== null && strip.channel === channel)
                return true
        }
        return false
    }
    function stripName(strip) {
        return strip === null || strip.channel === null ? "Spacer" : strip.channel.shortName
    }

    modal: true
    x: 16
    y: 16
    width: parent ? parent.width - 32 : 900
    height: parent ? parent.height - 32 : 600
    padding: 16
    onOpened: forget()
    onViewChanged: forget()

    ColumnLayout {
        anchors.fill: parent
        spacing: 10
        RowLayout {
            Layout.fillWidth: true
            Label { text: "User " + (popup.view + 1); font.bold: true; font.pixelSize: 18; color: "white" }
            Item { Layout.fillWidth: true }
            Button {
                objectName: "applyCustomMeters"
                text: "Apply"
                enabled: popup.permitted && popup.config !== null && popup.config.dirty
                onClicked: popup.client.apply(popup.view)
            }
            Button {
                objectName: "resetCustomMeters"
                text: "Reset"
                enabled: popup.permitted && popup.config !== null
                onClicked: {
                    popup.forget()
                    popup.config.reset()
                }
            }
            Button { objectName: "closeCustomMeters"; text: "Close"; onClicked: popup.close() }
        }

        // The two rows, each strip a cell to choose.
        Repeater {
            model: popup.rows
            ColumnLayout {
                objectName: "customRow" + index
                readonly property int row: index
                readonly property var strips: modelData
                Layout.fillWidth: true
                spacing: 4
                RowLayout {
                    Label {
                        objectName: "customRowTitle" + row
                        color: "#d0d8e0"
                        text: "Row " + (row + 1) + ": " + strips.count + (strips.count === 1 ? " strip" : " strips")
                    }
                    TabBarButton {
                        objectName: "customAddToRow" + row
                        text: "Add Here"
                        enabled: popup.permitted
                        chosen: popup.addRow === row
                        onClicked: popup.addRow = row
                    }
                }
                Rectangle {
                    Layout.fillWidth: true
                    Layout.preferredHeight: stripFlow.implicitHeight + 12
                    color: "#1f2328"
                    border.color: popup.addRow === row ? "#6fa8dc" : "#50565c"
                    Flow {
                        id: stripFlow
                        x: 6
                        y: 6
                        width: parent.width - 12
                        spacing: 4
                        Repeater {
                            model: strips
                            Button {
                                objectName: "customStrip" + row + "_" + index
                                width: 84
                                text: popup.stripName(qtObject)
                                checkable: true
                                checked: popup.chosenRow === row && popup.chosenStrip === index
                                onToggled: {
                                    popup.choose(row, index)
                                    checked = Qt.binding(function() { return popup.chosenRow === row && popup.chosenStrip === index })
                                }
                            }
                        }
                        Label {
                            visible: strips.count === 0
                            height: 40
                            verticalAlignment: Text.AlignVCenter
                            color: "#8a939c"
                            text: "No strips"
                        }
                    }
                }
            }
        }

        // Edits of the chosen strip, and a spacer for the row new strips go to.
        RowLayout {
            objectName: "customEdits"
            spacing: 6
            Button {
                objectName: "customMoveLeft"
                text: "Move Left"
                enabled: popup.permitted && popup.hasChoice && popup.chosenStrip > 0
                onClicked: if (popup.config.moveStrip(popup.chosenRow, popup.chosenStrip, popup.chosenStrip - 1))
                               popup.chosenStrip -= 1
            }
            Button {
                objectName: "customMoveRight"
                text: "Move Right"
                enabled: popup.permitted && popup.hasChoice && popup.chosenStrip < popup.chosenRowModel.count - 1
                onClicked: if (popup.config.moveStrip(popup.chosenRow, popup.chosenStrip, popup.chosenStrip + 1))
                               popup.chosenStrip += 1
            }
            Button {
                objectName: "customOtherRow"
                text: "Other Row"
                enabled: popup.permitted && popup.hasChoice
                onClicked: if (popup.config.moveToOtherRow(popup.chosenRow, popup.chosenStrip))
                               popup.choose(1 - popup.chosenRow, popup.rows[1 - popup.chosenRow].count - 1)
            }
            Button {
                objectName: "customRemove"
                text: "Remove"
                enabled: popup.permitted && popup.hasChoice
                onClicked: if (popup.config.removeStrip(popup.chosenRow, popup.chosenStrip)) popup.forget()
            }
            Item { width: 24 }
            Button {
                objectName: "customAddSpacer"
                text: "Add Spacer"
                enabled: popup.permitted && popup.config !== null
                onClicked: popup.config.addStrip(popup.addRow, 0, 0)
            }
        }

        // The channels to add, by family.
        RowLayout {
            spacing: 4
            Repeater {
                model: ["Inputs", "Mixes", "FX"]
                TabBarButton {
                    objectName: "customFamilyTab" + index
                    text: modelData
                    chosen: popup.family === index
                    onClicked: popup.family = index
                }
            }
        }
        Flickable {
            objectName: "customChannels"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentHeight: channelFlow.implicitHeight
            Flow {
                id: channelFlow
                width: parent.width
                spacing: 4
                Repeater {
                    model: popup.meters === null ? null
                           : [popup.meters.inputMeters, popup.meters.mixMeters, popup.meters.fxMeters][popup.family]
                    Button {
                        objectName: "customAdd " + (qtObject.channel !== null ? qtObject.channel.shortName : "")
                        width: 84
                        text: qtObject.channel !== null ? qtObject.channel.shortName : ""
                        // A channel shows once a row.
                        enabled: popup.permitted && popup.config !== null && qtObject.channel !== null
                                 && !popup.addRowHolds(qtObject.channel, popup.rows[popup.addRow].count)
                        onClicked: popup.config.addChannel(popup.addRow, qtObject.channel)
                    }
                }
            }
        }
    }
    background: Rectangle { color: "#2b3036"; border.color: "#606060" }
}
