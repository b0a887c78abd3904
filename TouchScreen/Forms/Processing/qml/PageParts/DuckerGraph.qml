import QtQuick 2.15
import QtQuick.Shapes 1.15
import ThemeColours 1.0

// The ducker's curve, the level out against the level in with the key taken as the input: it
// passes below the threshold and falls by the depth above it. Its handle at the step's foot drags
// the threshold across and the depth up and down. Dimmed while the ducker is out.
Item {
    id: graph
    objectName: "Ducker Graph"
    property var thresholdDriver: null
    property var depthDriver: null
    property var bypassDriver: null
    readonly property bool active: bypassDriver !== null && bypassDriver.value
    readonly property var colours: active ? Theme.grGraphActive : Theme.grGraphBypassed
    readonly property real threshold: dB(thresholdDriver)
    readonly property real depth: depthDriver !== null ? dB(depthDriver) : 0
    width: 260
    height: 260

    function dB(driver) { return driver !== null ? (driver.networkValue - 0x8000) / 256 : 0 }
    function word(driver, dB) {
        return Math.max(driver.min, Math.min(driver.max, Math.round(0x8000 + dB * 256)))
    }

    Item {
        anchors.fill: parent
        clip: true
        GraphScale {
            id: grid
            anchors.fill: parent
        }
        Shape {
            objectName: "Ducker Curve Fill"
            anchors.fill: parent
            ShapePath {
                strokeColor: "transparent"
                fillGradient: LinearGradient {
                    x1: 0; y1: 0; x2: 0; y2: graph.height
                    GradientStop { position: 0.0; color: graph.colours.fillColourTop }
                    GradientStop { position: 1.0; color: graph.colours.fillColourBottom }
                }
                startX: 0; startY: graph.height
                PathLine { x: grid.xOf(graph.threshold); y: grid.yOf(graph.threshold) }
                PathLine { x: grid.xOf(graph.threshold); y: grid.yOf(graph.threshold - graph.depth) }
                PathLine { x: graph.width; y: grid.yOf(20 - graph.depth) }
                PathLine { x: graph.width; y: graph.height }
            }
        }
        Shape {
            objectName: "Ducker Curve Line"
            anchors.fill: parent
            ShapePath {
                fillColor: "transparent"
                strokeColor: graph.colours.mainLineColour
                strokeWidth: graph.colours.mainLineWidth
                startX: 0; startY: graph.height
                PathLine { x: grid.xOf(graph.threshold); y: grid.yOf(graph.threshold) }
                PathLine { x: grid.xOf(graph.threshold); y: grid.yOf(graph.threshold - graph.depth) }
                PathLine { x: graph.width; y: grid.yOf(20 - graph.depth) }
            }
        }
    }
    GraphHandle {
        objectName: "Threshold Handle"
        at: Qt.point(grid.xOf(graph.threshold), grid.yOf(graph.threshold - graph.depth))
        colour: graph.colours.mainLineColour
        onMoved: {
            if (graph.thresholdDriver === null || graph.depthDriver === null)
                return
            var threshold = -72 + 92 * px / graph.width
            graph.thresholdDriver.networkValue = graph.word(graph.thresholdDriver, threshold)
            graph.depthDriver.networkValue = graph.word(graph.depthDriver, Math.max(0, graph.threshold - (20 - 92 * py / graph.height)))
        }
    }
}
