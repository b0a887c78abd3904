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
            {tag: "delay zero", value: 0, type: FXCCFormat.FX_DELAY_TIME_MS, places: 2, text: "0.00|ms"},
            {tag: "tap", value: 1001, type: FXCCFormat.FX_GLOBAL_TAP, places: 3, text: "  1.001 s  |  59 BPM  "},
            {tag: "tap at 0 ms", value: 0, type: FXCCFormat.FX_GLOBAL_TAP_MS_AS_BPM, places: 0, text: "12000|"},
            {tag: "shifted s", value: 1234, type: FXCCFormat.FX_SECONDS_LEFT_SHIFT_DP, places: 2, text: "12.34|s"},
            {tag: "suppressed", value: 1234, type: FXCCFormat.FX_SUPPRESS_UNITS_AND_VALUES, places: 2, text: "|"},
        ]
    }

    function test_rows(row) {
        compare(Interpreter.interpretValueAndUnitsFX(row.value, row.type, row.places, "|"), row.text)
    }
}
