import QtQuick 2.15
import QtQuick.Window 2.15
import QtTest 1.15
import "qrc:/Forms"

// The dynamics options page on a fake back end: what it shows of the back end, what its switches
// and library buttons ask of it, and the messages in between.
Item {
    id: root
    width: 1200
    height: 700

    // The library's keys, as the real list's rows hold them.
    QtObject { id: factory; property string libraryName: "Factory Gentle"; property bool factoryLibrary: true; property bool usbLibrary: false }
    QtObject { id: mine; property string libraryName: "My Vocal"; property bool factoryLibrary: false; property bool usbLibrary: false }
    ListModel { id: keys }

    QtObject {
        id: library
        property var libraries: keys
        property string libraryTypeName: "Dynamics"
        property var calls: []
        property var existing: ["My Vocal"]
        function wouldOverwrite(name) { return existing.indexOf(name) >= 0 }
        function recallLibrary(key, preamp) { calls.push("recall " + key.libraryName) }
        function storeNewLibrary(name, preamp) { calls.push("store " + name) }
        function overwriteLibrary(key, preamp) { calls.push("overwrite " + key.libraryName) }
        function deleteLibrary(key) { calls.push("delete " + key.libraryName) }
    }
    QtObject {
        id: fake
        property bool wistroMBCTypeSwitchOn: false
        property bool insertIn: true
        property string dynamicsUnitDescription: "Wistro: 5/6"
        property var libraryPopupBackend: library
        property var permissionType: 32
        function setWistroMBCTypeSwitchOn(on) { wistroMBCTypeSwitchOn = on }
        function setInsertIn(on) { insertIn = on }
    }

    DynamicsSetupOptionsPopup {
        id: popup
        dynamicsSetupOptionsPopupBackend: fake
    }

    function find(item, name) {
        if (item.objectName === name)
            return item
        var children = item.children !== undefined ? item.children : []
        for (var i = 0; i < children.length; ++i) {
            var found = find(children[i], name)
            if (found !== null)
                return found
        }
        if (item.contentItem !== undefined && item.contentItem !== null && item.contentItem !== item) {
            var inContent = find(item.contentItem, name)
            if (inContent !== null)
                return inContent
        }
        return null
    }
    function named(name) { return find(popup.contentItem, name) }

    TestCase {
        name: "DynamicsSetupOptionsPopup"
        when: windowShown

        function init() {
            keys.clear()
            keys.append({ "qtObject": factory })
            keys.append({ "qtObject": mine })
            library.calls = []
            fake.wistroMBCTypeSwitchOn = false
            fake.insertIn = true
            popup.havePermission = true
            popup.open()
            tryCompare(popup, "opened", true)
            named("dynamicsOptionsLibraryList").currentIndex = -1
        }
        function cleanup() {
            popup.close()
        }

        function test_showsTheBackEndsDescriptionAndSwitches() {
            compare(named("dynamicsOptionsTitle").text, "Wistro Options")
            compare(named("dynamicsOptionsDescription").text, "Wistro: 5/6")
            var three = named("Dynamics Options Popup Enable MBD3 Button")
            var insert = named("Dynamics Options Popup In Button")
            verify(three !== null && insert !== null)
            compare(three.checked, false)
            compare(insert.text, "In")
            mouseClick(three)
            compare(fake.wistroMBCTypeSwitchOn, true)
            compare(three.checked, true)
            mouseClick(insert)
            compare(fake.insertIn, false)
            compare(insert.text, "Out")
            fake.dynamicsUnitDescription = "Wistro: 3"
            compare(named("dynamicsOptionsDescription").text, "Wistro: 3")
            fake.dynamicsUnitDescription = "Wistro: 5/6"
            compare(named("Dynamics Options Popup Recall Preamp Button").visible, false)
        }

        function test_theLibraryButtonsFollowTheSelection_data() {
            return [
                { tag: "nothing", row: -1, recall: false, overwrite: false },
                { tag: "factory", row: 0, recall: true, overwrite: false },
                { tag: "own", row: 1, recall: true, overwrite: true },
            ]
        }
        function test_theLibraryButtonsFollowTheSelection(data) {
            named("dynamicsOptionsLibraryList").currentIndex = data.row
            compare(named("Dynamics Options Popup Recall Button").enabled, data.recall)
            compare(named("Dynamics Options Popup Overwrite Button").enabled, data.overwrite)
            compare(named("Dynamics Options Popup Delete Button").enabled, data.overwrite)
        }

        function test_recallAndDeleteAskWhatTheyShould() {
            named("dynamicsOptionsLibraryList").currentIndex = 1
            mouseClick(named("Dynamics Options Popup Recall Button"))
            compare(library.calls, ["recall My Vocal"])
            mouseClick(named("Dynamics Options Popup Delete Button"))
            var message = popup.messagePopup
            tryCompare(message, "opened", true)
            compare(message.title, "Delete Library?")
            compare(message.text, "My Vocal will be deleted.\nContinue?")
            compare(library.calls.length, 1, "nothing before Yes")
            message.onYes()
            message.close()
            compare(library.calls, ["recall My Vocal", "delete My Vocal"])
            // With no selection each command warns.
            popup.selected = null
            popup.overwrite()
            compare(message.title, "Overwrite Dynamics Library Error")
            compare(message.text, "Select a library")
            message.close()
            popup.recall()
            compare(message.title, "Recall Dynamics Error")
            message.close()
        }

        function test_storeNewWarnsAsksOrStores_data() {
            return [
                { tag: "empty", name: "", title: "Empty Name", call: "" },
                { tag: "existing", name: "My Vocal", title: "Overwrite Library?", call: "store My Vocal" },
                { tag: "new", name: "Drums", title: "", call: "store Drums" },
            ]
        }
        function test_storeNewWarnsAsksOrStores(data) {
            mouseClick(named("Dynamics Options Popup Store New Button"))
            tryCompare(popup.keyboardPopup, "opened", true)
            var keyboard = find(popup.keyboardPopup.contentItem, "dynamicsOptionsKeyboardField")
            verify(keyboard !== null)
            compare(keyboard.maximumLength, 18)
            keyboard.text = data.name
            mouseClick(find(popup.keyboardPopup.contentItem, "dynamicsOptionsKeyboardApply"))
            var message = popup.messagePopup
            if (data.title !== "") {
                tryCompare(message, "opened", true)
                compare(message.title, data.title)
                if (message.question)
                    message.onYes()
                message.close()
            }
            compare(library.calls, data.call === "" ? [] : [data.call])
        }

        function test_withoutPermissionTheLibraryIsBlocked() {
            popup.havePermission = false
            verify(named("dynamicsOptionsPermissionBlocker").visible)
            named("dynamicsOptionsLibraryList").currentIndex = 1
            compare(named("Dynamics Options Popup Recall Button").enabled, false)
            compare(named("Dynamics Options Popup Store New Button").enabled, false)
            popup.havePermission = true
            verify(!named("dynamicsOptionsPermissionBlocker").visible)
        }

        function test_isDrawn() {
            var shot = grabImage(popup.contentItem)
            verify(shot.width > 900)
            // The library panel's colour inside it.
            var panel = named("dynamicsOptionsLibraryPanel")
            var at = panel.mapToItem(popup.contentItem, panel.width - 20, panel.height - 20)
            compare(String(shot.pixel(at.x, at.y)), "#22272d")
        }
    }
}
