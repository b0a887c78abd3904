import QtQuick 2.15
import QtQuick.Controls 2.15
import ThemeColours 1.0
import "qrc:/Forms/Processing/Overview"

// A screen's east panel, from its east back end: the scene choice over the
// strip of channel widgets (the bank's strips 9 to 12), and a key that keeps the
// soft-rotary popout open.
Rectangle {
    id: east
    property var backend: null
    property var popout: null
    color: "#242a31"

    Column {
        anchors.fill: parent
        anchors.margins: 6
        spacing: 6
        ComboBox {
            objectName: "eastSceneSelection"
            width: parent.width
            model: east.backend !== null ? east.backend.sceneSelection : 0
            // The rows are scene objects: their names are read from them.
            displayText: east.backend !== null && currentIndex >= 0 && currentIndex < count
                         ? east.backend.sceneSelection.get(currentIndex).name : ""
            delegate: ItemDelegate { width: parent ? parent.width : 0; text: qtObject.name }
            // Read again as the rows come: a choice made before them would stay at none.
            currentIndex: east.backend !== null && count > 0 ? east.backend.currentIndex : -1
            onActivated: east.backend.currentIndex = index
        }
        // Strips 9 to 12 of the screen's bank, as the Bank page draws its strips: laid out at
        // their own width and section geometry and drawn shrunk to the panel's width, so that
        // each shows whole and a touch on a section opens that channel's processing as there.
        Rectangle {
            id: eastStrip
            objectName: "eastStrip"
            width: parent.width
            height: Math.ceil(strips.height * strips.scale)
            color: "#1c2228"
            border.color: "#3a4450"
            clip: true
            readonly property var strip: east.backend !== null ? east.backend.multiChannelWidget : null
            readonly property real stripScale: strip !== null
                                               ? strip.screenScalingFactor / (Theme.editorScaleFactor > 0 ? Theme.editorScaleFactor : 1)
                                               : 1.0
            // The grid's own "scale" is its drawing scale: the shrinking is its holder's.
            Item {
                id: strips
                width: 4 * 145 * eastStrip.stripScale
                // The sections and the strip number under them.
                height: 946 * eastStrip.stripScale
                transformOrigin: Item.TopLeft
                scale: eastStrip.width / width
                MultiChannelWidget {
                    objectName: "eastStrips"
                    anchors.fill: parent
                    widget: eastStrip.strip
                    bank: eastStrip.strip !== null ? eastStrip.strip.bank : null
                    rightScreen: eastStrip.strip !== null && eastStrip.strip.rightScreen
                }
            }
        }
        Button {
            objectName: "eastPopoutPin"
            width: parent.width
            text: "Soft Rotaries"
            checkable: true
            onToggled: if (east.popout !== null) east.popout.pinned = checked
        }
    }
}
