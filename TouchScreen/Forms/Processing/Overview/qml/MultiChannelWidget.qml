import QtQuick 2.12
import QtQuick.Window 2.12
import ThemeColours 1.0
import Trelon 1.0
// After QtQuick: its Binding is the one with restoreMode.
import QtQml 2.15

// The overview grid: for each spill state a row of layers, for each layer the strips of the
// widget's range; a strip shows the page of its back end's strip type. Only the bank's current
// layer and the current spill state are visible, and only they have strip pages: one for each
// position, moved to the layer shown.
Item {
    id: grid
    objectName: "multiChannelWidget"

    property var widget: null
    property var bank: null
    property bool rightScreen: false
    // Set where the grid is drawn at the window's own pixels, unscaled: each strip page is then drawn
    // into a picture of its own.
    property bool stripPictures: false
    // The part of the grid, from its top left, that the shown layer's strip pages cover, each opaque
    // over its place: what lies under it is never seen.
    property size covered: Qt.size(0, 0)
    // The window's pixels to one of the grid's, a fraction where the editor scales its window. A
    // picture is drawn unsmoothed: at other than one of its pixels to each of the window's, a line of
    // it is lost here and there (the upright of a "+"). So a strip drawn as a picture takes a size
    // of whole window pixels that its picture's whole number of pixels turns into exactly.
    readonly property real pixelRatio: Screen.devicePixelRatio > 0 ? Screen.devicePixelRatio : 1
    // The most pixels of a picture whose size on the window is at most `size`, and that size.
    function pictureTexels(size) {
        let texels = Math.max(1, Math.floor(size))
        while (texels > 1 && pictureSize(texels) > size)
            texels -= 1
        return texels
    }
    function pictureSize(texels) { return Math.round(texels * pixelRatio) / pixelRatio }

    // The widget's screen scale, against the editor's own drawing scale, which draws the whole page.
    readonly property real scale: widget !== null
                                  ? widget.screenScalingFactor / (Theme.editorScaleFactor > 0 ? Theme.editorScaleFactor : 1)
                                  : 1.0
    readonly property real stripWidth: 145 * scale
    // The bank's layer as the pages show it: it follows the surface's once the links asked for
    // before it came are made, so that the strips take their new back ends with their values.
    readonly property int currentLayer: bank !== null ? bank.shownLayer : 0

    // While the bank waits for a new layer's links the window draws nothing, so that it draws the
    // change once: the surface's share of it and the strips with their values.
    BankFrameHold {
        window: grid.Window.window
        held: grid.bank !== null && grid.bank.shownLayer !== grid.bank.currentLayer
    }

    // The strip page of each back end strip type; the empty strip (0) has none.
    function stripPage(stripType) {
        switch (stripType) {
        case 1: return "qrc:/Forms/Processing/Overview/MultiChannelInputStrip.qml"
        case 2: return "qrc:/Forms/Processing/Overview/MultiChannelMixOutputStrip.qml"
        case 3: return "qrc:/Forms/Processing/Overview/MultiChannelDCAStrip.qml"
        case 4: return "qrc:/Forms/Processing/Overview/MultiChannelMonitorStrip.qml"
        case 5: return "qrc:/Forms/Processing/Overview/MultiChannelFXStrip.qml"
        }
        return ""
    }

    Repeater {
        model: grid.widget !== null ? grid.widget.layerModel : null
        delegate: Loader {
            id: spillLoader
            readonly property int spillState: index
            // Made once the grid has its size, and sized by bindings, not anchors, down to the
            // strips (an anchor takes hold only once its item is made), so that the strips are laid
            // out once, at their size, not first at none: a page is sized once it is made.
            width: grid.width
            height: grid.height
            // Only the current spill state's: the other's places are made when it is shown.
            active: grid.width > 0 && grid.height > 0
                    && spillState === (grid.widget !== null ? grid.widget.currentSpill : 0)
            visible: grid.widget !== null && spillState === grid.widget.currentSpill
            sourceComponent: Item {
                id: spillItem
                width: spillLoader.width
                height: spillLoader.height
                // Counts the places made and gone, so that the strip pages find their place again.
                property int placesMade: 0
                readonly property Item shownLayer: {
                    spillItem.placesMade
                    return grid.currentLayer < layers.count ? layers.itemAt(grid.currentLayer) : null
                }
                // One position's page for each of the shown layer's places, side by side.
                Binding {
                    target: grid
                    property: "covered"
                    when: spillLoader.visible
                    value: spillItem.shownLayer !== null
                           ? Qt.size(spillItem.shownLayer.strips.count * spillItem.shownLayer.placeWidth,
                                     spillItem.shownLayer.placeHeight)
                           : Qt.size(0, 0)
                    restoreMode: Binding.RestoreNone
                }
                Repeater {
                    id: layers
                    model: qtObject.unwrap
                    onItemAdded: spillItem.placesMade += 1
                    onItemRemoved: spillItem.placesMade += 1
                    delegate: Item {
                        // Not "layer": inside the strip loader that name is the loader's own layer
                        // property, whose height is none, so the strips were made 0 high.
                        id: layerItem
                        objectName: "overviewLayer"
                        readonly property int layerIndex: index
                        readonly property alias strips: strips
                        width: parent.width
                        height: parent.height
                        visible: layerIndex === grid.currentLayer
                        // A screen narrower than the layer's strips at their width narrows them all
                        // alike, so the last ones do not lie past the page under the east panel.
                        // (The layer's own count, which the repeater's reaches only once all its
                        // strips are made.)
                        readonly property real stripWidth: qtObject.count > 0 ? Math.min(grid.stripWidth, width / qtObject.count)
                                                                              : grid.stripWidth
                        // The pixels of a strip page's picture, none where it has none, and a strip's
                        // size: alike for all the layer's strips, so worked out once for them.
                        readonly property size picture: grid.stripPictures
                            ? Qt.size(grid.pictureTexels(stripWidth), grid.pictureTexels(height))
                            : Qt.size(0, 0)
                        readonly property real placeWidth: grid.stripPictures ? grid.pictureSize(picture.width) : stripWidth
                        readonly property real placeHeight: grid.stripPictures ? grid.pictureSize(picture.height) : height
                        Repeater {
                            id: strips
                            model: qtObject
                            // Only the shown layer's places are looked for by the strip pages; another
                            // layer's are found when it is shown.
                            onItemAdded: if (layerItem.layerIndex === grid.currentLayer) spillItem.placesMade += 1
                            onItemRemoved: if (layerItem.layerIndex === grid.currentLayer) spillItem.placesMade += 1
                            delegate: Item {
                                id: stripPlace
                                objectName: "overviewStrip"
                                readonly property var backEnd: qtObject.channelBackend
                                readonly property int stripNumber: grid.widget.start + index + 1
                                                                   + (grid.rightScreen ? 12 : 0)
                                x: index * layerItem.placeWidth
                                width: layerItem.placeWidth
                                height: layerItem.placeHeight
                            }
                        }
                    }
                }
                // One strip page for each position of the shown layer, laid in that layer's place: a
                // bank change hands each page the new layer's back end (its sections follow it),
                // and only a position whose strip type changes loads another page. A position that
                // holds no channel still shows where it is: a bare strip with its number, so that
                // the screen shows all its strips whatever the layer holds.
                Repeater {
                    model: spillItem.shownLayer !== null ? spillItem.shownLayer.strips.count : 0
                    delegate: Item {
                        id: position
                        readonly property Item place: {
                            spillItem.placesMade
                            return spillItem.shownLayer !== null ? spillItem.shownLayer.strips.itemAt(index) : null
                        }
                        readonly property var backEnd: place !== null ? place.backEnd : null
                        readonly property int stripNumber: place !== null ? place.stripNumber : 0
                        readonly property bool shown: spillLoader.visible && place !== null
                        // The page of the position's strip type, the bare strip where there is none.
                        readonly property string page: !shown ? ""
                                                       : backEnd !== null && backEnd.stripType !== 0
                                                         ? grid.stripPage(backEnd.stripType) : "empty"
                        onPageChanged: stripLoader.load()
                        Loader {
                            id: stripLoader
                            parent: position.place !== null ? position.place : position
                            anchors.fill: parent
                            // The page gets its back end, widget and place with its making, so that
                            // its bindings are worked out once, not first over none.
                            property string loaded: ""
                            function load() {
                                if (loaded === position.page)
                                    return
                                loaded = position.page
                                // A loader whose source is set again to the same page keeps none.
                                sourceComponent = null
                                source = ""
                                if (position.page === "empty")
                                    sourceComponent = emptyStrip
                                if (position.page === "" || position.page === "empty")
                                    return
                                // Only a back end of the page's own type: a page never draws
                                // another kind's back end while its loader swaps it.
                                const type = position.backEnd.stripType
                                setSource(position.page, {
                                    widget: grid.widget,
                                    pictureSize: Qt.binding(function() {
                                        return spillItem.shownLayer !== null ? spillItem.shownLayer.picture : Qt.size(0, 0)
                                    }),
                                    backEnd: Qt.binding(function() {
                                        const backEnd = position.backEnd
                                        return backEnd !== null && backEnd.stripType === type ? backEnd : null
                                    }),
                                    stripNumber: Qt.binding(function() { return position.stripNumber }),
                                    masterSection: Qt.binding(function() {
                                        return grid.widget !== null && grid.widget.isMasterSection
                                               && position.stripNumber > grid.widget.firstMasterStripNumber
                                    })
                                })
                            }
                            Component.onCompleted: load()
                        }
                        Component {
                            id: emptyStrip
                            Rectangle {
                                objectName: "emptyStrip"
                                color: "#101418"
                                border.color: "#2a323a"
                                Text {
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    anchors.bottom: parent.bottom
                                    anchors.bottomMargin: 2
                                    text: position.stripNumber
                                    color: "#5a646e"
                                    font.pixelSize: 12 * grid.scale
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
