import QtQuick 2.15
import QtQml.Models 2.15
import QtTest 1.2

// The safes models as the safes pages read them: through the list model's roles.
Item {
    width: 400
    height: 300

    Instantiator {
        id: tabs
        model: safesModels
        delegate: QtObject {
            property string tabName: name
            property bool tabShown: shouldShow
            property int allGS: allNode ? allNode.onGS : -1
            property string columnsName: columns ? columns.displayName : ""
            property var allCell: allNode
        }
    }

    TestCase {
        name: "SafesListModel"
        when: windowShown

        function test_everyModelGivesItsNameAndVisibility() {
            compare(tabs.count, 2)
            compare(tabs.objectAt(0).tabName, "Misc")
            compare(tabs.objectAt(0).tabShown, false)
            compare(tabs.objectAt(1).tabName, "Mute Groups")
            compare(tabs.objectAt(1).tabShown, true)
            verify(tabs.objectAt(0).allCell !== null)
            verify(tabs.objectAt(1).allCell !== null)
        }

        function test_theAllNodesGlobalSafeFollowsACppSet() {
            // Off (2) to start with.
            compare(tabs.objectAt(1).allGS, 2)
            probe.setAllNodeGlobalSafe(1, 0)
            tryCompare(tabs.objectAt(1), "allGS", 0)
            // A rebuild keeps the All cell and its value.
            var all = tabs.objectAt(1).allCell
            probe.rebuild(1)
            compare(tabs.objectAt(1).allCell, all)
            compare(tabs.objectAt(1).allGS, 0)
            probe.setAllNodeGlobalSafe(1, 2)
            tryCompare(tabs.objectAt(1), "allGS", 2)
        }

        function test_aRenamedHeaderShowsItsNewDisplayName() {
            compare(tabs.objectAt(0).columnsName, "All Columns")
            probe.renameColumnRoot(0, "Every Column")
            tryCompare(tabs.objectAt(0), "columnsName", "Every Column")
            probe.renameColumnRoot(0, "All Columns")
            tryCompare(tabs.objectAt(0), "columnsName", "All Columns")
        }
    }
}
