import QtQuick 2.15
import QtQuick.Controls 2.15
import QtTest 1.15
import "qrc:/Forms/Setup/SigGen"

// The generator's controls on the real settings back end: the frequency shows for a sine and
// band-pass noise only, following the type the back end holds, whichever page changed it; the
// type chosen in the list reaches the back end, and the mute button moves its driver.
Item {
    id: root
    width: 1200
    height: 400


    SigGenControls {
        id: controls
        backend: sigGen
    }
    // The RTA page's generator tab shows the same row on the same back end.
    SigGenControls {
        id: other
        y: 200
        backend: sigGen
    }

    TestCase {
        name: "SigGenControls"
        when: windowShown

        function find(item, name) {
            if (item.objectName === name)
                return item
            var children = item.children !== undefined ? item.children : []
            for (var i = 0; i < children.length; ++i) {
                var found = find(children[i], name)
                if (found !== null)
                    return found
            }
            if (item.contentItem !== undefined && item.contentItem !== null && item.contentItem !== item)
                return find(item.contentItem, name)
            return null
        }

        function test_frequencyShownForSineAndBandPassOnly_data() {
            return [
                { tag: "Sine", row: 0, shown: true },
                { tag: "White Noise", row: 1, shown: false },
                { tag: "Pink Noise", row: 2, shown: false },
                { tag: "Band Pass Noise", row: 3, shown: true },
            ]
        }
        function test_frequencyShownForSineAndBandPassOnly(data) {
            sigGen.signalTypeDriver.currentIndex = data.row
            var frequency = find(controls, "sigGenFrequency")
            tryCompare(frequency, "visible", data.shown)
            compare(find(other, "sigGenFrequency").visible, data.shown)
        }

        function test_theListAndMuteMoveTheBackEnd() {
            sigGen.signalTypeDriver.currentIndex = 0
            var list = find(controls, "SigGen Settings Type Select")
            verify(list !== null)
            waitForRendering(controls)
            mouseClick(list)
            tryVerify(function() { return list.popup.opened })
            // Pink noise, two rows down.
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Return)
            tryCompare(sigGen.signalTypeDriver, "currentIndex", 2)
            tryCompare(find(controls, "sigGenFrequency"), "visible", false)

            var mute = find(controls, "sigGenMute")
            var was = sigGen.muteSwitchDriver.value
            mouseClick(mute)
            tryCompare(sigGen.muteSwitchDriver, "value", !was)
            compare(find(other, "sigGenMute").checked, !was)
        }

        function test_levelAtItsMinimumReadsOff() {
            sigGen.levelDriver.networkValue = sigGen.levelDriver.min
            tryCompare(find(controls, "sigGenLevel Value"), "text", "-Inf dB")
            sigGen.levelDriver.networkValue = 0x8000
            tryCompare(find(controls, "sigGenLevel Value"), "text", "0.0 dB")
            sigGen.levelDriver.networkValue = sigGen.levelDriver.min + 256
            tryCompare(find(controls, "sigGenLevel Value"), "text", "-71.0 dB")
        }
    }
}
