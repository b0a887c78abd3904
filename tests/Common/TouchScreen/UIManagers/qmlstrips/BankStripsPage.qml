import QtQuick 2.12
import UIManager 1.0
import Trelon 1.0

// Layer 0 of the left bank: one column per strip, red for an input strip's back end, blue for an
// empty one, green for any other kind.
Rectangle {
    id: page
    width: 480
    height: 120
    color: "black"

    property var bank: UI.leftBankModel
    property var layers: bank ? bank.bankModel : null
    property int layerCount: layers ? layers.count : -1
    property var firstLayer: layers ? layers.get(0) : null
    property int stripCount: firstLayer ? firstLayer.strips.count : -1
    property bool hasStripManager: UI.channelStripManager !== null
    property int emptyKind: MultiChannelStripBackEnd.Empty
    property int inputKind: MultiChannelStripBackEnd.Input
    property int dcaKind: MultiChannelStripBackEnd.DCA

    function kindOfStrip(index) {
        return firstLayer.strips.get(index).channelBackend.stripType
    }
    function kindForChannel(channel) {
        var backEnd = UI.channelStripManager.getStripForChannel(channel)
        return backEnd.channel === channel || channel === null ? backEnd.stripType : -1
    }

    Row {
        Repeater {
            model: page.firstLayer ? page.firstLayer.strips : null
            delegate: Rectangle {
                width: 40
                height: 120
                color: model.channelBackend.stripType === MultiChannelStripBackEnd.Input ? "red"
                     : model.channelBackend.stripType === MultiChannelStripBackEnd.Empty ? "blue" : "#00ff00"
                border.color: "black"
            }
        }
    }
}
