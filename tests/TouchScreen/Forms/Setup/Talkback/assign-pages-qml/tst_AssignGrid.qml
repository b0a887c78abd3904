import QtQuick 2.15
import QtQuick.Controls 2.15
import QtTest 1.15
import "qrc:/Forms/Setup/SigGen"

// The talkback and generator assign grid with real clicks: switching a main on asks "Activate
// Mains?" and only "Yes" switches it; switching a main off, and an aux either way, asks nothing;
// without the permission nothing switches.
Item {
    id: root
    width: 1400
    height: 600


    AssignGrid {
        id: grid
        anchors.fill: parent
        container: assign
        routed: "Talkback"
    }

    TestCase {
        name: "AssignGrid"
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
            if (item.contentItem !== undefined && item.contentItem !== null && item.contentItem !== item)
                return find(item.contentItem, name)
            return null
        }
        function driver(row) { return assign.assignObjects.get(row).switchDriver }
        function click(item) {
            waitForRendering(grid)
            verify(item !== null)
            verify(item.visible && item.enabled, item.objectName + " can be pressed")
            mouseClick(item)
        }
        function init() {
            assign.reset()
            grid.permitted = true
        }

        function test_auxSwitchesWithoutAsking() {
            click(find(grid, "assignSwitch0"))
            tryCompare(driver(0), "value", true)
            click(find(grid, "assignSwitch0"))
            tryCompare(driver(0), "value", false)
        }

        function test_mainAsksFirstAndOnlyYesSwitchesIt() {
            // The pop-up lives in the window's overlay.
            click(find(grid, "assignSwitch2"))
            tryVerify(function() { var no = find(root.Overlay.overlay, "activateMainsNo"); return no !== null && no.visible },
                      1000, "the warning shows")
            compare(driver(2).value, false)
            click(find(root.Overlay.overlay, "activateMainsNo"))
            tryVerify(function() { return find(root.Overlay.overlay, "activateMainsNo") === null
                                          || !find(root.Overlay.overlay, "activateMainsNo").visible })
            compare(driver(2).value, false)

            click(find(grid, "assignSwitch2"))
            tryVerify(function() { var yes = find(root.Overlay.overlay, "activateMainsYes"); return yes !== null && yes.visible })
            click(find(root.Overlay.overlay, "activateMainsYes"))
            tryCompare(driver(2), "value", true)
            compare(driver(3).value, false)

            // Off asks nothing.
            click(find(grid, "assignSwitch2"))
            tryCompare(driver(2), "value", false)
            var yes = find(root.Overlay.overlay, "activateMainsYes")
            verify(yes === null || !yes.visible, "no warning for switching off")
        }

        function test_withoutPermissionNothingSwitches() {
            grid.permitted = false
            waitForRendering(grid)
            var aux = find(grid, "assignSwitch0")
            verify(!aux.enabled)
            mouseClick(aux)
            wait(50)
            compare(driver(0).value, false)
        }
    }
}
