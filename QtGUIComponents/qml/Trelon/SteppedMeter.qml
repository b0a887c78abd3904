import QtQuick 2.15
import Trelon 1.0
import JVDrivers 1.0

// A stepped meter: exactly as large as its pictures, all steps unlit
// (offSource) and all lit (onSource), lit from a stepped-meter driver or an
// adaptor.
Item {
    id: root
    property alias horizontal: meterItem.horizontal
    property alias inverted: meterItem.inverted
    property alias adaptor: meterItem.adaptor
    property alias driver: meterItem.driver
    property alias step: meterItem.step
    property alias offSource: meterItem.backgroundSource
    property alias onSource: meterItem.foregroundSource
    // For the meter's users, such as a peak-hold key beside it.
    property QtBooleanSwitchDriver peakDriver: null

    width: meterItem.width
    height: meterItem.height

    SteppedMeterItem {
        id: meterItem
        objectName: "steppedMeterItem"
    }
}
