import QtQuick 2.15

// A row of latching tab buttons over the names given; currentIndex is the chosen one.
Row {
    id: bar
    property var names: []
    property int currentIndex: 0
    spacing: 4
    height: 56
    Repeater {
        model: bar.names
        RoutingPageButton {
            objectName: "tab_" + modelData.replace("\n", " ")
            width: 110
            height: bar.height
            text: modelData
            checked: index === bar.currentIndex
            onClicked: bar.currentIndex = index
        }
    }
}
