import QtQuick 2.12
import QtTest 1.12
import Trelon 1.0
import UIManager 1.0

// The strip-section types made from QML as the pages make them, following the holder's overlays.
// The pages are made in a shown item: a test case itself is never visible.
Item {
    width: 300
    height: 200
    Item { id: host; anchors.fill: parent }

TestCase {
    name: "StripSections"
    when: windowShown

    Component {
        id: page
        Item {
            property alias section: section
            property alias select: select
            property alias listen: listen
            property alias options: options
            property alias blocker: blocker
            // What the page lays over itself while a sub-target list is open.
            Item { id: blocker; visible: false; z: 1 }
            StripSectionBase {
                id: section; width: 100; height: 100
                processingTab: Processing.GATE
                blockingParent: blocker
                SelectHighlightBase { id: select; anchors.fill: parent; stripSection: section }
                SectionHighlightBase { id: listen; anchors.fill: parent; overlayType: Overlays.Listen
                                       stripSection: section }
                SectionHighlightBase { id: options; anchors.fill: parent; stripSection: section
                                       additionalOverrides: !section.showSubTargets }
            }
        }
    }

    function cleanup() {
        UI.overlayManager.removeOverlay(Overlays.Listen)
        UI.overlayManager.removeOverlay(Overlays.CopyPasteReset)
    }

    function test_highlightsFollowTheOverlayManager() {
        var p = createTemporaryObject(page, host)
        verify(p !== null)
        compare(p.section.processingTab, Processing.GATE)
        compare(p.section.blockingParent, p.blocker)
        compare(p.listen.visibleOverride, false)
        UI.overlayManager.addOverlay(Overlays.Listen)
        compare(UI.overlayManager.activeOverlay, Overlays.Listen)
        compare(p.listen.visibleOverride, true)
        compare(p.select.visible, false)
        UI.overlayManager.removeOverlay(Overlays.Listen)
        compare(p.listen.visibleOverride, false)
        compare(p.select.visible, true)
    }

    function test_aPageDrivenOverrideFollowsItsBinding() {
        var p = createTemporaryObject(page, host)
        compare(p.options.visibleOverride, true)
        p.section.showSubTargets = true
        compare(p.blocker.visible, true)
        compare(p.options.visibleOverride, false)
        compare(p.select.visible, false)
        p.section.showSubTargets = false
        compare(p.blocker.visible, false)
        compare(p.options.visibleOverride, true)
        compare(p.select.visible, true)
        // Hiding the blocker closes an open list.
        p.section.showSubTargets = true
        p.blocker.visible = false
        compare(p.section.showSubTargets, false)
        compare(p.select.visible, true)
    }

    function test_enteringSelects() {
        var p = createTemporaryObject(page, host)
        var changes = 0
        p.select.selectedChanged.connect(function() { changes += 1 })
        p.select.entered()
        p.select.entered()
        compare(p.select.selected, true)
        p.select.exited()
        compare(p.select.selected, false)
        compare(changes, 2)
    }

    function test_assignListsAreMadeByTheBackEndsOnly_data() {
        return [
            { tag: "container", type: "ChannelStripAssignContainerWidget" },
            { tag: "switch", type: "ChannelStripAssignWidget" },
        ]
    }
    function test_assignListsAreMadeByTheBackEndsOnly(data) {
        var error = ""
        try {
            Qt.createQmlObject("import Trelon 1.0; " + data.type + " {}", this)
        } catch (e) {
            error = e.qmlErrors[0].message
        }
        verify(error.indexOf("Talkback Assignment Form Backend") >= 0, error)
    }
}
}
