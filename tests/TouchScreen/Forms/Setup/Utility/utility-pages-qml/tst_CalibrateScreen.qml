import QtQuick 2.15
import QtTest 1.15
import Trelon 1.0
import "qrc:/Forms/Setup/Utility"

// The calibration page as its disabled tab would show it, driven by real clicks: the home
// options and their pictures, the alignment and its cancel, and a half-size unit's single-fader
// touch flow up to the start prompt, with the "do not touch" and "hold fader" pictures.
Item {
    id: root
    width: 1100
    height: 800

    CalibrateScreen {
        id: page
        anchors.fill: parent
        backend: utilities.calibrateFormBackend
    }

    TestCase {
        name: "CalibrateScreen"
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
            if (item.contentItem !== undefined && item.contentItem !== null && item.contentItem !== item) {
                var inContent = find(item.contentItem, name)
                if (inContent !== null)
                    return inContent
            }
            return null
        }
        function click(name) {
            // A press lands where the user sees the item: after the layout of the last change.
            waitForRendering(page)
            var item = find(page, name)
            verify(item !== null, name)
            verify(item.visible && item.enabled, name + " can be pressed")
            mouseClick(item)
        }
        function pictureReady(name) {
            var picture = find(page, name)
            verify(picture !== null, name)
            verify(picture.visible, name + " shown")
            tryCompare(picture, "status", Image.Ready)
            return picture.source.toString()
        }

        function cleanup() {
            if (page.backend.screenState !== CalibrationScreenState.HOME)
                page.backend.buttonCancelTouched()
        }

        function test_homeOffersTheThreeCalibrationsWithTheirPictures() {
            compare(page.backend.screenState, CalibrationScreenState.HOME)
            verify(pictureReady("Calibrate Alignment Picture").indexOf("FaderCalib_Page1_Movement.svg") > 0)
            verify(pictureReady("Calibrate Motors Picture").indexOf("FaderCalib_Page1_CloseLoopCntrl.svg") > 0)
            verify(pictureReady("Calibrate Fader Touch Picture").indexOf("FaderCalib_Page1_TouchResponse.svg") > 0)
            var shot = grabImage(page)
            var differs = false
            for (var x = 0; x < page.width && !differs; x += 7)
                for (var y = 0; y < page.height && !differs; y += 7)
                    differs = shot.pixel(x, y) !== shot.pixel(3, 3)
            verify(differs, "the page draws its content")
        }

        function test_theAlignmentPromptsAndCancelReturnsHome() {
            click("Calibrate Calibrate Alignment Button")
            compare(page.backend.screenState, CalibrationScreenState.ALIGNMENT_CAL)
            var text = find(page, "Calibrate Motor Faders Text")
            verify(text.visible)
            compare(text.text, "Move all faders to +10dB and press Next")
            compare(find(page, "Calibrate Fader Motors Next Button").text, "Next")
            compare(find(page, "Calibrate Alignment Picture"), null)
            click("Calibrate Cancel Button")
            compare(page.backend.screenState, CalibrationScreenState.HOME)
            verify(!text.visible)
        }

        function test_aHalfSizeUnitsSingleFaderReachesTheStartPrompt() {
            probe.setHalfSizeUnit()
            click("Calibrate Calibrate Fader Touch Button")
            compare(page.backend.screenState, CalibrationScreenState.CHOOSE_MODE)
            verify(pictureReady("Individual Picture").indexOf("FaderCalib_Page3_Single.svg") > 0)
            verify(pictureReady("All Picture").indexOf("FaderCalib_Page3_All.svg") > 0)
            click("Calibrate Individual Button")
            compare(page.backend.screenState, CalibrationScreenState.SELECT_FADER)
            var selector = find(page, "Calibrate Fader Select")
            verify(selector.visible)
            selector.increase(); selector.increase()
            selector.valueModified()
            compare(page.backend.valueSelectedFader, 2)
            click("Calibrate Fader Touch Next Button")
            compare(page.backend.screenState, CalibrationScreenState.TOUCH_CAL_P1)
            verify(pictureReady("Calibrate Other Picture").indexOf("FaderCalib_Page4_Don%27tTouch.svg") > 0)
            click("Calibrate Fader Touch Next Button")
            compare(page.backend.screenState, CalibrationScreenState.TOUCH_CAL_P2)
            compare(find(page, "Calibrate Fader Touch Next Button").text, "Start")
            compare(find(page, "Calibrate Motor Faders Text").text,
                    "\nTouch & hold Fader 3 on Left Bank\nPress start when ready")
            verify(pictureReady("Calibrate Other Picture").indexOf("FaderCalib_Page4_HoldFader3.svg") > 0)
        }
    }
}
