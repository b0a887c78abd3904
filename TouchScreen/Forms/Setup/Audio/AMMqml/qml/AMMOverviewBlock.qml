import QtQuick 2.15

// One block of eight channels in a mixer's overview; pressed to select it.
Rectangle {
    id: overviewBlock
    property var block: null
    property bool selected: false
    property bool nomMode: true
    signal pressed()
    objectName: block !== null ? "ammOverviewBlock" + block.block : "ammOverviewBlock"
    width: channels.width + 12
    height: 96
    radius: 3
    color: selected ? "#3a5a7a" : "#1c2228"
    border.color: selected ? "#8fc8f0" : "#3a4450"

    Row {
        id: channels
        x: 6; y: 6
        spacing: 2
        Repeater {
            model: overviewBlock.block !== null ? overviewBlock.block.ammChannelControls : null
            AMMOverviewChannel { controls: model.qtObject; nomMode: overviewBlock.nomMode }
        }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: overviewBlock.pressed()
    }
}
