import QtQuick 2.15
import Trelon 1.0
import ValueInterpreter 1.0
import "qrc:/qml/Trelon"

// Where an input or FX return sends to: one headed column per destination type, the headers
// hidden while their block shows no cell; the global direct-output source with its menu of pick-off
// points and the input's direct output level (its trim, in dB, the bottom of its range off); the
// routing options.
Item {
    id: routesOut
    objectName: "routesOut"
    property var backend: null
    readonly property int rowHeight: 60
    // The cells are made as they come into view (and kept): a page shows some eight of its forty.
    // Every cell is 96 high with 4 between, a block as high as its cells with 6 between blocks (an
    // empty block takes no room), so where a cell sits is known before the column places it.
    readonly property int cellStep: 100
    Flickable {
        id: flick
        objectName: "routesOutFlick"
        x: 8; y: 8
        width: parent.width - 16
        height: parent.height - 190
        // As tall as the blocks: a height from the count at the headers' 60 a row left the last
        // cells of a long page out of reach.
        contentHeight: blocks.height
        clip: true
        Column {
            id: blocks
            spacing: 6
            Repeater {
                id: outGroups
                objectName: "outGroups"
                model: routesOut.backend !== null ? routesOut.backend.routingDataOut : null
                Row {
                    id: groupRow
                    spacing: 4
                    readonly property var block: routesOut.backend.routingDataOut.get(index)
                    readonly property int cells: block !== null ? block.number : 0
                    readonly property real blockHeight: cells > 0 ? cells * routesOut.cellStep - 4 : 0
                    readonly property Item previous: index > 0 ? outGroups.itemAt(index - 1) : null
                    readonly property real blockTop: previous === null ? 0
                                                     : previous.blockTop + (previous.blockHeight > 0 ? previous.blockHeight + 6 : 0)
                    Rectangle {
                        objectName: "outHeader_" + model.name
                        visible: model.number > 0
                        width: 80
                        height: Math.max(1, model.number) * routesOut.rowHeight
                        color: "#2b3138"
                        Text { anchors.centerIn: parent; text: model.name; color: "#f0f0f0"; font.pixelSize: 15 }
                    }
                    Column {
                        spacing: 4
                        Repeater {
                            model: groupRow.block !== null ? groupRow.block.unwrap : null
                            Item {
                                id: slot
                                readonly property var cell: model.qtObject
                                readonly property real cellTop: groupRow.blockTop + index * routesOut.cellStep
                                // Made in the step that flicks it into view, before that frame draws.
                                readonly property bool inView: cellTop + height > flick.contentY
                                                               && cellTop < flick.contentY + flick.height
                                property bool made: false
                                onInViewChanged: if (inView) made = true
                                Component.onCompleted: if (inView) made = true
                                width: 420
                                height: 96
                                Loader {
                                    active: slot.made
                                    sourceComponent: Item {
                                        width: shown.width
                                        height: shown.height
                                        RoutingPanel { id: shown; cell: slot.cell; panBlocked: blocker.blocked }
                                        PanBlocker { id: blocker; blocked: routesOut.followPanVersion >= 0 && routesOut.backend.isFollowMainPanOn(shown.cell) }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
    // Re-evaluates the pan blockers when the follow-pan copy is rebuilt or edited.
    property int followPanVersion: 0
    Connections {
        target: routesOut.backend
        function onFollowPanSettingsUpdated() { routesOut.followPanVersion++ }
        function onFollowPanSettingsDirtyChanged() { routesOut.followPanVersion++ }
    }
    Row {
        x: 8
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 8
        spacing: 12
        Text { text: "Global Ip Direct Out Source:"; color: "#f0f0f0"; font.pixelSize: 14; anchors.verticalCenter: parent.verticalCenter }
        // The pick-off point now; pressed, the eight to choose from.
        RoutingPageButton {
            objectName: "directOutSource"
            width: 150; height: 48
            anchors.verticalCenter: parent.verticalCenter
            text: routesOut.sourceSelect !== null ? routesOut.sourceSelect.currentDescription : ""
            checked: sourceMenu.visible
            onClicked: { options.visible = false; sourceMenu.visible = !sourceMenu.visible }
        }
        ValueControl {
            anchors.verticalCenter: parent.verticalCenter
            label: "Ip Direct Out"
            adjuster: "rotary"
            driver: routesOut.backend !== null ? routesOut.backend.ipDirectOutBackend : null
            // The bottom of the range is off, whichever word the driver holds for it.
            word: driver !== null && driver.networkValue > driver.min ? driver.networkValue : 0
            format: JVCCFormat.GAIN_OFFSET_DB
            decimalPlaces: JVCCFormat.ONE_DECIMAL_PLACE
        }
        RoutingPageButton {
            objectName: "routingOptionsButton"
            width: 150; height: 48
            anchors.verticalCenter: parent.verticalCenter
            text: "Routing Options"
            onClicked: { sourceMenu.visible = false; options.visible = !options.visible }
        }
    }
    readonly property var sourceSelect: backend !== null && backend.directOutSettingsBackend !== null
                                        ? backend.directOutSettingsBackend.sourceSelectDriver : null
    // The input pick-off points every direct output takes its signal from; a choice closes it.
    Rectangle {
        id: sourceMenu
        objectName: "directOutSourceMenu"
        visible: false
        // Its entries are made when it first opens.
        property bool opened: false
        onVisibleChanged: if (visible) opened = true
        anchors.centerIn: parent
        width: sourceColumn.width + 24
        height: sourceColumn.height + 24
        color: "#2b3138"
        border.color: "#5a626b"
        Column {
            id: sourceColumn
            anchors.centerIn: parent
            spacing: 6
            Text { text: "Global Ip Direct Out Source"; color: "#f0f0f0"; font.pixelSize: 16 }
            Repeater {
                model: sourceMenu.opened && routesOut.sourceSelect !== null ? routesOut.sourceSelect.count : 0
                RoutingPageButton {
                    objectName: "directOutSource" + index
                    width: 200; height: 40
                    text: routesOut.sourceSelect.descriptions.get(index) !== undefined
                          ? routesOut.sourceSelect.descriptions.get(index) : ""
                    checked: routesOut.sourceSelect.currentIndex === index
                    onClicked: {
                        routesOut.sourceSelect.currentIndex = index
                        sourceMenu.visible = false
                    }
                }
            }
        }
    }
    Rectangle {
        id: options
        objectName: "routingOptionsPopup"
        visible: false
        property bool opened: false
        onVisibleChanged: if (visible) opened = true
        anchors.centerIn: parent
        width: 360; height: 220
        color: "#2b3138"
        border.color: "#5a626b"
        Column {
            anchors.centerIn: parent
            spacing: 8
            Text { text: "Routing Options"; color: "#f0f0f0"; font.pixelSize: 16 }
            Repeater {
                model: options.opened && routesOut.backend !== null && routesOut.backend.directOutSettingsBackend !== null
                       ? [routesOut.backend.directOutSettingsBackend.followFaderSwitchDriver,
                          routesOut.backend.directOutSettingsBackend.followMuteSwitchDriver,
                          routesOut.backend.directOutSettingsBackend.followTotalMainGainDriver] : []
                RoutingPageButton {
                    objectName: ["directOutFollowFader", "directOutFollowMute", "directOutFollowTotalMainGain"][index]
                    width: 240; height: 40
                    text: ["Follow Fader", "Follow Mute", "Follow Total Main Gain"][index]
                    checked: modelData !== null && modelData.value
                    onClicked: modelData.value = !modelData.value
                }
            }
        }
    }
}
