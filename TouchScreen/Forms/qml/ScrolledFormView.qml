import QtQuick 2.15
import QtQuick.Controls 2.15
import Trelon 1.0

// A hosted widget form over a page narrower or shorter than the form: the placeholder takes the
// form's own size and the page scrolls over it by the bars at its edges, which the form never
// covers, so the form shows only inside the page and every part of it can be brought into view.
Item {
    id: view
    property alias position: placeholder.position
    property alias widgetID: placeholder.widgetID
    property alias suppress: placeholder.suppress
    property alias placeholderName: placeholder.objectName
    property alias flickableName: flickable.objectName
    readonly property alias placeholder: placeholder
    Flickable {
        id: flickable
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
            parent: view
            anchors.left: flickable.left
            anchors.right: flickable.right
            anchors.top: flickable.bottom
            visible: placeholder.implicitWidth > view.width
            policy: ScrollBar.AlwaysOn
        }
        ScrollBar.vertical: ScrollBar {
            id: vertical
            parent: view
            anchors.top: flickable.top
            anchors.bottom: flickable.bottom
            anchors.left: flickable.right
            visible: placeholder.implicitHeight > view.height
            policy: ScrollBar.AlwaysOn
        }
        WidgetPlaceHolderBase {
            id: placeholder
            scrolled: true
            width: Math.max(flickable.width, implicitWidth)
            height: Math.max(flickable.height, implicitHeight)
        }
    }
}
