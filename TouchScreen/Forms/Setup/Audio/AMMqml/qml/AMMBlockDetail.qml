import QtQuick 2.15

// The selected block's eight channels side by side.
Row {
    id: detail
    property var block: null
    property bool nomMode: true
    property bool controlsAllowed: true
    objectName: "ammBlockDetail"
    spacing: 4

    Repeater {
        objectName: "ammBlockDetailStrips"
        model: detail.block !== null ? detail.block.ammChannelControls : null
        AMMChannelDetail {
            controls: model.qtObject
            nomMode: detail.nomMode
            controlsAllowed: detail.controlsAllowed
        }
    }
}
