import QtQuick 2.15
import QtTest 1.15

TestCase {
    name: "ObjectListModel"

    // Delegates read the roles by name, and the item itself as qtObject.
    Repeater {
        id: rows
        model: itemModel
        delegate: Item {
            property string itemName: name
            property string shown: display
            property var item: qtObject
            property int row: index
        }
    }

    function names(list) {
        var text = ""
        for (var i = 0; i < list.length; ++i)
            text += list[i].name
        return text
    }

    function test_count() {
        compare(itemModel.count, 3)
        compare(itemModel.size(), 3)
        compare(itemModel.isEmpty(), false)
        compare(emptyModel.count, 0)
        compare(emptyModel.isEmpty(), true)
    }

    function test_get() {
        compare(itemModel.get(0).name, "A")
        compare(itemModel.get(2).name, "C")
        compare(itemModel.get(3), null)
        compare(itemModel.get(-1), null)
        compare(itemModel.get("b").name, "B")
        compare(itemModel.get("nothing"), null)
        compare(itemModel.getFirst().name, "A")
        compare(itemModel.getLast().name, "C")
        compare(emptyModel.getFirst(), null)
        compare(emptyModel.getLast(), null)
        compare(itemModel.indexOf(itemModel.get(1)), 1)
        compare(itemModel.contains(spareItem), false)
    }

    function test_toVarArray() {
        var items = itemModel.toVarArray()
        compare(items.length, 3)
        compare(names(items), "ABC")
        for (var i = 0; i < items.length; ++i)
            verify(items[i] === itemModel.get(i))
        compare(emptyModel.toVarArray().length, 0)
    }

    function test_map() {
        var seen = []
        itemModel.map(function (item) { seen.push(item) })
        compare(names(seen), "ABC")
        verify(seen[1] === itemModel.get(1))
        // Items reached through map are the items themselves.
        itemModel.map(function (item) { item.value = item.name.charCodeAt(0) })
        compare(itemModel.get(2).value, 67)
        var calls = 0
        emptyModel.map(function (item) { ++calls })
        compare(calls, 0)
    }

    function test_roles() {
        compare(rows.count, 3)
        compare(rows.itemAt(1).itemName, "B")
        compare(rows.itemAt(1).shown, "B")
        compare(rows.itemAt(1).row, 1)
        verify(rows.itemAt(1).item === itemModel.get(1))
    }

    function test_replace() {
        var old = itemModel.get(1)
        itemModel.replace(1, spareItem)
        verify(rows.itemAt(1).item === spareItem)
        compare(itemModel.get(1).name, "S")
        compare(itemModel.get("s").name, "S")
        compare(itemModel.get("b"), null)
        itemModel.replace(1, old)
        verify(rows.itemAt(1).item === old)
        compare(itemModel.get("b").name, "B")
        compare(itemModel.count, 3)
    }
}
