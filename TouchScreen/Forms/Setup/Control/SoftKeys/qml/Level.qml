import QtQuick 2.15

// A strip's level stepped up or down between a lowest and a highest gain.
SettingsPage {
    id: p
    objectName: "Level Settings"
    ownFunctions: [6, 7]
    valuesDiffer: ownFunction && (!chooser.matches(setting.channelStripKey) || gains.minGain !== setting.minGain
                                  || gains.maxGain !== setting.maxGain)
    function values() {
        return chooser.addValues({ minGain: gains.minGain, maxGain: gains.maxGain })
    }
    function load() {
        if (ownFunction) chooser.setKey(setting.channelStripKey)
        gains.minGain = ownFunction ? setting.minGain : gains.bottomGain
        gains.maxGain = ownFunction ? setting.maxGain : gains.topGain
    }
    ChannelChooser { id: chooser; listName: "channelStripTypes"; enabled: p.editable }
    GainRange { id: gains; editable: p.editable }
}
