import QtQuick 2.15

// One header per run of matrix sources of one channel type, as wide as its cells; only the capitals
// of the name when the whole name does not fit.
Row {
    id: row
    property var groupings: null
    property int channelWidth: 80
    Repeater {
        model: row.groupings
        Rectangle {
            objectName: "matrixHeader_" + model.name
            width: model.number * row.channelWidth
            height: 28
            color: index % 2 === 0 ? "#2b3138" : "#363d45"
            Text {
                id: headerText
                anchors.centerIn: parent
                color: "#f0f0f0"
                font.pixelSize: 14
                text: model.name
                visible: false
            }
            Text {
                anchors.centerIn: parent
                color: "#f0f0f0"
                font.pixelSize: 14
                text: headerText.implicitWidth <= parent.width ? model.name : model.name.replace(/[^A-Z]/g, "")
            }
        }
    }
}
