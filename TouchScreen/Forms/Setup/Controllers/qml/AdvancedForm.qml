import QtQuick 2.15
import QtQuick.Controls 2.15
import "qrc:/qml/Trelon"

// The Controllers tab's "Advanced" page: the picture of the unit the controller manager shows,
// layer by layer, with the buttons that pick the layer shown (more than one layer only).
Rectangle {
    id: form
    objectName: "ipCtlrAdvancedForm"
    property var backend: null
    readonly property string helpTag: "IPCtrlrAdvanced"
    // Its help tag on the screen's help path while it is shown.
    HelpItem { objectName: "helpItem"; helpTag: parent.helpTag }
    readonly property var manager: backend !== null ? backend.manager : null
    readonly property int model: manager !== null ? manager.targetManagerType : -1
    readonly property var widget: backend === null || model < 0 || model > 3 ? null
                                  : [backend.cy6SetupWidget, backend.cy8SetupWidget, backend.cy1SetupWidget,
                                     backend.cyG8SetupWidget][model]
    readonly property var pages: ["CY6AdvancedSetup.qml", "CY8AdvancedSetup.qml", "CY1AdvancedSetup.qml",
                                  "GPIO8AdvancedSetup.qml"]
    color: "#1c2228"
    clip: true

    Label {
        id: hint
        objectName: "ipCtlrAdvancedHint"
        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.topMargin: 8
        text: form.model === 3 ? "Touch any control to modify its current setting"
                               : "Touch strip header to expand, or touch any control to modify its current setting"
        color: "#d0d8e0"
        font.pixelSize: 16
    }
    Row {
        id: layerButtons
        anchors.top: hint.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.topMargin: 8
        spacing: 6
        visible: form.widget !== null && form.widget.maxLayers > 1
        Repeater {
            model: 6
            delegate: Button {
                objectName: "ipCtlrAdvancedLayer" + (index + 1)
                text: String(index + 1)
                width: 56
                checkable: true
                checked: form.manager !== null && form.manager.currentLayer === index
                enabled: form.widget !== null && index < form.widget.numberOfLayers
                onClicked: form.manager.currentLayer = index
            }
        }
    }
    Loader {
        id: page
        objectName: "ipCtlrAdvancedPage"
        anchors.top: layerButtons.visible ? layerButtons.bottom : hint.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.topMargin: 12
        function show() {
            if (form.widget === null) {
                source = ""
                return
            }
            setSource("qrc:/Forms/Setup/IPController/Qml/" + form.pages[form.model],
                      { widget: form.widget,
                        currentLayer: Qt.binding(function() { return form.manager !== null ? form.manager.currentLayer : 0 }) })
        }
        Connections {
            target: form
            function onWidgetChanged() { page.show() }
        }
        Component.onCompleted: {
            show()
            if (form.backend !== null)
                form.backend.AboutToShowForm()
        }
    }
}
