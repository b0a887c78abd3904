import QtQuick 2.15
import QtTest 1.15
import Trelon 1.0
import ValueInterpreter 1.0

// The effects' value formats as the pages reach them: by key through the interpreter's FX
// operation, which compresses the units and joins them with the page's separator.
TestCase {
    id: root
    name: "FXValueFormats"

    function test_keysContinueTheGeneralTypes() {
        compare(FXCCFormat.FX_NULL, 27)
        compare(FXCCFormat.FX_LINEAR_OFFSET, 30)
        compare(FXCCFormat.FX_GAIN_M40DB_OFF, 42)
        compare(FXCCFormat.FX_GLOBAL_TAP, 47)
        compare(FXCCFormat.FX_SECONDS_LEFT_SHIFT_DP, 50)
        compare(FXCCFormat.FX_SUPPRESS_UNITS_AND_VALUES, 51)
    }

    function test_formatIsNotCreatable() {
        var message = ""
        try {
            Qt.createQmlObject("import Trelon 1.0; FXCCFormat {}", root, "made")
        } catch (error) {
            message = error.qmlErrors[0].message
        }
        compare(message, "Import ValueInterpreter and use Interpreter.<function> instead of instantiating "
                + "instances of FXCCFormat")
    }

    function test_rows_data() {
        return [
            {tag: "null", value: 1234, type: FXCCFormat.FX_NULL, places: 0, text: "Null|"},
            {tag: "linear ms", value: 250, type: FXCCFormat.FX_LINEAR_TIME_MS, places: 0, text: "250|ms"},
            {tag: "four figures", value: 7, type: FXCCFormat.FX_LINEAR_4_FIGURES, places: 0, text: "0007|"},
            {tag: "offset", value: 32768 - 17, type: FXCCFormat.FX_LINEAR_OFFSET, places: 0, text: "-1|"},
            {tag: "offset place", value: 32768 + 24, type: FXCCFormat.FX_LINEAR_OFFSET, places: 1, text: "1.5|"},
            {tag: "offset plus", value: 32784, type: FXCCFormat.FX_LINEAR_OFFSET_PLUS, places: 0, text: "+1|"},
            {tag: "raw plus", value: 0, type: FXCCFormat.FX_LINEAR_OFFSET_RAW_PLUS, places: 0, text: "-32768|"},
            {tag: "half dB", value: 32752, type: FXCCFormat.FX_LINEAR_OFFSET_SMALL_HALF_DP_DB, places: 1,
             text: "-0|.5 dB"},
            {tag: "gain off", value: 22528, type: FXCCFormat.FX_GAIN_M40DB_OFF, places: 1, text: "Off|"},
            {tag: "below 20 Hz", value: 10698, type: FXCCFormat.FX_FREQ_L20HZ_OFF, places: 0, text: "Off|"},
            {tag: "offset ms", value: 32768 + 160, type: FXCCFormat.FX_LINEAR_OFFSET_TIME_MS, places: 2,
             text: "10|ms"},
            {tag: "offset ms below", value: 32768 - 17, type: FXCCFormat.FX_LINEAR_OFFSET_TIME_MS, places: 0,
             text: "-1|ms"},
            {tag: "tenth dB", value: 32768 + 15, type: FXCCFormat.FX_OFFSET_SMALL_1_DP_DB, places: 1, text: "1.5|dB"},
            {tag: "tenth dB below", value: 32768 - 15, type: FXCCFormat.FX_OFFSET_SMALL_1_DP_DB, places: 1,
             text: "-1.5|dB"},
            {tag: "doubled", value: 32768 + 16, type: FXCCFormat.FX_LINEAR_OFFSET_DOUBLED, places: 0, text: "2|"},
            {tag: "doubled truncated", value: 32768 - 31, type: FXCCFormat.FX_LINEAR_OFFSET_DOUBLED, places: 0,
             text: "-2|"},
            {tag: "doubled place", value: 32768 + 8, type: FXCCFormat.FX_LINEAR_OFFSET_DOUBLED, places: 1,
             text: "1.0|"},
            {tag: "time zero", value: 0, type: FXCCFormat.FX_JV_TIME_S, places: 2, text: "0.00|s"},
            {tag: "time 1 s", value: 35748, type: FXCCFormat.FX_JV_TIME_S, places: 2, text: "1.00|s"},
            {tag: "time 10 s", value: 41707, type: FXCCFormat.FX_JV_TIME_S, places: 1, text: "10.0|s"},
            {tag: "below 15 Hz", value: 8787, type: FXCCFormat.FX_FREQ_L15HZ_OFF, places: 0, text: "Off|"},
            {tag: "15 Hz", value: 8788, type: FXCCFormat.FX_FREQ_L15HZ_OFF, places: 0, text: "15.0|Hz"},
            {tag: "above 20 kHz", value: 56622, type: FXCCFormat.FX_FREQ_G20KHZ_OFF, places: 0, text: "Off|"},
            {tag: "20 kHz", value: 56621, type: FXCCFormat.FX_FREQ_G20KHZ_OFF, places: 0, text: "20.00|kHz"},
            {tag: "kilo", value: 56622, type: FXCCFormat.FX_FREQ_K_ONLY, places: 2, text: "20.00|k"},
            {tag: "reversed off", value: 32768 + 5120, type: FXCCFormat.FX_GAIN_M40DB_OFF_REVERSED, places: 1,
             text: "Off|"},
            {tag: "reversed", value: 32768, type: FXCCFormat.FX_GAIN_M40DB_OFF_REVERSED, places: 1,
             text: "-20.0|dB"},
            {tag: "reversed up", value: 32768 - 2560, type: FXCCFormat.FX_GAIN_M40DB_OFF_REVERSED, places: 1,
             text: "-10.0|dB"},
            {tag: "square top", value: 0, type: FXCCFormat.FX_REVERSE_NORMALISED_SQUARE, places: 1, text: "1.0|"},
            {tag: "square half", value: 128, type: FXCCFormat.FX_REVERSE_NORMALISED_SQUARE, places: 1,
             text: "0.3|"},
            {tag: "square quarter", value: 64, type: FXCCFormat.FX_REVERSE_NORMALISED_SQUARE, places: 2,
             text: "0.56|"},
            {tag: "square end", value: 256, type: FXCCFormat.FX_REVERSE_NORMALISED_SQUARE, places: 1,
             text: "0.0|"},
            {tag: "delay zero", value: 0, type: FXCCFormat.FX_DELAY_TIME_MS, places: 2, text: "0.00|ms"},
            {tag: "delay no units", value: 48, type: FXCCFormat.FX_DELAY_TIME_MS_NO_UNITS, places: 2,
             text: "1.00|"},
            {tag: "delay no units zero", value: 0, type: FXCCFormat.FX_DELAY_TIME_MS_NO_UNITS, places: 2,
             text: "0.00|"},
            {tag: "tap", value: 1001, type: FXCCFormat.FX_GLOBAL_TAP, places: 3, text: "  1.001 s  |  59 BPM  "},
            {tag: "tap at 0 ms", value: 0, type: FXCCFormat.FX_GLOBAL_TAP_MS_AS_BPM, places: 0, text: "12000|"},
            {tag: "tap BPM units", value: 500, type: FXCCFormat.FX_GLOBAL_TAP_MS_AS_BPM_UNITS, places: 0,
             text: "120|BPM"},
            {tag: "tap BPM units slowest", value: 3000, type: FXCCFormat.FX_GLOBAL_TAP_MS_AS_BPM_UNITS, places: 0,
             text: "23|BPM"},
            {tag: "shifted s", value: 1234, type: FXCCFormat.FX_SECONDS_LEFT_SHIFT_DP, places: 2, text: "12.34|s"},
            {tag: "suppressed", value: 1234, type: FXCCFormat.FX_SUPPRESS_UNITS_AND_VALUES, places: 2, text: "|"},
        ]
    }

    function test_rows(row) {
        compare(Interpreter.interpretValueAndUnitsFX(row.value, row.type, row.places, "|"), row.text)
    }
}
