import QtQuick 2.15
import QtTest 1.15
import UIManager 1.0

// What every AMM page test shares: the engine's method numbers, the wait for the builder, reads of
// the engine's mixer, and the start of each test from one mixer with every slot empty, NOM mode,
// both rights and the inputs the tests use unmuted at no priority, whatever the previous test left.
TestCase {
    id: base
    when: windowShown
    // The page's own size, so that every click lands inside the window.
    width: 1160
    height: 892

    // The engine's "AutoMicMixer" methods.
    readonly property int activeInput: 0x1001
    readonly property int numberOfAMMs: 0x1061
    readonly property int ammChannels: 0x1062
    readonly property int gateDepth: 0x1063
    readonly property int holdTime: 0x1064
    readonly property int attenuation: 0x1065
    readonly property int priorityLevel: 0x1066
    readonly property int mode: 0x10C6
    readonly property int hpf: 0x10C7
    readonly property int lpf: 0x10C8
    readonly property int solo: 0x10C9
    readonly property int chair: 0x1129
    readonly property int chairOverride: 0x1189
    readonly property int bestMic: 0x118A
    readonly property int chairThreshold: 0x11EE
    readonly property int bypass: 0x11EF
    readonly property int followFader: 0x11F3
    readonly property int mute: 0x1314
    // The inputs the tests put into slots.
    readonly property var usedInputs: [2, 3, 5, 6, 7, 8, 9, 10, 11]
    readonly property int timeout: 30000

    function settle() {
        tryVerify(function() { return probe.linksSettled() }, 60000, "the builder never finished")
    }
    function engine(key, index) {
        var values = probe.engine()
        if (values === undefined)
            return undefined
        return index === undefined ? values[key] : values[key][index]
    }
    function waitEngine(key, index, value, message) {
        tryVerify(function() { return engine(key, index) === value }, timeout,
                  (message || key) + ": the engine holds " + engine(key, index) + ", not " + value)
    }
    function setCount(count) {
        UI.ammManager.numberOfAMMs = count
        waitEngine("count", undefined, count)
        tryCompare(UI.ammManager, "numberOfAMMs", count)
        stripsFollow(count)
        switchesFollow()
        settle()
    }
    // A count change bypasses or frees the spare mixers, and the switches hear of it after the count
    // itself: a switch set before then to the value it still shows from the old count sends nothing.
    function switchesFollow() {
        for (var mixer = 0; mixer < 4; ++mixer) {
            var controls = ammFormBackend.ammControls.get(mixer)
            tryVerify(function() { return controls.globalBypassSwitch.value === engine("bypass", mixer) }, timeout,
                      "mixer " + mixer + "'s bypass switch never showed the engine's")
            tryVerify(function() { return controls.bestMicOnSwitch.value === engine("bestMic", mixer) }, timeout,
                      "mixer " + mixer + "'s best mic switch never showed the engine's")
        }
    }
    // The input-assign view makes its strips again for a new count on a later pass of the event loop
    // (a queued signal), which the waits above may not run: a strip taken before then is an old one.
    function stripsFollow(count) {
        for (var mixer = 0; mixer < 4; ++mixer)
            tryCompare(ammFormBackend.inputAssignFormBackend.amms.get(mixer).strips, "count", 64 / count, timeout)
    }
    function reset() {
        probe.setPermission("controls", true)
        probe.setPermission("setup", true)
        settle()
        var empty = []
        for (var k = 0; k < 128; ++k)
            empty.push(0xFF)
        verify(probe.sendToEngine(ammChannels, empty))
        verify(probe.sendByte(numberOfAMMs, 1))
        verify(probe.sendByte(mode, 1))
        verify(probe.sendByte(bypass, 0))
        for (var i = 0; i < usedInputs.length; ++i) {
            verify(probe.sendByte(mute + usedInputs[i], 0))
            verify(probe.sendWord(priorityLevel + usedInputs[i], 0x8000))
        }
        waitEngine("count", undefined, 1)
        for (k = 0; k < 64; ++k)
            waitEngine("slots", k, 0xFFFF)
        tryCompare(UI.ammManager, "numberOfAMMs", 1)
        stripsFollow(1)
        switchesFollow()
        tryCompare(UI.ammManager, "isNOMMode", true)
        // Every slot empty on the touch screen too.
        tryVerify(function() {
            for (var s = 0; s < 64; ++s)
                if (ammFormBackend.ammBlocks.get(Math.floor(s / 8)).ammChannelControls.get(s % 8).ammNumber !== 4)
                    return false
            return true
        }, timeout, "a slot's controls still show a channel")
        settle()
        probe.clearTraces()
    }
    // The controls of AMM channel index (0 to 63).
    function controlsOf(index) {
        return ammFormBackend.ammBlocks.get(Math.floor(index / 8)).ammChannelControls.get(index % 8)
    }
    function stripOf(mixer, slot) {
        return ammFormBackend.inputAssignFormBackend.amms.get(mixer).strips.get(slot)
    }
}
