.pragma library
// A control's label over the colour of its function: dark over a light fill (white, yellow, a
// light green), light over a dark one or none, so that the label reads on every colour a
// function can take.
function over(fill, light, dark) {
    var c = Qt.lighter(fill, 1.0)
    if (c === undefined || c === null || c.a < 0.5)
        return light
    return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b > 0.6 ? dark : light
}
