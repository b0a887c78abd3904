// One channel's meters: its name, the level meter (left and right for a stereo channel) and,
// where the channel has them, the compressor and gate gain-reduction meters, drawn dimmed while
// their in switch is off. A strip without a channel is an empty gap of a strip's width.
import QtQuick 2.15
import QtQuick.Controls 2.15
import ThemeColours 1.0
import "qrc:/qml/Trelon"

Item {
    id: strip
    property var backend: null
    readonly property var channel: backend !== null ? backend.channel : null
    objectName: channel !== null ? "meterStrip " + channel.shortName : "meterSpacer"
    width: 40 * Theme.scaleFactor
    height: 248 * Theme.scaleFactor

    Rectangle {
        anchors.fill: parent
        visible: strip.channel !== null
        color: "#1a1f24"
        radius: 3
        Rectangle {
            id: nameBar
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            height: 22 * Theme.scaleFactor
            radius: 3
            color: strip.channel !== null ? strip.channel.colour : "transparent"
            Label {
                anchors.centerIn: parent
                width: parent.width - 2
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                text: strip.channel !== null ? strip.channel.shortName : ""
                color: "white"
                // Still readable once a narrow page shrinks the rows of 24 to fit; a long name
                // ("FXRet12", "Aux10") takes a smaller size within the strip, not an ellipsis.
                font.pixelSize: 12 * Theme.scaleFactor
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: Math.max(7, Math.round(8 * Theme.scaleFactor))
            }
        }
        Row {
            anchors.top: nameBar.bottom
            anchors.bottom: parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.margins: 4
            spacing: 2
            StereoReadyMeter {
                objectName: "levelMeter"
                height: parent.height
                meterHeight: parent.height
                meterWidth: 6
                // The row's scale beside the strips carries the numbers; on a 6-pixel bar they lay
                // over the level.
                scaleLinesOnly: true
                stereo: strip.channel !== null && strip.channel.stereo
                driver: strip.backend !== null ? strip.backend.leftMeterBackend : null
                meterHubDriver: strip.backend !== null ? strip.backend.leftMeterHubBackend : null
                rightDriver: strip.backend !== null ? strip.backend.rightMeterBackend : null
                rightMeterHubDriver: strip.backend !== null ? strip.backend.rightMeterHubBackend : null
            }
            Meter {
                objectName: "compGRMeter"
                visible: driver !== null
                height: parent.height
                width: 5 * Theme.scaleFactor
                inverted: true
                opacity: strip.backend !== null && strip.backend.compInBackend !== null
                         && strip.backend.compInBackend.value ? 1.0 : 0.4
                driver: strip.backend !== null ? strip.backend.compGRMeterBackend : null
                meterHubDriver: strip.backend !== null ? strip.backend.compGRMeterHubBackend : null
            }
            Meter {
                objectName: "gateGRMeter"
                visible: driver !== null
                height: parent.height
                width: 5 * Theme.scaleFactor
                inverted: true
                opacity: strip.backend !== null && strip.backend.gateInBackend !== null
                         && strip.backend.gateInBackend.value ? 1.0 : 0.4
                driver: strip.backend !== null ? strip.backend.gateGRMeterBackend : null
                meterHubDriver: strip.backend !== null ? strip.backend.gateGRMeterHubBackend : null
            }
        }
    }
}
