import QtQuick 2.15
import ThemeColours 1.0

// A meter that is one wide bar for a mono source and a pair of bars with a
// divider for a stereo one; the left (or only) meter's settings are the pair's.
Row {
    id: root

    property real meterWidth: 10
    property bool stereo: false
    // The right leg's sources, read only while stereo.
    property var rightDriver: null
    property var rightMeterHubDriver: null

    property alias leftMeter: left
    property alias driver: left.driver
    property alias meterHubDriver: left.meterHubDriver
    property alias style: left.style
    property alias altStyle: left.altStyle
    property alias useAlt: left.useAlt
    property alias inverted: left.inverted
    property alias peakThickness: left.peakThickness
    property alias radius: left.radius
    property alias cornerColour: left.cornerColour
    property alias borderWidth: left.borderWidth
    property alias borderColour: left.borderColour
    property alias drawOverlay: left.drawOverlay
    property alias min: left.min
    property alias max: left.max
    property alias meterHeight: left.height

    Meter {
        id: left
        width: root.stereo ? root.meterWidth : 2 * root.meterWidth + 1
        scaleLinesOnly: false
        stereo: root.stereo
    }
    Rectangle {
        objectName: "stereoDivider"
        width: left.borderWidth
        height: left.height
        color: left.borderColour
        visible: root.stereo
    }
    Loader {
        objectName: "rightMeterLoader"
        active: root.stereo
        sourceComponent: Meter {
            objectName: "rightMeter"
            driver: root.rightDriver
            meterHubDriver: root.rightMeterHubDriver
            width: root.meterWidth * Theme.scaleFactor
            height: left.height
            stereo: true
            rhs: true
            scaleLinesOnly: left.scaleLinesOnly
            style: left.style
            altStyle: left.altStyle
            useAlt: left.useAlt
            inverted: left.inverted
            peakThickness: left.peakThickness
            radius: left.radius
            cornerColour: left.cornerColour
            borderWidth: left.borderWidth
            borderColour: left.borderColour
        }
    }
}
