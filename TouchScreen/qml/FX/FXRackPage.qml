import QtQuick 2.15
import QtQuick.Controls 2.15
import Trelon 1.0

// A screen's FX tab: the screen's hosted FX rack form (widget 1) laid over this page. The form keeps
// its own size; where the page is smaller, the page scrolls over it by the bars at its edges, which
// the form never covers.
Rectangle {
    id: page
    objectName: "FXRackPage"
    property var dialog: null
    // The legacy widget manager's number of the hosted form.
    property int widgetID: 1
    color: "#101418"
    Flickable {
        id: rack
        objectName: "fxRackFlickable"
        anchors.left: parent.left
        anchors.top: parent.top
        width: parent.width - (vertical.visible ? vertical.width : 0)
        height: parent.height - (horizontal.visible ? horizontal.height : 0)
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        contentWidth: holder.width
        contentHeight: holder.height
        onContentXChanged: holder.relayout()
        onContentYChanged: holder.relayout()
        ScrollBar.horizontal: ScrollBar {
            id: horizontal
            objectName: "fxRackHorizontalBar"
            parent: page
            anchors.left: rack.left
            anchors.right: rack.right
            anchors.top: rack.bottom
            visible: holder.implicitWidth > page.width
            policy: ScrollBar.AlwaysOn
        }
        ScrollBar.vertical: ScrollBar {
            id: vertical
            objectName: "fxRackVerticalBar"
            parent: page
            anchors.top: rack.top
            anchors.bottom: rack.bottom
            anchors.left: rack.right
            visible: holder.implicitHeight > page.height
            policy: ScrollBar.AlwaysOn
        }
        WidgetPlaceHolderBase {
            id: holder
            objectName: "fxFormPlaceHolder"
            scrolled: true
            width: Math.max(rack.width, implicitWidth)
            height: Math.max(rack.height, implicitHeight)
            position: page.dialog !== null ? page.dialog.position : 0
            widgetID: page.widgetID
        }
    }
}
