// A pop-up made at its first opening and kept from then on: the page is made each time its tab
// first shows, and would otherwise build each of its pop-ups, with the back ends they read, though
// most visits open none. It answers open(), close() and opened as the pop-up itself does. Its
// source names the pop-up's file, read at that first opening too; the page gives the pop-up its
// parent item and bindings as it loads.
import QtQuick 2.15

Loader {
    active: false
    readonly property bool opened: item !== null && item.opened
    function open() {
        active = true
        item.open()
    }
    function close() {
        if (item !== null)
            item.close()
    }
}
