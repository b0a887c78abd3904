import QtQuick 2.15
import QtQuick.Controls 2.15
import QtTest 1.15
import "qrc:/Forms/Setup/MuteGroups"

// The Mute Groups tab with real clicks on the real back ends: a bar of the eight groups, all of one
// width, whose tab chooses the group the page shows; and the page's bar of member types, whose tab
// chooses the members listed; the group's mute and PAFL switches toggle their drivers.
Item {
    id: root
    width: 1400
    height: 700

    MuteGroupsForm {
        id: form
        anchors.fill: parent
        backend: muteGroups
    }

    TestCase {
        name: "MuteGroupTabs"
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
            return null
        }
        function click(name) {
            waitForRendering(form)
            var item = find(form, name)
            verify(item !== null, name + " is there")
            verify(item.visible && item.enabled, name + " can be pressed")
            mouseClick(item)
        }
        function widget() { return muteGroups.muteGroupsQuickWidget }

        function test_theEightGroupTabsShareTheBarAndChooseTheGroup() {
            var widths = []
            for (var i = 0; i < 8; ++i) {
                var tab = find(form, "muteGroupsTab" + i)
                verify(tab !== null, "tab " + i)
                compare(tab.text, String(i + 1))
                widths.push(tab.width)
            }
            verify(find(form, "muteGroupsTab8") === null, "eight groups, no more")
            for (var w = 1; w < 8; ++w)
                fuzzyCompare(widths[w], widths[0], 0.5)
            verify(widths[0] * 8 > form.width - 10, "the tabs fill the bar")

            click("muteGroupsTab2")
            tryCompare(widget(), "muteGroupNumber", 2)
            tryCompare(find(form, "muteGroupHeader"), "text", "Mute Group 3")
            verify(find(form, "muteGroupsTab2").checked)
            verify(!find(form, "muteGroupsTab0").checked)
            click("muteGroupsTab7")
            tryCompare(widget(), "muteGroupNumber", 7)
            tryCompare(find(form, "muteGroupHeader"), "text", "Mute Group 8")
            click("muteGroupsTab0")
            tryCompare(widget(), "muteGroupNumber", 0)
        }

        function test_theMemberTabsAreTheMemberTypesAndChooseTheList() {
            var names = ["Input", "FX Return", "Group", "Aux", "FX Send", "Main", "Matrix"]
            for (var i = 0; i < names.length; ++i) {
                var tab = find(form, "muteGroupMemberTab" + i)
                verify(tab !== null, names[i])
                compare(tab.text, names[i])
            }
            // The matrices' tab is member type 7: type 6 is no member type.
            click("muteGroupMemberTab6")
            tryCompare(widget(), "tabId", 7)
            verify(find(form, "muteGroupMemberTab6").checked)
            click("muteGroupMemberTab1")
            tryCompare(widget(), "tabId", 1)
            // Another group keeps the member type chosen.
            click("muteGroupsTab4")
            tryCompare(widget(), "muteGroupNumber", 4)
            compare(widget().tabId, 1)
            verify(find(form, "muteGroupMemberTab1").checked)
        }

        function test_theGroupsSwitchesToggleTheirDriversAndKeepToTheGroupShown() {
            click("muteGroupsTab3")
            tryCompare(widget(), "muteGroupNumber", 3)
            var mute = widget().muteIntegerSwitchDriver
            var pafl = widget().paflIntegerSwitchDriver
            mute.value = 0
            pafl.value = 0
            click("Mute Group Mute Button")
            tryCompare(mute, "value", 1)
            verify(find(form, "Mute Group Mute Button").checked)
            compare(pafl.value, 0)
            click("Mute Group PAFL Button")
            tryCompare(pafl, "value", 1)
            click("Mute Group Mute Button")
            tryCompare(mute, "value", 0)
            verify(!find(form, "Mute Group Mute Button").checked)
            compare(find(form, "muteGroupHeader").text, "Mute Group 4")
        }
    }
}
