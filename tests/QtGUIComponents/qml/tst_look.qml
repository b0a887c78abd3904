import QtQuick 2.15
import QtTest 1.15
import FontStyles 1.0
import ThemeColours 1.0
import Trelon 1.0

TestCase {
    name: "Look"

    TextStyle {
        id: declared
    }

    Text {
        id: bound
        text: "Fader"
        font: Fonts.value.font
        color: Fonts.value.colour
    }

    SignalSpy {
        id: scaleSpy
        target: Theme
        signalName: "scaleFactorChanged"
    }

    function test_fontsHaveTheirStylesAtPixelSizes() {
        compare(Fonts.defaultFontFamily, "Arial")
        var cases = [
            ["title", 63, 20, Qt.rgba(179 / 255, 179 / 255, 179 / 255, 1)],
            ["valueWidgetLabel", 50, 17, "#ffffff"],
            ["tabActive", 87, 22, "#000000"],
            ["latchingButtonDisabled", 75, 20, Qt.rgba(153 / 255, 153 / 255, 153 / 255, 1)],
            ["altKeyboardKey", 63, 16, Qt.rgba(120 / 255, 120 / 255, 120 / 255, 1)]
        ]
        for (var i = 0; i < cases.length; ++i) {
            var style = Fonts[cases[i][0]]
            verify(style !== null, cases[i][0])
            compare(style.font.family, "Arial", cases[i][0])
            compare(style.font.weight, cases[i][1], cases[i][0])
            compare(style.font.pixelSize, cases[i][2], cases[i][0])
            verify(Qt.colorEqual(style.colour, cases[i][3]), cases[i][0])
        }
        compare(bound.font.pixelSize, 24)
    }

    function test_aChangedStyleIsSeenByItsBindings() {
        var larger = Qt.font({ family: "Arial", pixelSize: 30, weight: 50 })
        Fonts.value.font = larger
        compare(bound.font.pixelSize, 30)
        Fonts.value.font = Qt.font({ family: "Arial", pixelSize: 24, weight: 50 })
        compare(bound.font.pixelSize, 24)
    }

    function test_aDeclaredTextStyleStartsAsArial14Black() {
        compare(declared.font.family, "Arial")
        compare(declared.font.weight, 50)
        compare(declared.font.pixelSize, 14)
        verify(Qt.colorEqual(declared.colour, "black"))
    }

    function test_themeGadgetsAreReadByMember() {
        verify(Qt.colorEqual(Theme.ledColours.red, Qt.rgba(200 / 255, 0, 0, 1)))
        verify(Qt.colorEqual(Theme.listItem.selectedColour, Qt.rgba(0, 77 / 255, 54 / 255, 1)))
        verify(Qt.colorEqual(Theme.rotaryColours.arcColour, Qt.rgba(0, 1, 180 / 255, 1)))
        compare(Theme.grGraphActive.mainLineWidth, 2.0)
        verify(Qt.colorEqual(Theme.peqGraphBypassed.neqHF4BandColour, Qt.rgba(127 / 255, 127 / 255, 127 / 255, 1)))
        verify(Qt.colorEqual(Theme.rtaColours.rmsFillColourTop, Qt.rgba(1, 0, 200 / 255, 180 / 255)))
        verify(Qt.colorEqual(Theme.mainThemeColour, Qt.rgba(0, 1, 180 / 255, 1)))
        compare(Theme.productName, "Tarquel")
        compare(Theme.majorSpacing, 25)
    }

    function rgb(r, g, b, a) {
        return Qt.rgba(r / 255, g / 255, b / 255, (a === undefined ? 255 : a) / 255)
    }

    // The project's palette as pages read it: one or more members of every group and the single colours.
    function test_projectPaletteReachesThePages_data() {
        return [
            { tag: "grGraphActive.fillColourTop", value: Theme.grGraphActive.fillColourTop, expected: rgb(0, 116, 116, 160) },
            { tag: "grGraphBypassed.mainLineColour", value: Theme.grGraphBypassed.mainLineColour, expected: rgb(128, 130, 133) },
            { tag: "peqGraphActive.lfBandColour", value: Theme.peqGraphActive.lfBandColour, expected: rgb(255, 70, 255) },
            { tag: "peqGraphActive.neqLF1BandColour", value: Theme.peqGraphActive.neqLF1BandColour, expected: rgb(109, 0, 123) },
            { tag: "peqGraphBypassed.overviewColour", value: Theme.peqGraphBypassed.overviewColour, expected: rgb(127, 127, 127) },
            { tag: "graphLine.scaleMajor", value: Theme.graphLine.scaleMajor, expected: rgb(80, 80, 80) },
            { tag: "rotaryColours.tickColour", value: Theme.rotaryColours.tickColour, expected: rgb(50, 50, 50) },
            { tag: "mainThemeColour", value: Theme.mainThemeColour, expected: rgb(0, 255, 180) },
            { tag: "peqZeroLineColour", value: Theme.peqZeroLineColour, expected: rgb(130, 130, 130) },
            { tag: "blockingLayerColour", value: Theme.blockingLayerColour, expected: rgb(50, 50, 50, 200) },
            { tag: "panIndicatorColour", value: Theme.panIndicatorColour, expected: rgb(0, 255, 180) },
            { tag: "routingPostColour", value: Theme.routingPostColour, expected: rgb(230, 55, 124) },
            { tag: "routingPreColour", value: Theme.routingPreColour, expected: rgb(0, 230, 0) },
            { tag: "ledColours.blue", value: Theme.ledColours.blue, expected: rgb(0, 100, 200) },
            { tag: "listItem.holdColour", value: Theme.listItem.holdColour, expected: rgb(0, 255, 180) },
            { tag: "listItem.recallProgressColour", value: Theme.listItem.recallProgressColour, expected: rgb(104, 162, 67, 160) },
            { tag: "copyColour", value: Theme.copyColour, expected: rgb(119, 219, 108, 178) },
            { tag: "pasteColour", value: Theme.pasteColour, expected: rgb(0, 174, 239, 178) },
            { tag: "resetColour", value: Theme.resetColour, expected: rgb(255, 98, 79, 178) },
            { tag: "listenColour", value: Theme.listenColour, expected: rgb(255, 150, 0, 178) },
            { tag: "bankViewColours.selectedStripBackground", value: Theme.bankViewColours.selectedStripBackground, expected: rgb(0, 150, 100) },
            { tag: "ammColours.amm2", value: Theme.ammColours.amm2, expected: rgb(197, 255, 139) },
            // Left as the base has them.
            { tag: "tftActiveColour", value: Theme.tftActiveColour, expected: rgb(247, 173, 52) },
            { tag: "virtualSoundCheckColour", value: Theme.virtualSoundCheckColour, expected: rgb(255, 90, 0) },
            { tag: "formBackgroundColour", value: Theme.formBackgroundColour, expected: rgb(130, 130, 130) },
            { tag: "rtaColours.peakLineColour", value: Theme.rtaColours.peakLineColour, expected: rgb(255, 200, 0) }
        ]
    }

    function test_projectPaletteReachesThePages(data) {
        verify(Qt.colorEqual(data.value, data.expected), data.tag + ": " + data.value)
    }

    function test_scaleFactorSignalsOnlyAChange() {
        scaleSpy.clear()
        Theme.scaleFactor = 1.0
        compare(scaleSpy.count, 0)
        Theme.scaleFactor = 2
        compare(scaleSpy.count, 1)
        compare(Theme.scaleFactor, 2)
        Theme.scaleFactor = 1.0
        compare(scaleSpy.count, 2)
    }

    function test_identityFactsAreNumbers() {
        compare(typeof Identity.topOfFader, "number")
        compare(Identity.topOfFader, 35328)
        compare(Identity.bottomOfFader, 22528)
        compare(typeof Identity.numberOfRTABands, "number")
        compare(Identity.numberOfRTABands, 61)
        compare(Identity.maximumNumberOfScenes, 500)
        compare(Identity.maxNumberOfStrips(1), 64)
        compare(Identity.maxNumberOfStrips(0), 0)
        compare(Identity.maxNumberOfStrips(16), 0)
        compare(Identity.maxNumberOfStrips(17), 2)
        compare(Identity.maxNumberOfStrips(18), 0)
        compare(Identity.channelTypeShortName(3), "StGrp")
        compare(Identity.channelTypeShortName(11), "FXRet")
        compare(Identity.channelTypeShortName(16), "")
    }
}
