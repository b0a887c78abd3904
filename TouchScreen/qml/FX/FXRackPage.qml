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
    // The rack form's design size: the form is drawn at one scale from the page's top left, so its
    // holder item covers only the part of the page the scaled form is drawn on, two pixels more so
    // that the scale stays the one the whole page gives whatever the rounding of the form's size.
    // The holder's picture is made, filled and uploaded at its own size for every snapshot: over the
    // whole page, a third of it would be empty.
    readonly property real formWidth: 1160
    readonly property real formHeight: 892
    color: "#101418"
    WidgetPlaceHolderBase {
        id: holder
        objectName: "fxFormPlaceHolder"
        anchors.left: parent.left
        anchors.top: parent.top
        width: Math.min(page.width, Math.ceil(page.height * page.formWidth / page.formHeight) + 2)
        height: Math.min(page.height, Math.ceil(page.width * page.formHeight / page.formWidth) + 2)
        fitted: true
        position: page.dialog !== null ? page.dialog.position : 0
        widgetID: page.widgetID
    }
}
