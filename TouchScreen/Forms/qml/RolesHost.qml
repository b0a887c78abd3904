import QtQuick 2.15
import Trelon 1.0

// The Setup screen's "Roles" page: the screen's roles form (its hosted widget 8), which shows the
// roles panel, laid over this page. Where the page is smaller than the form, the whole form is drawn
// at the scale that fits it. Closing the panel closes the page.
Rectangle {
    id: host
    objectName: "rolesHost"
    property int position: 0
    // The screen's roles form, whose panel reports its closing.
    property QtObject form: null
    readonly property int formID: 8
    signal closeRequested()
    color: "#101418"
    WidgetPlaceHolderBase {
        id: placeholder
        objectName: "rolesPlaceholder"
        anchors.fill: parent
        fitted: true
        position: host.position
        widgetID: host.formID
    }
    Connections {
        target: host.form
        // After the panel's own handler has returned.
        function onPanelClosed() { Qt.callLater(function () { host.closeRequested() }) }
    }
}
