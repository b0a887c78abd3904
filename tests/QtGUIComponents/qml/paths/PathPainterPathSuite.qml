import QtQuick 2.15
import QtQuick.Shapes 1.15
import QtTest 1.15
import Trelon 1.0

// The painter-path element and the compressor curve made from QML as the compressor graph makes
// them, and the element in a shape path after a line. (Not named tst_*.qml: the tab model's suite
// reads every such file below the folder above.)
TestCase {
    id: suite
    name: "PathPainterPath"
    width: 400
    height: 300
    when: windowShown

    Component { id: curveComponent; CompQmlBackEnd { } }
    Component { id: peakComponent; CompQmlBackEnd { type: 0; height: 100; numberOfPoints: 100; threshold: -20 } }
    Component { id: elementComponent; PathPainterPath { } }

    function test_curveTakesTheGraphsValues() {
        var curve = createTemporaryObject(curveComponent, suite, { height: 100, numberOfPoints: 100 })
        verify(curve !== null)
        curve.threshold = -20
        curve.ratio = 24
        compare(curve.thresholdDragPoint.x, 57.5)
        fuzzyCompare(curve.thresholdDragPoint.y, 43.25, 0.005)
        compare(curve.ratioDragPoint.x, 87)
        fuzzyCompare(curve.ratioDragPoint.y, 36.07, 0.005)
        curve.softKnee = true
        compare(curve.thresholdDragPoint.x, 41.5)
        curve.makeUpGain = 9.2
        fuzzyCompare(curve.yPixelMakeupGain, -0.1, 1e-6)
        verify(curve.yPixelCoords !== null)
    }

    function test_aModelNumberFromQmlKeepsTheCurve() {
        var curve = createTemporaryObject(peakComponent, suite)
        compare(curve.type, 0)
        // A copy: a point read from a property follows it.
        var before = Qt.point(curve.thresholdDragPoint.x, curve.thresholdDragPoint.y)
        curve.type = 2
        compare(curve.type, 2)
        curve.threshold = -40
        compare(curve.thresholdDragPoint, before)
        curve.type = 1
        verify(curve.thresholdDragPoint.x < before.x)
    }

    function test_ratioOutsideTheTableIsRefused() {
        var curve = createTemporaryObject(curveComponent, suite)
        curve.ratio = 16
        curve.ratio = 41
        compare(curve.ratio, 16)
        curve.numberOfPoints = 100000
        compare(curve.numberOfPoints, 65535)
    }

    SignalSpy { id: pathChanged; signalName: "pathChanged" }
    SignalSpy { id: changed; signalName: "changed" }

    function test_theElementSignalsANewWrapperOnce() {
        // 1:1 draws the diagonal whatever the threshold: 4:1 shows it.
        var first = createTemporaryObject(curveComponent, suite, { height: 50, ratio: 24 })
        var second = createTemporaryObject(curveComponent, suite, { height: 50, ratio: 24 })
        var element = createTemporaryObject(elementComponent, suite)
        pathChanged.clear()
        changed.clear()
        pathChanged.target = element
        changed.target = element
        element.path = first.yPixelCoords
        element.path = first.yPixelCoords
        compare(pathChanged.count, 1)
        compare(changed.count, 1)
        // Equal curves: a new wrapper, the same path.
        element.path = second.yPixelCoords
        compare(pathChanged.count, 2)
        compare(changed.count, 1)
        second.threshold = -30
        compare(changed.count, 2)
        element.path = null
        compare(pathChanged.count, 3)
        second.threshold = -10
        compare(changed.count, 2)
    }
}
