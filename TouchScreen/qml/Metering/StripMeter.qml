// One bar of a metering strip: the shared bar meter's default look, with lines and no numbers on
// its scale (the row's scale carries them), composed in a single binding into the one look a strip
// shows; a strip never switches to an alternative look, so none is made. The look's textures stay
// with the window once made, so that the next visit's strips, on either screen, find them.
import QtQuick 2.15
import Trelon 1.0
import ThemeColours 1.0

MeterItem {
    property bool stereo: false
    property bool rhs: false
    readonly property bool scaleLinesOnly: true
    persistTextures: true
    // The text the shared meter composes for the same look, key for key, so both find the same
    // images and textures. The range is the driver's, minus infinity to +10 dB without one (in
    // 1/256 dB), raised by 18 dB (4608) for the graphics factory; read here, not through properties
    // of its own, so that the first look composed is already the one shown (the meter paints and
    // uploads a look each time it changes).
    composedStyle: "{\"style\":\"" + (stereo ? "METER_STEREO_STYLE_DEFAULT" : "METER_STYLE_DEFAULT")
                   + "\",\"stereo\":" + stereo + ",\"rhs\":" + rhs
                   + ",\"min\":" + (4608 + (driver !== null ? driver.bottomOfMeter
                                               : meterHubDriver !== null ? meterHubDriver.bottomOfMeter : -32767))
                   + ",\"max\":" + (4608 + (driver !== null ? driver.topOfMeter
                                               : meterHubDriver !== null ? meterHubDriver.topOfMeter : 2560))
                   + ",\"scale\":true,\"labelScale\":false,\"radius\":0,\"borderWidth\":" + Theme.scaleFactor
                   + ",\"borderColour\":\"#606060\",\"background\":\"#ff00ff\"}"
}
