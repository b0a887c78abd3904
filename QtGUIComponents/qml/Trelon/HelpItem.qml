import QtQuick 2.15

// A page element that carries help: while it is shown its tag is on its screen's help path, or,
// with overrideHelp, on top of the help viewer's override stack. It withdraws only what it put
// there itself, and only once: an element hidden and then destroyed, or hidden after another
// element pushed, never takes another element's tag.
Item {
    id: helpItem
    property string helpTag: ""
    property bool overrideHelp: false
    // The screen's help back end (its dialog's helpItemBackend); without one nothing is told.
    property var helpBackend: null

    // What this element has told which back end: the tag, and whether it was pushed.
    property string offeredTag: ""
    property bool offeredOverride: false
    property var offeredTo: null

    function offer() {
        if (helpBackend === null || helpBackend === undefined || helpTag === "" || !visible || offeredTag !== "")
            return
        offeredTag = helpTag
        offeredOverride = overrideHelp
        offeredTo = helpBackend
        if (overrideHelp)
            helpBackend.pushOverrideHelpTag(helpTag)
        else
            helpBackend.addHelpTag(helpTag)
    }
    function withdraw() {
        if (offeredTag === "")
            return
        var tag = offeredTag
        var backend = offeredTo
        offeredTag = ""
        offeredTo = null
        if (backend === null || backend === undefined)
            return
        if (offeredOverride)
            backend.popOverrideHelpTag(tag)
        else
            backend.removeHelpTag(tag)
    }
    function follow() {
        withdraw()
        offer()
    }

    onVisibleChanged: visible ? offer() : withdraw()
    onHelpTagChanged: follow()
    onOverrideHelpChanged: follow()
    onHelpBackendChanged: follow()
    Component.onCompleted: offer()
    Component.onDestruction: withdraw()
}
