import QtQuick 2.15
import QtTest 1.15
import UIManager 1.0

// The page's QML over its back end in a real window: the overview follows the mixer count, a click
// on a block shows its channels, "Channel Active" and the mode reach the engine, in gain-sharing
// mode "Priority Level" shows and moves the input's priority (not its gain), the setup view opens
// with its graph, and in the input-assign view a dragged source fills a slot, a slot dragged out
// of its mixer is emptied and the drop zones' strips are made again for a new count. The page is
// drawn: its frames and strips are on the screen.
// A TestCase draws nothing: the page goes into the window's item beside it.
Item {
    id: host
    width: 1160
    height: 892

    AMMTestCase {
        id: test
        name: "AMMPages"
        property var page: null

        function init() {
            reset()
            var component = Qt.createComponent("qrc:/Forms/Setup/Audio/AMMqml/AMMForm.qml")
            compare(component.status, Component.Ready, component.errorString())
            page = createTemporaryObject(component, host, { ammFormBackend: ammFormBackend })
            verify(page !== null)
            waitForRendering(page)
        }

        function named(name, under) {
            var item = findChild(under !== undefined ? under : page, name)
            verify(item !== null, "no item " + name)
            return item
        }
        // A finger's drag through the view, which does not move, from one point of it to another.
        function dragThrough(view, from, to) {
            mousePress(view, from.x, from.y)
            for (var step = 1; step <= 10; ++step)
                mouseMove(view, from.x + (to.x - from.x) * step / 10, from.y + (to.y - from.y) * step / 10, 10)
            mouseRelease(view, to.x, to.y)
        }
        function centreIn(item, view) {
            return item.mapToItem(view, item.width / 2, item.height / 2)
        }
        function click(name) {
            var item = named(name)
            tryVerify(function() { return item.visible && item.enabled }, timeout, name + " never usable")
            mouseClick(item)
        }

        function test_theOverviewFollowsTheMixerCount_data() {
            return [{ tag: "1", count: 1, blocks: 8 }, { tag: "2", count: 2, blocks: 4 }, { tag: "4", count: 4, blocks: 2 }]
        }
        function test_theOverviewFollowsTheMixerCount(row) {
            setCount(row.count)
            tryCompare(named("ammOverviews"), "count", row.count, timeout)
            for (var m = 0; m < row.count; ++m)
                compare(named("ammOverview" + m + " Blocks").count, row.blocks)
            // Every block shows once, in order across the mixers.
            for (var b = 0; b < 8; ++b)
                named("ammOverviewBlock" + b)
        }

        function test_aClickedBlockShowsItsChannelsAndTheSetupButtonOpensTheSetup() {
            setCount(2)
            tryCompare(named("ammOverviews"), "count", 2, timeout)
            click("ammOverviewBlock5")
            tryVerify(function() { return findChild(page, "ammChannelDetail40") !== null }, timeout)
            verify(findChild(page, "ammChannelDetail0") === null)
            click("ammSetupButton")
            var graph = null
            tryVerify(function() { graph = findChild(page, "ammSetup Graph"); return graph !== null && graph.item !== null },
                      timeout, "the setup view's graph never loaded")
            click("ammSetup Gain Sharing")
            waitEngine("mode", undefined, 0)
            tryCompare(named("ammModeLogo"), "text", "Gain Sharing", timeout)
            click("ammSetup NOM")
            waitEngine("mode", undefined, 1)
            // A block's click leaves the setup.
            click("ammOverviewBlock1")
            tryVerify(function() { return findChild(page, "ammSetup") === null }, timeout)
        }

        function test_channelActiveReachesTheEngine() {
            click("ammOverview0 Channel Active")
            waitEngine("bypass", 0, true)
            tryCompare(named("ammOverview0 Channel Active"), "checked", false, timeout)
            click("ammOverview0 Channel Active")
            waitEngine("bypass", 0, false)
        }

        function test_inGainSharingModePriorityLevelIsTheInputsPriority() {
            verify(stripOf(0, 0).setChannel(probe.input(5)))
            waitEngine("slots", 0, 5)
            verify(probe.sendByte(mode, 0))
            tryCompare(UI.ammManager, "isNOMMode", false, timeout)
            var value = named("ammChannelDetail0 Priority Value")
            tryVerify(function() { return value.visible }, timeout, "no priority in gain-sharing mode")
            compare(named("ammChannelDetail0 Priority Label").text, "Priority\nLevel")
            settle()
            verify(probe.sendWord(priorityLevel + 5, 0x8000 + 3 * 256))
            tryCompare(value, "text", "3.0 dB", timeout)
            // The metered gain moves the meter, not the priority.
            verify(probe.sendOutputGains(5, -6 * 256))
            tryVerify(function() { return controlsOf(0).faderCCDriver.value > 0.5 }, timeout)
            compare(value.text, "3.0 dB")
            // The fader near its top raises the priority in the engine.
            var fader = named("ammChannelDetail0 Priority Fader")
            mouseClick(fader, fader.width / 2, 4)
            tryVerify(function() { return engine("priority", 5) > 3 * 256 }, timeout,
                      "the engine's priority is " + engine("priority", 5))
            verify(!named("ammChannelDetail0 Chair").visible)
            verify(probe.sendByte(mode, 1))
            tryVerify(function() { return !value.visible && named("ammChannelDetail0 Chair").visible }, timeout)
        }

        function test_aSourceDraggedOntoASlotFillsItAndASlotDraggedOutIsEmptied() {
            setCount(2)
            click("ammAssignButton")
            var assignView = null
            tryVerify(function() { assignView = findChild(page, "ammInputAssign"); return assignView !== null }, timeout)
            tryCompare(named("ammInputAssign ZoneRepeater"), "count", 2, timeout)
            tryCompare(named("ammDropZone0 Repeater"), "count", 32, timeout)
            var source = named("ammSource5")
            var target = named("ammSlot1_3")
            waitForRendering(assignView)
            dragThrough(assignView, centreIn(source, assignView), centreIn(target, assignView))
            waitEngine("slots", 32 + 3, 5)
            tryCompare(stripOf(1, 3), "channel", probe.input(5), timeout)
            // Now in a mixer, the source no longer drags.
            tryCompare(source, "draggable", false, timeout)
            // The slot dragged well outside its zone is emptied.
            var slot = named("ammSlot1_3")
            var at = centreIn(slot, assignView)
            dragThrough(assignView, at, Qt.point(at.x, 20))
            waitEngine("slots", 32 + 3, 0xFFFF)
            tryCompare(stripOf(1, 3), "channel", null, timeout)
            // Four mixers: four zones of sixteen strips.
            setCount(4)
            tryCompare(named("ammInputAssign ZoneRepeater"), "count", 4, timeout)
            tryCompare(named("ammDropZone3 Repeater"), "count", 16, timeout)
            click("ammInputAssign Close")
            tryVerify(function() { return findChild(page, "ammInputAssign") === null }, timeout)
        }

        function test_withoutTheRightsTheControlsAndTheSetupAreGreyed() {
            if (!probe.setPermission("controls", false))
                skip("no user profiles to take the right from")
            tryCompare(ammFormBackend, "controlsPermission", false, timeout)
            var button = named("ammOverview0 Channel Active")
            verify(!button.enabled)
            mouseClick(button)
            compare(ammFormBackend.ammControls.get(0).globalBypassSwitch.value, false)
            verify(probe.setPermission("controls", true))
            tryCompare(ammFormBackend, "controlsPermission", true, timeout)
            tryVerify(function() { return button.enabled }, timeout)

            click("ammSetupButton")
            verify(probe.setPermission("setup", false))
            tryCompare(ammFormBackend, "setupPermission", false, timeout)
            var nom = named("ammSetup Gain Sharing")
            tryVerify(function() { return !nom.enabled }, timeout)
            // The reset's NOM mode may not have reached the driver yet; the refused touch must not
            // be what leaves it shown.
            tryCompare(ammFormBackend.setupFormBackend.nomModeDriver, "value", true, timeout)
            mouseClick(nom)
            compare(ammFormBackend.setupFormBackend.nomModeDriver.value, true)
            verify(probe.setPermission("setup", true))
            tryVerify(function() { return nom.enabled }, timeout)
        }

        function test_thePageIsDrawn() {
            setCount(4)
            tryCompare(named("ammOverviews"), "count", 4, timeout)
            waitForRendering(page)
            var image = grabImage(page)
            compare(image.width, page.width)
            // The background, the frames of the mixers and the channel strips: many colours, not one.
            var colours = {}
            var seen = 0
            for (var y = 0; y < image.height; y += 7)
                for (var x = 0; x < image.width; x += 7) {
                    var key = String(image.pixel(x, y))
                    if (colours[key] === undefined) {
                        colours[key] = true
                        ++seen
                    }
                }
            verify(seen > 8, "only " + seen + " colours drawn")
            // The page's background where nothing else lies.
            compare(String(image.pixel(image.width - 3, image.height - 3)), String(page.color))
        }
    }
}
