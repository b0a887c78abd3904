import QtQuick 2.15
import QtTest 1.15
import "qrc:/qml/Trelon"

// The help element against a back end that keeps the list and the override stack as the screen's
// does: ordinary tags as a set in order of first appearance, override tags pushed and popped, and
// each element withdrawing only its own, once.
Item {
    id: root

    QtObject {
        id: backend
        property var tags: []
        property var stack: []
        property int pops: 0
        function addHelpTag(tag) {
            if (tag !== "" && tags.indexOf(tag) < 0)
                tags = tags.concat([tag])
        }
        function removeHelpTag(tag) {
            tags = tags.filter(function(t) { return t !== tag })
        }
        function pushOverrideHelpTag(tag) {
            stack = stack.concat([tag])
        }
        function popOverrideHelpTag(tag) {
            ++pops
            var copy = stack.slice()
            var at = tag === undefined || tag === "" ? copy.length - 1 : copy.lastIndexOf(tag)
            if (at >= 0)
                copy.splice(at, 1)
            stack = copy
        }
        function reset() {
            tags = []
            stack = []
            pops = 0
        }
    }
    Component {
        id: element
        HelpItem { helpBackend: backend }
    }

    // A screen offering its back end to the elements below it.
    Item {
        id: screen
        property var helpItemBackend: backend
        Item {
            id: page
            HelpItem { id: nested; helpTag: "Nested" }
        }
    }

    TestCase {
        name: "HelpItem"

        function init() { backend.reset() }

        function test_aShownElementOffersItsTagAndAHiddenOneWithdrawsIt() {
            var a = createTemporaryObject(element, root, {helpTag: "Routing"})
            var b = createTemporaryObject(element, root, {helpTag: "Routing"})
            compare(backend.tags, ["Routing"], "one entry for the same tag")
            a.visible = false
            compare(backend.tags, [])
            a.visible = true
            b.destroy()
            wait(0)
            compare(backend.tags, [], "the element removes every entry of its tag")
        }

        function test_anEmptyTagOrAHiddenElementTellsNothing() {
            createTemporaryObject(element, root, {helpTag: ""})
            createTemporaryObject(element, root, {helpTag: "Hidden", visible: false})
            createTemporaryObject(element, root, {helpTag: "", overrideHelp: true})
            compare(backend.tags, [])
            compare(backend.stack, [])
            compare(backend.pops, 0)
        }

        function test_anOverrideElementPopsOnlyItsOwnPush() {
            var first = createTemporaryObject(element, root, {helpTag: "First", overrideHelp: true})
            var second = createTemporaryObject(element, root, {helpTag: "Second", overrideHelp: true})
            compare(backend.stack, ["First", "Second"])
            // The first hides first: the second's tag stays on top.
            first.visible = false
            compare(backend.stack, ["Second"])
            second.visible = false
            compare(backend.stack, [])
            compare(backend.pops, 2)
        }

        function test_aHiddenOverrideElementPopsNothingWhenDestroyed() {
            var other = createTemporaryObject(element, root, {helpTag: "Other", overrideHelp: true})
            var gone = createTemporaryObject(element, root, {helpTag: "Gone", overrideHelp: true})
            gone.visible = false
            compare(backend.pops, 1)
            gone.destroy()
            wait(0)
            compare(backend.pops, 1, "popped once")
            compare(backend.stack, ["Other"])
            other.destroy()
            wait(0)
            compare(backend.stack, [], "a shown element pops when destroyed")
        }

        function test_anElementFindsTheBackEndOfTheScreenAboveIt() {
            page.visible = false
            compare(backend.tags, [])
            page.visible = true
            compare(backend.tags, ["Nested"])
            page.visible = false
        }

        function test_aNewTagReplacesTheOfferedOne() {
            var page = createTemporaryObject(element, root, {helpTag: "IO-Inputs"})
            page.helpTag = "IO-Outputs"
            compare(backend.tags, ["IO-Outputs"])
            page.helpTag = ""
            compare(backend.tags, [])
        }
    }
}
