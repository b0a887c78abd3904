import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15

// "Attributes": what the members of the edited gang follow of each other. Polarity and the
// de-esser/limiter have no button here; they are kept with the others.
Rectangle {
    id: panel
    objectName: "GangAttributesPanel"
    property var backend: null
    readonly property var gang: backend !== null ? backend.currentGangSettings : null
    readonly property bool inUse: gang !== null && !gang.isTypeUnused
    readonly property bool inputGang: gang !== null && gang.isTypeInput
    readonly property bool permitted: backend !== null && gang !== null
                                      && (gang.isTypeInputOrGroup ? backend.inputPermission : backend.mixPermission)
    color: "#182028"
    // Every button is hidden while the gang is unused: they are made when a gang is first in use.
    property bool everInUse: false
    onInUseChanged: if (inUse) everInUse = true
    Component.onCompleted: if (inUse) everInUse = true

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 8
        Label { text: "Attributes"; color: "#d0d8e0"; font.pixelSize: 18 }
        GridLayout {
            columns: 2
            Repeater {
                model: !panel.everInUse ? [] : [
                    { label: "Trim", name: "Gang Trims Button", property: "gangedGainTrim", shown: "inUse" },
                    { label: "Filter", name: "Gang Filters Button", property: "gangedFilter", shown: "input" },
                    { label: "Gate", name: "Gang Gates Button", property: "gangedGate", shown: "input" },
                    { label: "PEQ", name: "Gang PEQs Button", property: "gangedPEQ", shown: "inUse" },
                    { label: "NEQ", name: "Gang GEQs Button", property: "gangedGEQ", shown: "notInput" },
                    { label: "Compressor", name: "Gang Compressors Button", property: "gangedCompressor", shown: "inUse" },
                    { label: "Delay", name: "Gang Delays Button", property: "gangedDelay", shown: "inUse" },
                    { label: "Fader", name: "Gang Faders Button", property: "gangedMainGain", shown: "inUse" },
                    { label: "Mute", name: "Gang Mutes Button", property: "gangedMainMute", shown: "inUse" },
                    { label: "Pans", name: "Gang Pans Button", property: "gangedPans", shown: "notMatrix" },
                    { label: "Routing", name: "Gang Routing Button", property: "gangedRouting", shown: "inUse" }
                ]
                Button {
                    objectName: modelData.name
                    text: modelData.label
                    checkable: true
                    Layout.preferredWidth: 150
                    visible: {
                        switch (modelData.shown) {
                        case "input": return panel.inUse && panel.inputGang
                        case "notInput": return panel.inUse && !panel.inputGang
                        case "notMatrix": return panel.inUse && !panel.gang.isTypeMatrix
                        }
                        return panel.inUse
                    }
                    enabled: panel.permitted
                    checked: panel.gang !== null && panel.gang[modelData.property]
                    onClicked: panel.gang[modelData.property] = checked
                }
            }
        }
        Item { Layout.fillHeight: true }
    }
}
