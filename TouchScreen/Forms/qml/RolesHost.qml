import QtQuick 2.15
import QtQuick.Controls 2.15
import Trelon 1.0

// The Setup screen's "Roles" page: the screen's roles form (its hosted widget 8), which shows the
// roles panel, laid over this page. The form keeps its own size; where the page is smaller, the
// page scrolls over it by the bars at its edges. Closing the panel closes the page.
Rectangle {
    id: host
    objectName: "rolesHost"
    property int position: 0
    // The screen's roles form, whose panel reports its closing.
    property QtObject form: null
    readonly property int formID: 8
    signal closeRequested()
    color: "#101418"
    Flickable {
        id: view
        objectName: "rolesFlickable"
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
            objectName: "rolesPlaceholder"
            scrolled: true
            width: Math.max(view.width, implicitWidth)
            height: Math.max(view.height, implicitHeight)
            position: host.position
            widgetID: host.formID
        }
    }
    Connections {
        target: host.form
        // After the panel's own handler has returned.
        function onPanelClosed() { Qt.callLater(function () { host.closeRequested() }) }
    }
}
