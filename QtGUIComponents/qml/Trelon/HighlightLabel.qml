import QtQuick 2.12

// The centred icon and text of a highlight overlay: the icon above the middle line, the text
// below it, both shrunk to fit a small section, the text whole; the icon goes where there is no
// room for both.
Item {
    id: label
    property string iconSource: ""
    property alias text: caption.text
    property real drawScale: 1.0

    anchors.fill: parent
    readonly property bool roomForIcon: height >= 44 * drawScale

    Image {
        objectName: "highlightIcon"
        visible: label.iconSource !== "" && label.roomForIcon
        // Asked for only at a size: an image asked for at none is not asked for again.
        source: label.iconSource !== "" && label.roomForIcon && height > 0 && width > 0 ? label.iconSource : ""
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.verticalCenter
        height: Math.min(24 * label.drawScale, parent.height / 2 - 2)
        width: Math.min(parent.width - 4, height * 6)
        sourceSize.width: width
        sourceSize.height: height
        fillMode: Image.PreserveAspectFit
    }
    Text {
        id: caption
        objectName: "highlightText"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 2
        y: label.roomForIcon ? parent.height / 2 + 1 : (parent.height - height) / 2
        height: label.roomForIcon ? parent.height / 2 - 2 : parent.height - 2
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: label.roomForIcon ? Text.AlignTop : Text.AlignVCenter
        wrapMode: Text.WordWrap
        fontSizeMode: Text.Fit
        minimumPixelSize: 7
        font.pixelSize: 16 * label.drawScale
        font.bold: true
        color: "white"
    }
}
