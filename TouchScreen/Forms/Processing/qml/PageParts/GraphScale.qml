import QtQuick 2.15
import ThemeColours 1.0

// The grid of a dynamics graph: the level in across and the level out up, both from -72 dB (left,
// bottom) to +20 dB (right, top), a line every 12 dB and the 0 dB lines brighter, with their
// levels. The curves count columns as their back ends do: a graph of n points spans n + 1 of them
// over the 92 dB.
Item {
    id: grid
    property real columns: width
    readonly property var levels: [-60, -48, -36, -24, -12, 0, 12]
    readonly property var labelled: [-48, -24, 0]

    function xOf(dB) { return columns * (dB + 72) / 92 }
    function yOf(dB) { return height * (20 - dB) / 92 }

    Rectangle {
        anchors.fill: parent
        color: "black"
    }
    Repeater {
        model: grid.levels
        Rectangle {
            x: Math.round(grid.xOf(modelData))
            width: 1
            height: grid.height
            color: modelData === 0 ? Theme.graphLine.scaleMajor : Theme.graphLine.scaleMinor
        }
    }
    Repeater {
        model: grid.levels
        Rectangle {
            y: Math.round(grid.yOf(modelData))
            width: grid.width
            height: 1
            color: modelData === 0 ? Theme.graphLine.scaleMajor : Theme.graphLine.scaleMinor
        }
    }
    // The levels in along the bottom, the levels out down the left.
    Repeater {
        model: grid.labelled
        Text {
            x: Math.round(grid.xOf(modelData)) + 3
            y: grid.height - height - 2
            text: modelData
            color: "#909090"
            font.pixelSize: 11
        }
    }
    Repeater {
        model: grid.labelled
        Text {
            x: 3
            y: Math.round(grid.yOf(modelData)) + 1
            text: modelData
            color: "#909090"
            font.pixelSize: 11
        }
    }
    Rectangle {
        anchors.fill: parent
        color: "transparent"
        border.color: Theme.graphLine.scaleMajor
    }
}
