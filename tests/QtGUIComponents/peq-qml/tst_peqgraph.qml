import QtQuick 2.12
import QtTest 1.2
import Trelon 1.0

// The EQ page's graph as the channel PEQ page fills it: an HPF band left out of the combined
// curve, four parametric bands and an LPF band, over -20 to +20 dB, on the real driver.
Item {
    id: root
    width: 1100
    height: 520

    property var graph: null

    Component {
        id: bands
        Item {
            property list<QtObject> list: [
                HPFQmlBand { addToCombined: false; bandColour: "#3ce63c" },
                PEQQmlBand { type: PEQTypes.LFSHELF; bandColour: "#ff46ff" },
                PEQQmlBand { type: PEQTypes.BELL; bandColour: "#32bebe" },
                PEQQmlBand { type: PEQTypes.BELL; bandColour: "#3264be" },
                PEQQmlBand { type: PEQTypes.HFSHELF; bandColour: "#fa3c3c" },
                PEQQmlBand { type: PEQTypes.LPASS; addToCombined: false; bandColour: "#e6e619" }
            ]
        }
    }

    // The side-chain panel's graph in band-pass mode: its one band.
    Component {
        id: sideChain
        Item {
            property list<QtObject> list: [
                BandPassQmlBand { frequencyRangeMin: 50; frequencyRangeMax: 12000; bandColour: "#e61919" }
            ]
        }
    }

    TestCase {
        id: test
        name: "PEQGraph"
        when: windowShown

        property var holder: null
        // The axes of a 1000 x 400 graph: frequency words 10699 to 56621 across, 10 pixels per dB.
        readonly property int fl: 10699
        readonly property int fh: 56621

        function wordAt(x) {
            return Math.floor(fl + (fh - fl) * Math.min(x, 1000) / 1000)
        }

        function init() {
            peqProbe.reset()
            holder = createTemporaryObject(bands, root)
            var component = Qt.createComponent("qrc:/qml/Trelon/PEQ.qml")
            compare(component.status, Component.Ready, component.errorString())
            root.graph = createTemporaryObject(component, root, { width: 1000, height: 400, gainRangeMin: -20,
                                                                 gainRangeMax: 20 })
            verify(root.graph !== null)
            root.graph.bandList = holder.list
            root.graph.driver = peqDriver
            tryVerify(function() { return peqProbe.settled(root.graph.backEnd) })
        }

        function handle(index) {
            var item = findChild(root.graph, "Band " + index)
            verify(item !== null, "no handle for band " + index)
            return item
        }

        function test_thePageLaysOutItsBackEnd() {
            var backEnd = root.graph.backEnd
            compare(backEnd.objectName, "peqBackEnd")
            compare(backEnd.width, 1000)
            compare(backEnd.height, 400)
            compare(peqProbe.pixelWidth(backEnd), 1000)
            compare(peqProbe.pixelHeight(backEnd), 400)
            compare(peqProbe.pixelsPerDB(backEnd), 10)
            compare(backEnd.calculateCombinedCurve, true)
            compare(backEnd.allowSizeChanges, true)
            compare(backEnd.bandList.length, 6)
            // A new size lays the graph out again; the scale follows the range.
            root.graph.height = 310
            root.graph.gainRangeMin = -25
            root.graph.gainRangeMax = 6
            compare(peqProbe.pixelHeight(backEnd), 310)
            compare(peqProbe.pixelsPerDB(backEnd), 10)
        }

        // The driver's values place the handles: x from the frequency word, y from the gain (the
        // HPF and LPF on the 0 dB line).
        function test_theEnginesValuesPlaceTheHandles() {
            peqProbe.engineFreq(2, wordAt(400))
            peqProbe.engineGain(2, 6 * 256)
            peqProbe.engineFreq(0, wordAt(100))
            tryVerify(function() { return Math.abs(handle(2).x + handle(2).width / 2 - 400) < 1 })
            var band = root.graph.bandList[2]
            fuzzyCompare(band.graphDragPoint.x, (wordAt(400) - fl) / (fh - fl), 1e-9)
            fuzzyCompare(handle(2).y + handle(2).height / 2, 140, 0.5)
            fuzzyCompare(handle(0).y + handle(0).height / 2, 200, 0.5)
            fuzzyCompare(handle(0).x + handle(0).width / 2, 1000 * (wordAt(100) - fl) / (fh - fl), 0.5)
        }

        function dragTarget(index, x, y) {
            return { band: index, x: x, y: y }
        }

        // A mouse drag moves the band to where the pointer is and writes its frequency and gain into
        // the driver, which sends them to the engine on its next tick.
        function test_aMouseDragWritesThroughTheDriver() {
            peqProbe.engineFreq(2, wordAt(300))
            tryVerify(function() { return Math.abs(handle(2).x + handle(2).width / 2 - 300) < 1 })
            var h = handle(2)
            mousePress(h, h.width / 2, h.height / 2)
            mouseMove(root.graph, 420, 250)
            mouseMove(root.graph, 610, 120)
            mouseRelease(root.graph, 610, 120)
            compare(peqProbe.freq(2), wordAt(610))
            compare(peqProbe.gain(2), 8 * 256)
            compare(root.graph.bandList[2].bypassed, false)
            // The other bands took nothing.
            compare(peqProbe.freq(3), 0)
            compare(peqProbe.gain(3), 0)
            tryVerify(function() { return Math.abs(handle(2).x + handle(2).width / 2 - 610) < 1 })
            // A drag is no tap: the band was not selected.
            compare(root.graph.selectedBand, -1)
        }

        // The same with a finger; the HPF moves its cutoff only, held in its range.
        function test_aTouchDragWritesThroughTheDriver() {
            peqProbe.engineFreq(3, wordAt(700))
            peqProbe.engineFreq(0, wordAt(50))
            peqProbe.engineRange(0, fl, wordAt(400))
            tryVerify(function() { return Math.abs(handle(3).x + handle(3).width / 2 - 700) < 1 })
            var start = handle(3).mapToItem(root.graph, handle(3).width / 2, handle(3).height / 2)
            var touch = touchEvent(root.graph)
            touch.press(0, root.graph, start.x, start.y).commit()
            touch.move(0, root.graph, start.x + 40, start.y + 30).commit()
            touch.move(0, root.graph, 800, 300).commit()
            touch.release(0, root.graph, 800, 300).commit()
            compare(peqProbe.freq(3), wordAt(800))
            compare(peqProbe.gain(3), -10 * 256)

            var hpf = handle(0).mapToItem(root.graph, handle(0).width / 2, handle(0).height / 2)
            touch.press(1, root.graph, hpf.x, hpf.y).commit()
            touch.move(1, root.graph, hpf.x + 30, hpf.y - 50).commit()
            touch.move(1, root.graph, 900, 20).commit()
            touch.release(1, root.graph, 900, 20).commit()
            compare(peqProbe.freq(0), wordAt(400))
            compare(peqProbe.gain(0), 0)
        }

        // The band pass's handle moves the band-pass frequency on the 0 dB line, held in its range,
        // and writes it through the driver; the gain stays.
        function test_aBandPassDragWritesTheBandPassFrequency() {
            var panel = createTemporaryObject(sideChain, root)
            root.graph.bandList = panel.list
            compare(root.graph.backEnd.bandList.length, 1)
            tryVerify(function() {
                var item = findChild(root.graph, "Band 0")
                return item !== null && item.band === panel.list[0]
            })
            var h = handle(0)
            fuzzyCompare(h.y + h.height / 2, 200, 0.5)
            mousePress(h, h.width / 2, h.height / 2)
            mouseMove(root.graph, 600, 50)
            mouseMove(root.graph, 400, 380)
            mouseRelease(root.graph, 400, 380)
            compare(peqProbe.bandPassFreq(), wordAt(400))
            compare(peqProbe.gain(0), 0)
            fuzzyCompare(h.y + h.height / 2, 200, 0.5)
            fuzzyCompare(h.x + h.width / 2, 400, 1)
            mousePress(h, h.width / 2, h.height / 2)
            mouseMove(root.graph, 700, 200)
            mouseMove(root.graph, 990, 200)
            mouseRelease(root.graph, 990, 200)
            // 12 kHz as a frequency word.
            verify(Math.abs(peqProbe.bandPassFreq() - Math.floor(4608 * Math.log(12000 / 4) / Math.LN2)) <= 1,
                   "band-pass frequency " + peqProbe.bandPassFreq())
        }

        // A filter's graph narrowed to 20 Hz to 2 kHz: 200 Hz sits half way, a drag writes the word of
        // the narrowed axis, the scale lines beyond 2 kHz are hidden, and an axis that does not rise
        // is refused whole.
        function test_aNarrowedFrequencyAxis() {
            var low = 10699, high = 41314
            root.graph.lowFrequencyWord = low
            root.graph.highFrequencyWord = high
            var backEnd = root.graph.backEnd
            compare(backEnd.frequencyRangeMin, low)
            compare(backEnd.frequencyRangeMax, high)
            peqProbe.engineFreq(2, 26007)
            tryVerify(function() { return Math.abs(handle(2).x + handle(2).width / 2 - 500) < 1 },
                      5000, "200 Hz at " + (handle(2).x + handle(2).width / 2))
            var h = handle(2)
            mousePress(h, h.width / 2, h.height / 2)
            mouseMove(root.graph, 400, 200)
            mouseMove(root.graph, 250, 200)
            mouseRelease(root.graph, 250, 200)
            compare(peqProbe.freq(2), Math.floor(low + (high - low) * 250 / 1000))
            var shown = 0
            for (var i = 0; i < root.graph.children.length; ++i) {
                var line = root.graph.children[i]
                if (line.width === 1 && line.height === root.graph.height && line.visible)
                    ++shown
            }
            // 30, 50, 100, 200, 500, 1k; 2k is the right edge itself.
            compare(shown, 6)
            root.graph.highFrequencyWord = low
            compare(backEnd.frequencyRangeMax, high)
            compare(backEnd.frequencyRangeMin, low)
            tryVerify(function() { return Math.abs(handle(2).x + handle(2).width / 2 - 250) < 1 }, 5000,
                      "dragged to " + (handle(2).x + handle(2).width / 2))
        }

        // A tap selects its band, a second tap clears the selection; a pinch changes the selected
        // band's width only.
        function test_tapsSelectAndPinchesWiden() {
            peqProbe.engineFreq(2, wordAt(500))
            tryVerify(function() { return Math.abs(handle(2).x + handle(2).width / 2 - 500) < 1 })
            mouseClick(handle(2))
            compare(root.graph.selectedBand, 2)
            mouseClick(handle(2))
            compare(root.graph.selectedBand, -1)
            mouseClick(handle(2))
            compare(root.graph.selectedBand, 2)
            var before = root.graph.bandList[2].graphDragPoint.x
            root.graph.backEnd.setPinchDelta(2, -2.0)
            compare(peqProbe.width(2), 250)
            compare(root.graph.bandList[2].graphDragPoint.x, before)
            root.graph.backEnd.setPinchDelta(9, -2.0)
            root.graph.backEnd.setPinchDelta(-1, -2.0)
            compare(peqProbe.width(2), 250)
        }

        // The drawn graph: the combined line in the overview colour where the bell peaks, grey once
        // every band is bypassed.
        function test_theCombinedCurveIsDrawn() {
            peqProbe.engineFreq(2, wordAt(500))
            peqProbe.engineGain(2, 12 * 256)
            tryVerify(function() { return peqProbe.settled(root.graph.backEnd) })
            wait(50)
            var image = grabImage(root.graph)
            var found = -1
            for (var y = 60; y < 100; ++y) {
                var c = image.pixel(500, y)
                if (c.r > 0.6 && c.g > 0.6 && c.b < 0.55) {
                    found = y
                    break
                }
            }
            if (found < 0)
                image.save("/tmp/peq-graph-qml-test.png")
            verify(found >= 0, "no overview-coloured line near y 80 at x 500")
            verify(Math.abs(found - 80) < 4, "the line is at " + found)
            // Away from the curve the graph is dark.
            var dark = image.pixel(500, 360)
            verify(dark.r < 0.4 && dark.g < 0.4, "x 500 y 360 is " + dark)
            for (var b = 0; b < 6; ++b)
                peqProbe.engineBypass(b, true)
            tryCompare(root.graph.backEnd, "allBandsBypassed", true)
        }
    }
}
