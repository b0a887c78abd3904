import QtQuick 2.15
import Trelon 1.0

// A hosted widget form over a page smaller than the form: the whole form is drawn at the scale that
// fits it into this item, from the item's top left, and a touch on it lands on the form's control
// drawn there.
Item {
    id: view
    property alias position: placeholder.position
    property alias widgetID: placeholder.widgetID
    property alias suppress: placeholder.suppress
    property alias placeholderName: placeholder.objectName
    // The page's colour, shown where the form paints nothing.
    property alias background: placeholder.background
    readonly property alias placeholder: placeholder
    WidgetPlaceHolderBase {
        id: placeholder
        anchors.fill: parent
        fitted: true
    }
}
