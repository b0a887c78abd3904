// Stand-in for the scene-graph bar meter, with its property names: the lit share of a
// metering driver's level and its held peak as plain rectangles, or a hub driver's meter
// through MeterItem. The style texts are composed as the real meter composes them.
import QtQuick 2.15
import ThemeColours 1.0
import Trelon 1.0

Item {
    id: meter
    property var driver: null
    property var meterHubDriver: null
    property var rtaDriver: null
    property bool scaleLinesOnly: true
    property bool drawOverlay: true
    property bool stereo: false
    property bool rhs: false
    property string style: stereo ? "METER_STEREO_STYLE_DEFAULT" : "METER_STYLE_DEFAULT"
    property string altStyle: style
    property real radius: 0.0
    property color cornerColour: "#ff00ff"
    property real borderWidth: Theme.scaleFactor
    property color borderColour: "#606060"
    property real peakThickness: 1.0
    property bool inverted: false
    property bool useAlt: false
    property bool persistTextures: false
    property bool hideAllExceptPeak: false
    property bool rtaStyle: false
    property int min: driver ? driver.bottomOfMeter : (meterHubDriver ? meterHubDriver.bottomOfMeter : -32767)
    property int max: driver ? driver.topOfMeter : (meterHubDriver ? meterHubDriver.topOfMeter : 2560)
    readonly property string composedStyle: compose(style)
    readonly property string composedAltStyle: compose(altStyle)
    // The lit share of the meter's length, 0..1.
    readonly property real level: driver ? driver.value : 0
    readonly property real peak: driver ? driver.peak : 0

    function compose(styleName) {
        return JSON.stringify({
            "style": styleName, "stereo": stereo, "rhs": rhs, "min": min + 4608, "max": max + 4608,
            "scale": drawOverlay, "labelScale": !scaleLinesOnly, "radius": radius, "borderWidth": borderWidth,
            "borderColour": borderColour.toString(), "background": cornerColour.toString()
        })
    }

    objectName: driver && driver.netObjectName !== "" ? "Meter for " + driver.netObjectName : "Meter"
    width: 8 * Theme.scaleFactor
    height: 100 * Theme.scaleFactor

    Rectangle {
        anchors.fill: parent
        visible: meter.driver !== null
        color: "#202020"
        border.width: meter.borderWidth
        border.color: meter.borderColour
        radius: meter.radius
        Rectangle {
            objectName: "lit"
            x: meter.borderWidth
            width: parent.width - 2 * meter.borderWidth
            // An inverted (gain-reduction) meter lights from the top what its level falls short of the top.
            height: (parent.height - 2 * meter.borderWidth) * (meter.inverted ? 1 - meter.level : meter.level)
            y: meter.inverted ? meter.borderWidth : parent.height - meter.borderWidth - height
            color: meter.inverted ? "#e0a020" : "#30c040"
        }
        Rectangle {
            objectName: "peakLine"
            visible: meter.peakThickness > 0 && !meter.inverted
            x: meter.borderWidth
            width: parent.width - 2 * meter.borderWidth
            height: Math.max(1, meter.peakThickness)
            y: meter.inverted ? meter.borderWidth + (parent.height - 2 * meter.borderWidth) * meter.peak
                              : parent.height - meter.borderWidth - (parent.height - 2 * meter.borderWidth) * meter.peak
            color: "#f0e030"
        }
    }
    MeterItem {
        anchors.fill: parent
        visible: meter.driver === null && meter.meterHubDriver !== null
        meterHubDriver: meter.meterHubDriver
    }
}
