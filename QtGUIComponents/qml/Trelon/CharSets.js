.pragma library
// The character classes of the keyboards: a set's characters become the pattern one character of
// a text must match, and that the pattern a whole text of a length must match. The characters come
// from the code that owns the set (a keyboard form names its own).

// The longest text a keyboard takes when its owner gives no limit.
var noLimit = 32767

// The characters that would end or change a character class, escaped for one.
function escaped(characters) {
    return String(characters).replace(/[\\\]\[\^\-]/g, "\\$&")
}

// One character of the given ones; with none, a pattern no character matches.
function characterPattern(characters) {
    if (characters === undefined || characters === null || String(characters).length === 0)
        return /(?!)/
    return new RegExp("[" + escaped(characters) + "]")
}

// A whole text of characters that each match the character pattern, at most maxLength of them (a
// negative length is no limit). A counted group is compiled as that many copies, so without a limit
// the count is left out: a text field holds no more than noLimit characters anyway, and a pattern
// of that many copies is one a field's validator refuses, taking nothing at all.
function textPattern(character, maxLength) {
    if (maxLength < 0 || maxLength >= noLimit)
        return new RegExp("^(?:" + character.source + ")*$")
    return new RegExp("^(?:" + character.source + "){0," + maxLength + "}$")
}

// Whether a single character matches the character pattern.
function isCharacter(character, text) {
    return text.length === 1 && new RegExp("^(?:" + character.source + ")$").test(text)
}

// The restricted set of the keyboards: letters, digits and the space; what the names of shows and
// libraries may hold when typed on a page.
var restrictedCharacters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz "

// Every character a keyboard types: the restricted set and the punctuation of its keys.
var allCharacters = restrictedCharacters + "@\\`!#$%^&*()-_=+{}[]?/:;\"'<,>.|"
