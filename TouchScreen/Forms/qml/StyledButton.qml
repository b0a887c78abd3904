import QtQuick 2.15
import QtQuick.Controls 2.15

// A button drawn by the project's button painter under its style name, as the touch screen's
// widgets are: a latching style lights while checked, a momentary one while held.
Button {
    id: button
    property string styleName: "LATCHING_GREY_GREEN"
    readonly property bool latching: styleName.indexOf("LATCHING") >= 0
    readonly property bool lit: latching ? checked : true
    // The state words the painter reads after the style.
    readonly property string stateWords: (lit ? "*ON*" : "*OFF*")
                                         + (!enabled ? "*DISABLED*" : (pressed ? "*DOWN*" : "*UP*"))
    readonly property string imageSource: "image://graphicsfactory/BUTTON_" + styleName + stateWords
    implicitWidth: 120
    implicitHeight: 50
    padding: 6
    background: Image {
        objectName: button.objectName + " Face"
        // The painter draws at the size asked for and nothing without one.
        sourceSize: Qt.size(Math.max(1, Math.round(button.width)), Math.max(1, Math.round(button.height)))
        source: button.width > 0 && button.height > 0 ? button.imageSource : ""
        cache: true
    }
    // Every lit face is dark enough for a white label; a disabled one greys it.
    contentItem: Text {
        objectName: button.objectName + " Label"
        text: button.text
        color: button.enabled ? "#ffffff" : "#787878"
        font.pixelSize: 16
        font.bold: true
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 10
        elide: Text.ElideNone
    }
}
