import QtQuick 2.15

// A strip's mix, fader on-off, fader start or talkback assign: the strip; the colour the function takes.
SettingsPage {
    id: p
    objectName: "ChannelBased Settings"
    valuesDiffer: ownFunction && !chooser.matches(setting.channelStripKey)
    function colour() { return shownFunction === 3 ? 4 : (shownFunction === 10 ? 2 : 1) }
    function values() { return chooser.addValues({}) }
    function load() { if (ownFunction) chooser.setKey(setting.channelStripKey) }
    ChannelChooser {
        id: chooser
        listName: p.shownFunction === 10 ? "mixChannelStripTypes" : "channelStripTypes"
        enabled: p.editable
    }
}
