import QtQuick 2.15
import QtTest 1.15
import "Registrations.js" as Registrations

// Every module, type and name the touch screen's pages import, read back from the engine the
// program's registration filled: the reason a page gets for declaring what it may not, the
// enumerations behind the enum-only names, the singletons and the named meta types. A name whose
// class is not built yet must be in the table of registrations to come and nowhere in the engine.
TestCase {
    id: root
    name: "QmlTypeRegistration"

    Item { id: holder }

    function make(imports, body) {
        return Qt.createQmlObject(imports + "\n" + body, holder, "probe.qml")
    }

    // The message the engine gives for declaring `name` from `uri`, or "" when it could.
    function declarationError(uri, name) {
        try {
            var object = make("import " + uri + " 1.0", name + " {}")
            object.destroy()
            return ""
        } catch (error) {
            return error.qmlErrors !== undefined && error.qmlErrors.length > 0 ? error.qmlErrors[0].message
                                                                             : String(error)
        }
    }

    function test_uncreatableTypesFailWithTheirReason() {
        for (var i = 0; i < Registrations.uncreatable.length; ++i) {
            var row = Registrations.uncreatable[i]
            var where = row.uri + " " + row.name
            if (probe.isPending(row.uri, row.name)) {
                compare(probe.typeId(row.uri, row.name), -1, where + " is still to come")
                continue
            }
            verify(probe.typeId(row.uri, row.name) >= 0, where + " is registered")
            compare(declarationError(row.uri, row.name), row.reason, where)
        }
    }

    function test_enumOnlyNamesGiveTheirEnumerationsOnly() {
        for (var i = 0; i < Registrations.enumOnly.length; ++i) {
            var row = Registrations.enumOnly[i]
            var where = row.uri + " " + row.name
            if (probe.isPending(row.uri, row.name)) {
                compare(probe.typeId(row.uri, row.name), -1, where + " is still to come")
                continue
            }
            compare(declarationError(row.uri, row.name), row.reason, where)
            var reader = make("import " + row.uri + " 1.0\nimport QtQml 2.15",
                              "QtObject { function read(key) { return " + row.name + "[key] } }")
            for (var e = 0; e < row.enums.length; ++e) {
                var keys = probe.enumerators(row.name, row.enums[e][0])
                verify(keys !== undefined, where + " has a meta-object")
                var low = 0, high = -1
                for (var v = 0; v < keys.length; ++v) {
                    low = v === 0 ? keys[v].value : Math.min(low, keys[v].value)
                    high = v === 0 ? keys[v].value : Math.max(high, keys[v].value)
                }
                // A run of values may be named by its ends only: then the span is the count. A count
                // sentinel (NUMBER_OF_...) may come on top of the values the count names.
                var count = row.enums[e][1]
                var named = 0
                for (v = 0; v < keys.length; ++v)
                    if (keys[v].key.indexOf("NUMBER_OF_") !== 0)
                        ++named
                verify(keys.length === count || high - low + 1 === count || named === count,
                       where + "." + row.enums[e][0] + ": " + keys.length + " names over "
                       + (high - low + 1) + " values, not " + count)
                for (var k = 0; k < keys.length; ++k)
                    compare(reader.read(keys[k].key), keys[k].value, where + "." + keys[k].key)
            }
            reader.destroy()
        }
    }

    function test_singletonsAreTheOwnersInstances() {
        for (var i = 0; i < Registrations.singletons.length; ++i) {
            var row = Registrations.singletons[i]
            var where = row.uri + " " + row.name
            if (probe.isPending(row.uri, row.name)) {
                compare(probe.typeId(row.uri, row.name), -1, where + " is still to come")
                continue
            }
            var reader = make("import " + row.uri + " 1.0\nimport QtQml 2.15",
                              "QtObject { property var instance: " + row.name + " }")
            verify(reader.instance !== null && reader.instance !== undefined, where + " has its instance")
            reader.destroy()
        }
    }

    function test_creatableTypesAreMadeByPages() {
        for (var i = 0; i < Registrations.creatable.length; ++i) {
            var row = Registrations.creatable[i]
            var where = row.uri + " " + row.name
            if (probe.isPending(row.uri, row.name)) {
                compare(probe.typeId(row.uri, row.name), -1, where + " is still to come")
                continue
            }
            compare(declarationError(row.uri, row.name), "", where)
        }
    }

    function test_aDeclaredTextStyleStartsAsArialBlack() {
        var style = make("import Trelon 1.0", "TextStyle {}")
        compare(style.font.family, "Arial")
        compare(style.font.weight, 50)
        compare(style.font.pixelSize, 14)
        compare(style.colour, Qt.rgba(0, 0, 0, 1))
        style.destroy()
    }

    function test_metaTypeNamesAreKnown() {
        for (var i = 0; i < Registrations.metaTypes.length; ++i) {
            var name = Registrations.metaTypes[i]
            if (probe.isPending("", name))
                continue
            verify(probe.metaTypeId(name) !== 0, name + " is a meta type")
        }
    }

    // What is still to come is all at 1.0, nothing of it is registered yet, and every row is a
    // name of the modules above: a row left behind when its class came would fail here.
    function test_registrationsToComeAreNotRegisteredYet() {
        var rows = probe.pending()
        verify(rows.length > 0)
        var known = {}
        var lists = [Registrations.singletons, Registrations.enumOnly, Registrations.creatable,
                     Registrations.uncreatable]
        for (var l = 0; l < lists.length; ++l)
            for (var i = 0; i < lists[l].length; ++i)
                known[lists[l][i].uri + " " + lists[l][i].name] = true
        for (i = 0; i < Registrations.metaTypes.length; ++i)
            known[" " + Registrations.metaTypes[i]] = true
        for (i = 0; i < rows.length; ++i) {
            var row = rows[i]
            var where = row.uri + " " + row.name
            compare(row.version, 100, where + " at 1.0")
            verify(known[where] === true, where + " is one of the modules' names")
            if (row.metaType)
                compare(probe.metaTypeId(row.name), 0, row.name + " is no meta type yet")
            else
                compare(probe.typeId(row.uri, row.name), -1, where + " is not registered yet")
        }
    }

    // Each registration still to come says why, and waits for a declaration that no source of the
    // program has: a row whose type has since been built must move into the registration.
    function test_registrationsToComeAwaitTypesTheTreeLacks() {
        verify(probe.sourcesReadable(), "the tree's sources are at hand")
        var rows = probe.pending()
        for (var i = 0; i < rows.length; ++i) {
            var row = rows[i]
            var where = row.uri + " " + row.name
            verify(row.why.length > 20, where + " says why it waits")
            verify(row.awaited.length > 0, where + " names what it waits for")
            var files = probe.declaringFiles(row.awaited)
            compare(files.length, 0, where + ": " + row.awaited + " is declared in " + files.join(", "))
        }
        // The probe finds a declaration that is there.
        verify(probe.declaringFiles("namespace nPermissions").length > 0)
    }
}
