import QtQuick 2.15

// The analyser's bars over a graph: one meter per band of bandModel (a list
// model of RTA bands, role "qtObject"), centred on the graph's x of the band's
// frequency and as high as this item. The peak band takes the peak-band look
// while showPeakBand is on; the textures of both looks are kept, so that a bar
// changing look makes none.
Item {
    id: bars

    property var bandModel: null
    // The graph's x of a frequency in Hz.
    property var xOfFrequency: function(frequency) { return 0 }
    property bool showPeakBand: false
    property bool showMaximum: true
    property bool showCurrent: true

    Repeater {
        model: bars.bandModel
        delegate: Meter {
            readonly property var band: qtObject
            objectName: "rtaBar" + index
            x: bars.xOfFrequency(band.frequency) - width / 2
            width: 11
            height: bars.height
            rtaDriver: band
            style: "RTA_METER"
            altStyle: "RTA_PEAK_BAND_METER"
            useAlt: bars.showPeakBand && band.isPeakBand
            persistTextures: true
            peakThickness: bars.showMaximum ? 1.0 : 0.0
            hideAllExceptPeak: !bars.showCurrent
            rtaStyle: true
        }
    }
}
