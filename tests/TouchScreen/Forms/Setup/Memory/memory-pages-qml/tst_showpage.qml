import QtQuick 2.15
import QtQuick.Controls 2.15
import QtTest 1.15
import "qrc:/Forms/Setup/Memory"
import "qrc:/qml/Trelon/CharSets.js" as CharSets

// The show page on its real back end, the real show client and the surface's show file manager:
// lists, buttons by permission and by show, the keyboards, store, rename, delete, recall and copy
// by real clicks, and every result message the page gives.
Item {
    id: root
    width: 1280
    height: 800

    QtObject {
        id: sceneProbe
        property bool trackingChanges: false
    }
    ShowManagerForm {
        id: showPage
        anchors.fill: parent
        backend: shows
        sceneClient: sceneProbe
    }
    SignalSpy { id: recalled; target: showPage; signalName: "recallSucceeded" }

    MemoryPageCase {
        name: "ShowPage"
        page: showPage
        readonly property var sbc: showPage.sbcPanel
        readonly property var usb: showPage.usbPanel
        readonly property var showButtons: ["RecallButton", "OverwriteButton", "InfoButton", "DeleteButton", "RenameButton"]

        function init() {
            harness.setPermission(2, true)
            sceneProbe.trackingChanges = false
            if (showPage.messageBox.opened)
                showPage.messageBox.close()
            if (showPage.keyboard.opened)
                showPage.keyboard.close()
            tryVerify(function() { return harness.showFilesIdle() }, 10000)
        }

        function test_aListsTitlesAndKinds() {
            compare(named("sbcTitle").text, "Tarquel Shows")
            compare(named("usbTitle").text, "USB - Unplugged")
            verify(!usb.enabled, "the USB list is off without a drive")
            compare(find(row(sbc, "Factory Show"), "showKind").kind, "factory")
            compare(find(row(sbc, "beta"), "showKind").kind, "user")
            // Factory shows first, then the user's, each by name whatever the case.
            var names = []
            for (var i = 0; i < shows.sbcShowsModel.count; ++i)
                names.push(shows.sbcShowsModel.get(i).showName)
            compare(names.slice(0, 4), ["Factory Show", "Alpha", "beta", "Gamma"])
            // No Store on the USB side.
            verify(!named("usbStoreButton").visible)
            // A show selected on the left, but no drive: no copy to USB.
            select(sbc, "beta")
            verify(!named("copyToUSBButton").enabled)
            verify(!named("copyToSBCButton").enabled)
        }

        function test_buttonsFollowThePermissionTheShowAndSceneUpdates() {
            select(sbc, "beta")
            verify(named("sbcStoreButton").enabled)
            for (var i = 0; i < showButtons.length; ++i)
                verify(named("sbc" + showButtons[i]).enabled, showButtons[i])
            harness.setPermission(2, false)
            tryVerify(function() { return !showPage.permitted })
            verify(!named("sbcStoreButton").enabled)
            for (i = 0; i < showButtons.length; ++i)
                verify(!named("sbc" + showButtons[i]).enabled, showButtons[i] + " without the permission")
            harness.setPermission(2, true)
            tryVerify(function() { return named("sbcRecallButton").enabled })
            // A factory show: Recall and Info, never Overwrite, Delete or Rename.
            select(sbc, "Factory Show")
            verify(named("sbcRecallButton").enabled)
            verify(named("sbcInfoButton").enabled)
            verify(!named("sbcOverwriteButton").enabled)
            verify(!named("sbcDeleteButton").enabled)
            verify(!named("sbcRenameButton").enabled)
            // No recall while an automatic scene update runs.
            sceneProbe.trackingChanges = true
            verify(!named("sbcRecallButton").enabled)
        }

        function test_infoTellsNameSizeAndDate() {
            select(sbc, "Alpha")
            var show = sbc.selected
            clickNamed("sbcInfoButton")
            messageShows("Tarquel Show Info", "Show Name: Alpha\nShow Size: " + show.showSize + "\nLast Modified: "
                         + show.lastModified)
            compare(showPage.messageBox.icon, "INFORMATION")
            answer("popupMessageClose")
        }

        function test_keyboardsTypeOnlyTheRestrictedCharacters() {
            compare(CharSets.restrictedCharacters.split("").sort().join(""),
                    harness.restrictedCharacters.split("").sort().join(""))
            select(sbc, "Gamma")
            clickNamed("sbcRenameButton")
            keyboardOpens("Rename", "Gamma")
            verify(!find(showPage.keyboard.contentItem, "Key_47").enabled, "no '/'")
            verify(!find(showPage.keyboard.contentItem, "Key_46").enabled, "no '.'")
            compare(showPage.keyboard.keyboard.maxLength, 16)
            showPage.keyboard.close()
        }

        // A keyboard without a length limit still checks what is typed into its field: its pattern
        // stays one the field's validator can take.
        function test_keyboardWithoutALimitTakesTypedKeys() {
            showPage.keyboard.openKeyboard("Any", "", -1, CharSets.restrictedCharacters, null)
            tryVerify(function() { return showPage.keyboard.opened })
            var field = find(showPage.keyboard.keyboard, "Keyboard Text")
            field.forceActiveFocus()
            keyClick(Qt.Key_A)
            keyClick("B")
            keyClick(Qt.Key_Slash)
            compare(field.text, "aB", "the letters are taken and the '/' refused")
            showPage.keyboard.close()
        }

        function test_storeTypedNameStoresAndTells() {
            clickNamed("sbcStoreButton")
            keyboardOpens("Store Show", "")
            type("Encore 1")
            apply()
            tryVerify(function() { return harness.userShowExists("Encore 1") }, 10000, "stored")
            messageShows("Show Stored", "Store Complete")
            compare(showPage.messageBox.icon, "INFORMATION")
            answer("popupMessagePositive")
            row(sbc, "Encore 1")
            verify(harness.userShowMembers("Encore 1").length > 0, "GNU tar reads the stored show")
            verify(!sbc.storing)
        }

        function test_storeRefusesAnEmptyNameAndAsksBeforeOverwriting() {
            clickNamed("sbcStoreButton")
            keyboardOpens("Store Show", "")
            apply()
            messageShows("Empty Name?", "Please Enter a name")
            answer("popupMessageClose")
            verify(!sbc.storing)
            clickNamed("sbcStoreButton")
            keyboardOpens("Store Show", "")
            type("Alpha")
            apply()
            messageShows("Overwrite?", "Overwrite existing show.\nContinue?")
            compare(showPage.messageBox.icon, "QUESTION")
            answer("popupMessageNegative")
            verify(!sbc.storing, "declined: nothing stored")
        }

        function test_renameTellsUnchangedAndEmptyAndRenames() {
            select(sbc, "Gamma")
            clickNamed("sbcRenameButton")
            keyboardOpens("Rename", "Gamma")
            apply()
            messageShows("Rename Prevented", "Show name not changed.")
            answer("popupMessageClose")
            clickNamed("sbcRenameButton")
            keyboardOpens("Rename", "Gamma")
            backspace(5)
            apply()
            messageShows("Empty Name", "Please Enter a name")
            answer("popupMessageClose")
            verify(harness.userShowExists("Gamma"))
            clickNamed("sbcRenameButton")
            keyboardOpens("Rename", "Gamma")
            backspace(1)
            type("o")
            apply()
            tryVerify(function() { return harness.userShowExists("Gammo") && !harness.userShowExists("Gamma") }, 10000)
            row(sbc, "Gammo")
        }

        function test_renameOverAnotherShowAsksFirst() {
            select(sbc, "beta")
            clickNamed("sbcRenameButton")
            keyboardOpens("Rename", "beta")
            backspace(4)
            type("Alpha")
            apply()
            messageShows("Overwrite?", "Overwrite existing show.\nContinue?")
            answer("popupMessageNegative")
            wait(200)
            verify(harness.userShowExists("beta"), "declined: nothing renamed")
        }

        function test_deleteAsksFirst() {
            select(sbc, "Omega")
            clickNamed("sbcDeleteButton")
            messageShows("Delete Show?", "Delete Tarquel Show 'Omega'\nThis operation cannot be undone.\nContinue?")
            answer("popupMessageNegative")
            wait(200)
            verify(harness.userShowExists("Omega"))
            clickNamed("sbcDeleteButton")
            messageShows("Delete Show?", "Delete Tarquel Show 'Omega'\nThis operation cannot be undone.\nContinue?")
            answer("popupMessagePositive")
            tryVerify(function() { return !harness.userShowExists("Omega") }, 10000, "deleted")
            tryVerify(function() { return find(sbc.list, "sbcRow_Omega") === null })
        }

        function test_recallAsksThenRecallsAndTellsTheFormOnce() {
            recalled.clear()
            select(sbc, "beta")
            clickNamed("sbcRecallButton")
            messageShows("Recall Show?",
                         "Recall Tarquel Show 'beta'\nThis will overwrite all current settings. \nContinue?")
            answer("popupMessagePositive")
            verify(sbc.recallPending)
            tryCompare(recalled, "count", 1, 15000)
            verify(!sbc.recallPending)
            compare(harness.currentShowName(), "beta")
            noMessage()
        }

        function test_copyToUSBAndBackAsksBeforeOverwriting() {
            harness.plugUSB()
            shows.usbKeyInserted = true
            tryCompare(named("usbTitle"), "text", "USB Shows")
            select(sbc, "beta")
            clickNamed("copyToUSBButton")
            tryVerify(function() { return harness.usbShowExists("beta") }, 10000, "copied to USB")
            compare(find(row(usb, "beta"), "showKind").kind, "usb")
            clickNamed("copyToUSBButton")
            messageShows("Overwrite?", "Overwrite existing USB show.\nContinue?")
            answer("popupMessageNegative")
            select(usb, "beta")
            compare(named("copyToSBCButton").text, "<< Copy To Tarquel")
            clickNamed("copyToSBCButton")
            messageShows("Overwrite?", "Overwrite existing show.\nContinue?")
            answer("popupMessageNegative")
            // Unplugged: the list is off and so are both copies.
            shows.usbKeyInserted = false
            tryCompare(named("usbTitle"), "text", "USB - Unplugged")
            verify(!usb.enabled)
            verify(!named("copyToUSBButton").enabled)
            verify(!named("copyToSBCButton").enabled)
        }

        function test_progressShowsWhileTheBackEndAsks() {
            shows.progressTitle = "Storing Show"
            shows.popupProgress = 0.25
            shows.popupInProgressVisible = true
            var box = showPage.progressBox
            tryVerify(function() { return box.opened })
            compare(box.title, "Storing Show")
            compare(box.text, "Please Wait")
            verify(find(box.contentItem, "popupMessageProgress").visible)
            compare(find(box.contentItem, "popupMessageProgress").value, 0.25)
            verify(!find(box.contentItem, "popupMessageClose").visible, "no buttons")
            verify(!find(box.contentItem, "popupMessagePositive").visible)
            shows.popupProgress = 0.75
            compare(find(box.contentItem, "popupMessageProgress").value, 0.75)
            shows.popupInProgressVisible = false
            tryVerify(function() { return !box.opened })
        }

        function test_pageResults_data() {
            return [
                { tag: "store refused, file", kind: "archiveRequest", value: 2, title: "Error Storing", text: "Error storing show" },
                { tag: "store refused, location", kind: "archiveRequest", value: 3, title: "Error Storing", text: "Error invalid location" },
                { tag: "store refused, recalling", kind: "archiveRequest", value: 4, title: "Error Storing", text: "Currently recalling a show" },
                { tag: "store refused, storing", kind: "archiveRequest", value: 5, title: "Error Storing", text: "Already storing a show" },
                { tag: "store accepted", kind: "archiveRequest", value: 0, title: "", text: "" },
                { tag: "store name not unique", kind: "archiveRequest", value: 1, title: "", text: "" },
                { tag: "delete, file", kind: "delete", value: 1, title: "Error Deleting", text: "Could not delete show" },
                { tag: "delete, not found", kind: "delete", value: 2, title: "Error Deleting", text: "Show not found" },
                { tag: "delete, done", kind: "delete", value: 0, title: "", text: "" },
                { tag: "copy, file", kind: "copy", value: 2, title: "Error Copying", text: "Error copying show" },
                { tag: "copy, not found", kind: "copy", value: 3, title: "Error Copying", text: "Show not Found" },
                { tag: "copy, space", kind: "copy", value: 4, title: "Error Copying", text: "Not enough space available" },
                { tag: "copy, done", kind: "copy", value: 0, title: "", text: "" },
                { tag: "rename, file", kind: "rename", value: 2, title: "Error Renaming", text: "Error renaming show" },
                { tag: "rename, not found", kind: "rename", value: 3, title: "Error Renaming", text: "Show not found" },
                { tag: "rename, done", kind: "rename", value: 0, title: "", text: "" },
                { tag: "no space to store", kind: "space", value: 0, title: "Not Enough Space", text: "Not Enough Space to store show.", store: true }
            ]
        }
        function test_pageResults(row) {
            if (row.store) {
                // The panel's own space question, answered here before the manager's answer can be.
                sbc.spaceQueryPending = true
                shows.requestShowStore()
            }
            harness.answerShows(row.kind, row.value)
            if (row.title === "") {
                noMessage()
                return
            }
            messageShows(row.title, row.text)
            compare(showPage.messageBox.icon, "WARNING")
            answer("popupMessageClose")
        }

        function test_storeResultOnlyInThePanelThatStored() {
            harness.answerShows("archived", 1)
            noMessage()
            sbc.storing = true
            harness.answerShows("archived", 1)
            messageShows("Error Storing", "Error storing show")
            verify(!sbc.storing)
            answer("popupMessageClose")
            // A refused store clears the mark: its completion never comes.
            sbc.storing = true
            harness.answerShows("archiveRequest", 4)
            verify(!sbc.storing)
            answer("popupMessageClose")
        }

        function test_recallResults_data() {
            return [
                { tag: "extract", value: 1, text: "Failed to extract show file" },
                { tag: "corrupt", value: 2, text: "Corrupt show file" },
                { tag: "version", value: 3, text: "Invalid show version" },
                { tag: "not found", value: 4, text: "Show not found" },
                { tag: "pending", value: 6, text: "A show recall is already pending" },
                { tag: "being stored", value: 7, text: "A show is being stored" }
            ]
        }
        function test_recallResults(row) {
            // Nothing without a recall of this panel's.
            harness.answerShows("recallRequest", row.value)
            noMessage()
            sbc.recallPending = true
            harness.answerShows("recallRequest", row.value)
            messageShows("Error Recalling", row.text)
            verify(!sbc.recallPending)
            answer("popupMessageClose")
        }

        function test_legacyRecallAsksAndNoCancels() {
            sbc.recallPending = true
            harness.answerShows("recallRequest", 5)
            messageShows("Legacy Show", "New features will not be reset.\nContinue?")
            compare(showPage.messageBox.positiveText, "Yes")
            compare(showPage.messageBox.negativeText, "No")
            answer("popupMessageNegative")
            verify(!sbc.recallPending)
            // A failed recall's completion.
            sbc.recallPending = true
            harness.answerShows("recallRequest", 0)
            noMessage()
            harness.answerShows("recalled", 1)
            messageShows("Error Recalling", "Error recalling show")
            verify(!sbc.recallPending)
            answer("popupMessageClose")
        }
        function test_questionsOutliveARebuildOfTheList() {
            // A rebuild while the question is open replaces every row's item; the answer finds the
            // show again by its name.
            select(sbc, "Gamma")
            var before = sbc.selected
            clickNamed("sbcDeleteButton")
            messageShows("Delete Show?", "Delete Tarquel Show 'Gamma'\nThis operation cannot be undone.\nContinue?")
            harness.answerShows("listChanged", 1)
            wait(50)
            tryVerify(function() { return sbc.selected !== null && sbc.selected !== before })
            answer("popupMessageNegative")
            wait(200)
            verify(harness.userShowExists("Gamma"))
            // The show deleted meanwhile (from another screen): the typed name renames nothing.
            select(sbc, "Zeta")
            clickNamed("sbcRenameButton")
            keyboardOpens("Rename", "Zeta")
            shows.deleteShow(sbc.selected)
            tryVerify(function() { return find(sbc.list, "sbcRow_Zeta") === null }, 10000)
            type("x")
            apply()
            wait(300)
            verify(!harness.userShowExists("Zetax"))
            verify(!harness.userShowExists("Zeta"))
        }
    }
}
