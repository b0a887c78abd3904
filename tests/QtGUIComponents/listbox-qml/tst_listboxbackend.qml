import QtQuick 2.12
import QtTest 1.12
import Trelon 1.0

// The list box a page declares inline, as the pages write it: the texts and the data in either
// order, lengths that differ, data that are no array, the same lists again, numbers, texts and
// objects as row data, and rows counted in a byte.
TestCase {
    name: "ListBoxBackend"

    Component { id: empty; ListBoxBackend { } }
    Component { id: textsFirst; ListBoxBackend { descriptionsProperty: ["1", "2", "4"]; dataProperty: [1, 2, 4] } }
    Component { id: dataFirst; ListBoxBackend { dataProperty: [1, 2, 4]; descriptionsProperty: ["1", "2", "4"] } }
    Component { id: listModel; ListModel { } }
    Component { id: spy; SignalSpy { } }

    function make(component) {
        var backend = createTemporaryObject(component, this)
        verify(backend !== null)
        return backend
    }
    function spyOn(target, signalName) {
        return createTemporaryObject(spy, this, { target: target, signalName: signalName })
    }
    function texts(count) {
        var list = []
        for (var i = 0; i < count; ++i)
            list.push("Row " + i)
        return list
    }
    function rowValues(driver) {
        var values = []
        for (var row = 0; row < driver.count; ++row) {
            driver.currentIndex = row
            values.push(driver.value)
        }
        return values
    }

    function test_anEmptyBackendOffersAnEmptyDriver() {
        var backend = make(empty)
        verify(backend.driver !== null)
        compare(backend.driver.count, 0)
        compare(backend.driver.currentIndex, -1)
        compare(backend.driver.currentDescription, "")
        compare(backend.driver.data, undefined)
        compare(backend.descriptionsProperty.length, 0)
    }

    function test_declaredInEitherOrderTheRowsAreTheSame_data() {
        return [ { tag: "texts first", component: textsFirst }, { tag: "data first", component: dataFirst } ]
    }
    function test_declaredInEitherOrderTheRowsAreTheSame(row) {
        var driver = make(row.component).driver
        compare(driver.count, 3)
        compare(driver.descriptions.count, 3)
        compare(driver.descriptions.get(2), "4")
        driver.setCurrentIndex(2)
        compare(driver.currentDescription, "4")
        compare(driver.value, 4)
        compare(driver.data, 4)
        compare(driver.dataAt(1), 2)
        driver.setValue(1)
        compare(driver.currentIndex, 0)
        driver.setValue(3)
        compare(driver.currentIndex, 0, "no row holds 3")
    }

    function test_settingTheListsBuildsOnceBothAreThere_data() {
        return [ { tag: "texts, then data", textsFirst: true }, { tag: "data, then texts", textsFirst: false } ]
    }
    function test_settingTheListsBuildsOnceBothAreThere(row) {
        var backend = make(empty)
        var rebuilt = spyOn(backend, "driverChanged")
        if (row.textsFirst) {
            backend.descriptionsProperty = ["1", "2", "4"]
            compare(rebuilt.count, 0, "the texts alone: the data are undefined")
            backend.dataProperty = [1, 2, 4]
        } else {
            backend.dataProperty = [1, 2, 4]
            compare(rebuilt.count, 0, "the data alone: three rows against no texts")
            backend.descriptionsProperty = ["1", "2", "4"]
        }
        compare(rebuilt.count, 1)
        compare(backend.driver.count, 3)
        compare(rowValues(backend.driver), [1, 2, 4])
    }

    function test_listsOfOtherLengthsKeepTheDriver() {
        var backend = make(empty)
        var first = backend.driver
        var rebuilt = spyOn(backend, "driverChanged")
        backend.descriptionsProperty = ["a", "b", "c"]
        backend.dataProperty = [1, 2]
        compare(rebuilt.count, 0)
        verify(backend.driver === first)
        compare(backend.driver.count, 0)
    }

    function test_dataThatAreNoArrayAreIgnored_data() {
        return [ { tag: "number", value: 3 }, { tag: "text", value: "1,2" }, { tag: "null", value: null },
                 { tag: "object", value: { length: 2 } } ]
    }
    function test_dataThatAreNoArrayAreIgnored(row) {
        var backend = make(textsFirst)
        var kept = backend.driver
        var data = spyOn(backend, "dataChanged")
        var rebuilt = spyOn(backend, "driverChanged")
        backend.dataProperty = row.value
        compare(data.count, 0)
        compare(rebuilt.count, 0)
        verify(backend.driver === kept)
        compare(backend.dataProperty.length, 3, "the array stays")
    }

    function test_theSameTextsChangeNothingTheSameDataRebuild() {
        var backend = make(textsFirst)
        var texts = spyOn(backend, "descriptionsChanged")
        var data = spyOn(backend, "dataChanged")
        var rebuilt = spyOn(backend, "driverChanged")
        var before = backend.driver
        backend.descriptionsProperty = ["1", "2", "4"]
        compare(texts.count, 0)
        compare(rebuilt.count, 0)
        backend.dataProperty = backend.dataProperty
        compare(data.count, 1)
        compare(rebuilt.count, 1)
        verify(backend.driver !== before)
        compare(before.count, 3, "the replaced driver holds until the event loop runs")
        backend.driver.currentIndex = 1
        compare(backend.driver.currentIndex, 1)
        compare(rebuilt.signalArguments[0][0], backend.driver)
    }

    // The value each row hands the driver, and the datum it gives back. Objects are list models
    // made for the row (m[i] is the i-th), as the side-chain and channel-chooser pages pass them.
    function test_rowDataGiveTheRowValues_data() {
        return [
            { tag: "numbers 1, 2, 4", data: function(m) { return [1, 2, 4] }, values: [1, 2, 4], row: 2,
              datum: function(m) { return 4 } },
            { tag: "nine list models", data: function(m) { return m.slice(0, 9) },
              values: [0, 1, 2, 3, 4, 5, 6, 7, 8], row: 3, datum: function(m) { return m[3] } },
            { tag: "digits and other text", data: function(m) { return ["7", "abc"] }, values: [7, 0], row: 0,
              datum: function(m) { return "7" } },
            { tag: "a number above a byte", data: function(m) { return [258, 3] }, values: [2, 3], row: 0,
              datum: function(m) { return 258 } },
            { tag: "null, then lists", data: function(m) { return [null, m[0], m[1]] }, values: [0, 1, 2],
              row: 2, datum: function(m) { return m[1] } },
            { tag: "0, then an object: both 0", data: function(m) { return [0, m[0]] }, values: [0, 0], row: 0,
              datum: function(m) { return 0 } },
        ]
    }
    function test_rowDataGiveTheRowValues(row) {
        var models = []
        for (var i = 0; i < 9; ++i)
            models.push(createTemporaryObject(listModel, this))
        var data = row.data(models)
        var datum = row.datum(models)
        var backend = make(empty)
        backend.descriptionsProperty = texts(data.length)
        backend.dataProperty = data
        var driver = backend.driver
        compare(driver.count, data.length)
        compare(rowValues(driver), row.values)
        driver.currentIndex = row.row
        compare(driver.currentIndex, row.row)
        verify(driver.data === datum, "row " + row.row + ": " + driver.data)
        verify(driver.dataAt(row.row) === datum)
    }

    function test_rowsThatShareAValueShowTheFirst() {
        var backend = make(empty)
        backend.descriptionsProperty = ["Self Keyed", "Input"]
        backend.dataProperty = [0, createTemporaryObject(listModel, this)]
        backend.driver.setCurrentIndex(1)
        compare(backend.driver.currentIndex, 0, "the driver cannot tell the rows apart")
        compare(backend.driver.currentDescription, "Self Keyed")
    }

    function test_javaScriptObjectsAreRowData() {
        var backend = make(empty)
        var model = createTemporaryObject(listModel, this)
        backend.descriptionsProperty = ["Inputs", "Groups"]
        backend.dataProperty = [{ model: model, value: 1 }, { model: model, value: 2 }]
        compare(rowValues(backend.driver), [0, 1])
        backend.driver.currentIndex = 1
        compare(backend.driver.data.value, 2)
        verify(backend.driver.data.model === model)
    }

    function test_rowsAreCountedInAByte_data() {
        return [ { tag: "45 rows: 300 is row 44", rows: 45, datum: 44 },
                 { tag: "44 rows: no row 44", rows: 44, datum: undefined },
                 { tag: "257 is row 1", rows: 3, at: 257, datum: 1 },
                 { tag: "past the last row", rows: 3, at: 3, datum: undefined } ]
    }
    function test_rowsAreCountedInAByte(row) {
        var backend = make(empty)
        var data = []
        for (var i = 0; i < row.rows; ++i)
            data.push(i)
        backend.descriptionsProperty = texts(row.rows)
        backend.dataProperty = data
        compare(backend.driver.dataAt(row.at === undefined ? 300 : row.at), row.datum)
    }
}
