import QtQuick 2.15
import QtTest 1.15
import UIManager 1.0

// What the pages read of the singleton UI before any connection, and what they may write.
TestCase {
    name: "UI"

    SignalSpy {
        id: shiftSpy
        target: UI
        signalName: "shiftKeyPressedChanged"
    }
    SignalSpy {
        id: managersSpy
        target: UI
        signalName: "managersChanged"
    }

    function test_theStateBeforeAnyConnection() {
        compare(UI.productionTestBuild, false)
        compare(UI.isTarquelHalf, false)
        compare(UI.initialEnquiryComplete, false)
        compare(UI.recallingShow, false)
        compare(UI.spillActive, false)
        compare(UI.leftScreen, null)
        compare(UI.rightScreen, null)
        compare(UI.currentMix, null)
        compare(UI.externalControl(2), null)
    }

    function test_membersStillToComeAreNull() {
        var names = ["fxRack", "sceneManager", "showManagerClient", "listenManager", "bankSwitcher",
                     "mixOutputsModels", "sceneUpdateManager"]
        for (var i = 0; i < names.length; ++i)
            compare(UI[names[i]], null, names[i])
    }

    function test_writesSignalOnlyOnChange() {
        shiftSpy.clear()
        UI.shiftKeyPressed = true
        UI.shiftKeyPressed = true
        compare(shiftSpy.count, 1)
        UI.shiftKeyPressed = false
        compare(shiftSpy.count, 2)

        managersSpy.clear()
        UI.meteringFormBackend = managersSpy
        UI.meteringFormBackend = managersSpy
        compare(managersSpy.count, 1)
        compare(UI.meteringFormBackend, managersSpy)
        UI.meteringFormBackend = null
        compare(managersSpy.count, 2)
    }

    function test_applyDelta_data() {
        return [
            {tag: "an empty range keeps the value", value: 5, delta: 10, min: 5, max: 5, carried: 3, level: false,
             result: 5, remainder: 3},
            {tag: "one down", value: 100, delta: -1, min: 0, max: 65535, carried: 0, level: false, result: 99,
             remainder: 0},
            {tag: "a slow detent carries its step", value: 50, delta: 1, min: 0, max: 100, carried: 0, level: false,
             result: 50, remainder: 1},
            {tag: "a carried step moves one", value: 50, delta: 1, min: 0, max: 300, carried: 2, level: false,
             result: 51, remainder: 0},
        ]
    }
    function test_applyDelta(data) {
        var step = UI.applyDelta(data.value, data.delta, data.min, data.max, data.carried, data.level)
        compare(step.value, data.result)
        compare(step.currentSignedDelta, data.remainder)
    }
}
