import QtQuick 2.15
import QtQuick.Controls 2.15
import QtTest 1.15
import Trelon 1.0
import "qrc:/qml/Trelon"

// A tab bar's buttons pressed by mouse: the current tab shows chosen from the start, after a press
// on it, after a press on another tab, and after a press its owner refuses.
Item {
    id: root
    width: 600
    height: 200

    TabModel {
        id: tabModel
        tabNames: ["Preamp", "Filter", "Gate"]
    }
    // Set to refuse a change, as a page with unapplied edits does.
    property bool refuse: false
    readonly property int currentTabId: tabModel.currentTab !== null ? tabModel.currentTab.tabId : -1

    Row {
        Repeater {
            id: bar
            model: tabModel.tabs
            TabBarButton {
                width: 100
                height: 40
                text: qtObject.name
                chosen: root.currentTabId === qtObject.tabId
                onClicked: if (!root.refuse) tabModel.currentIndex = index
            }
        }
    }

    // A bar whose owner keeps the change of tab to itself and has not answered.
    readonly property int manualTabId: manualTabModel.currentTab !== null ? manualTabModel.currentTab.tabId : -1
    Row {
        y: 60
        Repeater {
            id: manualBar
            model: manualTabModel.tabs
            TabBarButton {
                width: 100
                height: 40
                text: qtObject.name
                chosen: root.manualTabId === qtObject.tabId
                onClicked: manualTabModel.currentIndex = index
            }
        }
    }

    TestCase {
        name: "TabBarButton"
        when: windowShown

        function init() {
            root.refuse = false
            tabModel.currentIndex = 0
            manualTabModel.changeTab(0)
        }

        // Which buttons show chosen, as a string: "100" for the first alone.
        function shown(buttons) {
            var from = buttons === undefined ? bar : buttons
            var s = ""
            for (var i = 0; i < from.count; ++i)
                s += from.itemAt(i).checked ? "1" : "0"
            return s
        }

        function test_chosenFromTheStart() {
            compare(shown(), "100")
        }

        function test_presses_data() {
            return [
                {tag: "the chosen tab", presses: [0], want: "100", index: 0},
                {tag: "the chosen tab twice", presses: [0, 0], want: "100", index: 0},
                {tag: "another tab", presses: [1], want: "010", index: 1},
                {tag: "another tab, then it again", presses: [2, 2], want: "001", index: 2},
                {tag: "another tab, then back", presses: [1, 0], want: "100", index: 0},
            ]
        }

        function test_presses(data) {
            for (var i = 0; i < data.presses.length; ++i)
                mouseClick(bar.itemAt(data.presses[i]))
            compare(tabModel.currentIndex, data.index)
            compare(shown(), data.want)
        }

        function test_refusedPressLeavesTheCurrentTabChosen() {
            root.refuse = true
            mouseClick(bar.itemAt(1))
            mouseClick(bar.itemAt(0))
            compare(tabModel.currentIndex, 0)
            compare(shown(), "100")
        }

        function test_requestNotAnsweredLeavesTheCurrentTabChosen() {
            var asked = []
            var note = function(index) { asked.push(index) }
            manualTabModel.tabChangeRequest.connect(note)
            mouseClick(manualBar.itemAt(2))
            manualTabModel.tabChangeRequest.disconnect(note)
            compare(asked, [2])
            compare(shown(manualBar), "100")
            manualTabModel.changeTab(2)
            compare(shown(manualBar), "001")
        }

        function test_changeFromTheModelIsShown() {
            mouseClick(bar.itemAt(0))
            tabModel.currentIndex = 2
            compare(shown(), "001")
        }
    }
}
