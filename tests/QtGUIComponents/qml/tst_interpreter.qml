import QtQuick 2.15
import QtTest 1.15
import Trelon 1.0
import ValueInterpreter 1.0

TestCase {
    id: testCase
    name: "Interpreter"

    readonly property string thinSpace: "\u2009"

    function test_projectTypeKeys() {
        compare(ProjectCCFormat.DELAY_TIME_MS_96K, 27)
        compare(ProjectCCFormat.DELAY_DISTANCE_FT_96K, 28)
        compare(ProjectCCFormat.PAN, 33)
        compare(ProjectCCFormat.MIGHTY_THRESHOLD, 41)
        compare(ProjectCCFormat.FADER_LABEL, 50)
        compare(ProjectCCFormat.GAIN_OFFSET_DB_NON_LEVEL_TYPE, 53)
    }

    function test_projectFormatNotCreatableFromQml() {
        var message = ""
        try {
            Qt.createQmlObject("import Trelon 1.0; ProjectCCFormat {}", testCase, "made")
        } catch (error) {
            message = error.qmlErrors[0].message
        }
        compare(message, "Import ValueInterpreter and use Interpreter.<function> instead of instantiating "
                + "instances of ProjectCCFormat")
    }

    function test_valueAndUnitsTexts_data() {
        return [
            { tag: "fader label", value: 32768 - 2560, type: ProjectCCFormat.FADER_LABEL,
              places: JVCCFormat.NO_DECIMAL_PLACES, text: "10", units: "" },
            { tag: "general gain", value: 30080, type: JVCCFormat.GAIN_OFFSET_DB,
              places: JVCCFormat.ONE_DECIMAL_PLACE, text: "-10.5", units: "dB" },
            { tag: "delay", value: 96, type: ProjectCCFormat.DELAY_TIME_MS_96K,
              places: JVCCFormat.TWO_DECIMAL_PLACES, text: "1.00", units: "ms" },
            { tag: "threshold's last step", value: 120, type: ProjectCCFormat.MIGHTY_THRESHOLD,
              places: JVCCFormat.NO_DECIMAL_PLACES, text: "18", units: "dB" },
            { tag: "threshold past its steps", value: 121, type: ProjectCCFormat.MIGHTY_THRESHOLD,
              places: JVCCFormat.NO_DECIMAL_PLACES, text: "", units: "" },
            { tag: "type as a number text", value: 36, type: "33",
              places: JVCCFormat.NO_DECIMAL_PLACES, text: "L  1", units: "" },
            { tag: "unconvertible type", value: 1234, type: "PAN",
              places: JVCCFormat.NO_DECIMAL_PLACES, text: "1234", units: "" },
            // 28 is the project's feet, with the exponent -5120; never a percentage.
            { tag: "type 28", value: 96, type: 28,
              places: JVCCFormat.TWO_DECIMAL_PLACES, text: "-16.79", units: "ft" },
        ]
    }

    function test_valueAndUnitsTexts(data) {
        compare(Interpreter.interpretValue(data.value, data.type, data.places), data.text)
        compare(Interpreter.interpretUnits(data.value, data.type, data.places), data.units)
        compare(Interpreter.interpretValueAndUnits(data.value, data.type, data.places, "|"),
                data.text + "|" + data.units)
    }

    function test_separatorDefaultsToAThinSpace() {
        compare(Interpreter.interpretValueAndUnits(37, ProjectCCFormat.PAN, JVCCFormat.NO_DECIMAL_PLACES),
                "     0" + thinSpace)
        compare(Interpreter.interpretValueAndUnits(96, ProjectCCFormat.DELAY_TIME_MS_96K,
                                                   JVCCFormat.TWO_DECIMAL_PLACES),
                "1.00" + thinSpace + "ms")
        compare(Interpreter.interpretValueAndUnits(512, JVCCFormat.TIME_8_DOT_8_SECONDS,
                                                   JVCCFormat.ONE_DECIMAL_PLACE, ""),
                "2.0s")
    }

    function test_exponentReachesTheDistanceAndTheValueIsCut() {
        compare(Interpreter.interpretValueAndUnitsWithExponent(48000, 343, ProjectCCFormat.DELAY_DISTANCE_M_96K,
                                                               JVCCFormat.TWO_DECIMAL_PLACES, " "),
                "171.50 m")
        compare(Interpreter.interpretValueAndUnitsWithExponent(65536 + 48000, 343,
                                                               ProjectCCFormat.DELAY_DISTANCE_M_96K,
                                                               JVCCFormat.TWO_DECIMAL_PLACES, " "),
                "171.50 m")
        compare(Interpreter.interpretValueAndUnitsWithExponent(49, 1, ProjectCCFormat.FRAMES_TO_TIME,
                                                               JVCCFormat.NO_DECIMAL_PLACES),
                "1.00" + thinSpace + "s")
    }

    function test_effectsTypesThroughTheFXOperation() {
        compare(Interpreter.interpretValueAndUnitsFX(7, 29, JVCCFormat.NO_DECIMAL_PLACES, ""), "0007")
        compare(Interpreter.interpretValueAndUnitsFX(1000, 47, JVCCFormat.THREE_DECIMAL_PLACES, "|"),
                "  1000 ms  |  60 BPM  ")
        compare(Interpreter.interpretValueAndUnitsFX(30080, JVCCFormat.GAIN_OFFSET_DB,
                                                     JVCCFormat.ONE_DECIMAL_PLACE),
                "-10.5" + thinSpace + "dB")
    }
}
