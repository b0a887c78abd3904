import QtQuick 2.15
import QtQuick.Controls 2.15
import UIManager 1.0
import "../Control/SoftKeys"
import "../Control/SoftKeys/SoftkeySetupFormData.js" as SoftkeyData

// The set-up pop-up of one key (or GPIO input or output) of the unit the controller manager shows:
// the key's name over the soft-key function page, with the functions this pop-up offers. openFor
// takes the key of the manager's current layer; Apply or Cancel closes it. Drawn over its parent,
// whose touches it takes while open.
Item {
    id: popup
    property var manager: null
    // The advanced page's widget: whether the user may set controllers up.
    property var widget: null
    property var functions: []
    property var functionNames: []
    property string namePrefix: "ipCtlrKeySetup"
    property var softKey: null
    readonly property bool editable: widget !== null && widget.setupAllowed
    anchors.fill: parent
    visible: false
    z: 10

    // The strip choosers of the settings pages offer the channel model's lists.
    Component.onCompleted: SoftkeyData.initialise(UI)

    function openFor(switchIndex) {
        var settings = manager !== null ? manager.settings : null
        var layer = settings !== null && manager.currentLayer < settings.layers.count
                    ? settings.layers.get(manager.currentLayer) : null
        var keys = layer !== null ? layer.softSwitchSettings : null
        if (keys === null || switchIndex < 0 || switchIndex >= keys.count)
            return false
        softKey = keys.get(switchIndex)
        softKey.reset()
        functionList.select(softKey.softSetting.softFunction)
        visible = true
        return true
    }
    function close() { visible = false }

    FunctionList { id: functionList; functions: popup.functions; names: popup.functionNames }

    // Touches beside the panel go nowhere.
    MouseArea { anchors.fill: parent }
    Rectangle {
        objectName: popup.namePrefix + "Content"
        anchors.centerIn: parent
        width: Math.min(parent.width - 40, 1040)
        height: Math.min(parent.height - 40, 640)
        color: "#1c2228"
        border.color: "#8895a0"
        radius: 6
        Label {
            id: title
            objectName: popup.namePrefix + "Title"
            x: 16; y: 12
            text: popup.softKey !== null ? popup.softKey.name : ""
            color: "#e0e6ec"
            font.pixelSize: 22
        }
        SoftKeySetupForm {
            anchors.top: title.bottom
            anchors.topMargin: 12
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 16
            softKey: popup.softKey
            functionSelectDriver: functionList
            popupParent: popup.parent
            haveSetupPermission: popup.editable
            canAlwaysCancel: true
            onRequestClose: popup.close()
        }
    }
}
