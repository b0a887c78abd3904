import QtQuick 2.15
import Trelon 1.0
import ThemeColours 1.0

// A bar meter whose two looks are composed from plain properties into the JSON
// texts the item draws its images from. The scale's ends are raised by 18 dB
// (4608 in 1/256 dB) for the graphics factory.
MeterItem {
    id: meter

    property bool scaleLinesOnly: true
    property bool drawOverlay: true
    property bool stereo: false
    property bool rhs: false
    property string style: stereo ? "METER_STEREO_STYLE_DEFAULT" : "METER_STYLE_DEFAULT"
    property string altStyle: stereo ? "METER_STEREO_STYLE_DEFAULT" : "METER_STYLE_DEFAULT"
    property real radius: 0.0
    property color cornerColour: "#ff00ff"
    property real borderWidth: Theme.scaleFactor
    property color borderColour: "#606060"
    // Minus infinity and +10 dB without a driver, in 1/256 dB.
    property int min: driver !== null ? driver.bottomOfMeter
                                      : (meterHubDriver !== null ? meterHubDriver.bottomOfMeter : -32767)
    property int max: driver !== null ? driver.topOfMeter
                                      : (meterHubDriver !== null ? meterHubDriver.topOfMeter : 2560)

    function composeStyle(look) {
        return JSON.stringify({
            "style": look,
            "stereo": stereo,
            "rhs": rhs,
            "min": min + 4608,
            "max": max + 4608,
            "scale": drawOverlay,
            "labelScale": !scaleLinesOnly,
            "radius": radius,
            "borderWidth": borderWidth,
            "borderColour": borderColour.toString(),
            "background": cornerColour.toString()
        })
    }

    width: 8 * Theme.scaleFactor
    height: 100 * Theme.scaleFactor
    objectName: driver !== null && driver.netObjectName !== "" ? "Meter for " + driver.netObjectName : "Meter"
    composedStyle: composeStyle(style)
    composedAltStyle: composeStyle(altStyle)
}
