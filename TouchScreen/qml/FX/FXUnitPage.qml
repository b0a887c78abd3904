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
    // The unit form's holder's design size (the rack form's): as on the rack page, the holder item,
    // whose picture is made at its own size, covers only the part of the page the form is drawn on.
    readonly property real formWidth: 1160
    readonly property real formHeight: 892
    color: "#101418"
    WidgetPlaceHolderBase {
        objectName: "fxUnitFormPlaceHolder"
        anchors.left: parent.left
        anchors.top: parent.top
        width: Math.min(page.width, Math.ceil(page.height * page.formWidth / page.formHeight) + 2)
        height: Math.min(page.height, Math.ceil(page.width * page.formHeight / page.formWidth) + 2)
        fitted: true
        position: page.dialog !== null ? page.dialog.position : 0
        widgetID: page.widgetID
    }
}
