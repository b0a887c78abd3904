import QtQuick 2.15

// The utility strip of a simulated CY6 or CY8: the six layer keys, the view key and the dimmer key.
Column {
    id: utility
    property var backend: null
    property bool allowed: true
    spacing: 6
    Repeater {
        model: utility.backend !== null ? utility.backend.layerSwitchDrivers.count : 0
        IPCtlrButton {
            objectName: "simLayerKey" + index
            switchDriver: utility.backend.layerSwitchDrivers.get(index)
            ledDriver: utility.backend.layerLEDDrivers.get(index)
            allowed: utility.allowed
            label: "L" + (index + 1)
        }
    }
    IPCtlrButton {
        objectName: "simViewKey"
        visible: utility.backend !== null && utility.backend.viewSwitchDriver !== null
        switchDriver: utility.backend !== null ? utility.backend.viewSwitchDriver : null
        ledDriver: utility.backend !== null ? utility.backend.viewLEDDriver : null
        allowed: utility.allowed
        label: "View"
    }
    IPCtlrButton {
        objectName: "simDimmerKey"
        visible: utility.backend !== null && utility.backend.dimmerSwitchDriver !== null
        switchDriver: utility.backend !== null ? utility.backend.dimmerSwitchDriver : null
        allowed: utility.allowed
        label: "Dim"
    }
}
