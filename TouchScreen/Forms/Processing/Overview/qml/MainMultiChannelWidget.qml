import QtQuick 2.12
import Trelon 1.0

// The Bank page: strips 1 to 8 of the screen's bank, over the page's back end
// (cMainMultiChannelForm). `backend` and `dialog` are set by the screen page.
Item {
    id: page
    objectName: "mainMultiChannelWidget"

    property var backend: null
    property var dialog: null
    readonly property var widget: backend !== null ? backend.multiChannelWidget : null

    // The page's colour only where its strips leave it showing, right of them and below them: each
    // strip is opaque over its place, and a fill under them would be drawn again at each frame and
    // never seen. Whole while no strip is laid out.
    readonly property color colour: "#0e1114"
    Rectangle {
        objectName: "bankPageRight"
        x: Math.min(grid.covered.width, page.width)
        width: page.width - x
        height: page.height
        color: page.colour
    }
    Rectangle {
        objectName: "bankPageBelow"
        y: Math.min(grid.covered.height, page.height)
        width: Math.min(grid.covered.width, page.width)
        height: page.height - y
        color: page.colour
    }

    MultiChannelWidget {
        id: grid
        objectName: "mainMultiChannelGrid"
        anchors.fill: parent
        widget: page.widget
        bank: page.widget !== null ? page.widget.bank : null
        rightScreen: page.widget !== null && page.widget.rightScreen
        stripPictures: true
    }
}
