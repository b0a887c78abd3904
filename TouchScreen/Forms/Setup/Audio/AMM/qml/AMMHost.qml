import QtQuick 2.15
import Trelon 1.0

// The Setup screen's "AMM" tab: the screen's automatic mic mixer form (its hosted widget 7) over
// this item's rectangle.
Item {
    id: host
    objectName: "ammHost"
    property var backend: null
    WidgetPlaceHolderBase {
        objectName: "ammPlaceholder"
        anchors.fill: parent
        position: host.backend !== null ? host.backend.position : 0
        widgetID: host.backend !== null ? host.backend.formID : 0
    }
}
