// The analyser page: the 61 bands of the RTA graph with their peak band, the
// GEQ bands' peak marks and the analysed signal's meter, from "rtaMeters";
// its signal generator tab shows the generator's controls, the same ones as
// the Setup screen's SigGen tab.
import QtQuick 2.15
import QtQuick.Controls 2.15
import "qrc:/qml/Trelon"

Rectangle {
    id: page
    width: 976
    height: 400
    color: "#101418"

    property var meters: rtaMeters
    // The UI manager holder's signal generator settings, given by the metering page.
    property var sigGenSettings: null
    // 0 the analyser, 1 the signal generator.
    property int tab: 0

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

    function fraction(value, bottom, top) {
        if (top <= bottom)
            return 0
        return Math.max(0, Math.min(1, (value - bottom) / (top - bottom)))
    }

    Row {
        id: graph
        objectName: "rtaGraph"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 8
        height: parent.height - 60
        spacing: 2

        Repeater {
            model: page.meters ? page.meters.bands : null
            delegate: Item {
                width: (graph.width - 60 * graph.spacing) / 61
                height: graph.height

                Rectangle {
                    objectName: "rmsBar" + index
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: parent.height * page.fraction(qtObject.rms, qtObject.bottomOfMeter, qtObject.topOfMeter)
                    color: qtObject.isPeakBand ? "#f0c040" : (qtObject.isPeakGEQBand ? "#60c0f0" : "#40a060")
                }
                Rectangle {
                    objectName: "maxMark" + index
                    width: parent.width
                    height: 2
                    y: parent.height * (1 - page.fraction(qtObject.max, qtObject.bottomOfMeter, qtObject.topOfMeter))
                    color: "#e04040"
                }
            }
        }
    }

    Text {
        objectName: "signalText"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.margins: 12
        color: "#e0e0e0"
        font.pixelSize: 20
        text: page.meters ? "Signal " + (page.meters.rtaSignalMeter.gainValue / 256).toFixed(1) + " dB  peak "
                            + (page.meters.rtaSignalMeter.gainPeak / 256).toFixed(1) + " dB" : ""
    }
}
