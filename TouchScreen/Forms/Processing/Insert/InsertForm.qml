import QtQuick 2.15
import Trelon 1.0

// An insert tab: the screen's hosted insert form (A or B) laid over this page.
Rectangle {
    id: page
    objectName: "InsertForm"
    property var dialog: null
    // The insert point's model; the hosted form draws.
    property var backend: null
    // 2 insert A, 3 insert B, as the legacy widget manager numbers its forms.
    property int widgetID: 2
    color: "#101418"
    WidgetPlaceHolderBase {
        objectName: "insertFormPlaceHolder"
        anchors.fill: parent
        position: page.dialog !== null ? page.dialog.position : 0
        widgetID: page.widgetID
    }
}
