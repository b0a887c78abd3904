import QtQuick 2.15
import Trelon 1.0

// A screen's FX tab: the screen's hosted FX rack form (widget 1) laid over this page.
Rectangle {
    id: page
    objectName: "FXRackPage"
    property var dialog: null
    // The legacy widget manager's number of the hosted form.
    property int widgetID: 1
    color: "#101418"
    WidgetPlaceHolderBase {
        objectName: "fxFormPlaceHolder"
        anchors.fill: parent
        position: page.dialog !== null ? page.dialog.position : 0
        widgetID: page.widgetID
    }
}
