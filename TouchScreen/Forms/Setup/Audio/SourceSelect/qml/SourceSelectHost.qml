import QtQuick 2.15
import Trelon 1.0

// The screen's source-select form (its hosted widget 5) over this item's rectangle.
Item {
    id: host
    objectName: "sourceSelectHost"
    property int position: 0
    // The legacy widget id of the source-select form; bound, as the id is an enumeration there.
    readonly property int formID: 5
    WidgetPlaceHolderBase {
        objectName: "sourceSelectPlaceholder"
        anchors.fill: parent
        position: host.position
        widgetID: host.formID
    }
}
