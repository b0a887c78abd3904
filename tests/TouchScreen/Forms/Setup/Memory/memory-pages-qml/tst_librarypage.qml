import QtQuick 2.15
import QtQuick.Controls 2.15
import QtTest 1.15
import "qrc:/Forms/Setup/Memory"

// The library page on its real back end, the real library client and the surface's library server:
// lists without factory libraries, buttons by permission, rename with its messages, delete, copy
// with its name test, and the result messages the page gives.
Item {
    id: root
    width: 1280
    height: 800

    LibraryManagerForm {
        id: libraryPage
        anchors.fill: parent
        backend: libraries
    }

    MemoryPageCase {
        name: "LibraryPage"
        page: libraryPage
        readonly property var sbc: libraryPage.sbcPanel
        readonly property var usb: libraryPage.usbPanel

        function init() {
            harness.setPermission(3, true)
            if (libraryPage.messageBox.opened)
                libraryPage.messageBox.close()
            if (libraryPage.keyboard.opened)
                libraryPage.keyboard.close()
        }

        function test_aListsTheUsersLibrariesOnly() {
            compare(named("sbcTitle").text, "Tarquel Libraries")
            compare(named("usbTitle").text, "USB - Unplugged")
            row(sbc, "Kick_Gate")
            row(sbc, "Vox_Comp")
            verify(find(sbc.list, "sbcRow_Factory Gate_Gate") === null, "no factory library")
            compare(find(row(sbc, "Kick_Gate"), "libraryKind").kind, "local")
            select(sbc, "Kick_Gate")
            verify(!named("copyToUSBButton").enabled, "no drive, no copy")
        }

        function test_buttonsFollowThePermission() {
            select(sbc, "Snare_Gate")
            verify(named("sbcDeleteButton").enabled)
            verify(named("sbcRenameButton").enabled)
            harness.setPermission(3, false)
            tryVerify(function() { return !named("sbcDeleteButton").enabled })
            verify(!named("sbcRenameButton").enabled)
            harness.setPermission(3, true)
            tryVerify(function() { return named("sbcDeleteButton").enabled })
        }

        function test_renameTellsUnchangedEmptyAndNotUniqueAndRenames() {
            select(sbc, "Kick_Gate")
            clickNamed("sbcRenameButton")
            keyboardOpens("Rename", "Kick")
            compare(libraryPage.keyboard.keyboard.maxLength, 18)
            apply()
            messageShows("Rename Prevented", "Library name not changed.")
            answer("popupMessageClose")
            clickNamed("sbcRenameButton")
            keyboardOpens("Rename", "Kick")
            backspace(4)
            apply()
            messageShows("Empty Name", "Please Enter a name")
            answer("popupMessageClose")
            // Another gate library has that name.
            clickNamed("sbcRenameButton")
            keyboardOpens("Rename", "Kick")
            backspace(4)
            type("Snare")
            apply()
            messageShows("Not Unique", "Library is not unique")
            answer("popupMessageClose")
            clickNamed("sbcRenameButton")
            keyboardOpens("Rename", "Kick")
            type("s")
            apply()
            row(sbc, "Kicks_Gate")
            tryVerify(function() { return harness.libraryFileHolds("Kicks") }, 10000, "renamed in the file")
        }

        function test_deleteAsksFirst() {
            select(sbc, "Crash_Gate")
            clickNamed("sbcDeleteButton")
            messageShows("Delete Library?", "Delete Library 'Crash'\nThis operation cannot be undone.\nContinue?")
            answer("popupMessageNegative")
            wait(200)
            verify(find(sbc.list, "sbcRow_Crash_Gate") !== null)
            clickNamed("sbcDeleteButton")
            messageShows("Delete Library?", "Delete Library 'Crash'\nThis operation cannot be undone.\nContinue?")
            answer("popupMessagePositive")
            tryVerify(function() { return find(sbc.list, "sbcRow_Crash_Gate") === null }, 5000)
            tryVerify(function() { return !harness.libraryFileHolds("Crash") }, 10000, "gone from the file")
        }

        function test_copyToUSBTestsTheNameThere() {
            harness.plugUSB()
            libraries.usbKeyInserted = true
            tryCompare(named("usbTitle"), "text", "USB Libraries")
            select(sbc, "Vox_Comp")
            clickNamed("copyToUSBButton")
            row(usb, "Vox_Comp")
            compare(find(row(usb, "Vox_Comp"), "libraryKind").kind, "usb")
            noMessage()
            clickNamed("copyToUSBButton")
            messageShows("Not Unique", "Library is not unique")
            answer("popupMessagePositive")
            select(usb, "Vox_Comp")
            clickNamed("copyToSBCButton")
            messageShows("Not Unique", "Library is not unique")
            answer("popupMessagePositive")
            libraries.usbKeyInserted = false
            tryCompare(named("usbTitle"), "text", "USB - Unplugged")
            verify(!named("copyToUSBButton").enabled)
            verify(!named("copyToSBCButton").enabled)
        }

        function test_results_data() {
            return [
                { tag: "rename, not found", kind: "rename", value: 2, title: "Error Renaming", text: "Library could not be found" },
                { tag: "rename, not unique", kind: "rename", value: 1, title: "" },
                { tag: "rename, done", kind: "rename", value: 0, title: "" },
                { tag: "copy, not found", kind: "copy", value: 2, title: "Error Copying", text: "Library could not be found" },
                { tag: "copy, not unique", kind: "copy", value: 1, title: "" },
                { tag: "copy, done", kind: "copy", value: 0, title: "" }
            ]
        }
        function test_results(row) {
            harness.answerLibraries(libraries, row.kind, row.value)
            if (row.title === "") {
                noMessage()
                return
            }
            messageShows(row.title, row.text)
            compare(libraryPage.messageBox.icon, "WARNING")
            compare(libraryPage.messageBox.positiveText, "Ok")
            answer("popupMessagePositive")
        }
    }
}
