import QtQuick 2.15
import QtQuick.Controls 2.15
import ThemeColours 1.0
import UIManager 1.0
import "qrc:/qml/Trelon"

// The "SigGen" tab: the grid that routes the generator to mixes above, and its own controls below.
Item {
    id: form
    objectName: "sigGenForm"
    property var backend: null
    readonly property string helpTag: "SigGen"
    // Its help tag on the screen's help path while it is shown.
    HelpItem { objectName: "helpItem"; helpTag: parent.helpTag }
    readonly property real scale: Theme.scaleFactor

    AssignGrid {
        objectName: "sigGenAssignForm"
        readonly property string helpTag: "SigGen"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: settings.top
        anchors.bottomMargin: 6
        container: form.backend !== null ? form.backend.sigGenAssignBackend : null
        permitted: controls.permitted
        routed: "SigGen"
    }
    Rectangle {
        id: settings
        objectName: "sigGenSettingsForm"
        readonly property string helpTag: "SigGenSettingsForm"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 320 * form.scale
        color: "#1c2228"
        border.color: "#3a4450"
        Label { id: heading; x: 12; y: 6; text: "Signals"; color: "#e0e8f0"; font.pixelSize: 20; font.bold: true }
        SigGenControls {
            id: controls
            backend: UI.sigGenSettingsBackend
            anchors.top: heading.bottom
            anchors.left: parent.left
            anchors.margins: 12
        }
    }
}
