import QtQuick 2.12
import QtTest 1.12
import ThemeColours 1.0
import Trelon 1.0
import "qrc:/qml/Trelon"

// GEQGraph.qml and GEQ.qml as the graphic EQ page lays them out, over the real graph driver and
// fader bank of the probe: the curve drawn where the gains put it and in the bypassed colour when
// the engine says so, the scales, the page's RTA bars, and faders that show and move their drivers.
TestCase {
    id: suite
    name: "GEQ"
    width: 1000
    height: 800
    when: windowShown
    // Drawn, so that the grabs hold the items.
    visible: true

    Component { id: graphComponent; GEQGraph { } }
    Component { id: faderComponent; GEQ { } }
    Component { id: barsComponent; Rectangle { objectName: "bars"; color: "#204020" } }

    function near(colour, expected) {
        return Math.abs(colour.r - expected.r) < 0.15 && Math.abs(colour.g - expected.g) < 0.15
               && Math.abs(colour.b - expected.b) < 0.15
    }

    // How far a drawn pixel is from a colour laid over the black graph.
    function distance(colour, expected) {
        return Math.abs(colour.r - expected.r * expected.a) + Math.abs(colour.g - expected.g * expected.a)
               + Math.abs(colour.b - expected.b * expected.a)
    }

    // The row of column x drawn closest to the colour, where the antialiased curve crosses it; -1
    // when no pixel comes near it.
    function rowOf(image, x, colour) {
        var best = -1
        var bestDistance = 0.6
        for (var y = 0; y < image.height; ++y) {
            var d = distance(image.pixel(x, y), colour)
            if (d < bestDistance) {
                best = y
                bestDistance = d
            }
        }
        return best
    }

    function test_graphDrawsTheDriversCurveOnItsGainScale() {
        var graph = createTemporaryObject(graphComponent, suite, { driver: probe.driver, width: 800, height: 270,
                                                                   graphMinFreq: 22.9, graphMaxFreq: 28000 })
        verify(graph !== null)
        compare(graph.backend.width, 800)
        compare(graph.backend.height, 270)
        var active = Theme.peqGraphActive.overviewColour
        var bypassed = Theme.peqGraphBypassed.overviewColour
        verify(!near(active, bypassed))
        probe.sendBypass(0)
        tryVerify(function() { return !graph.backend.bypassed })
        // 0 dB lies at 24 / 54 of the height: y = 120.5.
        probe.sendAllBands(0)
        tryVerify(function() {
            var row = rowOf(grabImage(graph), 400, active)
            return row >= 119 && row <= 121
        }, 5000, "the flat curve at 0 dB")
        // +6 dB in every band lifts the curve above +6 dB (neighbours add up).
        probe.sendAllBands(6)
        tryVerify(function() {
            var row = rowOf(grabImage(graph), 400, active)
            return row >= 0 && row < graph.yOfGain(6)
        }, 5000, "the raised curve")
        // Bypassed: the same curve in the bypassed colour.
        probe.sendBypass(2)
        tryVerify(function() { return graph.backend.bypassed })
        tryVerify(function() {
            var image = grabImage(graph)
            var row = rowOf(image, 400, bypassed)
            return row >= 0 && row < graph.yOfGain(6)
                   && distance(image.pixel(400, row), bypassed) < distance(image.pixel(400, row), active)
        }, 5000, "the bypassed colour")
        probe.sendBypass(0)
    }

    function test_scalesSitAtTheBandsAndTheGains() {
        var graph = createTemporaryObject(graphComponent, suite, { width: 800, height: 400 })
        compare(graph.color, Qt.rgba(0, 0, 0, 1))
        compare(graph.bandLabels.length, 28)
        compare(graph.bandLabels[0], "31")
        compare(graph.bandLabels[15], "1k")
        compare(graph.bandLabels[20], "3k15")
        compare(graph.bandLabels[27], "16k")
        compare(graph.bandPositions.length, 28)
        // The range 30 Hz to 22.5 kHz by default, on the frequency words' scale.
        compare(graph.minFreqWord, graph.freqToUWORD(30))
        fuzzyCompare(graph.bandPositions[0], graph.backend.getGraphPosFromFreq(31.25), 0.01)
        fuzzyCompare(graph.bandPositions[27], graph.backend.getGraphPosFromFreq(16000), 0.01)
        for (var band = 1; band < 28; ++band)
            verify(graph.bandPositions[band] > graph.bandPositions[band - 1], "band " + band)
        var gains = [20, 12, 0, -12, -20]
        for (var g = 0; g < gains.length; ++g) {
            compare(graph.gainLines[g].gain, gains[g])
            fuzzyCompare(graph.yOfGain(gains[g]), graph.backend.getGraphPosFromGain(gains[g]), 1e-9)
        }
        compare(graph.gainLines[2].major, true)
    }

    function test_thePageSuppliesTheRTABars() {
        var graph = createTemporaryObject(graphComponent, suite, { width: 400, height: 200 })
        compare(graph.rtaItem, null)
        graph.rtaBars = barsComponent
        verify(graph.rtaItem !== null)
        compare(graph.rtaItem.objectName, "bars")
        compare(graph.rtaItem.width, 400)
        graph.rtaBars = null
        compare(graph.rtaItem, null)
    }

    function test_fadersShowAndMoveTheirDrivers() {
        var geq = createTemporaryObject(faderComponent, suite, { backend: probe.faders })
        verify(geq !== null)
        var drivers = probe.faders.faderDrivers
        compare(drivers.count, 28)
        compare(geq.faderRow.children.length, 29) // the faders and the repeater
        // 28 faders of 21 and 27 gaps of 10, within 35 left and 24 right.
        compare(geq.width, 35 + 24 + 28 * 21 + 27 * 10)
        compare(geq.faderRow.x, 35)
        compare(geq.faderRow.y, 55)
        var first = geq.faderRow.children[0]
        var last = geq.faderRow.children[27]
        compare(first.driver, drivers.get(0))
        compare(last.driver, drivers.get(27))
        // The knob follows the driver's value: the top at +12 dB, the bottom at -12 dB.
        drivers.get(0).networkValue = 0x8C00
        drivers.get(27).networkValue = 0x7400
        var firstKnob = first.children[1]
        var lastKnob = last.children[1]
        compare(firstKnob.y, 0)
        compare(lastKnob.y, first.height - lastKnob.height)
        // A press near the bottom of fader 6 pulls its driver down; dragged to the top, it goes up.
        var sixth = geq.faderRow.children[5]
        mousePress(sixth, sixth.width / 2, sixth.height - 5)
        compare(drivers.get(5).networkValue, 0x7400)
        mouseMove(sixth, sixth.width / 2, sixth.height / 2, -1, Qt.LeftButton)
        verify(Math.abs(drivers.get(5).networkValue - 0x8000) < 0x100, "the middle is near 0 dB")
        mouseMove(sixth, sixth.width / 2, 5, -1, Qt.LeftButton)
        mouseRelease(sixth, sixth.width / 2, 5)
        compare(drivers.get(5).networkValue, 0x8C00)
        // Without permission the fader does not move.
        geq.havePermission = false
        mousePress(sixth, sixth.width / 2, sixth.height - 5)
        mouseRelease(sixth, sixth.width / 2, sixth.height - 5)
        compare(drivers.get(5).networkValue, 0x8C00)
        // Drawn: the panel, and the knobs over it.
        var image = grabImage(geq)
        var panelColour = geq.children[0].color
        verify(near(image.pixel(10, 10), panelColour), "the panel")
        verify(!near(image.pixel(35 + 10, 55 + 5), panelColour), "the first knob at the top")
    }

    function test_thePanelFollowsTheType() {
        var geq = createTemporaryObject(faderComponent, suite, { backend: probe.faders })
        var types = [GEQDefines.GEQ_CONST_Q, GEQDefines.GEQ_NON_CONST_Q, GEQDefines.GEQ_WYSIWYG,
                     GEQDefines.GEQ_HYBRID]
        var colours = {}
        for (var t = 0; t < types.length; ++t) {
            geq.geqType = types[t]
            compare(geq.look, geq.looks[types[t]])
            verify(geq.look.panel !== "", "type " + types[t] + " has a panel")
            colours[geq.look.panel] = true
        }
        compare(Object.keys(colours).length, 4)
        geq.geqType = GEQDefines.GEQ_EXT_PEQ
        compare(GEQDefines.GEQ_EXT_PEQ, 4)
        compare(geq.look.panel, "")
        compare(geq.children[0].color, Qt.rgba(0, 0, 0, 0))
    }
}
