import QtQuick 2.15
import QtTest 1.15
import Trelon 1.0

TestCase {
    id: testCase
    name: "JVCCFormat"

    function test_keysOfBothEnumerations() {
        compare(JVCCFormat.NO_UNITS, 0)
        compare(JVCCFormat.GAIN_OFFSET_DB, 1)
        compare(JVCCFormat.TIME_SEC, 6)
        compare(JVCCFormat.FREQ_HZ, 9)
        compare(JVCCFormat.TEMP_F, 13)
        compare(JVCCFormat.DONT_INTERPRET, 15)
        compare(JVCCFormat.RAW_HEX_SHIFTED_1, 26)
        compare(JVCCFormat.DERIVED_TYPE, 27)
        compare(JVCCFormat.PERCENTAGE, 28)
        compare(JVCCFormat.NO_DECIMAL_PLACES, 0)
        compare(JVCCFormat.ONE_DECIMAL_PLACE, 1)
        compare(JVCCFormat.FOUR_DECIMAL_PLACES, 4)
    }

    function test_notCreatableFromQml() {
        var message = ""
        try {
            Qt.createQmlObject("import Trelon 1.0; JVCCFormat {}", testCase, "made")
        } catch (error) {
            message = error.qmlErrors[0].message
        }
        compare(message, "Import ValueInterpreter and use Interpreter.<function> instead of instantiating "
                + "instances of JVCCFormat")
    }

    function test_aFormatObjectFormatsForQml() {
        compare(gainFormat.jvCCType, JVCCFormat.GAIN_OFFSET_DB)
        compare(gainFormat.decimalPlaces, JVCCFormat.ONE_DECIMAL_PLACE)
        compare(gainFormat.compressUnits, false)
        compare(gainFormat.interpretValue(30080), "-10.5")
        compare(gainFormat.interpretUnits(30080), " dB")
        compare(gainFormat.interpretValue(0, 1.0), "-Inf")
        compare(gainFormat.interpretValue(32768 + 5120, 1.0, JVCCFormat.TEMP_C), "20.0")
        compare(gainFormat.interpretUnits(32768 + 5120, 1.0, JVCCFormat.TEMP_C), " \u00B0C")
        gainFormat.decimalPlaces = JVCCFormat.TWO_DECIMAL_PLACES
        gainFormat.compressUnits = true
        compare(gainFormat.interpretValue(30080), "-10.50")
        compare(gainFormat.interpretUnits(30080), "dB")
        gainFormat.decimalPlaces = JVCCFormat.ONE_DECIMAL_PLACE
        gainFormat.compressUnits = false
    }

    function test_wordPropertiesAreNumbers() {
        compare(typeof wordProbe.word, "number")
        compare(wordProbe.word, 65535)
        compare(typeof wordProbe.byte, "number")
        compare(wordProbe.byte, 255)
        compare(typeof wordProbe.gain, "number")
        compare(wordProbe.gain, -32767)
        wordProbe.word = 1234
        wordProbe.byte = 7
        wordProbe.gain = -256
        compare(wordProbe.word + wordProbe.byte + wordProbe.gain, 1234 + 7 - 256)
    }
}
