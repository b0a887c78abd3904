import QtQuick 2.15
import Trelon 1.0

// A screen's FX tab: the screen's hosted FX rack form (widget 1) laid over this page. Where the page
// is smaller than the form, the whole form is drawn at the scale that fits it.
Rectangle {
    id: page
    objectName: "FXRackPage"
    property var dialog: null
    // The legacy widget manager's number of the hosted form.
    property int widgetID: 1
    color: "#101418"
    WidgetPlaceHolderBase {
        id: holder
        objectName: "fxFormPlaceHolder"
        anchors.fill: parent
        fitted: true
        position: page.dialog !== null ? page.dialog.position : 0
        widgetID: page.widgetID
    }
}
