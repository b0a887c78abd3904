import QtQuick 2.15
import QtQuick.Controls 2.15

// A channel by type and number; it follows the panel's key and tells the panel each choice.
Column {
    id: chooser
    property var popup: null
    property string label
    property bool destination: false
    property int type: 1
    property int number: 0
    spacing: 4
    function follow() {
        if (popup === null || popup.panel === null) return
        type = destination ? popup.panel.destinationChannelType : popup.panel.sourceChannelType
        number = destination ? popup.panel.destinationChannelNumber : popup.panel.sourceChannelNumber
    }
    function choose(newType, newNumber) {
        type = newType
        number = newNumber
        if (destination) popup.panel.setDestinationChannel(type, number)
        else popup.panel.setSourceChannel(type, number)
    }
    readonly property var types: popup !== null ? popup.channelTypes : [[1, "Input"]]
    function typeIndex() {
        for (var i = 0; i < chooser.types.length; ++i)
            if (chooser.types[i][0] === type) return i
        return 0
    }
    // Shown: input 1 to start from.
    onVisibleChanged: if (visible && popup !== null && popup.panel !== null) choose(1, 0)
    Connections {
        target: chooser.popup !== null ? chooser.popup.panel : null
        ignoreUnknownSignals: true
        function onSourceChannelStripKeyChanged() { if (!chooser.destination) chooser.follow() }
        function onDestinationChannelStripKeyChanged() { if (chooser.destination) chooser.follow() }
    }
    Label { text: chooser.label; color: "#d0d8e0"; font.pixelSize: 14 }
    Row {
        spacing: 4
        Button {
            objectName: chooser.label + " Type"; width: 110; height: 36
            text: chooser.types[chooser.typeIndex()][1]
            onClicked: chooser.choose(chooser.types[(chooser.typeIndex() + 1) % chooser.types.length][0], 0)
        }
        Button {
            objectName: chooser.label + " Number"; width: 60; height: 36
            text: chooser.number + 1
            onClicked: chooser.choose(chooser.type, (chooser.number + 1) % 64)
        }
    }
}
