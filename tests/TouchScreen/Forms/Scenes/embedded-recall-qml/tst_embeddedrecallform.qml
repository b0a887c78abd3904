import QtQuick 2.15
import QtQuick.Window 2.15
import QtTest 1.15
import Forms.Scenes 1.0
import "qrc:/Forms/Scenes"

Item {
    id: root
    width: 900
    height: 700

    EmbeddedRecallForm {
        id: form
        backend: recallBackend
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

    TestCase {
        name: "EmbeddedRecallForm"
        when: windowShown

        function init() {
            probe.setFoundConsoles([])
            form.sceneNumber = -1
        }

        function test_delays_data() {
            return [
                { tag: "none", delay: 0, text: "0.0s" },
                { tag: "two seconds", delay: 512, text: "2.0s" },
                { tag: "just under a minute", delay: 15104, text: "59.0s" },
                { tag: "a minute", delay: 15360, text: "1m 0.0s" },
                { tag: "a minute and a half second", delay: 15488, text: "1m 0.5s" },
                { tag: "four minutes", delay: 61440, text: "4m 0.0s" },
            ]
        }
        function test_delays(data) {
            compare(form.formatDelay(data.delay), data.text)
        }

        function test_rangesFollowTheBackEnd() {
            var scene = find(form, "sceneField")
            var delay = find(form, "delayField")
            verify(scene !== null && delay !== null)
            compare(scene.from, recallBackend.minSceneNumber + 1)
            compare(scene.to, recallBackend.maxSceneNumber + 1)
            compare(delay.from, 0)
            compare(delay.to, 61440)
            compare(delay.displayText, "0.0s")
        }

        function test_addIsOnlyForASelectedSceneThatIsNotLocked() {
            var add = find(form, "addButton")
            verify(!add.enabled)
            form.sceneNumber = 3
            verify(add.enabled)
            form.sceneLocked = true
            verify(!add.enabled)
            form.sceneLocked = false
            compare(recallBackend.units.count, 1)
            compare(recallBackend.units.get(0).name, "My Tarquel")
        }

        function test_statusesShowTheirDialogs() {
            form.sceneNumber = 4
            var scene = find(form, "sceneField")
            scene.value = 5
            form.add()
            compare(form.messageTitle, "Loop Detected")
            compare(form.messageText, "Embedded Recall Loop Detected")
            // A console announced when the list was made, gone when it is searched: no such unit.
            probe.setFoundConsoles(["Stage C"])
            form.sceneNumber = 6
            recallBackend.currentIndex = 1
            probe.setFoundConsoles([])
            form.add()
            compare(form.messageTitle, "Error")
            compare(form.messageText, "Error Searching for Recall Loops")
            // One that is still announced but never answers.
            probe.setFoundConsoles(["Stage C"])
            form.add()
            compare(form.messageTitle, "Embedded Recall Loop Warning")
            compare(form.messageText, "Not All Units Could Be Reached")
            recallBackend.currentIndex = 0
        }

        function test_thePopUpIsDrawn() {
            var image = grabImage(form)
            var first = image.pixel(5, 5)
            var differs = false
            for (var x = 0; x < form.width && !differs; x += 7)
                for (var y = 0; y < form.height && !differs; y += 7)
                    differs = image.pixel(x, y) !== first
            verify(differs, "the pop-up draws more than its background")
        }
    }
}
