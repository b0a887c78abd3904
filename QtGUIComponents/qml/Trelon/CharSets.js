.pragma library
// The character classes of the keyboards: a set's characters become the pattern a whole text must
// match. The characters come from the code that owns the set (a keyboard form names its own).

// The longest text a keyboard takes when its owner gives no limit.
var noLimit = 32767

// The characters that would end or change a character class, escaped for one.
function escaped(characters) {
    return String(characters).replace(/[\\\]\[\^\-]/g, "\\$&")
}

// A whole text made only of the given characters, of any length; with none, only the empty text.
function textPattern(characters) {
    if (characters === undefined || characters === null || String(characters).length === 0)
        return /^$/
    return new RegExp("^[" + escaped(characters) + "]*$")
}

// The same text held to a length as well (a negative length is no limit).
function limitedPattern(pattern, maxLength) {
    var limit = maxLength < 0 ? noLimit : maxLength
    return new RegExp("^(?=[\\s\\S]{0," + limit + "}$)(?:" + pattern.source + ")$")
}
