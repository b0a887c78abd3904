import QtQuick 2.12
import QtQuick.Shapes 1.12
import ThemeColours 1.0
import Trelon 1.0

// The overall response of a 28-band graphic EQ over its band and gain scales. The back end does the
// sums; this file lays out the scales, the page's RTA bars (rtaBars, drawn under the curve at the
// band frequencies) and the curve, stroked in the overview colour, or the bypassed one.
Rectangle {
    id: graph

    property alias driver: backend.driver
    property alias graphMinFreq: backend.graphMinFreq
    property alias graphMaxFreq: backend.graphMaxFreq
    readonly property alias backend: backend
    // The RTA bars over the graph, supplied by the page (for instance from RTABars.qml); the loaded
    // item fills the graph and is told the band positions through bandPositions.
    property Component rtaBars: null
    readonly property alias rtaItem: rtaLoader.item
    // The graph's own frequency scale, in frequency words.
    readonly property int minFreqWord: freqToUWORD(graphMinFreq)
    readonly property int maxFreqWord: freqToUWORD(graphMaxFreq)
    readonly property var bandLabels: ["31", "40", "50", "63", "80", "100", "125", "160", "200", "250", "315",
        "400", "500", "630", "800", "1k", "1k25", "1k6", "2k", "2k5", "3k15", "4k", "5k", "6k3", "8k", "10k",
        "12k5", "16k"]
    readonly property var gainLines: [{ gain: 20, major: false }, { gain: 12, major: false },
        { gain: 0, major: true }, { gain: -12, major: false }, { gain: -20, major: false }]
    // The x of every band frequency, for the scale and the RTA bars.
    readonly property var bandPositions: {
        var positions = []
        for (var band = 0; band < backend.bandFrequencies.count; ++band)
            positions.push(xOfFreq(backend.bandFrequencies.get(band)))
        return positions
    }
    readonly property color curveColour: backend.bypassed ? Theme.peqGraphBypassed.overviewColour
                                                          : Theme.peqGraphActive.overviewColour

    function freqToUWORD(hz) {
        return Math.floor(4608 * Math.log(hz / 4) / Math.LN2)
    }
    function xOfFreq(hz) {
        var span = maxFreqWord - minFreqWord
        return span !== 0 ? (freqToUWORD(hz) - minFreqWord) * width / span : 0
    }
    function yOfGain(gain) {
        return height / 54 * (24 - gain) + 0.5
    }

    width: 800 * Theme.scaleFactor
    height: 400 * Theme.scaleFactor
    color: "black"

    GEQGraphBackend {
        id: backend
        width: graph.width
        height: graph.height
    }

    Repeater {
        id: gainScale
        model: graph.gainLines
        Item {
            y: graph.yOfGain(modelData.gain)
            width: graph.width
            Rectangle {
                width: parent.width
                height: modelData.major ? 2 : 1
                color: modelData.major ? Theme.peqZeroLineColour : Qt.rgba(1, 1, 1, 0.25)
            }
            Text {
                x: 4 * Theme.scaleFactor
                y: -height - 1
                text: (modelData.gain > 0 ? "+" : "") + modelData.gain
                color: Qt.rgba(1, 1, 1, 0.6)
                font.pixelSize: 11 * Theme.scaleFactor
            }
        }
    }

    Repeater {
        id: bandScale
        model: graph.bandLabels
        Item {
            x: graph.bandPositions[index] !== undefined ? graph.bandPositions[index] : 0
            height: graph.height
            Rectangle {
                width: 1
                height: parent.height
                color: Qt.rgba(1, 1, 1, 0.15)
            }
            Text {
                x: -width / 2
                y: graph.height - height - 2
                text: modelData
                color: Qt.rgba(1, 1, 1, 0.6)
                font.pixelSize: 10 * Theme.scaleFactor
            }
        }
    }

    Loader {
        id: rtaLoader
        anchors.fill: parent
        sourceComponent: graph.rtaBars
        active: graph.rtaBars !== null
    }

    Shape {
        id: curve
        anchors.fill: parent
        ShapePath {
            strokeColor: graph.curveColour
            strokeWidth: 2 * Theme.scaleFactor
            fillColor: "transparent"
            PathPainterPath { path: backend.path }
        }
    }
}
