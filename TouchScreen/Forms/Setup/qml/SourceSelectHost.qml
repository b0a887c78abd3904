import QtQuick 2.15
import Trelon 1.0

// Where the screen's hosted source-select form shows: the legacy widget registered for this
// screen under the source-select id, laid over this item while it is visible.
Item {
    id: host
    objectName: "sourceSelectHost"
    property int position: 0
    // The source-select form's id among the hosted widgets.
    readonly property int sourceSelectForm: 5
    WidgetPlaceHolderBase {
        objectName: "sourceSelectPlaceholder"
        anchors.fill: parent
        position: host.position
        widgetID: host.sourceSelectForm
    }
}
