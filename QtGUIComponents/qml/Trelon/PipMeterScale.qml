import QtQuick 2.15

// The dB labels beside a pip meter, each level with its pip row.
Rectangle {
    id: root
    property int pipCount: 22
    property int pipSpacing: 1
    property real maxHeight: 100
    readonly property int pipHeight: Math.floor((maxHeight - (pipCount - 1) * pipSpacing) / pipCount)
    property real fontPixelSize: 7
    property real labelPositionAdjust: 0.5
    property bool stripMinusSign: false
    // The gains labelled, in 1/256 dB; each must be one of the pip rows.
    property var gains: [3072, 1536, 768, 0, -768, -1536, -2304, -3072, -4096, -5120, -10240]
    // The gain of each pip row from the top, in 1/256 dB (+15 dB down to -40 dB).
    readonly property var pipRows: [3840, 3072, 2304, 1536, 1152, 768, 384, 0, -384, -768, -1152, -1536, -1920,
        -2304, -2688, -3072, -3584, -4096, -4608, -5120, -7680, -10240]

    color: "black"
    width: Math.ceil(fontPixelSize * 2.5)
    height: pipCount * pipHeight + (pipCount - 1) * pipSpacing

    Repeater {
        model: root.gains
        Text {
            readonly property int row: root.pipRows.indexOf(modelData)
            visible: row >= 0
            x: 0
            width: root.width
            height: root.pipHeight + root.pipSpacing
            y: (row - 0.5) * (root.pipHeight + root.pipSpacing) + root.labelPositionAdjust
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            color: "white"
            font.pixelSize: root.fontPixelSize
            text: {
                const dB = modelData / 256
                return String(root.stripMinusSign ? Math.abs(dB) : dB)
            }
        }
    }
}
