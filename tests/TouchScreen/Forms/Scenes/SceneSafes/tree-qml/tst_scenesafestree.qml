import QtQuick 2.15
import QtTest 1.15
import Trelon 1.0

TestCase {
    name: "SceneSafesTree"

    // A header item binds as the grid's header delegates do.
    Repeater {
        id: headers
        model: columns.children
        delegate: Item {
            property string label: modelData.displayName !== undefined ? modelData.displayName : ""
            property int line: modelData.offset !== undefined ? modelData.offset : -1
            property int span: modelData.rowCount !== undefined ? modelData.rowCount : -1
            property bool shown: modelData.visible !== undefined ? modelData.visible : false
        }
    }

    function header(label) {
        for (var i = 0; i < headers.count; ++i) {
            if (headers.itemAt(i).label === label)
                return headers.itemAt(i)
        }
        return null
    }

    function test_headersReadTheirLayoutAndFoldFromQml() {
        compare(columns.name, "All Columns")
        compare(columns.displayName, "All Columns")
        compare(columns.rowCount, 2)
        compare(columns.allUnfoldedOrRoot, true)
        verify(header("A") !== null)
        compare(header("A").line, 0)
        compare(header("B").line, 1)
        compare(header("A").span, 1)
        compare(header("B").shown, true)
        var a = header("A")
        columns.children[0].toggleFolded()
        compare(columns.children[0].folded, false)
        compare(columns.rowCount, 3)
        compare(header("B").line, 2, "the binding follows offsetChanged")
        compare(a.span, 2)
        columns.children[0].folded = true
        compare(columns.rowCount, 2)
        compare(columns.children[0].hasChildren(), true)
        compare(columns.children[1].hasChildren(), false)
    }

    function test_aRenamedHeaderShowsItsNewName() {
        var b = header("B")
        compare(b.label, "B")
        grid.rename(columns.children[1], "Vocals")
        compare(b.label, "Vocals")
        compare(columns.children[1].name, "B", "the name stays")
        grid.rename(columns.children[1], "B")
    }

    function test_valuesSetInCppReachQmlAndBack() {
        compare(allNode.onGS, SceneSafeNode.Off)
        compare(cell.exists, true)
        grid.setGS(cell, SceneSafeNode.On)
        compare(cell.onGS, SceneSafeNode.On)
        compare(allNode.onGS, SceneSafeNode.Off, "parents hear of it in the event loop")
        grid.settle()
        compare(allNode.onGS, SceneSafeNode.Partial)
        // From QML: the setter and toggle go down to every cell at once.
        allNode.toggleOnGS()
        compare(allNode.onGS, SceneSafeNode.On)
        compare(cell.onGS, SceneSafeNode.On)
        allNode.onGS = SceneSafeNode.Off
        compare(cell.onGS, SceneSafeNode.Off)
        grid.settle()
        compare(columns.onGS, SceneSafeNode.Off)
        compare(allNode.children.length, 4)
        compare(SceneSafeNode.Partial, 1)
        compare(SceneSafeNode.Row, 1)
        compare(SceneSafeNode.RoleFilter, 4)
    }
}
