// The analyser page: the 61 bands of the RTA over a frequency axis (20 Hz to 20 kHz, logarithmic)
// and a level axis (+18 dB at the top to -60 dB at the bottom, the analyser's level shown 18 dB up),
// drawn as the line graph, the bars or the sonograms by the RTA manager's visualisation mode, with
// the analysed signal's meter, from "rtaMeters"; its signal generator tab shows the generator's
// controls, the same ones as the Setup screen's SigGen tab.
import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Shapes 1.15
import Trelon 1.0
import ValueInterpreter 1.0
import "qrc:/qml/Trelon"

Rectangle {
    id: page
    objectName: "rtaPage"
    width: 976
    height: 400
    color: "#101418"

    property var meters: rtaMeters
    // The UI manager holder's signal generator settings, given by the metering page.
    property var sigGenSettings: null
    // 0 the analyser, 1 the signal generator.
    property int tab: 0

    // The graph's range in dB as it is labelled.
    readonly property real topDB: 18
    readonly property real bottomDB: -60
    readonly property var dbMarks: [18, 12, 6, 0, -6, -12, -18, -24, -30, -36, -42, -48, -54, -60]
    readonly property var frequencyMarks: [[20, "20"], [50, "50"], [100, "100"], [200, "200"], [500, "500"],
                                           [1000, "1k"], [2000, "2k"], [5000, "5k"], [10000, "10k"], [20000, "20k"]]
    // 0 line graph, 1 bars, 2 sonograms, as the manager's visualisation driver holds it.
    readonly property int mode: meters && meters.visualisationModeDriver ? meters.visualisationModeDriver.value : 0
    // The sonograms' height: their spans' names below them.
    readonly property real sonogramHeight: chart.height - 24

    // A show switch of the manager; all on while there is none.
    function shown(name) {
        return meters ? meters[name].value : true
    }
    function fraction(value, bottom, top) {
        if (top <= bottom)
            return 0
        return Math.max(0, Math.min(1, (value - bottom) / (top - bottom)))
    }
    // Where a frequency lies across the axis, 0 at 20 Hz and 1 at 20 kHz.
    function frequencyFraction(hertz) {
        return Math.log(hertz / 20) / Math.log(1000)
    }
    // A level of the analyser as the graph labels it, 18 dB up; the meter's bottom is off.
    function levelText(gain) {
        return gain <= -19968 ? "Off" : ((gain + 4608) / 256).toFixed(1) + " dB"
    }

    Row {
        objectName: "rtaTabs"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 8
        spacing: 4
        z: 1
        TabBarButton {
            objectName: "rtaTabAnalyser"
            text: "RTA"
            chosen: page.tab === 0
            onClicked: page.tab = 0
        }
        TabBarButton {
            objectName: "rtaTabSigGen"
            text: "SigGen"
            chosen: page.tab === 1
            onClicked: page.tab = 1
        }
    }

    Rectangle {
        objectName: "rtaSigGenTab"
        readonly property string helpTag: "RTASigGenTab"
        anchors.fill: parent
        anchors.topMargin: 56
        visible: page.tab === 1
        z: 1
        color: "#1c2228"
        Loader {
            objectName: "rtaSigGenControls"
            x: 12
            y: 12
            // The settings back end brings the generator's pages with it.
            readonly property var backend: page.sigGenSettings
            active: parent.visible && backend !== null
            source: "qrc:/Forms/Setup/SigGen/SigGenControls.qml"
            onLoaded: item.backend = Qt.binding(function() { return backend })
        }
    }

    Text {
        objectName: "signalText"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.margins: 12
        color: "#e0e0e0"
        font.pixelSize: 20
        text: page.meters ? "Signal " + page.levelText(page.meters.rtaSignalMeter.gainValue) + "  peak "
                            + page.levelText(page.meters.rtaSignalMeter.gainPeak) : ""
    }

    // How the bands are drawn and which curves show.
    Row {
        id: options
        objectName: "rtaOptions"
        anchors.top: parent.top
        anchors.topMargin: 56
        anchors.left: parent.left
        anchors.leftMargin: 12
        spacing: 4
        visible: page.tab === 0
        // Nine buttons and a gap across the page.
        readonly property real buttonWidth: (page.width - 24 - 16 - 9 * spacing) / 9
        Repeater {
            model: [["rtaModeLine", "Line", 0], ["rtaModeBars", "Bars", 1], ["rtaModeSonogram", "Sonogram", 2]]
            TabBarButton {
                objectName: modelData[0]
                width: options.buttonWidth
                text: modelData[1]
                chosen: page.mode === modelData[2]
                onClicked: if (page.meters) page.meters.visualisationModeDriver.value = modelData[2]
            }
        }
        Item { width: 16; height: 1 }
        Repeater {
            model: page.meters && page.mode !== 2 ? [["rtaShowRMS", "RMS", page.meters.rtaShowRMSDriver],
                                  ["rtaShowPeak", "Peak", page.meters.rtaShowCurrentPeakDriver],
                                  ["rtaShowMax", "Max", page.meters.rtaShowMaxDriver],
                                  ["rtaShowPeakBand", "Peak Band", page.meters.rtaShowPeakBandSwitchDriver]] : []
            Button {
                objectName: modelData[0]
                width: options.buttonWidth
                text: modelData[1]
                checkable: true
                checked: modelData[2].value
                onToggled: {
                    modelData[2].value = checked
                    checked = Qt.binding(function() { return modelData[2].value })
                }
            }
        }
        Button {
            objectName: "rtaPause"
            width: options.buttonWidth
            text: "Pause"
            checkable: true
            checked: page.shown("rtaPauseDriver") && page.meters !== null
            onToggled: {
                page.meters.rtaPauseDriver.value = checked
                checked = Qt.binding(function() { return page.meters.rtaPauseDriver.value })
            }
        }
        Button {
            objectName: "rtaReset"
            width: options.buttonWidth
            text: "Reset"
            onPressed: if (page.meters) page.meters.rtaResetDriver.value = true
            onReleased: if (page.meters) page.meters.rtaResetDriver.value = false
            onCanceled: if (page.meters) page.meters.rtaResetDriver.value = false
        }
    }

    // The graph with its axes: the levels on the left, the frequencies below.
    Item {
        id: chart
        objectName: "rtaChart"
        visible: page.tab === 0
        anchors.top: options.bottom
        anchors.topMargin: 12
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: 56
        anchors.rightMargin: page.mode === 2 ? 220 : 16
        anchors.bottomMargin: 32

        // Half a band's width in from each side, so that the outer bars lie inside.
        readonly property real bandWidth: width / 61
        readonly property real plotLeft: bandWidth / 2
        readonly property real plotWidth: width - bandWidth

        Rectangle {
            anchors.fill: parent
            color: "#0b0e11"
            border.color: "#3a444e"
        }

        // Level axis (line graph and bars).
        Repeater {
            model: page.mode === 2 ? [] : page.dbMarks
            Item {
                readonly property real y0: chart.height * (page.topDB - modelData) / (page.topDB - page.bottomDB)
                Rectangle {
                    x: 0
                    y: parent.y0
                    width: chart.width
                    height: 1
                    color: modelData === 0 ? "#56616c" : "#252d35"
                }
                Text {
                    objectName: "rtaLevelMark" + modelData
                    x: -width - 8
                    y: parent.y0 - height / 2
                    color: "#c8d0d8"
                    font.pixelSize: 13
                    text: (modelData > 0 ? "+" : "") + modelData
                }
            }
        }
        Text {
            visible: page.mode !== 2
            x: -width - 8
            y: chart.height + 6
            color: "#c8d0d8"
            font.pixelSize: 13
            text: "dB"
        }

        // Frequency axis: across the bottom, or up the side of the sonograms.
        Repeater {
            model: page.frequencyMarks
            Item {
                readonly property real across: page.frequencyFraction(modelData[0])
                Rectangle {
                    visible: page.mode !== 2
                    x: chart.plotLeft + chart.plotWidth * parent.across
                    y: 0
                    width: 1
                    height: chart.height
                    color: "#252d35"
                }
                Text {
                    objectName: "rtaFrequencyMark" + modelData[1]
                    x: page.mode === 2 ? -width - 8 : chart.plotLeft + chart.plotWidth * parent.across - width / 2
                    // Up the sonograms each band is a row, 20 Hz the middle of the lowest.
                    y: page.mode === 2 ? page.sonogramHeight * (1 - (0.5 + 60 * parent.across) / 61) - height / 2
                                       : chart.height + 6
                    color: "#c8d0d8"
                    font.pixelSize: 13
                    text: modelData[1]
                }
            }
        }
        Text {
            x: -width - 8
            y: chart.height + 6
            visible: page.mode === 2
            color: "#c8d0d8"
            font.pixelSize: 13
            text: "Hz"
        }

        // Bars: each band's RMS level, its highest level as a mark above.
        Item {
            id: graph
            objectName: "rtaGraph"
            x: 0
            width: chart.width
            height: chart.height
            visible: page.mode === 1
            Repeater {
                model: page.meters ? page.meters.bands : null
                delegate: Item {
                    x: chart.plotLeft + chart.plotWidth * index / 60 - width / 2
                    width: Math.max(1, chart.bandWidth - 2)
                    height: graph.height

                    Rectangle {
                        objectName: "rmsBar" + index
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: parent.height * page.fraction(qtObject.rms, qtObject.bottomOfMeter, qtObject.topOfMeter)
                        color: qtObject.isPeakBand && page.shown("rtaShowPeakBandSwitchDriver")
                               ? "#f0c040" : (qtObject.isPeakGEQBand ? "#60c0f0" : "#40a060")
                    }
                    Rectangle {
                        objectName: "maxMark" + index
                        visible: page.shown("rtaShowMaxDriver")
                        width: parent.width
                        height: 2
                        y: parent.height * (1 - page.fraction(qtObject.max, qtObject.bottomOfMeter, qtObject.topOfMeter))
                        color: "#e04040"
                    }
                }
            }
        }

        // Line graph: the RMS curve over its filled area, the current peaks and the highest levels.
        Loader {
            objectName: "rtaLineGraph"
            x: chart.plotLeft
            width: chart.plotWidth
            height: chart.height
            active: page.mode === 0
            sourceComponent: RTALineGraphDriver {
                id: lines
                objectName: "rtaLineGraphDriver"
                minGain: page.bottomDB
                maxGain: page.topDB
                clip: true
                Shape {
                    objectName: "rtaRMSFill"
                    anchors.fill: parent
                    visible: page.shown("rtaShowRMSDriver")
                    ShapePath {
                        strokeColor: "transparent"
                        fillGradient: LinearGradient {
                            x1: 0; y1: 0; x2: 0; y2: lines.height
                            GradientStop { position: 0.0; color: "#a040c070" }
                            GradientStop { position: 1.0; color: "#1040c070" }
                        }
                        PathPainterPath { path: lines.averageFillPath }
                    }
                }
                Shape {
                    objectName: "rtaRMSLine"
                    anchors.fill: parent
                    visible: page.shown("rtaShowRMSDriver")
                    ShapePath {
                        fillColor: "transparent"
                        strokeColor: "#60e090"
                        strokeWidth: 2
                        PathPainterPath { path: lines.averagePath }
                    }
                }
                Shape {
                    objectName: "rtaPeakLine"
                    anchors.fill: parent
                    visible: page.shown("rtaShowCurrentPeakDriver")
                    ShapePath {
                        fillColor: "transparent"
                        strokeColor: "#f0c040"
                        strokeWidth: 1.5
                        PathPainterPath { path: lines.peakPath }
                    }
                }
                Shape {
                    objectName: "rtaMaxLine"
                    anchors.fill: parent
                    visible: page.shown("rtaShowMaxDriver")
                    ShapePath {
                        fillColor: "transparent"
                        strokeColor: "#e04040"
                        strokeWidth: 1.5
                        PathPainterPath { path: lines.maximumPath }
                    }
                }
            }
        }

        // Sonograms: four spans of history side by side, oldest on the left of each, newest on the right.
        Loader {
            objectName: "rtaSonograms"
            anchors.fill: parent
            active: page.mode === 2
            sourceComponent: Row {
                id: sonograms
                spacing: 8
                readonly property var spans: [["60 Min", 1500, 3600], ["15 Min", 750, 900], ["5 Min", 250, 300],
                                              ["25 Sec", 2, 25]]
                // A sonogram keeps one column a pixel (865 together); narrower, they are drawn shrunk across.
                readonly property real across: Math.min(1, (width - 3 * spacing) / 865)
                Repeater {
                    model: sonograms.spans
                    Item {
                        width: sonogram.width * sonograms.across
                        height: sonograms.height
                        SonogramItem {
                            id: sonogram
                            objectName: "rtaSonogram" + index
                            height: page.sonogramHeight
                            transform: Scale { xScale: sonograms.across }
                            framesPerPixel: modelData[1]
                            historyLengthSeconds: modelData[2]
                            minDB: page.meters ? page.meters.sonogramDBRangeMinDriver.networkValue : 0x4400
                            maxDB: page.meters ? page.meters.sonogramDBRangeMaxDriver.networkValue : 0x9200
                            Connections {
                                target: page.meters ? page.meters.rtaResetDriver : null
                                function onValueChanged() {
                                    if (page.meters.rtaResetDriver.value)
                                        sonogram.clear()
                                }
                            }
                        }
                        Rectangle {
                            width: parent.width
                            height: page.sonogramHeight
                            color: "transparent"
                            border.color: "#3a444e"
                        }
                        Text {
                            objectName: "rtaSonogramSpan" + index
                            anchors.horizontalCenter: parent.horizontalCenter
                            y: page.sonogramHeight + 4
                            color: "#c8d0d8"
                            font.pixelSize: 13
                            text: modelData[0]
                        }
                    }
                }
            }
        }

        // The colour scale of the sonograms' levels and their range, the highest level at the top.
        Image {
            objectName: "rtaSonogramScale"
            visible: page.mode === 2
            x: chart.width + 16
            width: 16
            height: page.sonogramHeight
            source: visible ? "image://graphicsfactory/SONOGRAM_GRADIENT" : ""
            sourceSize: Qt.size(1, 201)
            smooth: true
            // The gradient's first row is its lowest level.
            rotation: 180
        }
        ValueControl {
            visible: page.mode === 2 && page.meters !== null
            x: chart.width + 44
            y: 0
            label: "Sonogram Max"
            sliderWidth: 150
            driver: page.meters ? page.meters.sonogramDBRangeMaxDriver : null
            format: JVCCFormat.GAIN_OFFSET_DB
            decimalPlaces: JVCCFormat.ONE_DECIMAL_PLACE
        }
        ValueControl {
            id: sonogramMin
            visible: page.mode === 2 && page.meters !== null
            x: chart.width + 44
            y: page.sonogramHeight - height
            label: "Sonogram Min"
            sliderWidth: 150
            driver: page.meters ? page.meters.sonogramDBRangeMinDriver : null
            format: JVCCFormat.GAIN_OFFSET_DB
            decimalPlaces: JVCCFormat.ONE_DECIMAL_PLACE
        }
    }

    // The developers' frame-time overlay: it measures and shows only while its switch is built in.
    FrameIndicator {
        id: frameIndicator
        objectName: "rtaFrameIndicator"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        width: 1
        height: 1
        // Once the page is in its window.
        Component.onCompleted: Qt.callLater(UpdateWindow)
    }
    Text {
        objectName: "rtaFrameTime"
        visible: frameIndicator.showFrameTime
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 4
        color: "#ffff80"
        font.pixelSize: 12
        text: frameIndicator.showFrameTime ? frameIndicator.frameTime : ""
    }
}
