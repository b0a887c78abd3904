import QtQuick 2.15
import QtQuick.Controls 2.15
import UIManager 1.0
import "PAFLBuses.js" as PAFLBuses

// A strip's (or a mute group's) PAFL on one of the two PAFL buses.
SettingsPage {
    id: p
    objectName: "PAFL Settings"
    valuesDiffer: ownFunction && (!chooser.matches(setting.channelStripKey) || number.value !== setting.paflNumber)
    function colour() { return 3 }
    function values() { return chooser.addValues({ paflNumber: number.value, followSurface: false }) }
    function load() {
        if (ownFunction) chooser.setKey(setting.channelStripKey)
        number.value = ownFunction ? setting.paflNumber : 0
    }
    ChannelChooser { id: chooser; listName: "channelStripWithMuteGroupsTypes"; enabled: p.editable }
    NumberStepper { id: number; label: "PAFL Number"; last: 1; editable: p.editable; limit: PAFLBuses.count(UI) }
}
