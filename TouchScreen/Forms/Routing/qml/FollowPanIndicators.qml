import QtQuick 2.15

// The "Follow Main Pan" button with the current channel's F and I lights; the button opens the dialog.
Row {
    id: indicators
    property var backend: null
    property bool lightsShown: true
    signal openRequested()
    spacing: 6
    RoutingPageButton {
        objectName: "followMainPanButton"
        width: 150; height: 48
        text: "Follow Main Pan"
        onClicked: indicators.openRequested()
    }
    Repeater {
        model: [{ "label": "F", "lit": indicators.backend !== null && indicators.backend.currentChannelFollowPan },
                { "label": "I", "lit": indicators.backend !== null && indicators.backend.currentChannelInvertPan }]
        Rectangle {
            objectName: "indicator" + modelData.label
            visible: indicators.lightsShown
            width: 36; height: 48; radius: 4
            color: modelData.lit ? Qt.rgba(0, 163 / 255, 125 / 255, 1) : Qt.rgba(128 / 255, 128 / 255, 128 / 255, 1)
            Text { anchors.centerIn: parent; text: modelData.label; color: "#ffffff"; font.pixelSize: 18 }
        }
    }
}
