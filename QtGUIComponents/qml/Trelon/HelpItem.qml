import QtQuick 2.15

// A page element that carries help: while it is shown its tag is on its screen's help path, or,
// with overrideHelp, on top of the help viewer's override stack. It withdraws only what it put
// there itself, and only once: an element hidden and then destroyed, or hidden after another
// element pushed, never takes another element's tag.
Item {
    id: helpItem
    property string helpTag: ""
    property bool overrideHelp: false
    // The screen's help back end (its dialog's helpItemBackend); without one given, that of the
    // nearest enclosing item that offers one as helpItemBackend. Without either nothing is told.
    property var helpBackend: null

    // What this element has told which back end: the tag, and whether it was pushed.
    property string offeredTag: ""
    property bool offeredOverride: false
    property var offeredTo: null

    function targetBackend() {
        if (helpBackend !== null && helpBackend !== undefined)
            return helpBackend
        for (var above = parent; above !== null && above !== undefined; above = above.parent) {
            if (above.helpItemBackend !== undefined && above.helpItemBackend !== null)
                return above.helpItemBackend
        }
        return null
    }
    function offer() {
        var target = targetBackend()
        if (target === null || helpTag === "" || !visible || offeredTag !== "")
            return
        offeredTag = helpTag
        offeredOverride = overrideHelp
        offeredTo = target
        if (overrideHelp)
            target.pushOverrideHelpTag(helpTag)
        else
            target.addHelpTag(helpTag)
    }
    function withdraw() {
        if (offeredTag === "")
            return
        var tag = offeredTag
        var target = offeredTo
        offeredTag = ""
        offeredTo = null
        if (target === null || target === undefined)
            return
        if (offeredOverride)
            target.popOverrideHelpTag(tag)
        else
            target.removeHelpTag(tag)
    }
    function follow() {
        withdraw()
        offer()
    }

    onVisibleChanged: visible ? offer() : withdraw()
    onHelpTagChanged: follow()
    onOverrideHelpChanged: follow()
    onHelpBackendChanged: follow()
    onParentChanged: follow()
    Component.onCompleted: offer()
    Component.onDestruction: withdraw()
}
