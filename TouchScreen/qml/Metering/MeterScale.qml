// The dB marks beside a row of strips: +10, 0, -10 and -20 on the level meters' scale.
import QtQuick 2.15
import ThemeColours 1.0

Item {
    id: dbScale
    // The level meters' range in 1/256 dB, as the meter raises it for its scale.
    property int lowest: -12288 + 4608
    property int highest: 4608
    // The meters' own height and the offset of their bottom from the strip's.
    property real meterTop: 26 * Theme.scaleFactor
    property real meterBottom: 4 * Theme.scaleFactor
    width: 24 * Theme.scaleFactor
    height: 248 * Theme.scaleFactor
    Repeater {
        model: [10, 0, -10, -20]
        Text {
            readonly property real fraction: (modelData * 256 - dbScale.lowest) / (dbScale.highest - dbScale.lowest)
            readonly property real span: dbScale.height - dbScale.meterTop - dbScale.meterBottom
            anchors.right: parent.right
            y: dbScale.meterTop + span * (1 - fraction) - height / 2
            text: modelData > 0 ? "+" + modelData : "" + modelData
            color: "#a0a8b0"
            // Still readable once a narrow page shrinks the rows of 24 to fit.
            font.pixelSize: 12 * Theme.scaleFactor
        }
    }
}
