import QtQuick 2.15

// One processing block of a strip switched in or out; the blocks offered follow the strip's kind.
SettingsPage {
    id: p
    objectName: "ChannelProcessing Settings"
    readonly property var inputModes: [1, 2, 3, 4, 5, 6, 7, 8]
    readonly property var inputNames: ["Preamp Model In", "LPF In", "HPF In", "Gate In", "Insert A In",
                                       "Insert B In", "Compressor In", "PEQ In"]
    readonly property var mixModes: [5, 7, 9, 8]
    readonly property var mixNames: ["Insert A In", "Compressor In", "NEQ In", "PEQ In"]
    readonly property bool isInput: chooser.type === 1
    readonly property bool isFXReturn: chooser.type === 11
    readonly property var modes: isInput ? inputModes : (isFXReturn ? [8] : mixModes)
    readonly property var names: isInput ? inputNames : (isFXReturn ? ["PEQ In"] : mixNames)
    valuesDiffer: ownFunction && (!chooser.matches(setting.channelStripKey) || processing.value !== setting.mode)
    function colour() { return 2 }
    function values() { return chooser.addValues({ mode: processing.value }) }
    function load() {
        if (ownFunction) chooser.setKey(setting.channelStripKey)
        processing.value = ownFunction && modes.indexOf(setting.mode) >= 0 ? setting.mode : modes[0]
    }
    // A kind without the block shown starts at its first block.
    onModesChanged: if (modes.indexOf(processing.value) < 0) processing.value = modes[0]
    ChannelChooser { id: chooser; listName: "audioChannelStripTypesWithProcessing"; enabled: p.editable }
    ChoiceList {
        id: processing; label: "Channel Processing Function"; buttonWidth: 120
        names: p.names; values: p.modes; editable: p.editable
    }
}
