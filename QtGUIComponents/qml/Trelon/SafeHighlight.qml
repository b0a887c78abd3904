import QtQuick 2.12
import Trelon 1.0

// A scene safe laid over a section of a page. While the surface's safe switch shows the safes,
// the global safes overlay state of the cells the section stands for (sceneSafeColumns and
// sceneSafeRows of sceneSafeTab, for `channel`) shows as "On", "Partial" or "Off" with its icon,
// locked for a user without the global safes right; a touch toggles it. A page hides it with
// additionalOverrides.
SectionHighlightBase {
    id: highlight
    objectName: "safeHighlight"
    property alias channel: backEnd.channel
    property alias sceneSafeTab: backEnd.sceneSafeTab
    property alias sceneSafeColumns: backEnd.sceneSafeColumns
    property alias sceneSafeRows: backEnd.sceneSafeRows
    property alias backEnd: backEnd
    property real drawScale: 1.0

    // By state (On, Partial, Off), with the right and without it.
    readonly property var icons: [["BorderedGlobalSafeOn", "BorderedGlobalSafePartial", "BorderedOff"],
                                  ["BorderedGlobalSafeOnLocked", "BorderedGlobalSafePartialLocked", "BorderedOffLocked"]]

    anchors.fill: parent
    z: 102
    visible: backEnd.visible && !visibleOverride

    SafeHighlightBackEnd { id: backEnd }

    // Drawn only while shown: a page lays many of them.
    Loader {
        anchors.fill: parent
        active: highlight.visible
        sourceComponent: Item {
            Rectangle {
                anchors.fill: parent
                radius: 3 * highlight.drawScale
                color: "#b2004dea"
            }
            HighlightLabel {
                iconSource: "qrc:/Textures/" + highlight.icons[backEnd.globalSceneSafePermission ? 0 : 1][backEnd.safeState]
                            + ".png"
                text: backEnd.text
                drawScale: highlight.drawScale
            }
            MouseArea {
                objectName: "safeHighlightTouch"
                anchors.fill: parent
                enabled: !highlight.inhibitMousePress
                onPressed: backEnd.mousePressed()
            }
        }
    }
    // The cells may be bound after the channel (a strip's channel and kind come together): the node
    // is looked up again, once, when they change after the start.
    property bool connected: false
    function connectNow() { backEnd.connectToSceneSafeManager() }
    Connections {
        target: backEnd
        enabled: highlight.connected
        function onSceneSafeColumnsChanged() { Qt.callLater(highlight.connectNow) }
        function onSceneSafeRowsChanged() { Qt.callLater(highlight.connectNow) }
        function onSceneSafeTabChanged() { Qt.callLater(highlight.connectNow) }
    }
    Component.onCompleted: {
        backEnd.connectToSceneSafeManager()
        connected = true
    }
}
