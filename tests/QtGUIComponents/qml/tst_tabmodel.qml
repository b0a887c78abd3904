import QtQuick 2.15
import QtTest 1.15
import Trelon 1.0

TestCase {
    name: "TabModel"

    TabModel {
        id: model
        tabNames: ["Bank", "Processing", "Routing"]
    }

    TabModel {
        id: empty
    }

    TabInfo {
        id: declared
    }

    property var events: []

    Connections {
        target: model
        function onCurrentIndexChanged(index) { events.push("index:" + index) }
        function onCurrentTabChanged(tab) { events.push("tab:" + (tab ? tab.name : "null")) }
        function onTabNamesChanged(names) { events.push("names:" + names.join(",")) }
        function onTabChangeRequest(index) { events.push("request:" + index) }
    }

    Connections {
        target: manualTabModel
        function onCurrentIndexChanged(index) { events.push("manual index:" + index) }
        function onTabChangeRequest(index) { events.push("manual request:" + index) }
    }

    function init() {
        model.tabNames = ["Bank", "Processing", "Routing"]
        model.currentIndex = 0
        events = []
    }

    function test_namesMakeTabsWithTheirIndexAsId() {
        compare(model.tabs.count, 3)
        for (var i = 0; i < 3; ++i) {
            compare(model.tabs.get(i).tabId, i)
            compare(model.tabs.get(i).name, model.tabNames[i])
            verify(model.tabs.get(i).enabled)
            verify(model.tabs.get(i).visible)
        }
        compare(model.currentIndex, 0)
        compare(model.currentTab.name, "Bank")
    }

    function test_anEmptyModelHasNoCurrentTab() {
        compare(empty.tabs.count, 0)
        compare(empty.currentIndex, 0)
        compare(empty.currentTab, null)
    }

    function test_aDeclaredTabHasTheDefaults() {
        compare(declared.name, "")
        compare(declared.tabId, -1)
        verify(!declared.enabled)
        verify(declared.visible)
    }

    function test_changingTheIndexAnnouncesIndexThenTab() {
        model.currentIndex = 2
        compare(events, ["index:2", "tab:Routing"])
        compare(model.currentTab.name, "Routing")
        events = []
        model.currentTab = model.tabs.get(1)
        compare(events, ["index:1", "tab:Processing"])
        events = []
        model.currentIndex = 1
        compare(events, [])
    }

    function test_anEqualListChangesNothing() {
        var before = model.tabs.get(0)
        model.tabNames = ["Bank", "Processing", "Routing"]
        compare(events, [])
        compare(model.tabs.get(0), before)
        model.tabNames = ["Setup", "Utility"]
        compare(events, ["names:Setup,Utility"])
        compare(model.tabs.count, 2)
        compare(model.tabs.get(1).tabId, 1)
        compare(model.tabs.get(1).name, "Utility")
    }

    function test_aModelUnderManualControlOnlyRequests() {
        manualTabModel.currentIndex = 2
        compare(events, ["manual request:2"])
        compare(manualTabModel.currentIndex, 0)
        manualTabModel.changeTab(2)
        compare(events, ["manual request:2", "manual index:2"])
        compare(manualTabModel.currentTab.name, "Routing")
    }
}
