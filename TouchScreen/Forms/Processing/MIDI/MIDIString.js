.pragma library

// The text form of a MIDI strip setting: each byte as two upper-case hexadecimal digits, joined by
// ","; the byte 0xFF, which stands for the control's value, as "<VAR>".

var variableByte = 0xFF
var variableText = "<VAR>"
// The strip keeps at most this many bytes.
var maximumParts = 15

function byteToText(value) {
    var byte = Number(value) & 0xFF
    if (byte === variableByte)
        return variableText
    var text = byte.toString(16).toUpperCase()
    return text.length < 2 ? "0" + text : text
}

// bytes: an array of numbers, or a list model with count and get.
function bytesToText(bytes) {
    if (bytes === null || bytes === undefined)
        return ""
    var parts = []
    var count = bytes.count !== undefined ? bytes.count : bytes.length
    for (var i = 0; i < count; ++i)
        parts.push(byteToText(bytes.get !== undefined ? bytes.get(i) : bytes[i]))
    return parts.join(",")
}

// An empty text gives no bytes; past the 15th part nothing is read. A part that is not
// hexadecimal reads as 0.
function textToBytes(text) {
    if (text === null || text === undefined || text === "")
        return []
    var parts = String(text).split(",")
    var bytes = []
    for (var i = 0; i < parts.length && i < maximumParts; ++i) {
        var part = parts[i].trim()
        if (part === variableText) {
            bytes.push(variableByte)
            continue
        }
        var value = parseInt(part, 16)
        bytes.push(isNaN(value) ? 0 : value & 0xFF)
    }
    return bytes
}
