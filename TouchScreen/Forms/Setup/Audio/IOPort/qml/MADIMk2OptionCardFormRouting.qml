import QtQuick 2.15
import QtQuick.Controls 2.15

// The MADI Mk2 card's routing: per link pair its rate and redundancy, and the radio grids of which
// link feeds each input block and which block each link sends first.
Row {
    id: routing
    property var backend: null
    spacing: 14
    readonly property var blockLabels: ["1-32", "33-64", "65-96", "97-128"]

    Column {
        spacing: 8
        Label { height: 40; text: "Link"; color: "#d0d8e0"; font.pixelSize: 18 }
        Label { height: 70; text: "Sample Rate"; color: "#d0d8e0"; font.pixelSize: 18 }
        Label { height: 70; text: "Redundancy"; color: "#d0d8e0"; font.pixelSize: 18 }
        Label { text: "Inputs"; color: "#d0d8e0"; font.pixelSize: 18 }
        Repeater { model: routing.blockLabels; Label { height: 46; text: modelData; color: "#a0a8b0" } }
        Label { text: "Outputs"; color: "#d0d8e0"; font.pixelSize: 18 }
        Repeater { model: routing.blockLabels; Label { height: 46; text: modelData; color: "#a0a8b0" } }
    }
    Repeater {
        model: 4
        Column {
            id: pairColumn
            readonly property int pair: index
            readonly property var rate: routing.backend !== null ? routing.backend.sampleRateListBoxesBackend.get(index) : null
            readonly property var redundancy: routing.backend !== null ? routing.backend.redundancyListBoxesBackend.get(index) : null
            readonly property bool at48k: rate === null || rate.value === 0
            readonly property bool redundant: redundancy === null || redundancy.value !== 0
            spacing: 8
            width: 170
            Label {
                height: 40
                text: (2 * pairColumn.pair + 1) + "      " + (2 * pairColumn.pair + 2)
                color: "#d0d8e0"
                font.pixelSize: 18
            }
            ListSelection {
                objectName: "madiMk2Rate" + pairColumn.pair
                height: 70
                selectionWidth: 170
                fontSize: 13
                columns: 3
                driver: pairColumn.rate
            }
            ListSelection {
                objectName: "madiMk2Redundancy" + pairColumn.pair
                height: 70
                selectionWidth: 170
                fontSize: 13
                enabled: !pairColumn.at48k
                opacity: enabled ? 1 : 0.5
                driver: pairColumn.redundancy
            }
            Item { width: 1; height: 24 }
            MADIMk2OptionCardFormRoutingRadioItem {
                backend: routing.backend
                pair: pairColumn.pair
                inputs: true
                redundant: pairColumn.redundant
                at48k: pairColumn.at48k
                height: 4 * 46
            }
            Item { width: 1; height: 24 }
            MADIMk2OptionCardFormRoutingRadioItem {
                backend: routing.backend
                pair: pairColumn.pair
                inputs: false
                redundant: pairColumn.redundant
                at48k: pairColumn.at48k
            }
        }
    }
}
