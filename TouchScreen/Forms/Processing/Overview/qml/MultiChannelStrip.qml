import QtQuick 2.12
import ThemeColours 1.0

// The frame every overview strip page is built on. The grid sets backEnd (the strip's
// cMultiChannelStripBackEnd), widget (the cMultiChannelWidget: section geometry, touches,
// modes) and stripNumber (as shown, from 1) once the page is loaded; a page adds its sections
// as MultiChannelStripSection children, each placed by the widget's section geometry.
Rectangle {
    id: strip
    objectName: "multiChannelStrip"

    property var backEnd: null
    property var widget: null
    property int stripNumber: 0
    // Set while the strip takes the master-section background.
    property bool masterSection: false

    readonly property var channel: backEnd !== null ? backEnd.channel : null
    // The widget's screen scale, against the editor's own drawing scale, which draws the whole page.
    readonly property real scale: widget !== null
                                  ? widget.screenScalingFactor / (Theme.editorScaleFactor > 0 ? Theme.editorScaleFactor : 1)
                                  : 1.0
    readonly property color textColour: "#d8dde2"
    readonly property color sectionColour: "#232a31"

    // The widget's section geometry, in pixels of this page.
    function sectionY(section) { return widget !== null ? widget.blockYOffset(section) : 0 }
    function sectionHeight(section) { return widget !== null ? widget.blockHeight(section) : 0 }
    // Opens the processing screen on this strip's channel and the given tab.
    function touch(tab) { if (widget !== null && channel !== null) widget.touched(channel, tab) }

    // The place the grid gives it from the start, so that its sections are laid out once.
    width: parent !== null && parent.width > 0 ? parent.width : 145 * scale
    height: parent !== null ? parent.height : 926 * scale
    color: masterSection ? "#2d2418" : "#161b20"
    // Without a GPU a change draws the whole picture it lies in again. A strip the grid draws at the
    // window's own pixels is drawn into an opaque picture of its own, of the pixels the grid gives,
    // which the window draws as it is, so that a fader move or one section's change draws that strip
    // alone. Not in the program's own scaling mode, nor where the grid is shrunk (no pixels given):
    // the picture would be scaled.
    property size pictureSize: Qt.size(0, 0)
    layer.enabled: pictureSize.width > 0 && pictureSize.height > 0
                   && !(Theme.editorScaleFactor > 0 && Theme.editorScaleFactor !== 1)
    layer.textureSize: pictureSize
    layer.smooth: false
    layer.format: ShaderEffectSource.RGB
    border.color: "#3a4450"

    Text {
        objectName: "stripNumber"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 2
        text: strip.stripNumber
        color: strip.textColour
        font.pixelSize: 12 * strip.scale
    }
}
