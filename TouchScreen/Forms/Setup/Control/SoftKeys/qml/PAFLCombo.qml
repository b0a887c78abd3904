import QtQuick 2.15
import QtQuick.Controls 2.15
import UIManager 1.0
import "PAFLBuses.js" as PAFLBuses

// PAFL of a strip with the mix, Sel PAFL on either screen and a scene recalled with it. The
// half-size unit has one screen: "Sel PAFL" stands for its left one.
SettingsPage {
    id: p
    objectName: "PAFLCombo Settings"
    readonly property bool halfSize: UI.isTarquelHalf
    property bool mixPAFL: false
    property bool leftSelPAFL: false
    property bool rightSelPAFL: false
    ownFunctions: [5, 17]
    valuesDiffer: ownFunction && (!chooser.matches(setting.channelStripKey) || number.value !== setting.paflNumber
                                  || mixPAFL !== setting.mixPAFL || leftSelPAFL !== setting.leftSelPAFL
                                  || rightSelPAFL !== setting.rightSelPAFL || scene.value !== setting.sceneNumber)
    function appliedFunction() { return 5 }
    function colour() { return 3 }
    function values() {
        return chooser.addValues({ paflNumber: number.value, followSurface: false, mixPAFL: mixPAFL,
                                   leftSelPAFL: leftSelPAFL, rightSelPAFL: halfSize ? false : rightSelPAFL,
                                   sceneNumber: scene.value })
    }
    function load() {
        if (ownFunction) chooser.setKey(setting.channelStripKey)
        number.value = ownFunction ? setting.paflNumber : 0
        mixPAFL = ownFunction ? setting.mixPAFL : false
        leftSelPAFL = ownFunction ? setting.leftSelPAFL : false
        rightSelPAFL = ownFunction ? setting.rightSelPAFL : false
        scene.value = ownFunction && setting.sceneNumber < 500 ? setting.sceneNumber : 0
    }
    ChannelChooser { id: chooser; listName: "channelStripTypes"; enabled: p.editable }
    Column {
        spacing: 8
        NumberStepper { id: number; label: "PAFL Number"; last: 1; editable: p.editable; limit: PAFLBuses.count(UI) }
        SceneChooser { id: scene; editable: p.editable }
    }
    Row {
        spacing: 6
        ToggleButton { text: "Mix PAFL"; width: 120; enabled: p.editable; on: p.mixPAFL; onClicked: p.mixPAFL = !p.mixPAFL }
        ToggleButton { text: p.halfSize ? "Sel PAFL" : "Left Sel PAFL"; objectName: text; width: 120
                       enabled: p.editable; on: p.leftSelPAFL; onClicked: p.leftSelPAFL = !p.leftSelPAFL }
        ToggleButton { visible: !p.halfSize; text: "Right Sel PAFL"; width: 120; enabled: p.editable
                       on: p.rightSelPAFL; onClicked: p.rightSelPAFL = !p.rightSelPAFL }
    }
}
