import QtQuick 2.15
import QtQuick.Controls 2.15

// "Min" and "Max" over the fader scale: off (held as 0), then -99 dB to +10 dB in 1 dB steps, in
// the level's units of 1/256 dB above 0x8000 = 0 dB. Each pulls the other along so min <= max.
Row {
    id: range
    property int minGain: 0
    property int maxGain: topGain
    property bool editable: true
    readonly property int bottomGain: 0
    readonly property int lowestGain: 7424
    readonly property int topGain: 35328
    spacing: 12

    function text(gain) { return gain <= bottomGain ? "Off" : ((gain - 32768) / 256).toFixed(1) + " dB" }
    function up(gain) { return gain < lowestGain ? lowestGain : Math.min(topGain, gain + 256) }
    function down(gain) { return gain <= lowestGain ? bottomGain : Math.max(lowestGain, gain - 256) }
    function setMin(gain) { minGain = gain; if (maxGain < gain) maxGain = gain }
    function setMax(gain) { maxGain = gain; if (minGain > gain) minGain = gain }

    Repeater {
        model: ["Min", "Max"]
        Column {
            readonly property bool isMin: index === 0
            readonly property int gain: isMin ? range.minGain : range.maxGain
            spacing: 4
            Label { text: modelData; color: "#d0d8e0"; font.pixelSize: 18 }
            Row {
                spacing: 6
                Button { objectName: modelData + " Down"; text: "-"; width: 44; height: 40; enabled: range.editable
                         onClicked: isMin ? range.setMin(range.down(gain)) : range.setMax(range.down(gain)) }
                Label { objectName: modelData + " Gain"; text: range.text(gain); width: 80; height: 40; color: "white"
                        font.pixelSize: 16; horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter }
                Button { objectName: modelData + " Up"; text: "+"; width: 44; height: 40; enabled: range.editable
                         onClicked: isMin ? range.setMin(range.up(gain)) : range.setMax(range.up(gain)) }
            }
        }
    }
}
