// One channel's meters: its name, the level meter (left and right for a stereo channel) and,
// where the channel has them, the compressor and gate gain-reduction meters, drawn dimmed while
// their in switch is off. A strip without a channel is an empty gap of a strip's width.
// A page makes a strip for every channel at once, so each holds as few items and bindings as it
// can: the strip is its own background, and the right leg is made only for a stereo channel. The
// bars' sizes are worked out from the strip's design sizes, not from the items around them: a meter
// paints its look again at each change of size, and the items around are sized later.
import QtQuick 2.15
import ThemeColours 1.0

Rectangle {
    id: strip
    property var backend: null
    // The items below read the channel through the back end, which the page sets first, not
    // through this property, which is worked out after them: each is worked out once.
    readonly property var channel: backend !== null ? backend.channel : null
    objectName: channel !== null ? "meterStrip " + channel.shortName : "meterSpacer"
    width: 40 * Theme.scaleFactor
    height: 248 * Theme.scaleFactor
    color: channel !== null ? "#1a1f24" : "transparent"
    radius: 3

    Rectangle {
        id: nameBar
        visible: strip.backend !== null && strip.backend.channel !== null
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 22 * Theme.scaleFactor
        radius: 3
        color: strip.backend !== null && strip.backend.channel !== null ? strip.backend.channel.colour : "transparent"
        Text {
            anchors.centerIn: parent
            width: parent.width - 2
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            textFormat: Text.PlainText
            text: strip.backend !== null && strip.backend.channel !== null ? strip.backend.channel.shortName : ""
            color: "white"
            // Still readable once a narrow page shrinks the rows of 24 to fit; a long name
            // ("FXRet12", "Aux10") takes a smaller size within the strip, not an ellipsis.
            font.pixelSize: 12 * Theme.scaleFactor
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: Math.max(7, Math.round(8 * Theme.scaleFactor))
        }
    }
    Row {
        visible: strip.backend !== null && strip.backend.channel !== null
        // Below the name bar, 4 from it and from the strip's bottom.
        y: 22 * Theme.scaleFactor + 4
        height: (248 - 22) * Theme.scaleFactor - 8
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 2
        // One bar for a mono channel; for a stereo one two narrower bars with a divider.
        Item {
            id: level
            objectName: "levelMeter"
            property alias leftMeter: leftLeg
            readonly property bool stereo: strip.backend !== null && strip.backend.channel !== null
                                           && strip.backend.channel.stereo
            width: stereo ? 6 + Theme.scaleFactor + 6 * Theme.scaleFactor : 2 * 6 + 1
            height: (248 - 22) * Theme.scaleFactor - 8
            StripMeter {
                id: leftLeg
                // As level.stereo, which is worked out after this.
                stereo: strip.backend !== null && strip.backend.channel !== null && strip.backend.channel.stereo
                width: stereo ? 6 : 2 * 6 + 1
                height: (248 - 22) * Theme.scaleFactor - 8
                driver: strip.backend !== null ? strip.backend.leftMeterBackend : null
                meterHubDriver: strip.backend !== null ? strip.backend.leftMeterHubBackend : null
            }
            Loader {
                objectName: "rightMeterLoader"
                x: leftLeg.width
                active: level.stereo
                sourceComponent: Row {
                    Rectangle {
                        objectName: "stereoDivider"
                        width: Theme.scaleFactor
                        height: (248 - 22) * Theme.scaleFactor - 8
                        color: "#606060"
                    }
                    StripMeter {
                        objectName: "rightMeter"
                        width: 6 * Theme.scaleFactor
                        height: (248 - 22) * Theme.scaleFactor - 8
                        stereo: true
                        rhs: true
                        driver: strip.backend !== null ? strip.backend.rightMeterBackend : null
                        meterHubDriver: strip.backend !== null ? strip.backend.rightMeterHubBackend : null
                    }
                }
            }
        }
        StripMeter {
            objectName: "compGRMeter"
            visible: driver !== null
            height: (248 - 22) * Theme.scaleFactor - 8
            width: 5 * Theme.scaleFactor
            inverted: true
            opacity: strip.backend !== null && strip.backend.compInBackend !== null
                     && strip.backend.compInBackend.value ? 1.0 : 0.4
            driver: strip.backend !== null ? strip.backend.compGRMeterBackend : null
            meterHubDriver: strip.backend !== null ? strip.backend.compGRMeterHubBackend : null
        }
        StripMeter {
            objectName: "gateGRMeter"
            visible: driver !== null
            height: (248 - 22) * Theme.scaleFactor - 8
            width: 5 * Theme.scaleFactor
            inverted: true
            opacity: strip.backend !== null && strip.backend.gateInBackend !== null
                     && strip.backend.gateInBackend.value ? 1.0 : 0.4
            driver: strip.backend !== null ? strip.backend.gateGRMeterBackend : null
            meterHubDriver: strip.backend !== null ? strip.backend.gateGRMeterHubBackend : null
        }
    }
}
