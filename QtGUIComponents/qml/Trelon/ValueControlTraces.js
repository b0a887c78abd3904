.pragma library

// The pages whose value controls were given a format the interpreter does not know, each with
// that format: one engine-wide record, so that a page of many such controls, or one opened again,
// is traced once per format rather than once per control.
var traced = {}

// True the first time this page and format are met, false after.
function firstOf(page, format) {
    var key = page + "\n" + format
    if (traced[key] === true)
        return false
    traced[key] = true
    return true
}

// The pages and formats traced so far, as "page: format" lines; for a test.
function tracedList() {
    return Object.keys(traced).map(function (key) { return key.replace("\n", ": ") })
}
