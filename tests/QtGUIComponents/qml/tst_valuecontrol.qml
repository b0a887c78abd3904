import QtQuick 2.15
import QtTest 1.15
import Trelon 1.0
import ValueInterpreter 1.0
import "qrc:/qml/Trelon"
import "qrc:/qml/Trelon/ValueControlTraces.js" as Traces

// The pages' one value control through the real interpreter: the texts of the formats the
// processing, preamp, dimmer, PAFL, metering, talkback and generator pages give it, worked out
// from the formats' rules, its unknown-format fallback, and its adjusters writing the driver back
// within the driver's range.
Item {
    id: window
    width: 600
    height: 400
    // The controls are made on a shown page: a test case itself is never drawn.
    Item { id: page; objectName: "Probe Page"; anchors.fill: parent }

TestCase {
    id: testCase
    name: "ValueControl"
    when: windowShown

    Component {
        id: driverMaker
        QtObject {
            property int networkValue: 0
            property int min: 0
            property int max: 65535
        }
    }
    Component {
        id: controlMaker
        ValueControl { label: "Probe" }
    }
    Component {
        id: formatterMaker
        QtObject {
            function valueText(word, driver) { return word + " of " + driver.max }
        }
    }
    Component {
        id: pageMaker
        Item { anchors.fill: parent }
    }
    function make(properties, word, onPage) {
        var driver = createTemporaryObject(driverMaker, testCase, { networkValue: word })
        properties.driver = driver
        return createTemporaryObject(controlMaker, onPage !== undefined ? onPage : page, properties)
    }
    // A page of its own: the traces are kept per page for the whole run.
    function newPage(name) {
        return createTemporaryObject(pageMaker, window, { objectName: name })
    }
    function tracesOf(name) {
        return Traces.tracedList().filter(function (line) {
            var path = line.substring(0, line.lastIndexOf(": "))
            return path === name || path.endsWith("/" + name)
        })
    }

    function test_valueText_data() {
        var one = JVCCFormat.ONE_DECIMAL_PLACE
        var none = JVCCFormat.NO_DECIMAL_PLACES
        return [
            // Gains in dB: threshold, depth, make-up gain, PEQ gain; 0 is off.
            { tag: "gain -10 dB", format: JVCCFormat.GAIN_OFFSET_DB, places: one, word: 0x8000 - 2560, text: "-10.0 dB" },
            { tag: "gain off", format: JVCCFormat.GAIN_OFFSET_DB, places: one, word: 0, text: "-Inf dB" },
            { tag: "gate threshold bottom", format: JVCCFormat.GAIN_OFFSET_DB, places: one, word: 0x3800, text: "-72.0 dB" },
            { tag: "gate depth top", format: JVCCFormat.GAIN_OFFSET_DB, places: one, word: 0xBC00, text: "60.0 dB" },
            { tag: "a 256th below 0 dB", format: JVCCFormat.GAIN_OFFSET_DB, places: one, word: 32767, text: "0.0 dB" },
            // A preamp's gain through the pad: 20 dB down.
            { tag: "padded 0 dB", format: JVCCFormat.PADDED_GAIN_OFFSET_DB, places: one, word: 0x8000, text: "-20.0 dB" },
            // Times: attack, hold and release words, each decade in its unit and places.
            { tag: "gate attack bottom", format: JVCCFormat.TIME_SEC, places: none, word: 10123, text: "50.0 \u00b5s" },
            { tag: "gate attack top", format: JVCCFormat.TIME_SEC, places: none, word: 32633, text: "300 ms" },
            { tag: "gate hold bottom", format: JVCCFormat.TIME_SEC, places: none, word: 23832, text: "10.0 ms" },
            { tag: "gate hold top", format: JVCCFormat.TIME_SEC, places: none, word: 39912, text: "5.00 s" },
            { tag: "first millisecond", format: JVCCFormat.TIME_SEC, places: none, word: 17874, text: "1.00 ms" },
            { tag: "first second", format: JVCCFormat.TIME_SEC, places: none, word: 35747, text: "1.00 s" },
            // Frequencies: filters, side chain and PEQ bands.
            { tag: "20 Hz", format: JVCCFormat.FREQ_HZ, places: none, word: 10699, text: "20.0 Hz" },
            { tag: "200 Hz", format: JVCCFormat.FREQ_HZ, places: none, word: 26007, text: "200 Hz" },
            { tag: "1 kHz", format: JVCCFormat.FREQ_HZ, places: none, word: 36707, text: "1.00 kHz" },
            { tag: "20 kHz", format: JVCCFormat.FREQ_HZ, places: none, word: 56622, text: "20.00 kHz" },
            // Ratios by model: no units, so nothing after the ratio.
            { tag: "standard 4:1", format: ProjectCCFormat.STANDARD_COMPRESSOR_RATIO, places: none, word: 24, text: "4 : 1" },
            { tag: "standard first", format: ProjectCCFormat.STANDARD_COMPRESSOR_RATIO, places: none, word: 0, text: "1  : 1" },
            { tag: "standard last", format: ProjectCCFormat.STANDARD_COMPRESSOR_RATIO, places: none, word: 40, text: "Infinity" },
            { tag: "standard past its list", format: ProjectCCFormat.STANDARD_COMPRESSOR_RATIO, places: none, word: 41, text: "" },
            { tag: "opto last", format: ProjectCCFormat.OPTO_COMPRESSOR_RATIO, places: none, word: 40, text: "10 : 1" },
            { tag: "16T negative", format: ProjectCCFormat.SIXTEEN_T_COMPRESSOR_RATIO, places: none, word: 34, text: "-5 : 1" },
            { tag: "16 VU 4:1", format: ProjectCCFormat.SIXTEEN_VU_COMPRESSOR_RATIO, places: none, word: 20, text: "4 : 1" },
            // The bus model's own scales.
            { tag: "bus threshold bottom", format: ProjectCCFormat.COMP_BUS_THRESHOLD, places: none, word: 0, text: "-15 dB" },
            { tag: "bus threshold middle", format: ProjectCCFormat.COMP_BUS_THRESHOLD, places: none, word: 60, text: "0 dB" },
            { tag: "bus ratio", format: ProjectCCFormat.COMP_BUS_RATIO, places: none, word: 2, text: "4 : 1" },
            { tag: "bus attack", format: ProjectCCFormat.COMP_BUS_ATTACK, places: none, word: 0, text: ".1 mS" },
            { tag: "bus release", format: ProjectCCFormat.COMP_BUS_RELEASE, places: none, word: 3, text: "1.2 S" },
            { tag: "bus release auto", format: ProjectCCFormat.COMP_BUS_RELEASE, places: none, word: 4, text: "Auto" },
            // PEQ widths by name.
            { tag: "widest", format: ProjectCCFormat.FILTER_WIDTH, places: none, word: 0, text: "1.5" },
            { tag: "width 1", format: ProjectCCFormat.FILTER_WIDTH, places: none, word: 5 * 256, text: "1" },
            { tag: "narrowest", format: ProjectCCFormat.FILTER_WIDTH, places: none, word: 6144, text: "1/9" },
            // Bare levels (level-amp gain and peak).
            { tag: "bare level", format: JVCCFormat.NO_UNITS, places: none, word: 1020, text: "1020" },
            // A count from 1 of a word from 0 (the PAFL bus used for solo in place).
            { tag: "second PAFL bus", format: ProjectCCFormat.PLUS_ONE, places: none, word: 1, text: "2" },
            // Delays at 96 kHz.
            { tag: "delay 1 ms", format: ProjectCCFormat.DELAY_TIME_MS_96K, places: JVCCFormat.TWO_DECIMAL_PLACES, word: 96, text: "1.00 ms" },
            // Preamp gain and trim at their ends (the bank strip, preamp, talkback and PAFL pages):
            // the pad takes 20 dB off the gain.
            { tag: "preamp gain bottom", format: JVCCFormat.GAIN_OFFSET_DB, places: one, word: 0x8500, text: "5.0 dB" },
            { tag: "preamp gain top", format: JVCCFormat.GAIN_OFFSET_DB, places: one, word: 0xBC00, text: "60.0 dB" },
            { tag: "padded gain bottom", format: JVCCFormat.PADDED_GAIN_OFFSET_DB, places: one, word: 0x8500, text: "-15.0 dB" },
            { tag: "padded gain top", format: JVCCFormat.PADDED_GAIN_OFFSET_DB, places: one, word: 0xBC00, text: "40.0 dB" },
            { tag: "trim bottom", format: JVCCFormat.GAIN_OFFSET_DB, places: one, word: 0x6800, text: "-24.0 dB" },
            { tag: "trim a 256th under 24 dB", format: JVCCFormat.GAIN_OFFSET_DB, places: one, word: 0x97FF, text: "23.9 dB" },
            // The generator's level: its top, and its bottom, which travels as 0.
            { tag: "generator level top", format: JVCCFormat.GAIN_OFFSET_DB, places: one, word: 0x9200, text: "18.0 dB" },
            // The talkback filter's and the generator's frequency ranges.
            { tag: "2 kHz", format: JVCCFormat.FREQ_HZ, places: none, word: 41314, text: "2.00 kHz" },
            { tag: "just under 100 Hz", format: JVCCFormat.FREQ_HZ, places: none, word: 21000, text: "94.2 Hz" },
            // Meter ballistics: the attack word for 10 dB, at the ends of its range, with one place asked.
            { tag: "fastest attack", format: JVCCFormat.TIME_SEC, places: one, word: 22038, text: "5.00 ms" },
            { tag: "slowest attack", format: JVCCFormat.TIME_SEC, places: one, word: 32633, text: "300 ms" },
            // The release in dB a frame, as the time it takes to fall 10 dB.
            { tag: "fastest release", format: ProjectCCFormat.DB_PER_FRAME_TO_MS_PER_10DB, places: JVCCFormat.TWO_DECIMAL_PLACES, word: 31744, text: "50.00 ms" },
            { tag: "release of 100 ms", format: ProjectCCFormat.DB_PER_FRAME_TO_MS_PER_10DB, places: JVCCFormat.TWO_DECIMAL_PLACES, word: 0x8000 - 512, text: "100.0 ms" },
            { tag: "slowest release", format: ProjectCCFormat.DB_PER_FRAME_TO_MS_PER_10DB, places: JVCCFormat.TWO_DECIMAL_PLACES, word: 32743, text: "2048 ms" },
            { tag: "release that never falls", format: ProjectCCFormat.DB_PER_FRAME_TO_MS_PER_10DB, places: JVCCFormat.TWO_DECIMAL_PLACES, word: 0x8000, text: "Inf" },
            // The peak hold in frames of 20 ms less one; 500 is for ever.
            { tag: "shortest hold", format: ProjectCCFormat.FRAMES_TO_TIME, places: none, word: 0, text: "20 ms" },
            { tag: "hold of half a second", format: ProjectCCFormat.FRAMES_TO_TIME, places: none, word: 24, text: "500 ms" },
            { tag: "hold of a second", format: ProjectCCFormat.FRAMES_TO_TIME, places: none, word: 49, text: "1.00 s" },
            { tag: "longest timed hold", format: ProjectCCFormat.FRAMES_TO_TIME, places: none, word: 499, text: "10.00 s" },
            { tag: "hold for ever", format: ProjectCCFormat.FRAMES_TO_TIME, places: none, word: 500, text: "Inf" },
            // Seconds in 1/256 s (the popout time-out, the scenes' cross-fade), cut to one place.
            { tag: "a step of a tenth", format: JVCCFormat.TIME_8_DOT_8_SECONDS, places: one, word: 26, text: "0.1 s" },
            { tag: "time-out top", format: JVCCFormat.TIME_8_DOT_8_SECONDS, places: one, word: 0x1400, text: "20.0 s" },
            { tag: "no cross-fade", format: JVCCFormat.TIME_8_DOT_8_SECONDS, places: one, word: 0, text: "0.0 s" },
            // The delay's temperature in whole degrees.
            { tag: "20 C", format: JVCCFormat.TEMP_C, places: none, word: 0x8000 + 20 * 256, text: "20 \u00b0C" },
            { tag: "-20 C", format: JVCCFormat.TEMP_C, places: none, word: 0x6C00, text: "-20 \u00b0C" },
        ]
    }

    function test_valueText(data) {
        var control = make({ format: data.format, decimalPlaces: data.places }, data.word)
        compare(control.valueText, data.text)
        var shown = findChild(control, "Probe Value")
        verify(shown !== null)
        compare(shown.text, data.text)
    }

    function test_aLengthGoesThroughTheExponent() {
        var control = make({ format: ProjectCCFormat.DELAY_DISTANCE_M_96K, decimalPlaces: JVCCFormat.TWO_DECIMAL_PLACES,
                             exponent: 343 }, 48000)
        compare(control.valueText, "171.50 m")
    }

    function test_theTextFollowsTheDriver() {
        var control = make({ format: JVCCFormat.GAIN_OFFSET_DB, decimalPlaces: JVCCFormat.ONE_DECIMAL_PLACE }, 0x8000)
        compare(control.valueText, "0.0 dB")
        control.driver.networkValue = 0x8000 + 3 * 256
        compare(control.valueText, "3.0 dB")
    }

    function test_noFormatShowsTheBareNumberAndTracesOnceNamingThePage() {
        var noFormat = newPage("No Format Page")
        ignoreWarning(new RegExp("ValueControl \"Probe\" on .*No Format Page has no format: "
                                 + "its values are shown uninterpreted"))
        var control = make({}, 1234, noFormat)
        compare(control.formatKnown, false)
        compare(control.valueText, "1234")
        verify(control.traced)
        // Later values still read as the bare number.
        control.driver.networkValue = 4321
        compare(control.valueText, "4321")
        compare(tracesOf("No Format Page").length, 1)
    }

    // A page of many controls without a format, made twice (a page opened again), is traced once.
    function test_aPageOfManyControlsWithoutAFormatIsTracedOnce() {
        var busy = newPage("Busy Page")
        ignoreWarning(new RegExp("ValueControl \"Probe\" on .*Busy Page has no format"))
        for (var i = 0; i < 5; ++i)
            make({}, i, busy)
        busy.destroy()
        var again = newPage("Busy Page")
        for (var j = 0; j < 5; ++j)
            compare(make({}, 100 + j, again).valueText, String(100 + j))
        compare(tracesOf("Busy Page").length, 1)
    }

    // A format the interpreter does not know reads by the "don't interpret" rule, as no format does,
    // traced once for that page and format: another unknown format, or another page, is traced again.
    function test_anUnknownFormatShowsTheBareNumberTracedOncePerPageAndFormat() {
        var first = newPage("Unknown Format Page")
        ignoreWarning(new RegExp("ValueControl \"Probe\" on .*Unknown Format Page has the unknown format 999: "
                                 + "its values are shown uninterpreted"))
        var control = make({ format: 999, decimalPlaces: JVCCFormat.ONE_DECIMAL_PLACE }, 0x8000, first)
        compare(control.formatKnown, false)
        compare(control.valueText, String(0x8000))
        compare(make({ format: 999 }, 7, first).valueText, "7")
        ignoreWarning(new RegExp("ValueControl \"Probe\" on .*Unknown Format Page has the unknown format 1000"))
        make({ format: 1000 }, 8, first)
        compare(tracesOf("Unknown Format Page").length, 2)
        var second = newPage("Second Unknown Format Page")
        ignoreWarning(new RegExp("ValueControl \"Probe\" on .*Second Unknown Format Page has the unknown format 999"))
        make({ format: 999 }, 9, second)
        compare(tracesOf("Second Unknown Format Page").length, 1)
        // The project's last format is known: no trace.
        var last = make({ format: ProjectCCFormat.GAIN_OFFSET_DB_NON_LEVEL_TYPE }, 0x8000, second)
        verify(last.formatKnown)
        compare(tracesOf("Second Unknown Format Page").length, 1)
    }

    // A unit no format type reaches through the interpreter: the page's formatter writes the text
    // from the word and the driver, and the control counts as formatted, with nothing traced.
    function test_aPagesFormatterWritesTheTextAndFollowsTheDriver() {
        var own = newPage("Formatter Page")
        var formatter = createTemporaryObject(formatterMaker, testCase)
        var control = make({ formatter: formatter }, 30, own)
        verify(control.formatKnown)
        compare(control.valueText, "30 of 65535")
        control.driver.networkValue = 31
        compare(control.valueText, "31 of 65535")
        compare(findChild(control, "Probe Value").text, "31 of 65535")
        compare(tracesOf("Formatter Page").length, 0)
        verify(!control.traced)
    }

    function test_theStepsWriteTheDriverWithinItsRange() {
        var control = make({ format: JVCCFormat.NO_UNITS, adjuster: "steps", step: 48 }, 10)
        control.driver.max = 100
        var up = findChild(control, "Probe Up")
        var down = findChild(control, "Probe Down")
        verify(up !== null && down !== null, "the control has steps")
        verify(up.visible, "the steps are shown")
        mouseClick(up)
        compare(control.driver.networkValue, 58)
        mouseClick(up)
        compare(control.driver.networkValue, 100)
        mouseClick(down)
        mouseClick(down)
        mouseClick(down)
        compare(control.driver.networkValue, 0)
        compare(findChild(control, "Probe Slider"), null)
    }

    function test_theSliderWritesTheDriverAndFollowsItBack() {
        var control = make({ format: JVCCFormat.GAIN_OFFSET_DB, decimalPlaces: JVCCFormat.ONE_DECIMAL_PLACE }, 0x8000)
        control.driver.min = 0x7100
        control.driver.max = 0x8F00
        var slider = findChild(control, "Probe Slider")
        verify(slider !== null, "the control has a slider")
        verify(slider.visible, "the slider is shown")
        mouseClick(slider, slider.width - 2, slider.height / 2)
        verify(control.driver.networkValue > 0x8C00, control.driver.networkValue)
        verify(control.valueText.match(/^1[0-5]\.[0-9] dB$/) !== null, control.valueText)
        // The driver refuses: the slider goes back to the driver's value.
        control.driver.networkValue = 0x8000
        compare(slider.value, 0x8000)
    }
}
}
