import QtQuick 2.15
import QtQuick.Controls 2.15
import QtTest 1.15

// What the memory pages' tests share: items found by name through lists and pop-ups, real clicks,
// typing on the pop-up keyboard, and the page's message box read and answered.
TestCase {
    id: testCase
    when: windowShown
    // The page under test: its messageBox and keyboard.
    property var page: null

    function find(item, name) {
        if (item === null || item === undefined)
            return null
        if (item.objectName === name)
            return item
        var children = item.children !== undefined ? item.children : []
        for (var i = 0; i < children.length; ++i) {
            var found = find(children[i], name)
            if (found !== null)
                return found
        }
        if (item.contentItem !== undefined && item.contentItem !== null && item.contentItem !== item)
            return find(item.contentItem, name)
        return null
    }
    function named(name) {
        var item = find(page, name)
        verify(item !== null, name + " is there")
        return item
    }
    function click(item) {
        verify(item !== null)
        tryVerify(function() { return item.visible && item.enabled && item.width > 0 }, 2000,
                  item.objectName + " can be pressed")
        waitForRendering(page)
        mouseClick(item)
    }
    function clickNamed(name) { click(named(name)) }
    function row(panel, name) {
        var item = null
        tryVerify(function() { item = find(panel.list, panel.namePrefix + "Row_" + name); return item !== null },
                  5000, name + " is listed")
        return item
    }
    function select(panel, name) {
        click(row(panel, name))
        tryVerify(function() {
            var selected = panel.selected
            return selected !== null && panel.namePrefix + "Row_" + (selected.showName !== undefined
                   ? selected.showName : selected.libraryName + "_" + selected.libraryType) === panel.namePrefix + "Row_" + name
        }, 5000, name + " is selected")
    }
    function messageShows(title, text) {
        var box = page.messageBox
        var shows = function() { return box.opened && box.title === title && box.text === text }
        for (var waited = 0; !shows() && waited < 5000; waited += 20)
            wait(20)
        if (!shows())
            fail("the message \"" + title + "\" / \"" + text + "\" does not show; "
                 + (box.opened ? "open" : "closed") + " with \"" + box.title + "\" / \"" + box.text + "\"")
    }
    function answer(button) {
        var item = find(page.messageBox.contentItem, button)
        click(item)
        tryVerify(function() { return !page.messageBox.opened })
    }
    function noMessage() {
        wait(50)
        verify(!page.messageBox.opened, "no message: " + page.messageBox.title + " / " + page.messageBox.text)
    }
    function keyboardOpens(title, text) {
        var keys = page.keyboard
        tryVerify(function() { return keys.opened }, 5000, "the keyboard opens")
        compare(keys.keyboard.title, title)
        compare(keys.keyboard.text, text)
    }
    // Typed key by key; capitals through Shift.
    function type(text) {
        for (var i = 0; i < text.length; ++i) {
            // A key is named by the character it types now, so a capital's key after Shift.
            var character = text[i]
            if (character !== character.toLowerCase())
                click(find(page.keyboard.contentItem, "Shift"))
            click(find(page.keyboard.contentItem, "Key_" + character.charCodeAt(0)))
        }
    }
    function backspace(times) {
        for (var i = 0; i < times; ++i)
            click(find(page.keyboard.contentItem, "Back"))
    }
    function apply() {
        click(find(page.keyboard.contentItem, "Apply"))
        tryVerify(function() { return !page.keyboard.opened })
    }
}
