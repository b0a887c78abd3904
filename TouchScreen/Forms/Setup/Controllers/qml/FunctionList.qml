import QtQuick 2.15

// The function list of a controller set-up pop-up, read as the key pages read their "Function"
// list: the functions the pop-up offers with their names, the current row and its function.
QtObject {
    id: functionList
    property var functions: []
    property var names: []
    property int currentIndex: 0
    readonly property int data: currentIndex >= 0 && currentIndex < functions.length ? functions[currentIndex] : 0
    readonly property QtObject descriptions: QtObject {
        function list() { return functionList.names }
    }
    // Functions a list shows under one row: "On" under "Mute", the scene functions under "Scene
    // Controls", the inverted forms under their plain ones.
    readonly property var kin: [[1, 2], [12, 15, 16], [5, 17], [20, 21], [28, 30]]

    // The row of a function, or of its kin; -1 when the list offers neither.
    function rowOf(code) {
        var row = functions.indexOf(code)
        for (var k = 0; row < 0 && k < kin.length; ++k) {
            if (kin[k].indexOf(code) < 0)
                continue
            for (var i = 0; row < 0 && i < kin[k].length; ++i)
                row = functions.indexOf(kin[k][i])
        }
        return row
    }
    // The row of a function, or the first row ("Unused") when the list lacks it.
    function select(code) {
        var row = rowOf(code)
        currentIndex = row >= 0 ? row : 0
    }
    function nameOf(code) {
        var row = rowOf(code)
        return row >= 0 ? names[row] : ""
    }
}
