import QtQuick 2.15
import QtQuick.Controls 2.15
import UIManager 1.0
import Forms.Setup.Controllers 1.0
import "../Control/SoftKeys"
import "../Control/SoftKeys/SoftkeySetupFormData.js" as SoftkeyData

// The set-up pop-up of one fader, rotary or rotary shift function of the unit the controller
// manager shows: the functions this pop-up offers, and for the one picked its strip (and the mix it
// sends to), its range, its taper, its source selector or its scenes. Apply hands them to the
// controller item, which sends them through the manager; Apply or Cancel closes it. The other
// function of the same rotary is named beside it. Drawn over its parent, whose touches it takes
// while open.
Item {
    id: popup
    property var manager: null
    // The advanced page's widget: whether the user may set controllers up.
    property var widget: null
    property var functions: []
    property var functionNames: []
    property string namePrefix: "ipCtlrControllerSetup"
    // The controller item and the item of the rotary's other function, if any.
    property var item: null
    property var paired: null
    readonly property var setting: item !== null ? item.ccSetting : null
    readonly property int shownFunction: functionList.data
    readonly property bool editable: widget !== null && widget.setupAllowed
    // What the function picked works on.
    readonly property var levelLists: ({ 1: "inputLevelChannelStripTypes", 2: "mixLevelChannelStripTypes",
                                         3: "dcaLevelChannelStripTypes", 7: "auxChannelStripTypes" })
    readonly property var sendLists: ({ 4: ["auxChannelStripTypes", "auxReceiveChannelStripTypes"],
                                        5: ["auxChannelStripTypes", "fxReceiveChannelStripTypes"],
                                        6: ["matrixSendChannelStripTypes", "matrixReceiveChannelStripTypes"],
                                        8: ["auxChannelStripTypes", "auxPanReceiveChannelStripTypes"],
                                        9: ["auxChannelStripTypes", "fxPanReceiveChannelStripTypes"],
                                        10: ["matrixSendChannelStripTypes", "matrixPanReceiveChannelStripTypes"] })
    readonly property bool hasChannel: levelLists[shownFunction] !== undefined || sendLists[shownFunction] !== undefined
    readonly property bool hasReceiver: sendLists[shownFunction] !== undefined
    readonly property bool isLevel: shownFunction >= 1 && shownFunction <= 6 || shownFunction === 12
    readonly property bool isPan: shownFunction >= 7 && shownFunction <= 10
    readonly property bool hasSourceSelector: shownFunction === 12 || shownFunction === 13
    readonly property bool isSceneSelect: shownFunction === 14
    readonly property string channelList: levelLists[shownFunction] !== undefined ? levelLists[shownFunction]
                                          : (hasReceiver ? sendLists[shownFunction][0] : "channelStripTypes")
    readonly property string receiveList: hasReceiver ? sendLists[shownFunction][1] : "receiveChannelStripTypes"
    // A pan's range, as quick set-up gives it.
    readonly property int panMax: 74
    readonly property int sceneFactor: IPCtlr.sceneSelectFactor
    readonly property int sceneMaxRange: IPCtlr.sceneSelectMaxRange
    visible: false
    anchors.fill: parent
    z: 10

    Component.onCompleted: SoftkeyData.initialise(UI)

    function itemsOf() {
        var settings = manager !== null ? manager.settings : null
        var layer = settings !== null && manager.currentLayer < settings.layers.count
                    ? settings.layers.get(manager.currentLayer) : null
        return layer !== null ? layer.ccSettings : null
    }
    function openFor(controllerIndex, pairedIndex) {
        var items = itemsOf()
        if (items === null || controllerIndex < 0 || controllerIndex >= items.count)
            return false
        item = items.get(controllerIndex)
        paired = pairedIndex >= 0 && pairedIndex < items.count ? items.get(pairedIndex) : null
        item.reset()
        load()
        visible = true
        return true
    }
    function close() { visible = false }
    // The name of any fader or rotary function.
    function functionName(code) {
        var lists = [[IPCtlr.faderFunctions, IPCtlr.faderFunctionNames],
                     [IPCtlr.rotaryMainFunctions, IPCtlr.rotaryMainFunctionNames],
                     [IPCtlr.rotaryShiftFunctions, IPCtlr.rotaryShiftFunctionNames]]
        for (var i = 0; i < lists.length; ++i) {
            var row = lists[i][0].indexOf(code)
            if (row >= 0)
                return lists[i][1][row]
        }
        return ""
    }

    // The controls take the item's values; a function the list lacks shows "Unused".
    function load() {
        if (setting === null)
            return
        functionList.select(setting.ccFunction)
        channel.setKey(setting.channelStripKey)
        receiver.setKey(setting.toChannelStripKey)
        var level = setting.ccFunction >= 1 && setting.ccFunction <= 6 || setting.ccFunction === 12
        gains.minGain = level ? setting.minGain : IPCtlr.ipCtlrCCMin
        gains.maxGain = level ? setting.maxGain : IPCtlr.ipCtlrCCMax
        taper.on = level ? setting.audioTaper : true
        sourceSelector.value = setting.sourceSelectorNumber
        var scenes = setting.ccFunction === 14
        firstScene.value = scenes ? Math.floor(setting.minGain / sceneFactor) : 0
        lastScene.value = scenes ? Math.floor(setting.maxGain / sceneFactor) : sceneMaxRange
    }
    function values() {
        var result = {}
        if (hasChannel)
            channel.addValues(result)
        if (hasReceiver)
            receiver.addValues(result)
        if (isLevel) {
            result.minGain = gains.minGain
            result.maxGain = gains.maxGain
            result.levelType = true
            result.audioTaper = taper.on
        } else if (isPan) {
            result.minGain = 0
            result.maxGain = panMax
        } else if (isSceneSelect) {
            result.minGain = firstScene.value * sceneFactor
            result.maxGain = Math.min(lastScene.value, firstScene.value + sceneMaxRange) * sceneFactor
        } else {
            result.minGain = 0
            result.maxGain = 0xFFFF
        }
        if (hasSourceSelector)
            result.sourceSelectorNumber = sourceSelector.value
        return result
    }
    function apply() {
        item.apply(shownFunction, values())
        close()
    }
    function cancel() {
        item.reset()
        close()
    }

    FunctionList { id: functionList; functions: popup.functions; names: popup.functionNames }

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
            text: popup.item !== null ? popup.item.name : ""
            color: "#e0e6ec"
            font.pixelSize: 22
        }
        Label {
            objectName: popup.namePrefix + "Paired"
            anchors.left: title.right; anchors.leftMargin: 24; anchors.baseline: title.baseline
            visible: popup.paired !== null
            text: popup.paired !== null ? popup.paired.name + ": " + popup.functionName(popup.paired.ccSetting.ccFunction)
                                        : ""
            color: "#a0b0c0"
            font.pixelSize: 16
        }
        Column {
            id: functionColumn
            x: 16
            anchors.top: title.bottom; anchors.topMargin: 12
            width: 256
            spacing: 4
            Label { text: "Function"; color: "#d0d8e0"; font.pixelSize: 18 }
            Repeater {
                model: popup.functionNames
                Button {
                    objectName: popup.namePrefix + " " + modelData
                    width: 240; height: 34
                    text: modelData
                    font.pixelSize: 12
                    enabled: popup.editable
                    checked: functionList.currentIndex === index
                    onClicked: functionList.currentIndex = index
                    palette.button: checked ? "#2f7fc0" : "#3a4450"; palette.dark: "#2f7fc0"
                    palette.buttonText: "white"
                }
            }
        }
        Flow {
            anchors.left: functionColumn.right; anchors.leftMargin: 24
            anchors.right: parent.right; anchors.rightMargin: 16
            anchors.top: functionColumn.top
            anchors.bottom: buttons.top
            spacing: 20
            ChannelChooser {
                id: channel
                visible: popup.hasChannel
                label: popup.hasReceiver ? "Send Channel Type" : "Channel"
                listName: popup.channelList
                typeName: "sendChannelStripType"; numberName: "sendChannelStripTypeNumber"
                enabled: popup.editable
            }
            ChannelChooser {
                id: receiver
                visible: popup.hasReceiver
                label: "Receive Channel Type"
                listName: popup.receiveList
                typeName: "receiveChannelStripType"; numberName: "receiveChannelStripTypeNumber"
                enabled: popup.editable
            }
            GainRange { id: gains; visible: popup.isLevel; editable: popup.editable }
            ToggleButton {
                id: taper
                visible: popup.isLevel
                text: "Audio Taper"
                enabled: popup.editable
                onClicked: on = !on
            }
            NumberStepper {
                id: sourceSelector
                visible: popup.hasSourceSelector
                label: "Source Selector"
                first: 0; last: 255
                editable: popup.editable
            }
            NumberStepper {
                id: firstScene
                visible: popup.isSceneSelect
                label: "First Scene"
                first: 0; last: 499
                editable: popup.editable
                onValueChanged: lastScene.value = Math.max(value, Math.min(lastScene.value, value + popup.sceneMaxRange))
            }
            NumberStepper {
                id: lastScene
                visible: popup.isSceneSelect
                label: "Last Scene"
                first: firstScene.value; last: Math.min(499, firstScene.value + popup.sceneMaxRange)
                editable: popup.editable
            }
        }
        Row {
            id: buttons
            anchors.right: parent.right; anchors.bottom: parent.bottom; anchors.margins: 16
            spacing: 16
            Button {
                objectName: popup.namePrefix + "Apply"
                width: 160; height: 56
                text: "Apply"
                enabled: popup.editable && popup.item !== null
                onClicked: popup.apply()
                palette.button: enabled ? "#2f9040" : "#34403a"
                palette.buttonText: "white"
            }
            Button {
                objectName: popup.namePrefix + "Cancel"
                width: 160; height: 56
                text: "Cancel"
                onClicked: popup.cancel()
                palette.button: "#b03030"
                palette.buttonText: "white"
            }
        }
    }
}
