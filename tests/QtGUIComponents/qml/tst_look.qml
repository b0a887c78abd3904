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
        verify(Qt.colorEqual(Theme.mainThemeColour, Qt.rgba(225 / 255, 225 / 255, 225 / 255, 1)))
        compare(Theme.productName, "Tarquel")
        compare(Theme.majorSpacing, 25)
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
