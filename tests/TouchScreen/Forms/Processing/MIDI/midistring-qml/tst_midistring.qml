import QtQuick 2.15
import QtTest 1.15
import Forms.Processing.MIDI 1.0

// The text form of a MIDI strip setting, both ways, as a table of texts.
TestCase {
    name: "MIDIString"

    function test_bytesToText_data() {
        return [
            { tag: "none", bytes: [], text: "" },
            { tag: "a control change with its value", bytes: [0xB0, 0x07, 0xFF], text: "B0,07,<VAR>" },
            { tag: "single digits padded", bytes: [0x01, 0x0A], text: "01,0A" },
            { tag: "only the value", bytes: [0xFF], text: "<VAR>" },
            { tag: "a byte past 255 as its low byte", bytes: [0x190], text: "90" }
        ]
    }
    function test_bytesToText(data) {
        compare(MIDIString.bytesToText(data.bytes), data.text)
    }

    function test_textToBytes_data() {
        var twenty = []
        var fifteen = []
        for (var i = 0; i < 20; ++i) {
            twenty.push("0" + (i % 10))
            if (i < 15)
                fifteen.push(i % 10)
        }
        return [
            { tag: "empty", text: "", bytes: [] },
            { tag: "a note with its value", text: "90,3C,<VAR>", bytes: [0x90, 0x3C, 0xFF] },
            { tag: "lower case", text: "b0,7f", bytes: [0xB0, 0x7F] },
            { tag: "blanks around parts", text: " 90 , 3C ", bytes: [0x90, 0x3C] },
            { tag: "twenty parts cut to fifteen", text: twenty.join(","), bytes: fifteen },
            { tag: "not hexadecimal reads 0", text: "ZZ,10", bytes: [0, 0x10] },
            { tag: "one part", text: "F0", bytes: [0xF0] }
        ]
    }
    function test_textToBytes(data) {
        compare(MIDIString.textToBytes(data.text), data.bytes)
    }

    // A text read and written again is the same, for every byte.
    function test_everyByteRoundTrips() {
        for (var b = 0; b < 256; ++b)
            compare(MIDIString.textToBytes(MIDIString.bytesToText([b])), [b], "byte " + b)
    }

    // A list model as the page hands it: count and get.
    function test_aListModelReadsAsItsRows() {
        var model = { count: 2, get: function (row) { return [0xC0, 0xFF][row] } }
        compare(MIDIString.bytesToText(model), "C0,<VAR>")
    }
}
