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
    property alias style: leftBar.style
    property alias peakThickness: leftBar.peakThickness
    property alias radius: leftBar.radius
    property alias cornerColour: leftBar.cornerColour
    property alias borderWidth: leftBar.borderWidth
    property alias borderColour: leftBar.borderColour
    property alias min: leftBar.min
    property alias max: leftBar.max
    height: 100 * Theme.scaleFactor

    Meter {
        id: leftBar
        objectName: "leftMeter"
        height: pair.height
        width: (pair.stereo ? pair.meterWidth : 2 * pair.meterWidth + 1) * Theme.scaleFactor
        scaleLinesOnly: false
        driver: pair.driver
        meterHubDriver: pair.meterHubDriver
    }
    Rectangle {
        visible: pair.stereo
        width: leftBar.borderWidth
        height: pair.height
        color: leftBar.borderColour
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
            style: leftBar.style
            peakThickness: leftBar.peakThickness
            radius: leftBar.radius
            cornerColour: leftBar.cornerColour
            borderColour: leftBar.borderColour
            borderWidth: leftBar.borderWidth
        }
    }
}
