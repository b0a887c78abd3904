import QtQuick 2.12
import ThemeColours 1.0

// The frame of a strip's small dynamics graph: a dark plot, its 1:1 diagonal and, at the right, the
// gain-reduction meter of the section. A curve goes in as the frame's child; `active` dims it all
// while the processing is out. Nothing here is touched: the section opens the processing page.
Item {
    id: frame
    property bool active: false
    // A cQtSignalSlotMeterDriver of gain reduction, or null: its value is 1 with no reduction and
    // falls towards 0 with the most.
    property var grMeter: null
    readonly property real reduction: grMeter !== null && grMeter !== undefined
                                      ? Math.max(0, Math.min(1, 1 - grMeter.value)) : 0
    readonly property var colours: active ? Theme.grGraphActive : Theme.grGraphBypassed
    readonly property real meterWidth: 5
    // The plot the curve is drawn in, left of the meter.
    readonly property alias plot: plot
    default property alias curves: plot.data

    Rectangle {
        anchors.fill: plot
        color: "#0b0e11"
        border.color: "#2c353e"
    }
    Item {
        id: plot
        x: 0
        y: 0
        width: frame.width - frame.meterWidth - 2
        height: frame.height
        clip: true
        // The 1:1 line: a curve above it would gain, below it reduces.
        Rectangle {
            width: Math.sqrt(plot.width * plot.width + plot.height * plot.height)
            height: 1
            x: (plot.width - width) / 2
            y: plot.height / 2
            rotation: -Math.atan2(plot.height, plot.width) * 180 / Math.PI
            color: "#2c353e"
        }
    }
    Rectangle {
        objectName: "grMeter"
        x: frame.width - frame.meterWidth
        width: frame.meterWidth
        height: frame.height
        color: "#0b0e11"
        border.color: "#2c353e"
        // Gain reduction falls from the top.
        Rectangle {
            objectName: "grMeterBar"
            width: parent.width
            height: parent.height * frame.reduction
            color: "#e0a030"
        }
    }
}
