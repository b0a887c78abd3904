import QtQuick 2.15

// A send switched on or off (inverted: off while held): the mix that receives first, then the
// sending strip from the kinds that can send to it.
SettingsPage {
    id: p
    objectName: "SendAssign Settings"
    property bool invert: false
    ownFunctions: [28, 30]
    readonly property int receiveType: receiving.type
    readonly property string sendList: receiveType === 2 || receiveType === 3 ? "inputLevelChannelStripTypes"
                                       : (receiveType === 9 || receiveType === 10 ? "matrixSendChannelStripTypes"
                                       : (receiveType === 12 || receiveType === 13 || receiveType === 14
                                          ? "audioChannelStripTypes" : "auxChannelStripTypes"))
    valuesDiffer: ownFunction && (invert !== (keyFunction === 30) || !sending.matches(setting.channelStripKey)
                                  || !receiving.matches(setting.toChannelStripKey))
    function appliedFunction() { return invert ? 30 : 28 }
    function colour() { return invert ? 1 : 4 }
    function values() { return receiving.addValues(sending.addValues({})) }
    function load() {
        invert = keyFunction === 30
        if (ownFunction) {
            receiving.setKey(setting.toChannelStripKey)
            sending.setKey(setting.channelStripKey)
        }
    }
    ChannelChooser {
        id: receiving; label: "Receive Channel Type"; listName: "mixAssignChannelStripTypes"
        typeName: "receiveChannelStripType"; numberName: "receiveChannelStripTypeNumber"; enabled: p.editable
    }
    ChannelChooser {
        id: sending; label: "Send Channel Type"; listName: p.sendList
        typeName: "sendChannelStripType"; numberName: "sendChannelStripTypeNumber"; enabled: p.editable
    }
    ToggleButton { text: "Invert"; enabled: p.editable; on: p.invert; onClicked: p.invert = !p.invert }
}
