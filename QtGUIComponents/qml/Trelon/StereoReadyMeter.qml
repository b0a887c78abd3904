// Stand-in for the stereo-ready pair of bar meters: one wide meter for a mono channel, a left
// and a right meter with a divider for a stereo one.
import QtQuick 2.15
import ThemeColours 1.0

Row {
    id: pair
    property bool stereo: false
    property var driver: null
    property var meterHubDriver: null
    property var rightDriver: null
    property var rightMeterHubDriver: null
    property real meterWidth: 10
    property alias style: left.style
    property alias peakThickness: left.peakThickness
    property alias radius: left.radius
    property alias cornerColour: left.cornerColour
    property alias borderWidth: left.borderWidth
    property alias borderColour: left.borderColour
    property alias min: left.min
    property alias max: left.max
    height: 100 * Theme.scaleFactor

    Meter {
        id: left
        objectName: "leftMeter"
        height: pair.height
        width: (pair.stereo ? pair.meterWidth : 2 * pair.meterWidth + 1) * Theme.scaleFactor
        scaleLinesOnly: false
        driver: pair.driver
        meterHubDriver: pair.meterHubDriver
    }
    Rectangle {
        visible: pair.stereo
        width: left.borderWidth
        height: pair.height
        color: left.borderColour
    }
    Loader {
        active: pair.stereo
        height: pair.height
        sourceComponent: Meter {
            objectName: "rightMeter"
            height: pair.height
            width: pair.meterWidth * Theme.scaleFactor
            stereo: true
            rhs: true
            driver: pair.rightDriver
            meterHubDriver: pair.rightMeterHubDriver
            style: left.style
            peakThickness: left.peakThickness
            radius: left.radius
            cornerColour: left.cornerColour
            borderColour: left.borderColour
            borderWidth: left.borderWidth
        }
    }
}
