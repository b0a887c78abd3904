import QtQuick 2.12
import ThemeColours 1.0
import Trelon 1.0

// The overview grid: for each spill state a row of layers, for each layer the strips of the
// widget's range; a strip loads the page of its back end's strip type. Only the bank's current
// layer and the current spill state are visible.
Item {
    id: grid
    objectName: "multiChannelWidget"

    property var widget: null
    property var bank: null
    property bool rightScreen: false

    // The widget's screen scale, against the editor's own drawing scale, which draws the whole page.
    readonly property real scale: widget !== null
                                  ? widget.screenScalingFactor / (Theme.editorScaleFactor > 0 ? Theme.editorScaleFactor : 1)
                                  : 1.0
    readonly property real stripWidth: 145 * scale
    readonly property int currentLayer: bank !== null ? bank.currentLayer : 0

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
            anchors.fill: parent
            active: spillState === 0 || spillState === 1
                    || (grid.widget !== null && spillState === grid.widget.currentSpill)
            visible: grid.widget !== null && spillState === grid.widget.currentSpill
            sourceComponent: Item {
                Repeater {
                    model: qtObject.unwrap
                    delegate: Item {
                        // Not "layer": inside the strip loader that name is the loader's own layer
                        // property, whose height is none, so the strips were made 0 high.
                        id: layerItem
                        objectName: "overviewLayer"
                        readonly property int layerIndex: index
                        anchors.fill: parent
                        visible: layerIndex === grid.currentLayer
                        // A screen narrower than the layer's strips at their width narrows them all
                        // alike, so the last ones do not lie past the page under the east panel.
                        readonly property real stripWidth: strips.count > 0 ? Math.min(grid.stripWidth, width / strips.count)
                                                                            : grid.stripWidth
                        Repeater {
                            id: strips
                            model: qtObject
                            delegate: Item {
                                id: stripPlace
                                objectName: "overviewStrip"
                                readonly property var backEnd: qtObject.channelBackend
                                readonly property int stripNumber: grid.widget.start + index + 1
                                                                   + (grid.rightScreen ? 12 : 0)
                                readonly property bool empty: backEnd === null || backEnd.stripType === 0
                                x: index * layerItem.stripWidth
                                width: layerItem.stripWidth
                                height: layerItem.height
                                // A position of the layer that holds no channel still shows where it
                                // is: a bare strip with its number, so that the screen shows all its
                                // strips whatever the layer holds.
                                Rectangle {
                                    objectName: "emptyStrip"
                                    anchors.fill: parent
                                    visible: stripPlace.empty
                                    color: "#101418"
                                    border.color: "#2a323a"
                                    Text {
                                        anchors.horizontalCenter: parent.horizontalCenter
                                        anchors.bottom: parent.bottom
                                        anchors.bottomMargin: 2
                                        text: stripPlace.stripNumber
                                        color: "#5a646e"
                                        font.pixelSize: 12 * grid.scale
                                    }
                                }
                                Loader {
                                    id: stripLoader
                                    anchors.fill: parent
                                    active: layerItem.visible && spillLoader.visible
                                    source: stripPlace.backEnd !== null ? grid.stripPage(stripPlace.backEnd.stripType) : ""
                                    onLoaded: {
                                        item.widget = grid.widget
                                        item.backEnd = Qt.binding(function() { return stripPlace.backEnd })
                                        item.stripNumber = Qt.binding(function() { return stripPlace.stripNumber })
                                        item.masterSection = Qt.binding(function() {
                                            return grid.widget !== null && grid.widget.isMasterSection
                                                   && stripPlace.stripNumber > grid.widget.firstMasterStripNumber
                                        })
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
