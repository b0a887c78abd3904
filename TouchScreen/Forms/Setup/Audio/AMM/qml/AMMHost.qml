import QtQuick 2.15
import QtQuick.Controls 2.15
import Trelon 1.0

// The Setup screen's "AMM" tab: the screen's automatic mic mixer form (its hosted widget 7) laid over
// this page. The form keeps its own size; where the page is smaller, the page scrolls over it by the
// bars at its edges, which the form never covers.
Rectangle {
    id: host
    objectName: "ammHost"
    property var backend: null
    color: "#101418"
    Flickable {
        id: view
        objectName: "ammFlickable"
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
            objectName: "ammHorizontalBar"
            parent: host
            anchors.left: view.left
            anchors.right: view.right
            anchors.top: view.bottom
            visible: placeholder.implicitWidth > host.width
            policy: ScrollBar.AlwaysOn
        }
        ScrollBar.vertical: ScrollBar {
            id: vertical
            objectName: "ammVerticalBar"
            parent: host
            anchors.top: view.top
            anchors.bottom: view.bottom
            anchors.left: view.right
            visible: placeholder.implicitHeight > host.height
            policy: ScrollBar.AlwaysOn
        }
        WidgetPlaceHolderBase {
            id: placeholder
            objectName: "ammPlaceholder"
            scrolled: true
            width: Math.max(view.width, implicitWidth)
            height: Math.max(view.height, implicitHeight)
            position: host.backend !== null ? host.backend.position : 0
            widgetID: host.backend !== null ? host.backend.formID : 0
        }
    }
}
