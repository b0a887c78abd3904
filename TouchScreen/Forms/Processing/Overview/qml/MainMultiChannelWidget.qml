import QtQuick 2.12
import Trelon 1.0

// The Bank page: strips 1 to 8 of the screen's bank, over the page's back end
// (cMainMultiChannelForm). `backend` and `dialog` are set by the screen page.
Rectangle {
    id: page
    objectName: "mainMultiChannelWidget"

    property var backend: null
    property var dialog: null
    readonly property var widget: backend !== null ? backend.multiChannelWidget : null

    color: "#0e1114"

    MultiChannelWidget {
        objectName: "mainMultiChannelGrid"
        anchors.fill: parent
        widget: page.widget
        bank: page.widget !== null ? page.widget.bank : null
        rightScreen: page.widget !== null && page.widget.rightScreen
        stripPictures: true
    }
}
