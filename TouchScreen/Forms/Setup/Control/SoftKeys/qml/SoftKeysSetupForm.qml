import QtQuick 2.15
import QtQuick.Controls 2.15
import UIManager 1.0
import "SoftkeySetupFormData.js" as SoftkeyData
import "qrc:/qml/Trelon"

// The "SoftKeys" page: the surface's 24 user keys on the left, a dot on every key that has a
// function, the keys the surface lacks (19 to 24 on the half-size unit) marked; on the right the
// selected key's function list, its settings page and Apply / Cancel. The key list is usable
// without the control permission, the function list and settings are not.
Rectangle {
    id: page
    objectName: "softKeysSetupForm"
    property var backend: null
    property alias softKeySetupBackend: page.backend
    readonly property string helpTag: "Softkeys"
    // Its help tag on the screen's help path while it is shown.
    HelpItem { objectName: "helpItem"; helpTag: parent.helpTag }
    readonly property int surfaceKeys: UI.isTarquelHalf ? 18 : 24
    readonly property var keys: backend !== null ? backend.softKeys : null
    readonly property int selected: backend !== null ? backend.softkeySelectionDriver.value : 0
    readonly property var selectedKey: keys !== null && keys.count > selected ? keys.get(selected) : null
    color: "#1c2228"

    function showSelectedFunction() {
        if (backend !== null && selectedKey !== null)
            backend.selectFunctionInList(selectedKey.softSetting.softFunction)
    }
    Component.onCompleted: {
        SoftkeyData.initialise(UI)
        showSelectedFunction()
    }
    onSelectedKeyChanged: showSelectedFunction()

    ListView {
        id: keyList
        objectName: "SoftKeys ListBox"
        x: 16; y: 16
        width: 150; height: parent.height - 32
        clip: true
        model: page.keys !== null ? page.keys.count : 0
        currentIndex: page.selected
        delegate: Button {
            id: keyButton
            readonly property var key: page.keys.get(index)
            readonly property bool assigned: key !== null && key.softSetting.softFunction !== 0
            readonly property bool beyondSurface: index >= page.surfaceKeys
            objectName: key !== null ? key.name : ""
            width: keyList.width; height: 40
            text: key !== null ? key.name : ""
            checked: index === page.selected
            onClicked: page.backend.softkeySelectionDriver.value = index
            palette.button: checked ? "#2f7fc0" : (beyondSurface ? "#7a3a20" : "#3a4450"); palette.dark: "#2f7fc0"
            palette.buttonText: beyondSurface ? "#ffb060" : "white"
            Rectangle {
                objectName: keyButton.objectName + " Dot"
                visible: keyButton.assigned
                width: 12; height: 12; radius: 6
                color: "#40c0ff"
                anchors.right: parent.right; anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }

    SoftKeySetupForm {
        id: functionPage
        x: keyList.x + keyList.width + 24; y: 16
        width: page.width - x - 16; height: page.height - 32
        softKey: page.selectedKey
        functionSelectDriver: page.backend !== null ? page.backend.functionSelectDriver : null
        popupParent: page
        haveSetupPermission: page.backend !== null && page.backend.haveSetupPermission
        softkeyAvailable: page.selected < page.surfaceKeys
        onRequestClose: page.showSelectedFunction()
    }
}
