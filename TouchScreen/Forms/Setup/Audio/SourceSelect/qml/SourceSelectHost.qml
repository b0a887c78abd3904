import QtQuick 2.15
import "qrc:/Forms"

// The screen's source-select form (its hosted widget 5) over this item's rectangle; where the page is
// smaller than the form, the whole form is drawn at the scale that fits it, and its presses, drags
// and drops land where they are drawn.
Item {
    id: host
    objectName: "sourceSelectHost"
    property int position: 0
    // The legacy widget id of the source-select form; bound, as the id is an enumeration there.
    readonly property int formID: 5
    ScaledFormView {
        anchors.fill: parent
        placeholderName: "sourceSelectPlaceholder"
        position: host.position
        widgetID: host.formID
    }
}
