import QtQuick 2.15
import QtQuick.Controls 2.15
import UIManager 1.0
import ThemeColours 1.0
import "qrc:/qml/Trelon"

// The "Strip Assign" page: the channel strips on offer, by kind, above the six layers "A" to "F" of
// one fader bank. A strip goes to a slot by a touch on it and then on the slot, or by a drag onto the
// slot; with "Block Select" on, two touches mark every offered strip between them and the block goes
// to the slot and those after it, running on into the following layers. A slot dragged onto another
// swaps the two. Every change is an assignment of the bank's strip object, which the surface follows;
// what the slots show is what the bank switcher manager holds. The master strips' button is the
// surface's mode: while it is on, the bank that carries them shows its last four slots of layer "A"
// on every layer, so those slots of the other layers are drawn faint.
Rectangle {
    id: page
    objectName: "stripAssignmentsForm"
    property var backend: null
    readonly property string helpTag: "StripAssign"
    HelpItem { objectName: "helpItem"; helpTag: parent.helpTag }
    color: "#1c2228"

    readonly property var switcher: UI.bankSwitcher
    readonly property var banks: switcher !== null ? switcher.banks : null
    readonly property int bankCount: banks !== null ? banks.count : 0
    // The screen's own bank first: the right screen sits over the right bank.
    property int bankIndex: screenPosition() === 1 && bankCount > 1 ? 1 : 0
    // The screen the page is on, from the screen page above it; the left one if none is found.
    function screenPosition() {
        for (var up = parent; up !== null && up !== undefined; up = up.parent)
            if (up.dialog !== undefined && up.dialog !== null)
                return up.dialog.position
        return 0
    }
    readonly property var bank: bankCount > bankIndex ? banks.get(bankIndex) : null
    readonly property int stripCount: bank !== null && bank.layers.count > 0 ? bank.layers.get(0).strips.count : 0
    readonly property int layerCount: bank !== null ? bank.layers.count : 0
    readonly property var masterDriver: switcher !== null ? switcher.masterStripModeDriver : null
    readonly property bool masterMode: masterDriver !== null && masterDriver.value
    // The bank that carries the master strips: the right one where there are two, else the only one.
    readonly property bool carriesMasters: bankCount === 1 || bankIndex === 1
    readonly property int kMasterStrips: 4

    // What a touch on a slot or a drop assigns: channels, null for a spacer.
    property var selection: []
    // The first offered strip of a block while the second is awaited; -1 for none.
    property int anchorIndex: -1
    property int blockFirst: -1
    property int blockLast: -1
    property bool blockSelect: false
    // The slots a drag would fill, as layer * stripCount + strip, and whether the whole block fits.
    property var hoverSlots: []
    property bool hoverFits: true
    property string note: ""

    readonly property var kinds: [
        { name: "Inputs", view: "visibleInputChannels" },
        { name: "Mixes", view: "visibleMixOutputChannels" },
        { name: "FX Returns", view: "visibleFXReturnChannels" },
        { name: "DCAs", view: "visibleDCAChannels" },
        { name: "Mute Groups", view: "visibleMuteGroupChannels" },
        { name: "Monitors", view: "visibleMonitorChannels" }
    ]
    property int kindIndex: 0
    readonly property var offered: UI.channelManager ? UI.channelManager[kinds[kindIndex].view] : null
    readonly property int offeredCount: offered !== null && offered !== undefined ? offered.count : 0

    function clearSelection() {
        selection = []
        anchorIndex = -1
        blockFirst = -1
        blockLast = -1
    }
    function offeredChannels(first, last) {
        var list = []
        for (var i = first; i <= last; ++i)
            list.push(offered.get(i))
        return list
    }
    function touchOffered(index) {
        note = ""
        if (!blockSelect || anchorIndex < 0) {
            var same = selection.length === 1 && selection[0] === offered.get(index) && blockFirst === index
            clearSelection()
            if (same)
                return
            selection = [offered.get(index)]
            blockFirst = index
            blockLast = index
            if (blockSelect)
                anchorIndex = index
            return
        }
        blockFirst = Math.min(anchorIndex, index)
        blockLast = Math.max(anchorIndex, index)
        anchorIndex = -1
        selection = offeredChannels(blockFirst, blockLast)
    }
    function touchSpacer() {
        note = ""
        var same = selection.length === 1 && selection[0] === null
        clearSelection()
        if (!same)
            selection = [null]
    }
    // Slot numbers from (layer, strip) on for count strips: the rest of the layer, then the layers
    // after it from their first slot; those past the last layer are left out.
    function slotsFrom(layer, strip, count) {
        var list = []
        for (var slot = layer * stripCount + strip; list.length < count && slot < layerCount * stripCount; ++slot)
            list.push(slot)
        return list
    }
    function stripAt(slot) {
        return bank.layers.get(Math.floor(slot / stripCount)).strips.get(slot % stripCount)
    }
    function assign(channels, layer, strip) {
        var slots = slotsFrom(layer, strip, channels.length)
        for (var i = 0; i < slots.length; ++i)
            stripAt(slots[i]).setChannel(channels[i])
        var left = channels.length - slots.length
        note = left > 0 ? (left === 1 ? "1 strip did not fit after layer F"
                                      : left + " strips did not fit after layer F") : ""
        clearSelection()
    }
    function swap(from, layer, strip) {
        var to = bank.layers.get(layer).strips.get(strip)
        if (to === from)
            return
        var moved = from.channel
        from.setChannel(to.channel)
        to.setChannel(moved)
    }
    function slotLetter(layer) { return String.fromCharCode(65 + layer) }

    // A strip's picture: its type and number over its name in its colour; a spacer is plain.
    component StripFace: Rectangle {
        id: face
        property var channel: null
        property bool faint: false
        // What its texts are named after.
        property string partsName: objectName
        radius: 4
        color: "#11161b"
        border.color: "#3a4450"
        opacity: faint ? 0.4 : 1.0
        Text {
            id: number
            objectName: face.partsName + "Number"
            anchors.top: parent.top; anchors.topMargin: 3
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width - 4
            horizontalAlignment: Text.AlignHCenter
            // Names are shown as typed, never as markup; plain text is also quicker to lay out.
            textFormat: Text.PlainText
            text: face.channel !== null ? face.channel.shortName : ""
            color: "white"
            // The short names fit a slot at this size; fitting each text made the page slow to open.
            font.pixelSize: 14; font.bold: true
        }
        Rectangle {
            anchors.left: parent.left; anchors.right: parent.right; anchors.bottom: parent.bottom
            anchors.margins: 3
            height: parent.height / 2 - 4
            radius: 3
            color: face.channel !== null ? face.channel.colour : "transparent"
            Text {
                objectName: face.partsName + "Name"
                anchors.fill: parent; anchors.margins: 1
                horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                textFormat: Text.PlainText
                text: face.channel !== null ? face.channel.name : ""
                color: "black"
                font.pixelSize: 12
                fontSizeMode: Text.HorizontalFit; minimumPixelSize: 7
                elide: Text.ElideNone
            }
        }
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

    // The screen draws its page area from a picture made again whenever anything on the page
    // changes, which would draw every strip on offer and every slot again for a change to a few
    // slots. The strips on offer and each layer's row are pictures of their own, each filled with the
    // page's colour, so a change draws again only the rows it touches and the page's picture is made
    // of a few pictures. Off in the program's own scaling mode, where the screen draws no pictures.
    readonly property bool partsCached: !(Theme.editorScaleFactor > 0 && Theme.editorScaleFactor !== 1)

    readonly property real slotWidth: stripCount > 0 ? Math.floor((layers.width - 44) / stripCount) - 4 : 60

    Column {
        id: top
        x: 12; y: 10
        width: parent.width - 24
        spacing: 8
        Row {
            spacing: 10
            Repeater {
                model: page.bankCount > 1 ? page.bankCount : 0
                LitButton {
                    objectName: "Bank " + index + " Button"
                    width: 140
                    text: index === 0 ? "Left Bank" : "Right Bank"
                    checked: page.bankIndex === index
                    onClicked: { page.bankIndex = index; page.clearSelection(); page.note = "" }
                }
            }
            Label {
                text: "Master Strips"; color: "#d0d8e0"; font.pixelSize: 16
                height: 44; verticalAlignment: Text.AlignVCenter
            }
            LitButton {
                objectName: "Master Strips Button"
                width: 90
                text: page.masterMode ? "ON" : "OFF"
                checked: page.masterMode
                enabled: page.masterDriver !== null
                onClicked: page.masterDriver.value = !page.masterDriver.value
            }
            LitButton {
                objectName: "Block Select Button"
                width: 140
                text: "Block Select"
                checked: page.blockSelect
                onClicked: { page.blockSelect = !page.blockSelect; page.clearSelection() }
            }
        }
        Row {
            spacing: 4
            Repeater {
                model: page.kinds
                LitButton {
                    objectName: "Offer " + modelData.name
                    width: Math.max(96, implicitContentWidth + 24)
                    text: modelData.name
                    checked: page.kindIndex === index
                    onClicked: { page.kindIndex = index; page.clearSelection() }
                }
            }
        }
        // The strips on offer, the spacer first, in rows that scroll by their bar where they do not
        // all fit: a finger on a strip drags the strip, not the rows.
        Rectangle {
            width: parent.width
            height: offeredArea.height
            color: page.color
            layer.enabled: page.partsCached
            layer.smooth: false
            layer.format: ShaderEffectSource.RGB
            Flickable {
                id: offeredArea
                objectName: "offeredStrips"
                width: parent.width
                height: 4 * kRowPitch
                clip: true
                // Every row's place, made or not, so that the bar shows them all.
                contentHeight: Math.ceil((page.offeredCount + 1) / perRow) * kRowPitch - 4
                flickableDirection: Flickable.VerticalFlick
                boundsBehavior: Flickable.StopAtBounds
                interactive: false
                readonly property int kRowPitch: 64
                readonly property int perRow: Math.max(1, Math.floor((offeredFlow.width + 4) / (page.slotWidth + 4)))
                // The rows brought into view so far: the strips of the rows below them are made only
                // once the bar brings them up, not with the page.
                property int rowsSeen: 4
                onContentYChanged: rowsSeen = Math.max(rowsSeen, Math.ceil((contentY + height) / kRowPitch))
                ScrollBar.vertical: ScrollBar {
                    objectName: "offeredStripsScrollBar"
                    policy: offeredArea.contentHeight > offeredArea.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
                    width: 24
                }
                Flow {
                    id: offeredFlow
                    width: parent.width - 30
                    spacing: 4
                    StripFace {
                        objectName: "offeredSpacer"
                        width: page.slotWidth; height: 60
                        border.color: page.selection.length === 1 && page.selection[0] === null ? "#ffd040" : "#3a4450"
                        border.width: page.selection.length === 1 && page.selection[0] === null ? 3 : 1
                        function tapped() { page.touchSpacer() }
                        function carried() { return [null] }
                        Text {
                            anchors.centerIn: parent; text: "Spacer"; color: "#d0d8e0"; font.pixelSize: 13
                        }
                    }
                    Repeater {
                        model: Math.min(page.offeredCount, offeredArea.perRow * offeredArea.rowsSeen - 1)
                        StripFace {
                            id: tile
                            readonly property int offeredIndex: index
                            readonly property bool chosen: index >= page.blockFirst && index <= page.blockLast
                            objectName: "offered" + index
                            partsName: objectName + "Face"
                            width: page.slotWidth; height: 60
                            channel: page.offered.get(index)
                            border.color: tile.chosen ? "#ffd040" : "#3a4450"
                            border.width: tile.chosen ? 3 : 1
                            function tapped() { page.touchOffered(tile.offeredIndex) }
                            // A drag from a strip of the marked block carries the block.
                            function carried() {
                                return tile.chosen && page.selection.length > 1 ? page.selection : [tile.channel]
                            }
                        }
                    }
                }
                // One press area over all the strips on offer rather than one for each.
                DragStarter {
                    anchors.fill: offeredFlow
                    function pieceAt(x, y) { return offeredFlow.childAt(x, y) }
                }
            }
        }
        Label {
            objectName: "stripAssignHint"
            width: parent.width
            color: page.note !== "" ? "#ff8060" : "#a8b4c0"
            font.pixelSize: 15
            wrapMode: Text.WordWrap
            text: page.note !== "" ? page.note
                : page.anchorIndex >= 0 ? "Touch the last strip of the block"
                : page.selection.length > 1 ? page.selection.length + " strips: touch or drag to the first slot"
                : page.selection.length === 1 ? "Touch a slot to assign it"
                : page.blockSelect ? "Touch the first strip of the block" : "Touch a strip, then a slot, or drag it"
        }
    }

    // The six layers of the bank, each a letter and its row of slots.
    Column {
        id: layers
        objectName: "stripLayers"
        anchors.top: top.bottom; anchors.topMargin: 10
        x: 12
        width: parent.width - 24
        spacing: 6
        Repeater {
            id: layerRows
            model: page.layerCount
            Rectangle {
                id: layerRow
                readonly property int layerIndex: index
                readonly property var layerObject: page.bank.layers.get(index)
                readonly property Item slots: slotRow
                width: slotRow.width
                height: slotRow.height
                color: page.color
                layer.enabled: page.partsCached
                layer.smooth: false
                layer.format: ShaderEffectSource.RGB
                Row {
                    id: slotRow
                    spacing: 4
                    // The layer's letter; lit where the surface shows it, a touch takes the surface there.
                    Rectangle {
                        objectName: "layer" + page.slotLetter(layerRow.layerIndex)
                        width: 40; height: 64
                        radius: 4
                        color: page.bank !== null && page.bank.currentLayer === layerRow.layerIndex ? "#2f7fc0" : "#3a4450"
                        Text {
                            anchors.centerIn: parent
                            text: page.slotLetter(layerRow.layerIndex)
                            color: "white"; font.pixelSize: 22; font.bold: true
                        }
                        MouseArea { anchors.fill: parent; onClicked: page.bank.currentLayer = layerRow.layerIndex }
                    }
                    Repeater {
                        model: page.stripCount
                        // The slot is itself the text over its face: "Master" at the foot of a master
                        // strip's slot, else an empty slot's number in its middle (the two never show
                        // together); the face lies under it.
                        Text {
                            id: slotItem
                            readonly property var strip: layerRow.layerObject.strips.get(index)
                            readonly property int slot: layerRow.layerIndex * page.stripCount + index
                            readonly property bool master: page.masterMode && page.carriesMasters && layerRow.layerIndex > 0
                                                           && index >= page.stripCount - page.kMasterStrips
                            readonly property bool lit: page.hoverSlots.indexOf(slot) >= 0
                            readonly property bool empty: strip !== null && strip.channel === null
                            objectName: "slot" + page.slotLetter(layerRow.layerIndex) + (index + 1)
                            property int layerIndex: layerRow.layerIndex
                            property int position: index
                            width: page.slotWidth; height: 64
                            textFormat: Text.PlainText
                            text: slotItem.master ? "Master" : slotItem.empty ? String(index + 1) : ""
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: slotItem.master ? Text.AlignBottom : Text.AlignVCenter
                            bottomPadding: slotItem.master ? 2 : 0
                            color: slotItem.master ? "#ffd040" : "#5a6470"
                            font.pixelSize: slotItem.master ? 11 : 14
                            StripFace {
                                objectName: slotItem.objectName + "Face"
                                z: -1
                                width: slotItem.width; height: slotItem.height
                                channel: slotItem.strip !== null ? slotItem.strip.channel : null
                                faint: slotItem.master
                                border.color: slotItem.lit ? (page.hoverFits ? "#ffd040" : "#e03030") : "#3a4450"
                                border.width: slotItem.lit ? 3 : 1
                            }
                            function tapped() {
                                if (page.selection.length > 0)
                                    page.assign(page.selection, slotItem.layerIndex, slotItem.position)
                            }
                            function carried() { return slotItem.strip }
                        }
                    }
                }
                // One press area over the row's slots, beside its letter.
                DragStarter {
                    x: kSlotsFrom
                    width: slotRow.width - kSlotsFrom
                    height: slotRow.height
                    readonly property int kSlotsFrom: 44
                    function pieceAt(x, y) {
                        var piece = slotRow.childAt(x + kSlotsFrom, y)
                        return piece !== null && piece.position !== undefined ? piece : null
                    }
                }
            }
        }
    }

    // The piece a press lands on (pieceAt: a strip on offer or a slot, with tapped() and carried())
    // is touched or, once the press moves, dragged: what it carries follows the finger, and a release
    // over a slot hands it over. A press between pieces goes on to what lies under it.
    component DragStarter: MouseArea {
        id: starter
        property var piece: null
        function pieceAt(x, y) { return null }
        property point pressedAt
        property bool dragging: false
        preventStealing: true
        onPressed: {
            piece = starter.pieceAt(mouse.x, mouse.y)
            if (piece === null) {
                mouse.accepted = false
                return
            }
            pressedAt = Qt.point(mouse.x, mouse.y)
            dragging = false
        }
        onPositionChanged: {
            if (piece === null)
                return
            if (!dragging && Math.abs(mouse.x - pressedAt.x) + Math.abs(mouse.y - pressedAt.y) > 12) {
                dragging = true
                dragger.start(piece.carried())
            }
            if (dragging)
                dragger.moveTo(mapToItem(page, mouse.x, mouse.y))
        }
        onReleased: {
            var pressed = piece
            piece = null
            if (pressed === null)
                return
            if (dragging)
                dragger.drop(mapToItem(page, mouse.x, mouse.y))
            else
                pressed.tapped()
            dragging = false
        }
        onCanceled: { if (dragging) dragger.cancel(); dragging = false; piece = null }
    }

    // What is being dragged, drawn under the finger: a list of channels, or a slot's strip object.
    Item {
        id: dragger
        objectName: "stripDragger"
        property var carried: null
        readonly property bool active: carried !== null
        readonly property bool fromSlot: carried !== null && carried.length === undefined
        readonly property int carriedCount: carried === null ? 0 : fromSlot ? 1 : carried.length
        z: 10
        visible: active
        width: page.slotWidth; height: 60
        StripFace {
            anchors.fill: parent
            channel: !dragger.active ? null : dragger.fromSlot ? dragger.carried.channel : dragger.carried[0]
            opacity: 0.85
        }
        Text {
            visible: dragger.carriedCount > 1
            anchors.right: parent.right; anchors.top: parent.top; anchors.margins: 2
            text: "x" + dragger.carriedCount; color: "#ffd040"; font.pixelSize: 13; font.bold: true
        }
        // The slot under the point, row by row: a row's picture lies beside it among the layers'
        // children, so the rows are asked in turn.
        function slotAt(point) {
            for (var layer = 0; layer < layerRows.count; ++layer) {
                var row = layerRows.itemAt(layer)
                if (row === null)
                    continue
                var inRow = page.mapToItem(row.slots, point.x, point.y)
                if (inRow.y < 0 || inRow.y >= row.slots.height)
                    continue
                var item = row.slots.childAt(inRow.x, inRow.y)
                return item !== null && item.position !== undefined ? item : null
            }
            return null
        }
        function start(what) {
            page.note = ""
            carried = what
        }
        function moveTo(point) {
            x = point.x - width / 2
            y = point.y - height / 2
            var target = slotAt(point)
            if (target === null || fromSlot) {
                page.hoverSlots = target === null ? [] : [target.slot]
                page.hoverFits = true
                return
            }
            var slots = page.slotsFrom(target.layerIndex, target.position, carriedCount)
            page.hoverSlots = slots
            page.hoverFits = slots.length === carriedCount
        }
        function drop(point) {
            var target = slotAt(point)
            var what = carried
            cancel()
            if (target === null)
                return
            if (what.length === undefined)
                page.swap(what, target.layerIndex, target.position)
            else
                page.assign(what, target.layerIndex, target.position)
        }
        function cancel() {
            carried = null
            page.hoverSlots = []
            page.hoverFits = true
        }
    }
}
