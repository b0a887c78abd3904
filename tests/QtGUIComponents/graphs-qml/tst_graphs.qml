import QtQuick 2.12
import QtTest 1.12
import Trelon 1.0

// The graph types made from QML as the pages make them, with the values the pages bind.
TestCase {
    name: "Graphs"
    width: 400
    height: 300
    when: windowShown

    Component { id: sonogram; SonogramItem { } }
    Component { id: rtaGraph; RTALineGraphDriver { width: 610; height: 312 } }
    Component { id: expander; ExpanderQmlBackEnd { height: 93 } }
    Component { id: indicator; FrameIndicator { } }
    Component {
        id: page
        Rectangle {
            width: 200; height: 60; color: "black"
            property alias status: panel.status
            Image { id: panel; anchors.fill: parent; sourceSize: Qt.size(200, 60)
                    source: "image://graphicsfactory/GEQ_RTA_PEAK" }
        }
    }

    function test_sonogramTakesThePagesValues() {
        var item = createTemporaryObject(sonogram, this, { framesPerPixel: 2, historyLengthSeconds: 25,
                                                           minDB: 0x4400, maxDB: 0x9200 })
        verify(item !== null)
        compare(item.width, 625)
        compare(item.height, 400)
        compare(item.minDB, 0x4400)
        item.framesPerPixel = 1500
        item.historyLengthSeconds = 3600
        compare(item.width, 120)
        item.clear()
    }

    function test_rtaGraphPublishesItsPaths() {
        var graph = createTemporaryObject(rtaGraph, this)
        verify(graph.averagePath !== null)
        verify(graph.averageFillPath !== null)
        verify(graph.peakPath !== null)
        verify(graph.maximumPath !== null)
        compare(graph.minGain, -60)
        compare(graph.maxGain, 18)
        graph.minGain = -30
        compare(graph.minGain, -30)
    }

    function test_expanderCurveFollowsItsInputs() {
        var curve = createTemporaryObject(expander, this)
        compare(curve.numberOfPoints, 20)
        var changes = 0
        curve.upperThresholdChanged.connect(function() { changes += 1 })
        curve.upperThreshold = 0
        curve.upperThreshold = 0
        compare(changes, 2)
        curve.depth = 75
        compare(curve.depth, 60)
        verify(curve.yPixelCoords !== null)
    }

    function test_frameIndicatorIsOff() {
        var item = createTemporaryObject(indicator, this)
        compare(item.showFrameTime, false)
        compare(item.showFrameInfo, false)
        compare(item.frameTime, "Fm 0 0 0\nS/R 0 0 0")
        item.UpdateWindow()
    }

    function test_expanderBackendIsNotCreatable() {
        var made = null
        try {
            made = Qt.createQmlObject("import Trelon 1.0; ExpanderGraphBackend { }", this)
        } catch (e) {
            made = null
        }
        compare(made, null)
    }

    // The pixels of such a page are checked in the C++ suite's grab; here, that QML reaches it.
    function test_rtaBarsComeFromTheProvider() {
        var item = createTemporaryObject(page, this)
        tryCompare(item, "status", Image.Ready, 10000)
        compare(item.children[0].implicitWidth, 200)
        compare(item.children[0].implicitHeight, 60)
    }
}
