import QtQuick 2.15
import QtTest 1.15
import UIManager 1.0

// The page's back end over the real AMM manager and the engine's mixer: what it is made of, the
// names its drivers stand under, the mixers' switches and a slot's controls reaching the engine and
// following it, an empty slot left unlinked, the channels relinked when the count or the
// assignments change, and bad indexes refused with a trace.
AMMTestCase {
    id: test
    name: "AMMFormBackend"

    function init() { reset() }

    function test_theBackEndHoldsFourMixersEightBlocksOfEightChannelsAndTheTwoViews() {
        compare(ammFormBackend.ammControls.count, 4)
        for (var a = 0; a < 4; ++a)
            compare(ammFormBackend.ammControls.get(a).ammNumber, a)
        compare(ammFormBackend.ammBlocks.count, 8)
        for (var b = 0; b < 8; ++b) {
            var block = ammFormBackend.ammBlocks.get(b)
            compare(block.block, b)
            compare(block.ammChannelControls.count, 8)
            for (var k = 0; k < 8; ++k) {
                var controls = block.ammChannelControls.get(k)
                compare(controls.ammChannelIndex, b * 8 + k)
                compare(controls.objectName, "AMMChannelControl" + (b * 8 + k))
            }
        }
        compare(ammFormBackend.setupFormBackend.objectName, "AMMSetupForm")
        compare(ammFormBackend.inputAssignFormBackend.objectName, "AMMInputAssignForm")
        compare(ammFormBackend.inputAssignFormBackend.amms.count, 4)
    }

    function test_everyDriverStandsUnderItsNameForTheScreen_data() {
        var rows = [{ tag: "Le AMM Invisible NOM Mode Driver" }]
        for (var a = 1; a <= 4; ++a) {
            rows.push({ tag: "Le AMM " + a + " NOM Best Mic On Driver" })
            rows.push({ tag: "Le AMM " + a + " Global Bypass Driver" })
        }
        var kinds = ["On", "Chair", "Priority", "Solo", "Fader", "Mute", "Bypass"]
        for (var i = 0; i < 64; i += 21)
            for (var k = 0; k < kinds.length; ++k)
                rows.push({ tag: "Le AMMChannelControls " + i + " " + kinds[k] + " Driver" })
        var setup = ["AMM NOM Mode Driver", "AMM follow fader driver", "AMM HPF TextField", "AMM LPF TextField",
                     "AMM Parametric Widget", "AMM Chair Threshold TextField", "AMM Depth TextField",
                     "AMM Hold TextField", "AMM NOM Attenuation Combo", "AMM Chair Override TextField"]
        for (k = 0; k < setup.length; ++k)
            rows.push({ tag: "Le " + setup[k] })
        return rows
    }
    function test_everyDriverStandsUnderItsNameForTheScreen(row) {
        verify(probe.isRegistered(row.tag), row.tag)
    }

    function test_aMixersSwitchesReachTheEnginesMixerAndFollowIt() {
        setCount(4)
        var controls = ammFormBackend.ammControls.get(2)
        controls.globalBypassSwitch.value = true
        waitEngine("bypass", 2, true)
        verify(probe.sendByte(bypass + 2, 0))
        tryCompare(controls.globalBypassSwitch, "value", false, timeout)
        controls.bestMicOnSwitch.value = false
        waitEngine("bestMic", 2, false)
        verify(probe.sendByte(bestMic + 2, 1))
        tryCompare(controls.bestMicOnSwitch, "value", true, timeout)
        // The other mixers' switches stay as they were.
        compare(ammFormBackend.ammControls.get(1).globalBypassSwitch.value, false)
    }

    // With two mixers, channel index 40 is mixer 1's slot 8.
    function test_aSlotsControlsShowItsInputAndReachTheEnginesMixer() {
        setCount(2)
        verify(stripOf(1, 8).setChannel(probe.input(5)))
        waitEngine("slots", 40, 5)
        var controls = controlsOf(40)
        tryCompare(controls, "ammNumber", 1, timeout)
        compare(controls.inputChannel, probe.input(5))
        compare(probe.linkedInput(controls), 5)
        compare(probe.linkedAMM(controls), 1)
        settle()

        controls.inputOnDriver.value = true
        waitEngine("active", 5, true)
        verify(probe.sendByte(activeInput + 5, 0))
        tryCompare(controls.inputOnDriver, "value", false, timeout)
        controls.inputOnDriver.value = true
        waitEngine("active", 5, true)

        controls.inputChairDriver.value = true
        waitEngine("chair", 5, true)
        controls.inputSoloDriver.value = true
        waitEngine("solo", 1, 5)

        // +5 dB of priority, and -3 dB from the engine.
        controls.priorityLevelDriver.setNetworkValue(0x8000 + 5 * 256)
        waitEngine("priority", 5, 5 * 256)
        verify(probe.sendWord(priorityLevel + 5, 0x8000 - 3 * 256))
        tryCompare(controls.priorityLevelDriver, "networkValue", 0x8000 - 3 * 256, timeout)

        verify(probe.sendByte(mute + 5, 1))
        tryCompare(controls.muteOnDriver, "value", true, timeout)
        verify(probe.sendByte(bypass + 1, 1))
        tryCompare(controls.bypassOnDriver, "value", true, timeout)
        verify(probe.sendByte(bypass + 1, 0))
        tryCompare(controls.bypassOnDriver, "value", false, timeout)

        // The gain the metering reports, -6 dB, within the driver's -40 to +10 dB.
        verify(probe.sendOutputGains(5, -6 * 256))
        tryVerify(function() { return Math.abs(controls.faderCCDriver.value - 34 / 50) < 0.02 }, timeout,
                  "the gain shows as " + controls.faderCCDriver.value)
        // The neighbour's controls heard none of it.
        compare(controlsOf(41).inputOnDriver.value, false)
        compare(controlsOf(41).priorityLevelDriver.networkValue, 0x7100)
    }

    function test_aSlotWithoutAnInputHasNoChannelMixerFourAndNoLinks() {
        setCount(2)
        var controls = controlsOf(41)
        compare(controls.inputChannel, null)
        compare(controls.ammNumber, 4)
        compare(probe.linkedInput(controls), -1)
        compare(probe.linkedAMM(controls), 4)
    }

    function test_theChannelsFollowACountChangeAndAnEmptiedSlot() {
        setCount(2)
        verify(stripOf(1, 8).setChannel(probe.input(6)))
        waitEngine("slots", 40, 6)
        tryCompare(controlsOf(40), "ammNumber", 1, timeout)
        // Four mixers: the engine keeps mixer 1's first sixteen slots, now indexes 16 to 31.
        setCount(4)
        waitEngine("slots", 24, 6)
        tryCompare(controlsOf(24), "ammNumber", 1, timeout)
        compare(controlsOf(24).inputChannel, probe.input(6))
        compare(probe.linkedInput(controlsOf(24)), 6)
        tryCompare(controlsOf(40), "ammNumber", 4, timeout)
        compare(controlsOf(40).inputChannel, null)
        compare(probe.linkedInput(controlsOf(40)), -1)
        settle()
        // Still linked where it now is.
        controlsOf(24).priorityLevelDriver.setNetworkValue(0x8000 + 2 * 256)
        waitEngine("priority", 6, 2 * 256)
        // Emptied from the engine's side: the controls let go.
        var empty = []
        for (var k = 0; k < 128; ++k)
            empty.push(0xFF)
        verify(probe.sendToEngine(ammChannels, empty))
        tryCompare(controlsOf(24), "ammNumber", 4, timeout)
        compare(controlsOf(24).inputChannel, null)
        compare(probe.linkedInput(controlsOf(24)), -1)
    }

    function test_theNOMModeReachesEveryChannel() {
        verify(probe.sendByte(mode, 0))
        tryVerify(function() { return !probe.nomModeOf(controlsOf(0)) && !probe.nomModeOf(controlsOf(63)) }, timeout)
        verify(probe.sendByte(mode, 1))
        tryVerify(function() { return probe.nomModeOf(controlsOf(0)) && probe.nomModeOf(controlsOf(63)) }, timeout)
    }

    function test_indexesBeyondTheChannelsAreRefusedWithATrace_data() {
        return [{ tag: "channel 64", make: "channel", value: 64, text: "Invalid AMM channel index: 64" },
                { tag: "channel 200", make: "channel", value: 200, text: "Invalid AMM channel index: 200" },
                { tag: "block 8", make: "block", value: 8, text: "Invalid AMM channel block: 8" },
                { tag: "mixer 4", make: "mixer", value: 4, text: "Invalid AMM number: 4" }]
    }
    function test_indexesBeyondTheChannelsAreRefusedWithATrace(row) {
        var made = row.make === "channel" ? probe.makeChannelControls(row.value)
                 : row.make === "block" ? probe.makeBlock(row.value) : probe.makeControls(row.value)
        verify(made !== null)
        compare(probe.errors(row.text), 1)
        if (row.make === "channel") {
            compare(made.inputChannel, null)
            compare(made.ammNumber, 4)
            compare(probe.linkedInput(made), -1)
            // Its drivers hold values only: nothing stands under the index's names.
            verify(!probe.isRegistered("Le AMMChannelControls " + row.value + " On Driver"))
        } else if (row.make === "block") {
            compare(made.ammChannelControls.count, 0)
        } else {
            verify(!probe.isRegistered("Le AMM 5 Global Bypass Driver"))
        }
        probe.destroyMade(made)
    }

    function test_aSlotIndexBeyondTheChannelsLeavesTheControlsWhereTheyWere() {
        setCount(1)
        verify(stripOf(0, 9).setChannel(probe.input(7)))
        // Sent before the next test's reset: a table still unsent would win over the reset's.
        waitEngine("slots", 9, 7)
        var controls = controlsOf(9)
        tryCompare(controls, "ammNumber", 0, timeout)
        verify(!probe.setChannelIndex(controls, 64))
        compare(probe.errors("Invalid AMM channel index: 64"), 1)
        compare(controls.ammChannelIndex, 9)
        compare(controls.inputChannel, probe.input(7))
        compare(probe.linkedInput(controls), 7)
    }
}
