import QtQuick 2.15
import Trelon 1.0

// The Setup screen's "AMM" tab: the screen's automatic mic mixer form (its hosted widget 7) laid over
// this page. Where the page is smaller than the form, the whole form is drawn at the scale that fits it.
Rectangle {
    id: host
    objectName: "ammHost"
    property var backend: null
    color: "#101418"
    WidgetPlaceHolderBase {
        id: placeholder
        objectName: "ammPlaceholder"
        anchors.fill: parent
        fitted: true
        position: host.backend !== null ? host.backend.position : 0
        widgetID: host.backend !== null ? host.backend.formID : 0
    }
}
