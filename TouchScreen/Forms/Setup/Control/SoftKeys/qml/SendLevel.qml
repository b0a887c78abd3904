import QtQuick 2.15

// A send's level stepped between two gains: the mix that receives it first (mains are not
// split), then the strip that sends, from the kinds that can send to that mix.
SettingsPage {
    id: p
    objectName: "SendLevel Settings"
    ownFunctions: [8, 9]
    readonly property bool toMatrix: receiving.type === 9 || receiving.type === 10
    valuesDiffer: ownFunction && (!sending.matches(setting.channelStripKey)
                                  || !receiving.matches(setting.toChannelStripKey)
                                  || gains.minGain !== setting.minGain || gains.maxGain !== setting.maxGain)
    function values() {
        return receiving.addValues(sending.addValues({ minGain: gains.minGain, maxGain: gains.maxGain }))
    }
    function load() {
        if (ownFunction) {
            receiving.setKey(setting.toChannelStripKey)
            sending.setKey(setting.channelStripKey)
        }
        gains.minGain = ownFunction ? setting.minGain : gains.bottomGain
        gains.maxGain = ownFunction ? setting.maxGain : gains.topGain
    }
    ChannelChooser {
        id: receiving; label: "Receive Channel Type"; listName: "receiveChannelStripTypes"
        typeName: "receiveChannelStripType"; numberName: "receiveChannelStripTypeNumber"; enabled: p.editable
    }
    ChannelChooser {
        id: sending; label: "Send Channel Type"
        listName: p.toMatrix ? "matrixSendChannelStripTypes" : "auxChannelStripTypes"
        typeName: "sendChannelStripType"; numberName: "sendChannelStripTypeNumber"; enabled: p.editable
    }
    GainRange { id: gains; editable: p.editable }
}
