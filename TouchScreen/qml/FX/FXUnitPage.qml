import QtQuick 2.15
import Trelon 1.0

// The "FX Unit" tab of an FX send or return: the screen's hosted FX unit form (widget 4) laid over
// this page; the form follows the selected channel itself. Where the page is smaller than the form
// (it is wider than a screen's processing area), the whole form is drawn at the scale that fits it.
Rectangle {
    id: page
    objectName: "FXUnitPage"
    property var dialog: null
    // The legacy widget manager's number of the hosted form.
    property int widgetID: 4
    color: "#101418"
    WidgetPlaceHolderBase {
        objectName: "fxUnitFormPlaceHolder"
        anchors.fill: parent
        fitted: true
        position: page.dialog !== null ? page.dialog.position : 0
        widgetID: page.widgetID
    }
}
