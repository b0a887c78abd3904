import QtQuick 2.15
import QtQuick.Controls 2.15

// A screen's east panel, from its east back end: the scene choice over the
// strip of channel widgets, and a key that keeps the soft-rotary popout open.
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
        Rectangle {
            objectName: "eastStrip"
            width: parent.width
            height: 200
            color: "#1c2228"
            border.color: "#3a4450"
            readonly property var strip: east.backend !== null ? east.backend.multiChannelWidget : null
            Grid {
                anchors.centerIn: parent
                columns: 4
                spacing: 2
                Repeater {
                    model: parent.columns * 2
                    Rectangle { width: 16; height: 16; color: "#3a4450" }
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
