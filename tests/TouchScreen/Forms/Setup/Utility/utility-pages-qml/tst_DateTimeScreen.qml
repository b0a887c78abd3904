import QtQuick 2.15
import QtTest 1.15
import "qrc:/Forms/Setup/Utility"

// The "Date/Time" page as its disabled tab would show it, driven by real clicks: the month
// buttons, a day, "Apply" with no console clock to set (it says so and stays dirty), "Cancel".
Item {
    id: root
    width: 1100
    height: 700

    DateTimeScreen {
        id: page
        anchors.fill: parent
        backend: utilities.dateTimeFormBackend
    }

    TestCase {
        name: "DateTimeScreen"
        when: windowShown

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
        function click(name) {
            // A press lands where the user sees the item: after the layout of the last change.
            waitForRendering(page)
            var item = find(page, name)
            verify(item !== null, name)
            verify(item.visible && item.enabled, name + " can be pressed")
            mouseClick(item)
        }

        function init() {
            page.backend.cancelDateTimeSelection()
            page.failure = ""
        }

        function test_theTabIsThereButDisabled() {
            var tab = utilities.tabModel.tabs.get(1)
            compare(tab.name, "Date/Time")
            verify(!tab.enabled)
            compare(utilities.tabModel.tabs.get(2).name, "Calibration")
            verify(!utilities.tabModel.tabs.get(2).enabled)
        }

        function test_theCalendarShowsTheLoadedMonth() {
            var backend = page.backend
            var today = new Date()
            compare(backend.selectedYear, today.getFullYear())
            compare(backend.selectedMonth, today.getMonth() + 1)
            verify(find(page, "DateTime Day " + backend.daysInMonth) !== null)
            compare(find(page, "DateTime Day " + (backend.daysInMonth + 1)), null)
            compare(find(page, "DateTime Description").text, backend.dateDescription)
            verify(!find(page, "DateTime Apply Button").enabled)
            verify(!find(page, "DateTime Cancel Button").enabled)
            var shot = grabImage(page)
            var differs = false
            for (var x = 0; x < page.width && !differs; x += 7)
                for (var y = 0; y < page.height && !differs; y += 7)
                    differs = shot.pixel(x, y) !== shot.pixel(3, 3)
            verify(differs, "the page draws its content")
        }

        function test_aDayAndBackLeavesThePageClean() {
            var backend = page.backend
            var loaded = backend.selectedDay
            var other = loaded === 1 ? 2 : 1
            click("DateTime Day " + other)
            compare(backend.selectedDay, other)
            verify(find(page, "DateTime Apply Button").enabled)
            click("DateTime Day " + loaded)
            verify(!backend.applyEnabled)
            verify(!find(page, "DateTime Cancel Button").enabled)
        }

        function test_theMonthButtonsStepAndApplySaysNothingCouldBeSet() {
            var backend = page.backend
            var month = backend.selectedMonth
            click("DateTime Next Month Button")
            compare(backend.selectedMonth, month === 12 ? 1 : month + 1)
            click("DateTime Previous Button")
            click("DateTime Previous Button")
            compare(backend.selectedMonth, month === 1 ? 12 : month - 1)
            click("DateTime Apply Button")
            var failure = find(page, "DateTime Failure")
            verify(failure.visible)
            compare(failure.text, "Date and time not set: no console clock is connected")
            verify(find(page, "DateTime Apply Button").enabled, "still dirty")
            click("DateTime Cancel Button")
            compare(backend.selectedMonth, month)
            verify(!backend.cancelEnabled)
            verify(!failure.visible)
        }

        function test_aTimeFieldCounts() {
            var hour = find(page, "DateTime Hour")
            verify(hour !== null)
            var before = page.backend.selectedHourDriver.networkValue
            hour.forceActiveFocus()
            if (before < 23) hour.increase(); else hour.decrease()
            hour.valueModified()
            verify(page.backend.selectedHourDriver.networkValue !== before)
            verify(page.backend.applyEnabled)
        }
    }
}
