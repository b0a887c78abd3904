import QtQuick 2.15
import ThemeColours 1.0
import Trelon 1.0

// An overview strip's EQ summary over a graph driver, on the processing pages' frequency scale:
// the curve of every band, or (combined false) the bands' own lines.
StripSummary {
    id: eq
    property alias driver: eqCurve.driver
    property alias bandList: eqCurve.bandList
    property alias gainRangeMin: eqCurve.gainRangeMin
    property alias gainRangeMax: eqCurve.gainRangeMax
    property bool combined: true
    readonly property alias backEnd: eqCurve
    readonly property bool active: !eqCurve.fullyBypassed
    PEQQmlBackEnd {
        id: eqCurve
        width: eq.width
        height: eq.height
        calculateCombinedCurve: eq.combined
        // Drawn at the section's size, not the back end's own.
        allowSizeChanges: true
        frequencyRangeMin: 10699
        frequencyRangeMax: 56621
    }
    StripCurveLine {
        visible: eq.combined
        path: eqCurve.combinedPathLine
        active: eq.active && !eqCurve.allBandsBypassed
        colour: Theme.peqGraphActive.overviewColour
    }
    Repeater {
        model: eq.combined ? [] : eqCurve.bandList
        StripCurveLine {
            path: modelData.linePath
            active: eq.active && !modelData.bypassed
            colour: modelData.bandColour
        }
    }
}
