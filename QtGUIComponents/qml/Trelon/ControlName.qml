import QtQuick 2.15

// The name beside a switch's or check box's indicator, for its contentItem. The style's own label
// elides, and under a fractional screen scale its measured width falls a fraction short of the
// laid-out text, so a name that fits lost all but its first letters ("P…" for "Pad"); this one
// never elides and the control is sized to it.
Text {
    id: name
    // The switch or check box it names.
    property Item control: null
    leftPadding: control !== null && control.indicator !== null && !control.mirrored
                 ? control.indicator.width + control.spacing : 0
    rightPadding: control !== null && control.indicator !== null && control.mirrored
                  ? control.indicator.width + control.spacing : 0
    text: control !== null ? control.text : ""
    font: control !== null ? control.font : Qt.application.font
    color: control !== null ? control.palette.windowText : "white"
    opacity: control === null || control.enabled ? 1 : 0.3
    textFormat: Text.PlainText
    elide: Text.ElideNone
    verticalAlignment: Text.AlignVCenter
}
