import QtQuick 2.15
import Trelon 1.0
import JVDrivers 1.0
import ThemeColours 1.0

// A pip meter: a stepped meter lit by its own adaptor from an ordinary meter
// driver or a meter-hub meter, counted against the full-height pip table, or
// the half-height one.
SteppedMeter {
    id: root
    property QtSignalSlotMeterDriver meterDriver: null
    property var meterHubDriver: null
    property bool halfHeightMeter: false

    // Minus infinity and +10 dB without a driver, in 1/256 dB.
    property int min: meterDriver !== null ? meterDriver.bottomOfMeter : -32767
    property int max: meterDriver !== null ? meterDriver.topOfMeter : 2560

    property int redPips: 1
    property int yellowPips: 6
    property int greenPips: 15
    readonly property int pipCount: redPips + yellowPips + greenPips
    property int pipSpacing: 1
    property real maxHeight: 100 * Theme.scaleFactor
    readonly property int pipHeight: Math.floor((maxHeight - (pipCount - 1) * pipSpacing) / pipCount)

    property color redOn: "#ff0000"
    property color redOff: "#4b0000"
    property color yellowOn: "#f7931e"
    property color yellowOff: "#503200"
    property color greenOn: "#00ff00"
    property color greenOff: "#003800"

    step: pipHeight + pipSpacing
    adaptor: pipAdaptor

    SteppedMeterAdaptor {
        id: pipAdaptor
        driver: root.meterDriver
        hubDriver: root.meterHubDriver
        halfHeight: root.halfHeightMeter
    }
}
