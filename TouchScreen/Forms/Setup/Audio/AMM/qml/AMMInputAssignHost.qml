import QtQuick 2.15
import QtQuick.Controls 2.15
import Trelon 1.0

// The automatic mic mixers' input assignment (the screen's hosted widget 6) over the whole screen
// page. The form keeps its own size; where the page is smaller, the page scrolls over it by the bars
// at its edges, which the form never covers.
Rectangle {
    id: host
    objectName: "ammInputAssignHost"
    property int position: 0
    readonly property int formID: 6
    color: "#101418"
    Flickable {
        id: view
        objectName: "ammInputAssignFlickable"
        anchors.left: parent.left
        anchors.top: parent.top
        width: parent.width - (vertical.visible ? vertical.width : 0)
        height: parent.height - (horizontal.visible ? horizontal.height : 0)
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        contentWidth: placeholder.width
        contentHeight: placeholder.height
        onContentXChanged: placeholder.relayout()
        onContentYChanged: placeholder.relayout()
        ScrollBar.horizontal: ScrollBar {
            id: horizontal
            parent: host
            anchors.left: view.left
            anchors.right: view.right
            anchors.top: view.bottom
            visible: placeholder.implicitWidth > host.width
            policy: ScrollBar.AlwaysOn
        }
        ScrollBar.vertical: ScrollBar {
            id: vertical
            parent: host
            anchors.top: view.top
            anchors.bottom: view.bottom
            anchors.left: view.right
            visible: placeholder.implicitHeight > host.height
            policy: ScrollBar.AlwaysOn
        }
        WidgetPlaceHolderBase {
            id: placeholder
            objectName: "ammInputAssignPlaceholder"
            scrolled: true
            width: Math.max(view.width, implicitWidth)
            height: Math.max(view.height, implicitHeight)
            position: host.position
            widgetID: host.formID
        }
    }
}
