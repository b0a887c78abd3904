import QtQuick 2.15
import QtTest 1.15
import UIManager 1.0

// The input-assign view's back end over the real AMM manager: one strip per slot of each mixer's
// share, made again when the count changes; assigning, emptying and swapping slots reach the
// engine's mixer and its table comes back; a channel that cannot go into a slot, a slot beyond the
// count and a count the engine does not have are refused with a trace; the PAFL point is reported
// and set back to "Post Preamp" as the lists close; presses and touches stop at the view.
AMMTestCase {
    id: test
    name: "AMMInputAssignFormBackend"
    readonly property var assign: ammFormBackend.inputAssignFormBackend

    function init() { reset() }

    function stripCounts() {
        var counts = []
        for (var a = 0; a < 4; ++a)
            counts.push(assign.amms.get(a).strips.count)
        return counts
    }

    function test_eachMixerHasOneStripPerSlotOfItsShareMadeAgainOnACountChange() {
        compare(stripCounts(), [64, 64, 64, 64])
        setCount(2)
        tryCompare(assign.amms.get(0).strips, "count", 32, timeout)
        compare(stripCounts(), [32, 32, 32, 32])
        for (var s = 0; s < 32; ++s) {
            compare(stripOf(1, s).ammNumber, 1)
            compare(stripOf(1, s).slot, s)
        }
        setCount(4)
        tryCompare(assign.amms.get(3).strips, "count", 16, timeout)
        compare(stripCounts(), [16, 16, 16, 16])
        // A count from the engine's side does the same.
        verify(probe.sendByte(numberOfAMMs, 1))
        tryCompare(assign.amms.get(0).strips, "count", 64, timeout)
    }

    function test_aChannelPutIntoASlotReachesTheEngineAndAnEmptiedSlotComesBackEmpty() {
        setCount(2)
        var strip = stripOf(1, 8)
        var spy = createTemporaryObject(spyComponent, test, { target: strip })
        verify(strip.setChannel(probe.input(5)))
        compare(strip.channel, probe.input(5))
        compare(spy.count, 1)
        waitEngine("slots", 40, 5)
        // The channel hears of its mixer.
        tryCompare(probe.input(5), "ammNumber", 1, timeout)
        verify(strip.setSpacer())
        compare(strip.channel, null)
        compare(spy.count, 2)
        waitEngine("slots", 40, 0xFFFF)
        tryCompare(probe.input(5), "ammNumber", 4, timeout)
    }

    function test_theEnginesTableComesBackIntoTheStrips() {
        setCount(1)
        var table = []
        for (var k = 0; k < 64; ++k) {
            table.push(k === 12 ? 0 : 0xFF)
            table.push(k === 12 ? 9 : 0xFF)
        }
        verify(probe.sendToEngine(ammChannels, table))
        tryCompare(stripOf(0, 12), "channel", probe.input(9), timeout)
        compare(stripOf(0, 11).channel, null)
    }

    function test_twoSlotsOfAMixerSwapInOneAssignment() {
        setCount(1)
        verify(stripOf(0, 1).setChannel(probe.input(9)))
        verify(stripOf(0, 2).setChannel(probe.input(10)))
        waitEngine("slots", 2, 10)
        verify(assign.amms.get(0).swap(1, 2))
        compare(stripOf(0, 1).channel, probe.input(10))
        compare(stripOf(0, 2).channel, probe.input(9))
        waitEngine("slots", 1, 10)
        waitEngine("slots", 2, 9)
        verify(!assign.amms.get(0).swap(1, 64))
        compare(probe.errors("AMM 1: no slots 1 and 64 to swap"), 1)
    }

    function test_whatCannotGoIntoASlotIsRefusedWithATrace() {
        setCount(2)
        verify(!stripOf(0, 0).setChannel(null))
        compare(probe.errors("AMM 1 slot 0: no channel to assign"), 1)
        // A mixer beyond the count has no slots.
        verify(!stripOf(2, 0).setChannel(probe.input(5)))
        compare(probe.errors("TouchScreen Auto Mic Mixer Manager: no position 0 on mixer 2 with 2 mixers; not assigned"), 1)
        compare(stripOf(2, 0).channel, null)
        // A stereo input.
        probe.makePairStereo(5, true)
        tryVerify(function() { return probe.isPairStereo(5) }, timeout)
        settle()
        verify(!stripOf(0, 0).setChannel(probe.input(10)))
        compare(probe.errors("AMM 1 slot 0: only a visible mono input can be assigned, not 1:10"), 1)
        compare(stripOf(0, 0).channel, null)
        probe.makePairStereo(5, false)
        tryVerify(function() { return !probe.isPairStereo(5) }, timeout)
        settle()
        for (var k = 0; k < 64; ++k)
            compare(engine("slots", k), 0xFFFF)
    }

    function test_aCountTheEngineDoesNotHaveIsRefusedAndTheStripsStay() {
        setCount(2)
        UI.ammManager.numberOfAMMs = 3
        compare(probe.errors("Invalid number of AMMs: 3"), 1)
        compare(UI.ammManager.numberOfAMMs, 2)
        compare(stripCounts(), [32, 32, 32, 32])
        verify(probe.sendByte(numberOfAMMs, 0))
        tryVerify(function() { return probe.errors("Invalid number of AMMs: 0") >= 1 }, timeout)
        compare(stripCounts(), [32, 32, 32, 32])
        compare(engine("count"), 2)
    }

    function test_aPAFLPointThePageCannotShowIsReportedAndLeft_data() {
        return [{ tag: "0", point: 0, text: "" }, { tag: "3", point: 3, text: "" }, { tag: "4", point: 4, text: "" },
                { tag: "7", point: 7, text: "" },
                { tag: "1", point: 1, text: "Invalid PAFL Source Point - Source: 1. Setting to PostPreamp" },
                { tag: "2", point: 2, text: "Invalid PAFL Source Point - Source: 2. Setting to PostPreamp" },
                { tag: "5", point: 5, text: "Invalid PAFL Source Point - Source: 5. Setting to Insert A Return" },
                { tag: "6", point: 6, text: "Invalid PAFL Source Point - Source: 6. Setting to Insert A Return" },
                { tag: "8", point: 8, text: "Unhandled PAFL Source - Source: 8" },
                { tag: "200", point: 200, text: "Unhandled PAFL Source - Source: 200" }]
    }
    function test_aPAFLPointThePageCannotShowIsReportedAndLeft(row) {
        probe.setPAFLPoint(3)
        assign.AMMInputPAFLSourceChanged(row.point)
        if (row.text === "")
            compare(probe.errorsContaining("PAFL Source"), 0)
        else
            compare(probe.errors(row.text), 1)
        compare(probe.pendingPAFLPoint(), 3)
    }

    function test_aPAFLPointTheManagerReportsIsCheckedAsItComes() {
        // The manager's own setter refuses such a point; one reported to it is passed on as it came.
        var before = probe.pendingPAFLPoint()
        probe.setPAFLPoint(6)
        compare(probe.pendingPAFLPoint(), before)
        verify(probe.reportPAFLPoint(6))
        tryVerify(function() {
            return probe.errors("Invalid PAFL Source Point - Source: 6. Setting to Insert A Return") === 1
        }, timeout)
        compare(probe.pendingPAFLPoint(), 6)
        assign.NewAMMInputPAFLSourceSelected()
        compare(probe.pendingPAFLPoint(), 0)
        waitEngine("paflSource", undefined, 0)
    }

    function test_closingThePAFLListSetsThePointBackToPostPreamp() {
        probe.setPAFLPoint(4)
        waitEngine("paflSource", undefined, 4)
        assign.AMMInputPAFLSourceListboxDisplayStateChanged(true)
        compare(probe.pendingPAFLPoint(), 4)
        assign.AMMInputPAFLSourceListboxDisplayStateChanged(false)
        compare(probe.pendingPAFLPoint(), 0)
        waitEngine("paflSource", undefined, 0)
        probe.setPAFLPoint(7)
        assign.AMMInputPAFLSourceSetCurrentIndexBySquishSignal()
        compare(probe.pendingPAFLPoint(), 0)
        probe.setPAFLPoint(3)
        assign.NewAMMInputPAFLSourceSelected()
        compare(probe.pendingPAFLPoint(), 0)
        // The other lists only hold the screen while open; no dialog here, nothing else happens.
        assign.NumberOfAMMsListboxDisplayStateChanged(true)
        assign.AMMMeterSourceListboxDisplayStateChanged(false)
        compare(probe.pendingPAFLPoint(), 0)
    }

    function test_pressesAndTouchesStopAtTheView() {
        compare(probe.deliver(assign, "press"), [true, true])
        compare(probe.deliver(assign, "move"), [true, true])
        compare(probe.deliver(assign, "other")[0], false)
    }

    Component {
        id: spyComponent
        SignalSpy { signalName: "channelChanged" }
    }
}
