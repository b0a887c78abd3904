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
        property bool havePermission: true
        property bool memoryFree: true
        function libraryMemoryFree() { return memoryFree }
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
            fake.havePermission = true
            fake.memoryFree = true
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

        // Each button asks the project's button painter for its style's face in its state.
        function test_theButtonsAskForTheirStylesFaces() {
            var face = "image://graphicsfactory/BUTTON_"
            var three = named("Dynamics Options Popup Enable MBD3 Button")
            compare(three.imageSource, face + "LATCHING_GREY_GREEN*OFF**UP*")
            mouseClick(three)
            compare(three.imageSource, face + "LATCHING_GREY_GREEN*ON**UP*")
            mousePress(three)
            compare(three.imageSource, face + "LATCHING_GREY_GREEN*ON**DOWN*")
            mouseRelease(three)
            compare(named("Dynamics Options Popup In Button").imageSource, face + "LATCHING_GREY_GREEN*ON**UP*")
            compare(named("Dynamics Options Popup Recall Button").imageSource, face + "MOMENTARY_GREEN*ON**DISABLED*")
            named("dynamicsOptionsLibraryList").currentIndex = 1
            compare(named("Dynamics Options Popup Recall Button").imageSource, face + "MOMENTARY_GREEN*ON**UP*")
            compare(named("Dynamics Options Popup Store New Button").imageSource, face + "MOMENTARY_YELLOW*ON**UP*")
            compare(named("Dynamics Options Popup Delete Button").styleName, "MOMENTARY_RED")
            compare(named("Dynamics Options Popup Recall Preamp Button").styleName, "LATCHING_GREY_GREEN")
        }

        // The frame is the library panel with the spacings round it, the title inside that frame.
        function test_theFrameIsTheLibraryPanelAndItsSpacings() {
            var panel = named("dynamicsOptionsLibraryPanel")
            compare(panel.width, 700)
            compare(panel.height, 492)
            compare(popup.height, panel.height + 2 * (popup.minorSpacing + popup.majorSpacing))
            compare(popup.width, panel.width + popup.optionsWidth + 3 * popup.majorSpacing)
            var title = named("dynamicsOptionsTitle")
            verify(title.y >= 0 && title.y + title.height <= popup.height)
            var options = named("Dynamics Options Popup In Button")
            var place = options.mapToItem(popup.contentItem, 0, 0)
            verify(place.y + options.height <= popup.height, "the options column runs out of the frame")
            verify(place.x + options.width <= panel.x, "the options column runs under the library panel")
            compare(panel.x + panel.width + popup.majorSpacing, popup.width)
            compare(panel.y + panel.height + popup.minorSpacing + popup.majorSpacing, popup.height)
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
                { tag: "empty", name: "", full: false, title: "Empty Name", body: "Please enter a name", call: "" },
                { tag: "full", name: "Drums", full: true, title: "Memory Error", body: "Out of library memory", call: "" },
                { tag: "existing", name: "My Vocal", full: false, title: "Overwrite Library?",
                  body: "My Vocal will lose old settings.\nContinue?", call: "store My Vocal" },
                { tag: "new", name: "Drums", full: false, title: "", body: "", call: "store Drums" },
            ]
        }
        function test_storeNewWarnsAsksOrStores(data) {
            fake.memoryFree = !data.full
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
                compare(message.text, data.body)
                compare(message.question, data.title === "Overwrite Library?")
                if (message.question)
                    message.onYes()
                message.close()
            }
            compare(library.calls, data.call === "" ? [] : [data.call])
        }

        function test_withoutPermissionTheLibraryIsBlocked() {
            fake.havePermission = false
            compare(popup.havePermission, false)
            verify(named("dynamicsOptionsPermissionBlocker").visible)
            named("dynamicsOptionsLibraryList").currentIndex = 1
            compare(named("Dynamics Options Popup Recall Button").enabled, false)
            compare(named("Dynamics Options Popup Store New Button").enabled, false)
            fake.havePermission = true
            verify(!named("dynamicsOptionsPermissionBlocker").visible)
            compare(named("Dynamics Options Popup Recall Button").enabled, true)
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
