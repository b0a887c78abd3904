import QtQuick 2.12
import QtQuick.Shapes 1.12
import QtQuick.Window 2.12
import ThemeColours 1.0
import Trelon 1.0

// The frequency graph of every EQ and filter page: scales of 30 Hz to 10 kHz and of the gain
// range, each band's own fill, the combined curve filled and drawn, and one drag handle per band.
// The back end does the sums; the page hands it the bands, the driver and the gain range. A handle
// dragged by mouse or finger moves its band (the band writes through the driver), a tap selects it
// and a two-finger pinch changes the selected band's width.
Item {
    id: graph

    property alias bandList: peqBackEnd.bandList
    property alias driver: peqBackEnd.driver
    // Held here and handed to the back end, whose range announces no change.
    property int gainRangeMin: -20
    property int gainRangeMax: 20
    readonly property alias backEnd: peqBackEnd
    property bool individualFills: true
    property bool fillCombinedCurve: false
    property bool drawCombinedCurve: true
    property bool showDragHandles: true
    property bool fillFromMin: false
    property bool allowSizeChanges: true
    // The NEQ-12 page: handles by group of four, only the active group coloured.
    property bool neq12Graph: false
    property int activeGroup: 0
    property int selectedBand: -1
    property real overviewStrokeWidth: 2 * Theme.scaleFactor
    property real handleSize: 24 * Theme.scaleFactor
    // When the last pinch step came: a tap right after a pinch clears the selection.
    property real lastPinchTime: 0
    readonly property var scaleFrequencies: [30, 50, 100, 200, 500, 1000, 2000, 5000, 10000]
    readonly property var scaleLabels: ["30", "50", "100", "200", "500", "1k", "2k", "5k", "10k"]
    // The axis ends' frequency words, 20 Hz and 20 kHz unless the page narrows them (a filter's own
    // range); the back end spans the same.
    property int lowFrequencyWord: 10699
    property int highFrequencyWord: 56621

    function xOfFrequency(hz) {
        var word = Math.floor(4608 * Math.log(hz / 4) / Math.LN2)
        return (word - lowFrequencyWord) * width / (highFrequencyWord - lowFrequencyWord)
    }
    // The whole multiples of 5 dB inside the gain range, highest first.
    function gainScaleLevels() {
        var levels = []
        for (var gain = Math.floor(graph.gainRangeMax / 5) * 5; gain >= graph.gainRangeMin; gain -= 5)
            levels.push(gain)
        return levels
    }
    function yOfGain(dB) {
        var span = graph.gainRangeMax - graph.gainRangeMin
        return span > 0 ? (graph.gainRangeMax - dB) * height / span : 0
    }
    function bandFillGreyed(index, band) {
        return band.bypassed || (peqBackEnd.fullyBypassed && (index < 4 || neq12Graph))
    }
    function handleColour(index, band) {
        if (!band)
            return "transparent"
        if (neq12Graph && Math.floor(index / 4) !== activeGroup)
            return "#808080"
        return band.bandColour
    }

    width: 649 * Theme.scaleFactor
    height: 325 * Theme.scaleFactor

    PEQQmlBackEnd {
        id: peqBackEnd
        objectName: "peqBackEnd"
        width: graph.width
        height: graph.height
        calculateCombinedCurve: graph.fillCombinedCurve || graph.drawCombinedCurve
        fillFromMin: graph.fillFromMin
        allowSizeChanges: graph.allowSizeChanges
        gainRangeMin: graph.gainRangeMin
        gainRangeMax: graph.gainRangeMax
        frequencyRangeMin: graph.lowFrequencyWord
        frequencyRangeMax: graph.highFrequencyWord
    }

    Rectangle {
        anchors.fill: parent
        color: "black"
    }

    Repeater {
        model: graph.scaleFrequencies
        delegate: Rectangle {
            objectName: "Frequency Scale Line"
            x: graph.xOfFrequency(modelData)
            // Only the scale lines inside a narrowed axis.
            visible: x >= 0 && x < graph.width
            width: 1
            height: graph.height
            color: Theme.graphLine.scaleMinor
            Text {
                objectName: "Frequency Scale Label"
                x: 3
                y: graph.height - height - 2
                // The unit once, on the highest frequency.
                text: graph.scaleLabels[index] + (index === graph.scaleLabels.length - 1 ? " Hz" : "")
                color: Theme.graphLine.scaleMajor
                font.pixelSize: 12 * Theme.scaleFactor
            }
        }
    }

    Repeater {
        // A line every 5 dB of the range, the 0 dB line brighter, each with its level at the left.
        model: graph.gainScaleLevels()
        delegate: Rectangle {
            objectName: "Gain Scale Line"
            readonly property int gain: modelData
            y: Math.round(graph.yOfGain(gain))
            width: graph.width
            height: 1
            color: gain === 0 ? Theme.peqZeroLineColour : Theme.graphLine.scaleMinor
            Text {
                objectName: "Gain Scale Label"
                x: 3
                // Under the top line and above the others, inside the graph.
                y: parent.y - height - 1 < 0 ? 2 : -height - 1
                text: (gain > 0 ? "+" : "") + gain + (index === 0 ? " dB" : "")
                color: Theme.graphLine.scaleMajor
                font.pixelSize: 12 * Theme.scaleFactor
            }
        }
    }

    Item {
        id: curves
        anchors.fill: parent
        layer.enabled: true
        layer.samples: 4

        Repeater {
            model: graph.individualFills ? peqBackEnd.bandList : []
            delegate: Shape {
                anchors.fill: parent
                readonly property var band: modelData
                readonly property bool greyed: band ? graph.bandFillGreyed(index, band) : true
                readonly property color colour: band ? band.bandColour : "transparent"
                ShapePath {
                    strokeColor: "transparent"
                    fillGradient: LinearGradient {
                        x1: 0; y1: 0; x2: 0; y2: graph.height
                        GradientStop { position: 0.0; color: greyed ? "#99808080" : Qt.rgba(colour.r, colour.g, colour.b, 0.6) }
                        GradientStop { position: 0.5; color: greyed ? "#4f808080" : Qt.rgba(colour.r, colour.g, colour.b, 0.3) }
                        GradientStop { position: 1.0; color: greyed ? "#99808080" : Qt.rgba(colour.r, colour.g, colour.b, 0.6) }
                    }
                    PathPainterPath { path: band ? band.path : null }
                }
            }
        }

        Shape {
            anchors.fill: parent
            visible: graph.fillCombinedCurve
            ShapePath {
                strokeColor: "transparent"
                fillColor: Qt.tint(peqBackEnd.fullyBypassed ? Theme.peqGraphBypassed.overviewColour
                                                            : Theme.peqGraphActive.overviewColour, "#a0000000")
                // Followed only while shown: a hidden shape would still rebuild its fill on every
                // recomputation, twice per drag step.
                PathPainterPath { path: graph.fillCombinedCurve ? peqBackEnd.combinedPath : null }
            }
        }

        Shape {
            objectName: "combinedLine"
            anchors.fill: parent
            visible: graph.drawCombinedCurve
            ShapePath {
                fillColor: "transparent"
                strokeWidth: graph.overviewStrokeWidth
                strokeColor: peqBackEnd.allBandsBypassed || peqBackEnd.fullyBypassed
                             ? Theme.peqGraphBypassed.overviewColour : Theme.peqGraphActive.overviewColour
                PathPainterPath { path: peqBackEnd.combinedPathLine }
            }
        }
    }

    PinchArea {
        id: pinchArea
        anchors.fill: parent
        property real lastDistance: 0

        function distance(event) {
            return Math.sqrt(Math.pow(event.point1.x - event.point2.x, 2) + Math.pow(event.point1.y - event.point2.y, 2))
        }
        onPinchStarted: lastDistance = distance(pinch)
        onPinchUpdated: {
            var now = distance(pinch)
            // Millimetres of finger travel.
            peqBackEnd.setPinchDelta(graph.selectedBand, (now - lastDistance) / Screen.pixelDensity)
            lastDistance = now
            graph.lastPinchTime = Date.now()
        }

        Repeater {
            model: graph.showDragHandles ? peqBackEnd.bandList : []
            delegate: Item {
                id: handle
                readonly property var band: modelData
                readonly property int group: Math.floor(index / 4)
                objectName: "Band " + index
                width: graph.handleSize
                height: graph.handleSize
                // A band set beyond the axes (a filter word below the axis' end) keeps its handle
                // on the graph's edge, where it can be dragged back, not over the page beside it.
                x: band ? Math.max(0, Math.min(graph.width, graph.width * band.graphDragPoint.x)) - width / 2 : 0
                y: band ? Math.max(0, Math.min(graph.height, graph.height * band.graphDragPoint.y)) - height / 2 : 0

                Rectangle {
                    anchors.fill: parent
                    visible: !graph.neq12Graph || handle.group !== 1
                    radius: !graph.neq12Graph || handle.group === 0 ? width / 2 : 0
                    color: "transparent"
                    border.width: graph.selectedBand === index ? 3 : 2
                    border.color: graph.handleColour(index, handle.band)
                }
                Shape {
                    anchors.fill: parent
                    visible: graph.neq12Graph && handle.group === 1
                    ShapePath {
                        fillColor: "transparent"
                        strokeWidth: graph.selectedBand === index ? 3 : 2
                        strokeColor: graph.handleColour(index, handle.band)
                        startX: handle.width / 2; startY: 0
                        PathLine { x: handle.width; y: handle.height }
                        PathLine { x: 0; y: handle.height }
                        PathLine { x: handle.width / 2; y: 0 }
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    property bool moved: false
                    onPressed: moved = false
                    onPositionChanged: {
                        moved = true
                        var point = mapToItem(graph, mouse.x, mouse.y)
                        if (handle.band)
                            handle.band.setDragPos(Math.round(point.x), Math.round(point.y))
                    }
                    onClicked: {
                        if (moved)
                            return
                        if (graph.selectedBand === index || Date.now() - graph.lastPinchTime < 200)
                            graph.selectedBand = -1
                        else
                            graph.selectedBand = index
                    }
                }
            }
        }
    }
}
