import QtQuick 2.15
import QtQuick.Controls 2.15
import UIManager 1.0
import Forms.Setup.Controllers 1.0
import "qrc:/qml/Trelon"

// The Controllers tab's "Quick Setup" page: the channels on offer, by kind, above the channel strips
// of the layer shown of the unit the controller manager shows. A channel goes to a controller strip
// by a touch on it and then on the strip, or by a drag onto the strip; "Clear" empties a strip the
// same ways, and a strip dragged onto another swaps the two. The strip then takes its defaults: the level of the channel on its rotary or fader, the
// shift function on a rotary's shift, and the upper and lower keys' functions chosen below.
Rectangle {
    id: form
    objectName: "ipCtlrQuickSetupForm"
    property var backend: null
    readonly property string helpTag: "IPCtrlrQuickSetup"
    HelpItem { objectName: "helpItem"; helpTag: parent.helpTag }
    color: "#1c2228"
    clip: true
    // A GPIO unit has no strips to set up quickly: its tab is disabled, and the page shows nothing.
    visible: model !== 3

    readonly property var manager: backend !== null ? backend.manager : null
    readonly property int model: manager !== null ? manager.targetManagerType : -1
    readonly property var widget: backend === null || model < 0 || model > 3 ? null
                                  : [backend.cy6SetupWidget, backend.cy8SetupWidget, backend.cy1SetupWidget,
                                     backend.cyG8SetupWidget][model]
    readonly property int layerIndex: manager !== null ? manager.currentLayer : 0
    readonly property var shownLayer: widget !== null && layerIndex < widget.layers.count ? widget.layers.get(layerIndex) : null
    readonly property int stripCount: shownLayer !== null ? shownLayer.channelStrips.count : 0
    // CY 6 and CY 8 strips have keys; CY 6 and CY 1 rotaries a shift function.
    readonly property bool hasKeys: model === 0 || model === 1
    readonly property bool hasShift: model === 0 || model === 2

    readonly property var kinds: [
        { name: "Inputs", view: "visibleInputChannels" },
        { name: "Mixes", view: "visibleMixOutputChannels" },
        { name: "FX Returns", view: "visibleFXReturnChannels" }
    ]
    property int kindIndex: 0
    readonly property var offered: UI.channelManager ? UI.channelManager[kinds[kindIndex].view] : null
    readonly property int offeredCount: offered !== null && offered !== undefined ? offered.count : 0
    // What a touch on a strip assigns: a channel, null for "Clear"; undefined while nothing is chosen.
    property var selection: undefined
    property int selectedIndex: -2

    function choose(channel, index) {
        if (selectedIndex === index) {
            selection = undefined
            selectedIndex = -2
            return
        }
        selection = channel
        selectedIndex = index
    }
    function assign(channel, strip) {
        if (channel === null)
            strip.setSpacer()
        else
            strip.setChannel(channel)
        selection = undefined
        selectedIndex = -2
    }

    component LitButton: Button {
        id: lit
        height: 44
        palette.button: checked ? "#2f7fc0" : "#3a4450"; palette.dark: "#2f7fc0"
        contentItem: Label {
            text: lit.text; font: lit.font; color: "white"
            opacity: lit.enabled ? 1.0 : 0.5
            horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
        }
    }
    // A channel's picture: its short name over its name in its colour; "Clear" is plain.
    component ChannelFace: Rectangle {
        id: face
        property var channel: null
        property string empty: ""
        radius: 4
        color: "#11161b"
        border.color: "#3a4450"
        Text {
            objectName: face.objectName + "Number"
            anchors.top: parent.top; anchors.topMargin: 3
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width - 4
            horizontalAlignment: Text.AlignHCenter
            text: face.channel !== null ? face.channel.shortName : face.empty
            color: face.channel !== null ? "white" : "#8895a0"
            font.pixelSize: 14; font.bold: true
        }
        Rectangle {
            anchors.left: parent.left; anchors.right: parent.right; anchors.bottom: parent.bottom
            anchors.margins: 3
            height: parent.height / 2 - 4
            radius: 3
            color: face.channel !== null ? face.channel.colour : "transparent"
            Text {
                objectName: face.objectName + "Name"
                anchors.fill: parent; anchors.margins: 1
                horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                text: face.channel !== null ? face.channel.name : ""
                color: "black"
                font.pixelSize: 12
                fontSizeMode: Text.HorizontalFit; minimumPixelSize: 7
            }
        }
    }
    // A press that becomes a drag once it moves: the dragger carries the channel and drops it on the
    // strip under the finger. A press that does not move is a touch.
    component DragStarter: MouseArea {
        id: starter
        property var carry: null
        property bool fromStrip: false
        signal tapped()
        property point pressedAt
        property bool dragging: false
        preventStealing: true
        onPressed: { pressedAt = Qt.point(mouse.x, mouse.y); dragging = false }
        onPositionChanged: {
            if (!dragging && Math.abs(mouse.x - pressedAt.x) + Math.abs(mouse.y - pressedAt.y) > 12) {
                dragging = true
                dragger.start(carry, fromStrip)
            }
            if (dragging)
                dragger.moveTo(mapToItem(form, mouse.x, mouse.y))
        }
        onReleased: {
            if (dragging)
                dragger.finish()
            else
                tapped()
            dragging = false
        }
        onCanceled: { if (dragging) dragger.cancel(); dragging = false }
    }

    readonly property real tileWidth: 96

    Column {
        id: top
        x: 12; y: 10
        width: parent.width - 24
        spacing: 8
        Row {
            spacing: 4
            Repeater {
                model: form.kinds
                LitButton {
                    objectName: "quickSetupOffer " + modelData.name
                    width: Math.max(110, implicitContentWidth + 24)
                    text: modelData.name
                    checked: form.kindIndex === index
                    onClicked: { form.kindIndex = index; form.selection = undefined; form.selectedIndex = -2 }
                }
            }
        }
        // The channels on offer, "Clear" first, in rows that scroll by their bar where they do not
        // all fit: a finger on a channel drags the channel, not the rows.
        Flickable {
            id: offeredArea
            objectName: "quickSetupOffered"
            width: parent.width
            height: 3 * 64
            clip: true
            contentHeight: offeredFlow.height
            flickableDirection: Flickable.VerticalFlick
            boundsBehavior: Flickable.StopAtBounds
            interactive: false
            ScrollBar.vertical: ScrollBar {
                objectName: "quickSetupOfferedScrollBar"
                policy: offeredArea.contentHeight > offeredArea.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
                width: 24
            }
            Flow {
                id: offeredFlow
                width: parent.width - 30
                spacing: 4
                Item {
                    objectName: "quickSetupClear"
                    width: form.tileWidth; height: 60
                    ChannelFace {
                        anchors.fill: parent
                        empty: "Clear"
                        border.color: form.selectedIndex === -1 ? "#ffd040" : "#3a4450"
                        border.width: form.selectedIndex === -1 ? 3 : 1
                    }
                    DragStarter { anchors.fill: parent; onTapped: form.choose(null, -1); carry: null }
                }
                Repeater {
                    model: form.offeredCount
                    Item {
                        id: tile
                        readonly property var channel: form.offered.get(index)
                        objectName: "quickSetupOffered" + index
                        width: form.tileWidth; height: 60
                        ChannelFace {
                            objectName: tile.objectName + "Face"
                            anchors.fill: parent
                            channel: tile.channel
                            border.color: form.selectedIndex === index ? "#ffd040" : "#3a4450"
                            border.width: form.selectedIndex === index ? 3 : 1
                        }
                        DragStarter {
                            anchors.fill: parent
                            onTapped: form.choose(tile.channel, index)
                            carry: tile.channel
                        }
                    }
                }
            }
        }
        Label {
            objectName: "quickSetupHint"
            width: parent.width
            color: form.widget !== null && !form.widget.setupAllowed ? "#ff8060" : "#a8b4c0"
            font.pixelSize: 15
            wrapMode: Text.WordWrap
            text: form.widget !== null && !form.widget.setupAllowed ? "You are not permitted to set up controllers"
                : form.selection !== undefined ? "Touch a controller strip to assign it"
                : "Touch a channel, then a controller strip, or drag it onto the strip; drag a strip onto another to swap them"
        }
        // The layers in use, one button each, where the unit has more than one.
        Row {
            spacing: 6
            visible: form.widget !== null && form.widget.maxLayers > 1
            Label {
                text: "Layer"; color: "#d0d8e0"; font.pixelSize: 16
                height: 44; verticalAlignment: Text.AlignVCenter
            }
            Repeater {
                model: form.widget !== null ? form.widget.maxLayers : 0
                LitButton {
                    objectName: "quickSetupLayer" + (index + 1)
                    text: String(index + 1)
                    width: 56
                    checked: form.layerIndex === index
                    enabled: form.widget !== null && index < form.widget.numberOfLayers
                    onClicked: form.manager.currentLayer = index
                }
            }
        }
        // The controller strips of the layer shown: each takes a channel dropped or touched onto it.
        Row {
            id: strips
            objectName: "quickSetupStrips"
            spacing: 8
            Repeater {
                model: form.shownLayer !== null ? form.shownLayer.channelStrips : null
                DropArea {
                    id: target
                    readonly property var strip: qtObject
                    objectName: "quickSetupStrip" + index
                    width: 110; height: 120
                    keys: ["quickSetupChannel"]
                    onDropped: {
                        if (drop.source.fromStrip)
                            drop.source.carried.swapWith(target.strip)
                        else
                            form.assign(drop.source.carried, target.strip)
                    }
                    Rectangle {
                        anchors.fill: parent
                        radius: 4
                        color: "#2b3640"
                        border.color: target.containsDrag ? "#ffd040" : "#8895a0"
                        border.width: target.containsDrag ? 3 : 1
                        Label {
                            objectName: target.objectName + "Title"
                            anchors.top: parent.top; anchors.topMargin: 4
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: "Strip " + (index + 1)
                            color: "#e0e6ec"; font.pixelSize: 13
                        }
                        ChannelFace {
                            objectName: target.objectName + "Face"
                            x: 6; y: 26
                            width: parent.width - 12; height: 60
                            channel: target.strip !== null ? target.strip.channel : null
                            empty: "Unused"
                        }
                        Label {
                            objectName: target.objectName + "Mix"
                            anchors.bottom: parent.bottom; anchors.bottomMargin: 6
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: parent.width - 8
                            horizontalAlignment: Text.AlignHCenter
                            text: target.strip !== null && target.strip.channel !== null
                                  ? (target.strip.mixChannel !== null ? "to " + target.strip.mixChannel.shortName : "Level")
                                  : ""
                            color: "#a8b4c0"; font.pixelSize: 12
                            fontSizeMode: Text.HorizontalFit; minimumPixelSize: 8
                        }
                    }
                    // A touch gives it the chosen channel; a drag onto another strip swaps the two.
                    DragStarter {
                        anchors.fill: parent
                        carry: target.strip
                        fromStrip: true
                        onTapped: if (form.selection !== undefined) form.assign(form.selection, target.strip)
                    }
                }
            }
        }
        // The defaults each assigned strip takes.
        Row {
            spacing: 16
            Column {
                visible: form.hasKeys
                spacing: 4
                Label { text: "Upper Key Default"; color: "#d0d8e0"; font.pixelSize: 15 }
                FunctionChooser {
                    namePrefix: "quickSetupUpperKey"
                    functions: IPCtlr.channelStripFunctions; names: IPCtlr.channelStripFunctionNames
                    value: form.manager !== null ? form.manager.defaultUpperSoftKeyFunction : -1
                    onChosen: form.manager.defaultUpperSoftKeyFunction = code
                }
            }
            Column {
                visible: form.hasKeys
                spacing: 4
                Label { text: "Lower Key Default"; color: "#d0d8e0"; font.pixelSize: 15 }
                FunctionChooser {
                    namePrefix: "quickSetupLowerKey"
                    functions: IPCtlr.channelStripFunctions; names: IPCtlr.channelStripFunctionNames
                    value: form.manager !== null ? form.manager.defaultLowerSoftKeyFunction : -1
                    onChosen: form.manager.defaultLowerSoftKeyFunction = code
                }
            }
            Column {
                visible: form.hasShift
                spacing: 4
                Label { text: "Rotary Shift Default"; color: "#d0d8e0"; font.pixelSize: 15 }
                FunctionChooser {
                    namePrefix: "quickSetupShift"
                    functions: form.backend !== null ? form.backend.shiftFunctions : []
                    names: form.backend !== null ? form.backend.shiftFunctionNames : []
                    value: form.manager !== null ? form.manager.defaultCCShiftFunction : -1
                    onChosen: form.manager.defaultCCShiftFunction = code
                }
            }
        }
    }

    // The channel being dragged, drawn under the finger; the strip under it takes it on release.
    Item {
        id: dragger
        objectName: "quickSetupDragger"
        property var carried: null
        // A strip carried to be swapped, not a channel.
        property bool fromStrip: false
        property bool active: false
        z: 10
        visible: active
        width: form.tileWidth; height: 60
        Drag.active: active
        Drag.keys: ["quickSetupChannel"]
        Drag.hotSpot.x: width / 2
        Drag.hotSpot.y: height / 2
        ChannelFace {
            anchors.fill: parent
            channel: dragger.fromStrip ? (dragger.carried !== null ? dragger.carried.channel : null) : dragger.carried
            empty: dragger.fromStrip ? "Unused" : "Clear"
            opacity: 0.85
        }
        function start(what, strip) {
            carried = what
            fromStrip = strip
            active = true
        }
        function moveTo(point) {
            x = point.x - width / 2
            y = point.y - height / 2
        }
        function finish() {
            dragger.Drag.drop()
            cancel()
        }
        function cancel() {
            active = false
            carried = null
            fromStrip = false
        }
    }
}
