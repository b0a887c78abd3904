import QtQuick 2.15
import Trelon 1.0

// The screen's roles form (its hosted widget 8) over this item's rectangle; closing the panel
// closes the page.
Item {
    id: host
    objectName: "rolesHost"
    property int position: 0
    // The screen's roles form, whose panel reports its closing.
    property var form: null
    readonly property int formID: 8
    signal closeRequested()
    WidgetPlaceHolderBase {
        objectName: "rolesPlaceholder"
        anchors.fill: parent
        position: host.position
        widgetID: host.formID
    }
    Connections {
        target: host.form
        // After the panel's own handler has returned.
        function onPanelClosed() { Qt.callLater(host.closeRequested) }
    }
}
