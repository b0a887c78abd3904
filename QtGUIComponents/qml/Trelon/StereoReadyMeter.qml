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

    property alias leftMeter: leftLeg
    property alias driver: leftLeg.driver
    property alias meterHubDriver: leftLeg.meterHubDriver
    property alias style: leftLeg.style
    property alias altStyle: leftLeg.altStyle
    property alias useAlt: leftLeg.useAlt
    property alias inverted: leftLeg.inverted
    property alias peakThickness: leftLeg.peakThickness
    property alias radius: leftLeg.radius
    property alias cornerColour: leftLeg.cornerColour
    property alias borderWidth: leftLeg.borderWidth
    property alias borderColour: leftLeg.borderColour
    property alias drawOverlay: leftLeg.drawOverlay
    property alias min: leftLeg.min
    property alias max: leftLeg.max
    property alias meterHeight: leftLeg.height
    // The dB numbers drawn on the bars; a meter with a scale of its own beside it draws lines only.
    property bool scaleLinesOnly: false

    Meter {
        id: leftLeg
        width: root.stereo ? root.meterWidth : 2 * root.meterWidth + 1
        scaleLinesOnly: root.scaleLinesOnly
        stereo: root.stereo
    }
    Rectangle {
        objectName: "stereoDivider"
        width: leftLeg.borderWidth
        height: leftLeg.height
        color: leftLeg.borderColour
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
            height: leftLeg.height
            stereo: true
            rhs: true
            scaleLinesOnly: leftLeg.scaleLinesOnly
            style: leftLeg.style
            altStyle: leftLeg.altStyle
            useAlt: leftLeg.useAlt
            inverted: leftLeg.inverted
            peakThickness: leftLeg.peakThickness
            radius: leftLeg.radius
            cornerColour: leftLeg.cornerColour
            borderWidth: leftLeg.borderWidth
            borderColour: leftLeg.borderColour
        }
    }
}
