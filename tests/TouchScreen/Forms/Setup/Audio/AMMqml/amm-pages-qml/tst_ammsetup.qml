import QtQuick 2.15
import QtTest 1.15
import UIManager 1.0

// The setup view's drivers over the real AMM manager: each setting set from the page reaches the
// engine's mixer and the engine's value comes back, the graph's two bands follow the frequencies
// with every other band setting fixed, a frequency field asks for its band, and values beyond a
// driver's range are held to it.
AMMTestCase {
    id: test
    name: "AMMSetupFormBackend"
    readonly property var setup: ammFormBackend.setupFormBackend

    SignalSpy { id: bandRequests; target: test.setup; signalName: "RequestGraphBandSelection" }

    function init() {
        reset()
        bandRequests.clear()
    }

    function test_theModeAndFollowFaderReachTheEngineAndFollowIt() {
        // The reset's NOM mode reaches the manager before this driver: set before the driver shows
        // it, false would be no change and send nothing.
        tryCompare(setup.nomModeDriver, "value", true, timeout)
        setup.nomModeDriver.value = false
        waitEngine("mode", undefined, 0)
        tryCompare(UI.ammManager, "isNOMMode", false, timeout)
        verify(probe.sendByte(mode, 1))
        tryCompare(setup.nomModeDriver, "value", true, timeout)
        setup.followFaderDriver.value = true
        waitEngine("followFader", undefined, 1)
        verify(probe.sendByte(followFader, 0))
        tryCompare(setup.followFaderDriver, "value", false, timeout)
    }

    function test_eachContinuousSettingReachesTheEngineAndFollowsIt_data() {
        // What the page sets, what the engine then holds, what the engine sends and what shows.
        return [{ tag: "HPF", driver: "hpfDriver", set: 20000, key: "hpf", held: 20000, method: 0x10C7,
                  sent: 25000, shown: 25000 },
                { tag: "LPF", driver: "lpfDriver", set: 40000, key: "lpf", held: 40000, method: 0x10C8,
                  sent: 50000, shown: 50000 },
                { tag: "depth", driver: "depthDriver", set: 0x8000 - 50 * 256, key: "depth", held: -50 * 256,
                  method: 0x1063, sent: 0x8000 - 70 * 256, shown: 0x8000 - 70 * 256 },
                { tag: "hold", driver: "holdDriver", set: 300, key: "hold", held: 150, method: 0x1064, sent: 400,
                  shown: 400 },
                { tag: "chair override", driver: "chairOverrideDriver", set: 0x8000 - 10 * 256,
                  key: "chairOverride", held: -10 * 256, method: 0x1189, sent: 0x8000 - 20 * 256,
                  shown: 0x8000 - 20 * 256 },
                { tag: "chair threshold", driver: "chairThresholdDriver", set: 0x8000 + 4 * 16, key: "chairThreshold",
                  held: 4, method: 0x11EE, sent: 0x8000 + 7 * 16, shown: 0x8000 + 7 * 16 }]
    }
    function test_eachContinuousSettingReachesTheEngineAndFollowsIt(row) {
        var driver = setup[row.driver]
        settle()
        driver.setNetworkValue(row.set)
        waitEngine(row.key, undefined, row.held)
        verify(probe.sendWord(row.method, row.sent))
        tryCompare(driver, "networkValue", row.shown, timeout)
    }

    function test_theNOMAttenuationListReachesTheEngineAndFollowsIt() {
        var list = setup.nomAttenuationDriver
        compare(list.count, 3)
        compare(list.descriptions.list(), ["3 dB", "4.5 dB", "6 dB"])
        list.currentIndex = 2
        waitEngine("attenuation", undefined, 2)
        compare(list.currentDescription, "6 dB")
        verify(probe.sendByte(attenuation, 1))
        tryCompare(list, "currentIndex", 1, timeout)
        list.currentIndex = 0
        waitEngine("attenuation", undefined, 0)
    }

    function test_theGraphsBandsFollowTheTwoFrequenciesAndKeepTheirFixedSettings() {
        verify(probe.sendWord(hpf, 21000))
        verify(probe.sendWord(lpf, 45000))
        tryVerify(function() { return probe.band(setup.filterDriver, 0).freq === 21000 }, timeout)
        tryVerify(function() { return probe.band(setup.filterDriver, 1).freq === 45000 }, timeout)
        var high = probe.band(setup.filterDriver, 0)
        var low = probe.band(setup.filterDriver, 1)
        compare([high.min, high.max], [10699, 47406])
        compare([low.min, low.max], [22611, 56622])
        for (var b = 0; b < 2; ++b) {
            var band = probe.band(setup.filterDriver, b)
            compare(band.bypassed, false)
            compare(band.gain, 0)
            compare(band.width, 0)
            compare(band.type, 0)
        }
        compare(high.bandPass, false)
        compare(high.bandPassFreq, 26007)
    }

    function test_aFrequencyFieldAsksForItsGraphBand() {
        setup.graphRepresentedSelected(setup.hpfDriver, true)
        setup.graphRepresentedSelected(setup.lpfDriver, true)
        compare(bandRequests.count, 2)
        compare(bandRequests.signalArguments[0][0], 0)
        compare(bandRequests.signalArguments[1][0], 1)
        // Deselected, or a field of no band: no request.
        setup.graphRepresentedSelected(setup.hpfDriver, false)
        setup.graphRepresentedSelected(setup.depthDriver, true)
        compare(bandRequests.count, 2)
        compare(probe.errors("AMM setup: a field of no graph band was selected"), 1)
    }

    function test_valuesBeyondADriversRangeAreHeldToIt_data() {
        return [{ tag: "HPF above", driver: "hpfDriver", set: 60000, key: "hpf", held: 47406 },
                { tag: "LPF below", driver: "lpfDriver", set: 100, key: "lpf", held: 22611 },
                { tag: "hold above", driver: "holdDriver", set: 5000, key: "hold", held: 250 },
                { tag: "depth below", driver: "depthDriver", set: 0, key: "depth", held: 9728 - 32768 }]
    }
    function test_valuesBeyondADriversRangeAreHeldToIt(row) {
        settle()
        setup[row.driver].setNetworkValue(row.set)
        waitEngine(row.key, undefined, row.held)
    }
}
