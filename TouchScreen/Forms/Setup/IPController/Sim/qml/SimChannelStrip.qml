import QtQuick 2.15
import QtQuick.Controls 2.15

// One simulated channel strip: its screen, its keys and its rotary or fader, each bound to its
// driver; controls the model lacks are left out. While the shift key is held down on, the rotary
// turns the shift function.
Column {
    id: strip
    property var backend: null
    property bool allowed: true
    // The strip's items are named namePrefix + "Upper", "Lower", "Rotary", "Fader" and "Screen".
    property string namePrefix: "simStrip"
    property bool fader: false
    spacing: 6
    width: 124
    readonly property bool shifted: backend !== null && backend.rotaryShiftSwitch !== null && backend.rotaryShiftSwitch.value
    readonly property var rotaryDriver: shifted && backend.shiftContinuousControllerBackend !== null
                                        ? backend.shiftContinuousControllerBackend
                                        : (backend !== null ? backend.mainContinuousControllerBackend : null)

    // The scale the page draws the strip at, which the screen's pop-up below takes too.
    property real drawScale: 1
    // Whether something of the editor's screen the page lies on covers the page (the screen's
    // pageOverlaid, found above the strip); false outside such a screen.
    readonly property bool pageOverlaid: {
        for (var above = parent; above !== null; above = above.parent) {
            if (above.pageOverlaid !== undefined)
                return above.pageOverlaid
        }
        return false
    }
    readonly property var screenDriver: backend !== null ? backend.lcdScreenDriver : null

    // The screen. The editor's window keeps the page area in a picture of its own, drawn again
    // whole for any change inside it: a screen fed at 50 Hz would have each frame draw the whole
    // page again. The screen is drawn by the window itself instead, over the page's picture at its
    // place, in a pop-up that never closes (kept under any other pop-up), so that its changes draw
    // the screen alone. While something of the screen covers the page, the pop-up gives way and
    // the screen is drawn in its place in the page, under what covers it.
    LCDScreen {
        id: inPage
        objectName: strip.namePrefix + "Screen"
        visible: strip.screenDriver !== null
        opacity: strip.pageOverlaid ? 1 : 0
        // Unread while the pop-up shows it, so that its changes leave the page's picture alone.
        driver: strip.pageOverlaid ? strip.screenDriver : null
        Popup {
            objectName: strip.namePrefix + "ScreenPopup"
            visible: inPage.visible && !strip.pageOverlaid
            z: -1
            padding: 0
            margins: -1
            modal: false
            dim: false
            focus: false
            closePolicy: Popup.NoAutoClose
            scale: strip.drawScale
            transformOrigin: Popup.TopLeft
            background: null
            contentItem: LCDScreen {
                driver: strip.pageOverlaid ? null : strip.screenDriver
            }
        }
    }
    IPCtlrButton {
        objectName: strip.namePrefix + "Upper"
        anchors.horizontalCenter: parent.horizontalCenter
        visible: strip.backend !== null && (strip.backend.upperSwitchDriver !== null || strip.backend.upperLEDDriver !== null)
        switchDriver: strip.backend !== null ? strip.backend.upperSwitchDriver : null
        ledDriver: strip.backend !== null ? strip.backend.upperLEDDriver : null
        allowed: strip.allowed
        label: strip.backend !== null ? String(strip.backend.stripIndex + 1) : ""
    }
    IPCtlrButton {
        objectName: strip.namePrefix + "Lower"
        anchors.horizontalCenter: parent.horizontalCenter
        visible: strip.backend !== null && (strip.backend.lowerSwitchDriver !== null || strip.backend.lowerLEDDriver !== null)
        switchDriver: strip.backend !== null ? strip.backend.lowerSwitchDriver : null
        ledDriver: strip.backend !== null ? strip.backend.lowerLEDDriver : null
        allowed: strip.allowed
    }
    Dial {
        objectName: strip.namePrefix + "Rotary"
        anchors.horizontalCenter: parent.horizontalCenter
        visible: !strip.fader && strip.rotaryDriver !== null
        width: 70; height: 70
        enabled: strip.allowed
        from: 0; to: 65535
        value: strip.rotaryDriver !== null ? strip.rotaryDriver.networkValue : 0
        onMoved: {
            strip.rotaryDriver.networkValue = Math.round(value)
            value = Qt.binding(function() { return strip.rotaryDriver !== null ? strip.rotaryDriver.networkValue : 0 })
        }
    }
    Button {
        objectName: strip.namePrefix + "Shift"
        anchors.horizontalCenter: parent.horizontalCenter
        visible: strip.backend !== null && strip.backend.rotaryShiftSwitch !== null
        enabled: strip.allowed
        text: "Shift"
        checkable: true
        checked: strip.shifted
        onClicked: strip.backend.rotaryShiftSwitch.value = checked
    }
    Slider {
        objectName: strip.namePrefix + "Fader"
        anchors.horizontalCenter: parent.horizontalCenter
        visible: strip.fader && strip.rotaryDriver !== null
        orientation: Qt.Vertical
        height: 180
        enabled: strip.allowed
        from: 0; to: 65535
        value: strip.rotaryDriver !== null ? strip.rotaryDriver.networkValue : 0
        onMoved: {
            strip.rotaryDriver.networkValue = Math.round(value)
            value = Qt.binding(function() { return strip.rotaryDriver !== null ? strip.rotaryDriver.networkValue : 0 })
        }
    }
}
